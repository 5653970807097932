#include "base/app/waittoolaccess.h"
#include "base/commands/strucalcolalivelli.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journalcalcgrouping.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "system/cdecimal.h"

#include <QHash>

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

// One group met while the keys are made: its level, the key of its
// enclosing group and the last row that made it, whose values and
// description the total row takes. The values are read from that row rather
// than back from the key, where a value holding a level marker would be cut
// at the wrong place.
struct GroupEntry
{
    QString parentKey;
    int level = 0;
    const TipoRiga* lastRow = nullptr;
};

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

} // namespace

void JournalBaseSelection::SetGrouping(const JournalCalcGrouping& grouping)
{
    const int nColonne = grouping.columns.size();
    QHash<QString, GroupEntry> gruppi;
    {
        WaitToolAccess attesa(selection.count());
        for (const auto& riga : selection.listaRighe) {
            journalStep(attesa);
            QString chiave;
            for (int i = 0; i < nColonne; ++i) {
                const int colonna = grouping.columns.at(i).first;
                QString valore = riga->CampoDatiGetString(colonna);
                if (valore.isEmpty()) {
                    valore = QStringLiteral("_void_") + QString::number(colonna);
                    riga->CampoDatiSet(colonna, valore);
                }
                QString precedente = chiave;
                chiave = levelMarker(i + 1) + valore + precedente;
                GroupEntry& gruppo = gruppi[chiave];
                gruppo.parentKey = std::move(precedente);
                gruppo.level = i + 1;
                gruppo.lastRow = riga.get();
            }
            if (nColonne > 0)
                riga->CampoDatiSet(JT::JGr, chiave);
        }
    }

    // Outer levels first, each in key order (UTF-16 code units).
    std::vector<std::vector<QString>> perLivello(static_cast<size_t>(nColonne) + 1);
    for (auto it = gruppi.cbegin(); it != gruppi.cend(); ++it)
        perLivello[size_t(it.value().level)].push_back(it.key());
    // Appended as they are made: the rows the entries point to do not move.
    for (auto& chiavi : perLivello) {
        std::sort(chiavi.begin(), chiavi.end());
        for (const QString& chiave : chiavi) {
            const GroupEntry& gruppo = gruppi.value(chiave);
            const TipoRiga& origine = *gruppo.lastRow;
            auto totale = std::make_unique<TipoRiga>();
            totale->CampoDatiSet(JT::JGroup, chiave);
            totale->CampoDatiSet(JT::JGr, gruppo.parentKey);
            const auto& colonna = grouping.columns.at(gruppo.level - 1);
            totale->CampoDatiSet(JT::JDescription,
                totalText(colonna.second, origine.CampoDatiGetString(colonna.first), colonna.first,
                    origine));
            for (int i = 0; i < gruppo.level; ++i) {
                const int ncd = grouping.columns.at(i).first;
                totale->CampoDatiSet(ncd, origine.CampoDatiGetString(ncd));
            }
            selection.SetNrUnico(*totale);
            selection.listaRighe.push_back(std::move(totale));
        }
    }

    // The invoice data come from the data rows, so these are removed only
    // afterwards; a total row's balance does not depend on them.
    SetGrouping_Totals_CalculateBalance(grouping.totalColumns, false, grouping.orderByLevels);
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
