/*
 * Runs the journal and condenses its transactions by account and invoice, either into a map of
 * dates and balances or into a list of total rows for open invoices. Both queries run the journal
 * first, then pass its transactions through the same selection and grouping. They differ in what
 * they keep: the map reads the transaction rows, the list keeps the group rows.
 */
#include "kivapp/invoices/clientifornitori.h"

#include "base/tables/tiporiga.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journalcalcgrouping.h"
#include "kivapp/contbase/journal/journalcalcselection.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/invoices/clientifornitori_parametri.h"

namespace {

using JT = JournalTransactions;

constexpr int ncdDescrizione = 1012;
constexpr int ncdFattura = 1031;

} // namespace

ClientiFornitori::ClientiFornitori(ContBase* contBase, const ClientiFornitori_Parametri& parametri)
    : contBase(contBase)
    , parametri(parametri)
    , journal(contBase)
{
}

// True means that the journal was run, not that it got to its end; journalComplete() tells whether
// it was interrupted. Without a contBase nothing runs and the queries return empty results.
bool ClientiFornitori::EseguiGiornale()
{
    if (!contBase)
        return false;
    journal.Esegui(parametri, true);
    return true;
}

bool ClientiFornitori::journalComplete() const
{
    return journal.journal && !journal.journal->IsInterrupted();
}

// Reads the number between "_L" and the next "_": in "_L2_" that underscore is at index 3, so one
// character is taken and the level is 2. "_L_" and "_L2" give -1, while text that is not a number,
// as in "_Lx_", gives 0.
int ClientiFornitori::GetLivelloTotale(const TipoRiga& riga)
{
    const QString gruppo = riga.CampoDatiGetString(JT::JGroup);
    if (!gruppo.startsWith(QLatin1String("_L")) || gruppo.size() < 3)
        return -1;
    const int fine = gruppo.indexOf(QLatin1Char('_'), 2);
    if (fine < 3)
        return -1;
    return gruppo.mid(2, fine - 2).toInt();
}

RigaList ClientiFornitori::selectAndGroup(
    RigaList& righe, const std::map<int, QString>& criteri, std::initializer_list<int> colonne)
{
    if (righe.count() == 0)
        return RigaList();
    JournalBaseSelection selezione = journal.CreateJournalBaseSelection();
    JournalCalcSelection scelta;
    scelta.matchAllValues = false;
    scelta.matchAllColumns = true;
    scelta.matchStartsWith = false;
    for (const auto& criterio : criteri)
        scelta.AddCriteria(criterio.first, criterio.second);
    selezione.SetSelection(righe, scelta, true);
    JournalCalcGrouping raggruppa;
    for (const int colonna : colonne)
        raggruppa.AddColumn(colonna, QString());
    // Both callers need the transaction rows beside the totals: GetMapFatture() takes its balances
    // from them and the list of open invoices its descriptions.
    raggruppa.onlyTotals = false;
    raggruppa.orderByLevels = true;
    selezione.SetGrouping(raggruppa);
    return selezione.GetListSelectionCopy();
}

std::map<QString, std::pair<QString, QString>> ClientiFornitori::GetMapFatture()
{
    std::map<QString, std::pair<QString, QString>> mappa;
    if (!EseguiGiornale())
        return mappa;
    RigaList righe = journal.GetTransactions(parametri, false);
    // Grouped by account and invoice, so that each running balance is the
    // invoice's own even when two accounts use the same number.
    const RigaList scelte = selectAndGroup(righe, {}, { JT::JAccount, ncdFattura });
    for (const auto& riga : scelte.listaRighe) {
        // A row with a group text is a total, not a transaction.
        if (!riga->CampoDatiGetString(JT::JGroup).isEmpty())
            continue;
        const QString fattura = riga->CampoDatiGetString(ncdFattura);
        const QString conto = riga->CampoDatiGetString(JT::JAccount);
        if (fattura.isEmpty() || conto.isEmpty())
            continue;
        // Later rows of an invoice overwrite earlier ones, so the date and balance of its last row
        // remain: running balances of 100 and then 40 leave 40.
        mappa[JournalBaseSelection::GetInvoiceKey(conto, fattura)]
            = std::make_pair(riga->CampoDatiGetString(JT::JInvoiceIssueDate),
                riga->CampoDatiGetString(JT::JBalance));
    }
    return mappa;
}

RigaList ClientiFornitori::GetRigaListOpenInvoices()
{
    if (!EseguiGiornale())
        return RigaList();
    RigaList righe = journal.GetTransactions(parametri, false);
    RigaList scelte = GetRigaListOpenInvoices_SelectRows(righe);
    GetRigaListOpenInvoices_FormatRows(scelte);
    return scelte;
}

RigaList ClientiFornitori::GetRigaListOpenInvoices_SelectRows(RigaList& righe)
{
    return selectAndGroup(
        righe, { { JT::JInvoiceStatus, QString() } }, { JT::JAccount, ncdFattura });
}

// Reduces the list to its group rows and relies on the transactions coming before their total. The
// rows "Invoice 10", "Payment" and a total become one row described as "Invoice 10".
void ClientiFornitori::GetRigaListOpenInvoices_FormatRows(RigaList& righe)
{
    RigaList totali;
    totali.tipoLista = righe.tipoLista;
    QString descrizione;
    for (const auto& riga : righe.listaRighe) {
        if (riga->CampoDatiGetString(JT::JGroup).isEmpty()) {
            // The first description that is not empty wins; later rows of the group do not replace
            // it.
            if (descrizione.isEmpty())
                descrizione = riga->CampoDatiGetString(ncdDescrizione);
            continue;
        }
        riga->CampoDatiSet(ncdDescrizione, descrizione);
        // Cleared so that the next group starts afresh. A total that directly follows another
        // total therefore gets an empty description.
        descrizione.clear();
        // The marker text for a missing invoice number is blanked, but the row itself stays in the
        // list.
        if (riga->CampoDatiGetString(ncdFattura)
                .contains(QLatin1String(ClientiFornitoriGiornale::INVOICE_VOID_TEXT)))
            riga->CampoDatiVuota(ncdFattura);
        totali.AddRiga(*riga, false);
    }
    // Replaced only after the loop, which walks the rows of this same list.
    righe = totali;
}
