#include "kivapp/contbase/contbase.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/journal/jtransactionscrea.h"

#include <QThread>

ContBase* ContBase::GetContBaseAnnoPrec(bool messaggio, bool tieniAperto)
{
    KivCartella* precedente = GetCartAnnoPrec(messaggio, tieniAperto);
    if (!precedente)
        return nullptr;
    auto* motore = dynamic_cast<ContBase*>(precedente->GetKivAction());
    if (!motore) {
        if (tieniAperto)
            listaCartAnnoPrec.removeOne(precedente);
        if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(precedente, false);
    }
    return motore;
}

QSharedPointer<JournalTransactions> ContBase::GetJournalTransactions(
    const JournalTransactionsParam& requested, bool force)
{
    // A build reads the tables and drives the progress (busy cursor, steps
    // kept without locks) and the document manager, all of the GUI thread:
    // another thread never builds, even when the lock is free, and a request
    // made from inside a build cannot wait for it. Both get the spare
    // journal, marked incomplete, which callers report as busy.
    if (QThread::currentThread() != thread() || !journalSemaforo.tryAcquire())
        return journalRiserva;
    if (force)
        journal.clear();
    QSharedPointer<JournalTransactions> risultato = journal;
    if (!risultato || risultato->param.NeedRecalc(requested)) {
        // The journal it replaces goes first, unless a caller still holds
        // it: two large journals at once would double the peak memory.
        journal.clear();
        risultato = QSharedPointer<JournalTransactions>::create(this);
        risultato->param = requested;
        JTransactionsCrea(*risultato).Start();
        // A partial journal would make later balances silently short.
        if (risultato->IsInterrupted())
            journal.clear();
        else
            journal = risultato;
    }
    journalSemaforo.release();
    return risultato;
}

IPreferiti ContBase::SingleEntryJournal_Preferiti() const
{
    return IPreferiti(GetCartella(), QStringLiteral("SingleEntryJournal"),
        tr("Single entry journal"));
}
