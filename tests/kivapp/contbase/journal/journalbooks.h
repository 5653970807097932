#pragma once

#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

// A new accounting file with empty tables, filled row by row, recalculated
// by its engine and asked for its journal. Main thread.
class JournalBooks : public LibroContabile
{
public:
    using JT = JournalTransactions;

    explicit JournalBooks(const OpzioniCreaCartella& opzioni = opzioniDoppiaIva())
        : LibroContabile(opzioni)
    {
        if (!motore)
            return;
        for (KDTabDati* t : { motore->tabConti, motore->tabCategorie, motore->tabMov })
            if (t)
                svuota(t);
    }

    // Income and expense in simple mode (with its own accounts table).
    static OpzioniCreaCartella opzioniEntrateUscite()
    {
        OpzioniCreaCartella opzioni(CartellaAppDes(110, 100, 100));
        opzioni.lingua = QLocale::c();
        opzioni.tipoArrotondamento = CArrotonda::ARROT_HALF_UP;
        opzioni.conCentriDiCosto = true;
        return opzioni;
    }

    // Double entry in several currencies, amounts and rates to two decimals.
    static OpzioniCreaCartella opzioniMultidivisa()
    {
        OpzioniCreaCartella opzioni(CartellaAppDes(100, 120, 100));
        opzioni.lingua = QLocale::c();
        opzioni.decimaliImporto = 2;
        opzioni.decimaliDivisa = 2;
        opzioni.tipoArrotondamento = CArrotonda::ARROT_HALF_UP;
        return opzioni;
    }

    int conto(const Riga& campi) { return aggiungi(motore->tabConti, campi); }
    int categoria(const Riga& campi) { return aggiungi(motore->tabCategorie, campi); }
    int mov(const Riga& campi) { return aggiungi(motore->tabMov, campi); }

    QSharedPointer<JournalTransactions> journal(const JournalTransactionsParam& param)
    {
        motore->RicalcolaTutto();
        return motore->GetJournalTransactions(param, true);
    }

    // The lines made from transaction row `riga`, in journal order.
    QList<TipoRiga> righeDi(const JournalTransactions& j, int riga) const
    {
        QList<TipoRiga> out;
        const QString tabella = motore->tabMov->GetNameXML();
        for (const auto& r : j.lines.listaRighe)
            if (r->CampoDatiGetString(JT::JTableOrigin) == tabella
                && r->CampoDatiGetString(JT::JRowOrigin) == QString::number(riga))
                out.append(*r);
        return out;
    }

    // The lines of the accounts table (opening lines).
    static QList<TipoRiga> righeConOperazione(const JournalTransactions& j, const QString& descr)
    {
        QList<TipoRiga> out;
        for (const auto& r : j.lines.listaRighe)
            if (r->CampoDatiGetString(JT::JDescription) == descr)
                out.append(*r);
        return out;
    }
};
