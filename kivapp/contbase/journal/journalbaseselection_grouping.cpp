#include "base/app/waittoolaccess.h"
#include "base/commands/strucalcolalivelli.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journalcalcgrouping.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QHash>

#include <numeric>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

using JT = JournalTransactions;

QString levelMarker(int livello)
{
    return QStringLiteral("_L") + QString::number(livello) + QLatin1Char('_');
}

QString totalText(const QString& label, const QString& valore, int colonna, const TipoRiga& riga)
{
    QString descrizione;
    if (colonna == JT::JAccountGr)
        descrizione = riga.CampoDatiGetString(JT::JAccountGrDescription);
    else if (colonna == JT::JAccount)
        descrizione = riga.CampoDatiGetString(JT::JAccountDescription);
    return QStringLiteral("Total ") + label + QLatin1Char(' ') + valore + QLatin1Char(' ')
        + descrizione;
}

// One group met while the keys are made: its key, level and enclosing
// group, the last row that made it, whose values and description the total
// row takes, and what its members add up to. The values are read from that
// row rather than back from the key, where a value holding a level marker
// would be cut at the wrong place.
struct GroupEntry
{
    QString key;
    int parent = -1;
    int level = 0;
    const TipoRiga* lastRow = nullptr;
    TipoRiga* totalRow = nullptr;
    int flags = 0;
    std::vector<CDecimal> sums;
    std::vector<int> members;
};

// A member's value added to its group's, rounded at each step as the stored
// texts would be; a value that is no number leaves nothing.
void addRounded(CDecimal& somma, const CDecimal& valore, const CArrotonda& arrotonda)
{
    somma += valore;
    somma = somma.Arrotonda(arrotonda);
    if (!somma.IsFinite())
        somma = CDecimal();
}

// Debit minus credit added to a running value, rounded at each step.
CDecimal balanceStep(
    CDecimal saldo, const TipoRiga& riga, int ncdDebit, int ncdCredit, const CArrotonda& arrotonda)
{
    saldo.ImportoAddiziona(riga.CampoDatiGetString(ncdDebit));
    saldo = saldo.Arrotonda(arrotonda);
    saldo.ImportoSottrai(riga.CampoDatiGetString(ncdCredit));
    return saldo.Arrotonda(arrotonda);
}

QString amountText(const CDecimal& valore, const CArrotonda& arrotonda)
{
    return valore.IsZero() ? QString() : valore.GetAsQString(arrotonda, false);
}

// Running debit-minus-credit balances of the data rows; each total row starts
// the count again and shows its own debit minus credit.
void runningBalances(RigaList& selection, const CArrotonda& arrotonda)
{
    CDecimal saldo;
    CDecimal saldoDivisa;
    QString testo;
    QString testoDivisa;
    for (const auto& riga : selection.listaRighe) {
        const bool totale = !riga->CampoDatiGetString(JT::JGroup).isEmpty();
        if (totale) {
            saldo = CDecimal();
            saldoDivisa = CDecimal();
            testo.clear();
            testoDivisa.clear();
        }
        if (riga->CampoDatiGetString(JT::JDebitAmount).isEmpty()
            && riga->CampoDatiGetString(JT::JCreditAmount).isEmpty()) {
            riga->CampoDatiSet(JT::JBalanceAccountCurrency, testoDivisa);
            riga->CampoDatiSet(JT::JBalance, testo);
            continue;
        }
        const CDecimal nuovoDivisa = balanceStep(saldoDivisa, *riga,
            JT::JDebitAmountAccountCurrency, JT::JCreditAmountAccountCurrency, arrotonda);
        const CDecimal nuovo
            = balanceStep(saldo, *riga, JT::JDebitAmount, JT::JCreditAmount, arrotonda);
        riga->CampoDatiSet(JT::JBalanceAccountCurrency, amountText(nuovoDivisa, arrotonda));
        riga->CampoDatiSet(JT::JBalance, amountText(nuovo, arrotonda));
        if (!totale) {
            saldoDivisa = nuovoDivisa;
            saldo = nuovo;
            testoDivisa = riga->CampoDatiGetString(JT::JBalanceAccountCurrency);
            testo = riga->CampoDatiGetString(JT::JBalance);
        }
    }
}

void groupTotals(RigaList& selection, const CArrotonda& arrotonda,
    const JournalCalcGrouping& grouping, std::vector<GroupEntry>& gruppi,
    const std::vector<int>& gruppoDi, const std::vector<int>& ordine)
{
    std::vector<int> colonne { JT::JAmountAccountCurrency, JT::JAmount,
        JT::JDebitAmountAccountCurrency, JT::JDebitAmount, JT::JCreditAmountAccountCurrency,
        JT::JCreditAmount };
    for (const auto& colonna : grouping.totalColumns)
        colonne.push_back(colonna.first);
    std::sort(colonne.begin(), colonne.end());
    colonne.erase(std::unique(colonne.begin(), colonne.end()), colonne.end());
    const size_t nc = colonne.size();
    for (GroupEntry& gruppo : gruppi)
        gruppo.sums.resize(nc);

    const int nDati = int(gruppoDi.size());
    const int nColonne = grouping.columns.size();
    const int stileDati = StruCalcolaLivelli::GetStile(0, 2);
    for (int r = 0; r < nDati; ++r) {
        TipoRiga& riga = *selection.listaRighe[size_t(r)];
        riga.stileNr = stileDati;
        const int g = gruppoDi[size_t(r)];
        if (g < 0)
            continue;
        GroupEntry& gruppo = gruppi[size_t(g)];
        for (size_t c = 0; c < nc; ++c) {
            const QString valore = riga.CampoDatiGetString(colonne[c]);
            if (!valore.isEmpty())
                addRounded(gruppo.sums[c], CDecimal(valore), arrotonda);
        }
        // A data row marks its group as holding postings.
        gruppo.flags |= riga.CampoDatiGetInt(JournalBaseSelection::NcdHasPostings) | 1;
        gruppo.members.push_back(r);
    }

    // Inner levels first, so that a group is complete before it joins its
    // enclosing one; siblings in key order.
    for (auto it = ordine.rbegin(); it != ordine.rend();) {
        const int livello = gruppi[size_t(*it)].level;
        auto inizio = it;
        while (it != ordine.rend() && gruppi[size_t(*it)].level == livello)
            ++it;
        for (auto k = it; k != inizio;) {
            --k;
            GroupEntry& gruppo = gruppi[size_t(*k)];
            TipoRiga& totale = *gruppo.totalRow;
            totale.stileNr = StruCalcolaLivelli::GetStile(nColonne - livello + 1, 2);
            for (size_t c = 0; c < nc; ++c) {
                const CDecimal& somma = gruppo.sums[c];
                if (somma.IsZero())
                    totale.CampoDatiVuota(colonne[c]);
                else
                    totale.CampoDatiSet(colonne[c], CStringNumero::ConvFromNum(somma, arrotonda, false));
            }
            totale.CampoDatiSet(JournalBaseSelection::NcdHasPostings, gruppo.flags == 0 ? QString() : QString::number(gruppo.flags));
            if (gruppo.parent < 0)
                continue;
            GroupEntry& padre = gruppi[size_t(gruppo.parent)];
            for (size_t c = 0; c < nc; ++c) {
                if (!gruppo.sums[c].IsZero())
                    addRounded(padre.sums[c], gruppo.sums[c], arrotonda);
            }
            padre.flags |= gruppo.flags;
            padre.members.push_back(-1 - *k);
        }
    }
    if (!grouping.orderByLevels)
        return;

    // Each group after its members, data rows before the groups within.
    std::vector<std::unique_ptr<TipoRiga>> righe;
    righe.reserve(selection.listaRighe.size());
    // The total rows follow the data rows in the order of `ordine`.
    std::vector<std::unique_ptr<TipoRiga>> totali(gruppi.size());
    for (size_t j = 0; j < ordine.size(); ++j)
        totali[size_t(ordine[j])] = std::move(selection.listaRighe[size_t(nDati) + j]);
    std::vector<std::pair<int, size_t>> pila;
    for (const int radice : ordine) {
        if (gruppi[size_t(radice)].parent >= 0)
            continue;
        pila.emplace_back(radice, 0);
        while (!pila.empty()) {
            auto& cima = pila.back();
            std::vector<int>& membri = gruppi[size_t(cima.first)].members;
            if (cima.second < membri.size()) {
                const int m = membri[cima.second++];
                if (m >= 0)
                    righe.push_back(std::move(selection.listaRighe[size_t(m)]));
                else
                    pila.emplace_back(-1 - m, 0);
                continue;
            }
            righe.push_back(std::move(totali[size_t(cima.first)]));
            pila.pop_back();
        }
    }
    // Rows in no group stand first.
    std::vector<std::unique_ptr<TipoRiga>> fuori;
    for (int r = 0; r < nDati; ++r) {
        if (selection.listaRighe[size_t(r)])
            fuori.push_back(std::move(selection.listaRighe[size_t(r)]));
    }
    for (auto& riga : righe)
        fuori.push_back(std::move(riga));
    selection.listaRighe = std::move(fuori);
}

} // namespace

// The totals, flags, styles and tree order that the group calculator would
// give these rows, found in a few passes over them: a selection of a large
// journal holds hundreds of thousands of rows, and each pass of the general
// calculator over them costs more than the whole work here.
void JournalBaseSelection::SetGrouping(const JournalCalcGrouping& grouping)
{
    const int nColonne = grouping.columns.size();
    const int nDati = selection.count();
    std::vector<GroupEntry> gruppi;
    std::vector<int> gruppoDi(size_t(nDati), -1);
    {
        QHash<QString, int> indice;
        WaitToolAccess attesa(nDati);
        for (int r = 0; r < nDati; ++r) {
            journalStep(attesa);
            TipoRiga* riga = selection.listaRighe[size_t(r)].get();
            // The row still shares its fields with the journal: one copy with
            // room for the group, void values and balances it gains here.
            if (nColonne > 0)
                riga->contDati.reserve(riga->contDati.count() + nColonne + 3);
            QString chiave;
            int padre = -1;
            for (int i = 0; i < nColonne; ++i) {
                const int colonna = grouping.columns.at(i).first;
                QString valore = riga->CampoDatiGetString(colonna);
                if (valore.isEmpty()) {
                    valore = QStringLiteral("_void_") + QString::number(colonna);
                    riga->CampoDatiSet(colonna, valore);
                }
                chiave = levelMarker(i + 1) + valore + chiave;
                auto it = indice.find(chiave);
                if (it == indice.end()) {
                    it = indice.insert(chiave, int(gruppi.size()));
                    GroupEntry nuovo;
                    nuovo.key = chiave;
                    nuovo.parent = padre;
                    nuovo.level = i + 1;
                    gruppi.push_back(std::move(nuovo));
                }
                gruppi[size_t(*it)].lastRow = riga;
                padre = *it;
            }
            if (nColonne > 0) {
                riga->CampoDatiSet(JT::JGr, chiave);
                gruppoDi[size_t(r)] = padre;
            }
        }
    }

    // Outer levels first, each in key order (UTF-16 code units).
    std::vector<int> ordine(gruppi.size());
    std::iota(ordine.begin(), ordine.end(), 0);
    std::sort(ordine.begin(), ordine.end(), [&gruppi](int a, int b) {
        const GroupEntry& x = gruppi[size_t(a)];
        const GroupEntry& y = gruppi[size_t(b)];
        return x.level != y.level ? x.level < y.level : x.key < y.key;
    });
    for (const int g : ordine) {
        GroupEntry& gruppo = gruppi[size_t(g)];
        const TipoRiga& origine = *gruppo.lastRow;
        auto totale = std::make_unique<TipoRiga>();
        // Keys, totals, flag, balances and invoice data, without regrowing.
        totale->contDati.reserve(nColonne + 32);
        totale->CampoDatiSet(JT::JGroup, gruppo.key);
        totale->CampoDatiSet(
            JT::JGr, gruppo.parent < 0 ? QString() : gruppi[size_t(gruppo.parent)].key);
        const auto& colonna = grouping.columns.at(gruppo.level - 1);
        totale->CampoDatiSet(JT::JDescription,
            totalText(
                colonna.second, origine.CampoDatiGetString(colonna.first), colonna.first, origine));
        for (int i = 0; i < gruppo.level; ++i) {
            const int ncd = grouping.columns.at(i).first;
            totale->CampoDatiSet(ncd, origine.CampoDatiGetString(ncd));
        }
        selection.SetNrUnico(*totale);
        gruppo.totalRow = totale.get();
        selection.listaRighe.push_back(std::move(totale));
    }

    if (journal) {
        const CArrotonda arrotonda = baseRounding();
        groupTotals(selection, arrotonda, grouping, gruppi, gruppoDi, ordine);
        runningBalances(selection, arrotonda);
    }
    // The invoice data come from the data rows, so these are removed only
    // afterwards; a total row's balance does not depend on them.
    SetGrouping_Totals_UpdateInvoiceTexts();
    if (grouping.onlyTotals)
        removeDataRows();
}

void JournalBaseSelection::removeDataRows()
{
    auto& righe = selection.listaRighe;
    righe.erase(std::remove_if(righe.begin(), righe.end(),
                    [](const std::unique_ptr<TipoRiga>& riga) {
                        return riga->CampoDatiGetString(NcdHasPostings).isEmpty();
                    }),
        righe.end());
}

void JournalBaseSelection::SetGrouping_Totals_CalculateBalance(
    const std::map<int, CArrotonda>& totalColumns, bool onlyTotals, bool orderByLevels)
{
    if (!journal)
        return;
    const CArrotonda arrotonda = baseRounding();
    StruCalcolaLivelli totali(arrotonda);
    for (const int ncd : { JT::JAmountAccountCurrency, JT::JAmount, JT::JDebitAmountAccountCurrency,
             JT::JDebitAmount, JT::JCreditAmountAccountCurrency, JT::JCreditAmount })
        totali.AddCampoTotale(ncd);
    for (const auto& colonna : totalColumns)
        totali.AddCampoTotale(colonna.first);
    totali.ncdGruppo = JT::JGroup;
    totali.ncdGr = JT::JGr;
    totali.ncdFlagGruppo = NcdHasPostings;
    totali.impostaStili = true;
    totali.riordinaRighe = orderByLevels;
    totali.RicalcolaTotali(selection, nullptr);

    if (onlyTotals)
        removeDataRows();

    runningBalances(selection, arrotonda);
}

void JournalBaseSelection::SetGrouping_Totals_UpdateInvoiceTexts()
{
    const std::map<QString, QString> conti = GetMapAccountId();
    const std::map<QString, TipoRiga> fatture = GetMapInvoiceId(QString());
    static const std::pair<int, int> campiFattura[] = {
        { NcdDate, 3 },
        { JT::JAccountCurrency, 6 },
        { JT::JInvoiceDaysPastDue, 7 },
        { JT::JInvoiceDueDate, 8 },
        { JT::JInvoiceDuePeriod, 9 },
        { JT::JInvoiceIssueDate, 10 },
        { JT::JInvoiceExpectedDate, 11 },
        { JT::JInvoicePaymentDate, 12 },
        { JT::JInvoiceStatus, 13 },
        { JT::JInvoiceLastReminder, 14 },
        { JT::JInvoiceLastReminderDate, 15 },
    };
    for (const auto& riga : selection.listaRighe) {
        if (riga->CampoDatiGetString(JT::JGroup).isEmpty())
            continue;
        const QString conto = riga->CampoDatiGetString(JT::JAccount);
        if (!conto.isEmpty()) {
            const auto it = conti.find(conto);
            riga->CampoDatiSet(JT::JAccountDescription, it == conti.end() ? QString() : it->second);
        }
        const QString fattura = riga->CampoDatiGetString(NcdDocInvoice);
        if (fattura.isEmpty())
            continue;
        const auto it = fatture.find(GetInvoiceKey(conto, fattura));
        const TipoRiga* sommario = it == fatture.end() ? nullptr : &it->second;
        for (const auto& campo : campiFattura)
            riga->CampoDatiSet(
                campo.first, sommario ? sommario->CampoDatiGetString(campo.second) : QString());
    }
}
