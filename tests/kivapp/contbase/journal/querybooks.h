#pragma once

#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QSharedPointer>
#include <QStringList>

// An accounting file whose accounts tables the tests fill, with a journal of
// lines written directly, so that each line is exactly what a query case
// needs. Line fields default to a transaction (origin 1, operation 3) of
// the current file "C" on an ordinary account; JDescription names a line.
// Main thread.
class QueryBooks : public JournalBooks
{
public:
    using JT = JournalTransactions;

    explicit QueryBooks(const OpzioniCreaCartella& opzioni = opzioniDoppiaIva())
        : JournalBooks(opzioni)
    {
        if (!motore)
            return;
        motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        motore->datiBaseConta.DataFine = QStringLiteral("20261231");
        j = QSharedPointer<JournalTransactions>::create(motore);
        j->columns = motore->tabMov->GetVisteList().GetListaCampi();
        j->columns += motore->CreateCampiJournalCalc();
    }

    int line(const Riga& campi)
    {
        TipoRiga r;
        r.CampoDatiSet(JT::JOriginFile, QStringLiteral("C"));
        r.CampoDatiSetInt(JT::JOriginType, JT::ORIGINTYPE_CURRENT);
        r.CampoDatiSetInt(JT::JOperationType, JT::OPERATIONTYPE_TRANSACTION);
        r.CampoDatiSetInt(JT::JAccountType, JT::ACCOUNTTYPE_NORMAL);
        for (const auto& campo : campi)
            r.CampoDatiSet(campo.first, campo.second);
        if (!r.IsCampoDatiUsed(JT::JAmountAccountCurrency))
            r.CampoDatiSet(JT::JAmountAccountCurrency, r.CampoDatiGetString(JT::JAmount));
        j->lines.AddRiga(r, true);
        return j->lines.count() - 1;
    }

    // Account information from the accounts table, for the balance classes.
    void completeAccountInfo()
    {
        j->accountRows = *motore->tabConti->GetRigheMap(KDTabDati::ListaBase);
        j->CompletaAccountInfo();
    }

    JournalCompute compute() const { return JournalCompute(j); }

    // The JDescription of each line, in the order given.
    QStringList names(const QList<int>& rows) const
    {
        QStringList out;
        for (const int i : rows)
            out << j->lines.at(i)->CampoDatiGetString(JT::JDescription);
        return out;
    }

    QSharedPointer<JournalTransactions> j;
};
