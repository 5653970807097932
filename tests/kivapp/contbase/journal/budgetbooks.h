#pragma once

#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QList>
#include <QString>
#include <QStringList>

// An accounting file with a Budget table (or without, when asked), an
// accounting year and the chart 1000 (assets), 3000 (revenue) and 4000
// (expenses), asked for journals with budget lines. Main thread.
class BudgetBooks : public JournalBooks
{
public:
    using JT = JournalTransactions;

    static OpzioniCreaCartella conBudget(OpzioniCreaCartella opzioni = opzioniDoppiaIva())
    {
        opzioni.conTabBudget = true;
        return opzioni;
    }

    explicit BudgetBooks(const OpzioniCreaCartella& opzioni = conBudget(),
        const QString& start = QStringLiteral("20260101"),
        const QString& end = QStringLiteral("20261231"))
        : JournalBooks(opzioni)
    {
        if (!motore)
            return;
        if (motore->tabBudget)
            svuota(motore->tabBudget);
        motore->datiBaseConta.DataInizio = start;
        motore->datiBaseConta.DataFine = end;
        const bool conti = motore->tabConti->GetVisteList().ColonnaExist(1013);
        if (conti) {
            conto({ { 1011, "1000" }, { 1013, "1" } });
            conto({ { 1011, "3000" }, { 1013, "4" } });
            conto({ { 1011, "4000" }, { 1013, "3" } });
        }
    }

    int budget(const Riga& campi) { return aggiungi(motore->tabBudget, campi); }

    // The journal after a full recalculation, whose own budget build reports
    // too: only the messages of the journal's build are kept.
    QSharedPointer<JournalTransactions> journal(const JournalTransactionsParam& param)
    {
        motore->RicalcolaTutto();
        messaggi.ClearList();
        return motore->GetJournalTransactions(param, true);
    }

    static JournalTransactionsParam budgetParam(const QString& variants = QString())
    {
        JournalTransactionsParam p;
        p.addTransactions = true;
        p.addBudget = true;
        p.budgetVariantSelection = variants;
        return p;
    }

    // The budget lines of an account: "date amount" in journal order.
    static QStringList budgetOf(const JournalTransactions& j, const QString& account)
    {
        QStringList out;
        for (const auto& r : j.lines.listaRighe) {
            if (r->CampoDatiGetInt(JT::JOriginType) == JT::ORIGINTYPE_BUDGET
                && r->CampoDatiGetString(JT::JAccount) == account)
                out << r->CampoDatiGetString(JT::JDate) + QLatin1Char(' ')
                        + r->CampoDatiGetString(JT::JAmount);
        }
        return out;
    }

    // The unfolded budget rows: "date/repeat number/origin row".
    static QStringList unfolded(const JournalTransactions& j)
    {
        QStringList out;
        for (const auto& r : j.budgetLines.listaRighe)
            out << r->CampoDatiGetString(1010) + QLatin1Char('/')
                    + r->CampoDatiGetString(JT::JRepeatNumber) + QLatin1Char('/')
                    + r->CampoDatiGetString(JT::JRowOrigin);
        return out;
    }
};
