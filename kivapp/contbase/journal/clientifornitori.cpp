/*
 * Turns the rows of the customer or supplier journal into invoice lists and into the formatted
 * invoice tables. A request runs the journal anew, takes the rows of the settings' side, selects
 * and groups them through selectAndGroup, and then reshapes the grouped rows. The formatting
 * relies on the grouping order, in which a total row follows the rows it sums, and reads the
 * total's level from the group key. The tables go through buildTable, which receives the format
 * method as a member pointer. Marker texts in the invoice number field steer the formatting and
 * are emptied at the very end.
 */
#include "kivapp/contbase/journal/clientifornitori.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journalcalcgrouping.h"
#include "kivapp/contbase/journal/journalcalcselection.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/carrotonda.h"
#include "system/cstringnumero.h"

namespace {

using JT = JournalTransactions;

// Field numbers of the rows. The journal code writes the same fields as bare numbers, 1012 for the
// description and 1031 for the invoice number, so a change here must be matched there.
constexpr int ncdDoc = 1011;
constexpr int ncdDescrizione = 1012;
constexpr int ncdDocOriginale = 1024;
constexpr int ncdFattura = 1031;
constexpr int ncdFatturaStampata = 1033;
// Equal to ncdDocOriginale by value only: this is a style number, the other a field number, so the
// two cannot be merged.
constexpr int stileGrassetto = 1024;
constexpr int attributoGruppo = 17;

// QLatin1String holds only a pointer to the characters, so the class constants behind these two
// must live as long as they are used.
const QLatin1String testoVuoto(ClientiFornitoriGiornale::INVOICE_VOID_TEXT);
const QLatin1String testoApertura(ClientiFornitoriGiornale::INVOICE_OPENBALANCE);

CArrotonda amountRounding(const ContBase* motore)
{
    if (motore && motore->GetCartella())
        return motore->GetCartella()->GetDatiBase().GetArrotondaImporto();
    return CArrotonda();
}

// May return null, also when the document has no current language; buildTable gives up in that
// case.
const LangModule* language(const ContBase* motore)
{
    return motore && motore->GetCartella() ? motore->GetCartella()->LangCurrent() : nullptr;
}

// Debit, credit and balance summed over the rows given.
struct Somme
{
    QString dare, avere, saldo;
    void add(const TipoRiga& riga, const CArrotonda& arrotonda)
    {
        dare = CStringNumero::ImportoAddiziona(
            dare, riga.CampoDatiGetString(JT::JDebitAmount), arrotonda);
        avere = CStringNumero::ImportoAddiziona(
            avere, riga.CampoDatiGetString(JT::JCreditAmount), arrotonda);
        saldo = CStringNumero::ImportoAddiziona(
            saldo, riga.CampoDatiGetString(JT::JBalance), arrotonda);
    }
    // The row gets no group key, so isJournalRow is true for it and GetLivelloTotale gives -1.
    // RemoveGroupByAccount therefore has to save it separately as the table's last row.
    TipoRiga row(const QString& descrizione) const
    {
        TipoRiga riga;
        riga.CampoDatiSet(ncdDescrizione, descrizione);
        riga.CampoDatiSet(JT::JDebitAmount, dare);
        riga.CampoDatiSet(JT::JCreditAmount, avere);
        riga.CampoDatiSet(JT::JBalance, saldo);
        riga.stileNr = stileGrassetto;
        return riga;
    }
};

// An empty value empties the field, so a total row does not keep a value that its journal rows
// lack.
void setOrRemove(TipoRiga& riga, int ncd, const QString& valore)
{
    if (valore.isEmpty())
        riga.CampoDatiVuota(ncd);
    else
        riga.CampoDatiSet(ncd, valore);
}

// Also true for headings, blank separators and the overall total, because none of them carries a
// group key. Code that scans a finished table must reckon with this.
bool isJournalRow(const TipoRiga& riga)
{
    return riga.CampoDatiGetString(JT::JGroup).isEmpty();
}

void appendRow(KDTabDati* tabella, const TipoRiga& riga)
{
    tabella->GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
}

} // namespace

ClientiFornitori::ClientiFornitori(ContBase* contBase, const ClientiFornitori_Parametri& parametri)
    : contBase(contBase)
    , parametri(parametri)
    , journal(contBase)
{
}

// Answers true once the journal was asked for, even when the calculation was interrupted. Only
// journalComplete tells that case from a ledger without rows.
bool ClientiFornitori::EseguiGiornale()
{
    if (!contBase)
        return false;
    // The second argument forces a newly fetched journal, so the steps that mark rows and append
    // reversals do not run again over the result of an earlier request.
    journal.Esegui(parametri, true);
    return true;
}

// False before the first run too, because the journal pointer is still null then.
bool ClientiFornitori::journalComplete() const
{
    return journal.journal && !journal.journal->IsInterrupted();
}

int ClientiFornitori::GetLivelloTotale(const TipoRiga& riga)
{
    const QString gruppo = riga.CampoDatiGetString(JT::JGroup);
    if (!gruppo.startsWith(QLatin1String("_L")) || gruppo.size() < 3)
        return -1;
    // The search starts behind "_L", so the underscore found is the one that closes the number. In
    // "_L12_x" it is at 4 and mid(2, 2) gives 12; in "_L_x" it is at 2, which means no digits and
    // gives -1. Letters in place of digits give 0, as toInt does on failure.
    const int fine = gruppo.indexOf(QLatin1Char('_'), 2);
    if (fine < 3)
        return -1;
    return gruppo.mid(2, fine - 2).toInt();
}

// Columns become levels in the order given: the first is level 1, the widest group, and the last
// gives the invoice totals. The format methods test these numbers, so a change of the column order
// must be made there too.
RigaList ClientiFornitori::selectAndGroup(
    RigaList& righe, const std::map<int, QStringList>& criteri, std::initializer_list<int> colonne)
{
    if (righe.count() == 0)
        return RigaList();
    JournalBaseSelection selezione = journal.CreateJournalBaseSelection();
    JournalCalcSelection scelta;
    // One of the values given for a column suffices, while different columns must all match. An
    // empty value is a criterion too: for the invoice status it picks the rows that nothing has
    // settled or cancelled.
    scelta.matchAllValues = false;
    scelta.matchAllColumns = true;
    scelta.matchStartsWith = false;
    for (const auto& criterio : criteri)
        for (const QString& valore : criterio.second)
            scelta.AddCriteria(criterio.first, valore);
    selezione.SetSelection(righe, scelta, true);
    JournalCalcGrouping raggruppa;
    for (const int colonna : colonne)
        raggruppa.AddColumn(colonna, QString());
    // The journal rows must stay beside the totals, because the format methods take descriptions,
    // documents and origin from them.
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
        if (!riga->CampoDatiGetString(JT::JGroup).isEmpty())
            continue;
        const QString fattura = riga->CampoDatiGetString(ncdFattura);
        const QString conto = riga->CampoDatiGetString(JT::JAccount);
        if (fattura.isEmpty() || conto.isEmpty())
            continue;
        // A later row of the same invoice overwrites the earlier one, so the last running balance
        // remains. An invoice of 100 with payments of 60 and 40 passes through 100, 40 and 0 and
        // ends with 0.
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
    // Only an empty status counts as open here. Opening balances and carry-forwards, which the
    // invoice tables do list, are left out.
    return selectAndGroup(
        righe, { { JT::JInvoiceStatus, QStringList { QString() } } }, { JT::JAccount, ncdFattura });
}

// Keeps the total rows only. The first non-empty description among an invoice's journal rows is
// held until its total comes by and is then cleared, so the account total that follows directly
// gets an empty description and not that of the last invoice.
void ClientiFornitori::GetRigaListOpenInvoices_FormatRows(RigaList& righe)
{
    RigaList totali;
    totali.tipoLista = righe.tipoLista;
    QString descrizione;
    for (const auto& riga : righe.listaRighe) {
        if (riga->CampoDatiGetString(JT::JGroup).isEmpty()) {
            if (descrizione.isEmpty())
                descrizione = riga->CampoDatiGetString(ncdDescrizione);
            continue;
        }
        riga->CampoDatiSet(ncdDescrizione, descrizione);
        descrizione.clear();
        if (riga->CampoDatiGetString(ncdFattura)
                .contains(QLatin1String(ClientiFornitoriGiornale::INVOICE_VOID_TEXT)))
            riga->CampoDatiVuota(ncdFattura);
        totali.AddRiga(*riga, false);
    }
    // Replaces the caller's list, so the journal rows are gone from it afterwards.
    righe = totali;
}

RigaList ClientiFornitori::GetRigaListInvoiceDetails()
{
    if (!EseguiGiornale())
        return RigaList();
    RigaList righe = journal.GetTransactions(parametri, true);
    RigaList scelte = GetRigaListInvoiceDetails_SelectRows(righe);
    GetRigaListInvoiceDetails_FormatRows(scelte);
    return scelte;
}

RigaList ClientiFornitori::GetRigaListInvoiceDetails_SelectRows(RigaList& righe)
{
    return selectAndGroup(righe, {}, { ncdFattura });
}

void ClientiFornitori::GetRigaListInvoiceDetails_FormatRows(RigaList& righe)
{
    for (const auto& riga : righe.listaRighe)
        if (!isJournalRow(*riga))
            riga->CampoDatiVuota(ncdFattura);
}

namespace {

// The statuses the invoice tables list besides open rows.
QStringList tableStatuses()
{
    return { QString(), QLatin1String(ClientiFornitoriGiornale::INVOICE_CARRYFORWARD),
        QLatin1String(ClientiFornitoriGiornale::INVOICE_EXCHANGERATE),
        QLatin1String(ClientiFornitoriGiornale::INVOICE_OPENBALANCE) };
}

} // namespace

RigaList ClientiFornitori::GetTabOpenInvoices_SelectRows(RigaList& righe, bool overdueOnly)
{
    std::map<int, QStringList> criteri { { JT::JInvoiceStatus, tableStatuses() } };
    if (overdueOnly)
        criteri[JT::JInvoiceDaysPastDue] = QStringList { QStringLiteral("1") };
    return selectAndGroup(righe, criteri, { JT::JAccount, ncdFattura });
}

RigaList ClientiFornitori::GetTabAgingDetail_SelectRows(RigaList& righe)
{
    // Three columns give three levels: 1 is the band, 2 the account within it and 3 the invoice.
    // GetTabAgingDetail_AddFormattedRows depends on these numbers.
    return selectAndGroup(righe, { { JT::JInvoiceStatus, tableStatuses() } },
        { JT::JInvoiceDuePeriod, JT::JAccount, ncdFattura });
}

RigaList ClientiFornitori::GetTabCustomerBalanceDetail_SelectRows(RigaList& righe)
{
    // Without criteria the settled and cancelled rows come along. A cancelled opening and its
    // reversal add up to zero, so they leave the totals as they are.
    return selectAndGroup(righe, {}, { JT::JAccount, ncdFattura });
}

KDTabDati* ClientiFornitori::GetTabOpenInvoices(bool filter, bool overdueOnly)
{
    if (!EseguiGiornale())
        return nullptr;
    RigaList righe = journal.GetTransactions(parametri, filter);
    return buildTable(filter, GetTabOpenInvoices_SelectRows(righe, overdueOnly),
        ClientiFornitoriText::CAPTION_CUSTOMERSOPENINVOICES,
        ClientiFornitoriText::CAPTION_SUPPLIERSOPENINVOICES,
        &ClientiFornitori::GetTabOpenInvoices_AddFormattedRows);
}

KDTabDati* ClientiFornitori::GetTabAgingDetail()
{
    if (!EseguiGiornale())
        return nullptr;
    RigaList righe = journal.GetTransactions(parametri, false);
    return buildTable(false, GetTabAgingDetail_SelectRows(righe),
        ClientiFornitoriText::CAPTION_CUSTOMERSOPENINVOICESBYDATE,
        ClientiFornitoriText::CAPTION_SUPPLIERSOPENINVOICESBYDATE,
        &ClientiFornitori::GetTabAgingDetail_AddFormattedRows);
}

KDTabDati* ClientiFornitori::GetTabCustomerBalanceDetail()
{
    if (!EseguiGiornale())
        return nullptr;
    RigaList righe = journal.GetTransactions(parametri, true);
    return buildTable(true, GetTabCustomerBalanceDetail_SelectRows(righe),
        ClientiFornitoriText::CAPTION_CUSTOMERSBALANCEDETAIL,
        ClientiFornitoriText::CAPTION_SUPPLIERSBALANCEDETAIL,
        &ClientiFornitori::GetTabCustomerBalanceDetail_AddFormattedRows);
}

KDTabDati* ClientiFornitori::buildTable(bool, RigaList scelte, ClientiFornitoriText::TextId cliente,
    ClientiFornitoriText::TextId fornitore, FormatRows formatta)
{
    // Checked first, so a missing language ends the call before a table is created or changed.
    const LangModule* lingua = language(contBase);
    if (!lingua)
        return nullptr;
    const ClientiFornitoriText::TextId didascalia
        = ClientiFornitoriGiornale::Side(parametri) == 2 ? fornitore : cliente;
    KDTabDati* tabella = contBase->CreateUnitFatture();
    if (!tabella)
        return nullptr;
    (this->*formatta)(tabella, scelte, true);
    tabella->SetName(TipoNomeCampoCrea(ClientiFornitoriText(didascalia, -1), lingua));
    tabella->SetAttribute(attributoGruppo, parametri.csGruppo);
    return tabella;
}

// Walks the grouped rows once: journal rows fill a memory, and the next invoice total takes it
// over and empties it. It therefore has to run before any sort that parts a total from its rows.
// Each text comes from the first row that has one, so the document number and the printed invoice
// may stem from different rows.
void ClientiFornitori::completeInvoiceTotals(
    RigaList& righe, const std::function<bool(int)>& isInvoiceTotal)
{
    // The blank belongs to the prefix, so that the removal leaves none behind in the description.
    const QString prefissoIva
        = ContaText(ContaText::TXT_TESTOIVASCHEDA, -1).translate(language(contBase))
        + QLatin1Char(' ');
    QString descrizione, doc, docOriginale, stampata, tabellaOrigine;
    bool conOrigine = false;
    TabDatiPosition origine;
    int nrUnicoOrigine = 0;
    for (const auto& riga : righe.listaRighe) {
        const int livello = GetLivelloTotale(*riga);
        if (livello < 0) {
            const auto ricorda = [&riga](QString& valore, int ncd) {
                if (valore.isEmpty())
                    valore = riga->CampoDatiGetString(ncd);
            };
            ricorda(descrizione, ncdDescrizione);
            ricorda(doc, ncdDoc);
            ricorda(docOriginale, ncdDocOriginale);
            ricorda(stampata, ncdFatturaStampata);
            // Position and unique number are taken together from the first row of origin file "C",
            // so that they name one and the same source row.
            if (riga->CampoDatiGetString(JT::JOriginFile) == QLatin1String("C")) {
                ricorda(tabellaOrigine, JT::JTableOrigin);
                if (!conOrigine) {
                    conOrigine = true;
                    origine = riga->posizioneOrigine();
                    nrUnicoOrigine = riga->nrUnicoOrigine();
                }
            }
            continue;
        }
        // Other totals are passed over without clearing the memory. They come after the last
        // invoice total of their group, when it is already empty.
        if (!isInvoiceTotal(livello))
            continue;
        QString testo = descrizione;
        // Without a translated text the prefix would be a lone blank, and removing that would run
        // all words of the description together.
        if (!prefissoIva.trimmed().isEmpty())
            testo.remove(prefissoIva, Qt::CaseSensitive);
        riga->CampoDatiSet(ncdDescrizione, testo);
        setOrRemove(*riga, ncdDoc, doc);
        setOrRemove(*riga, ncdDocOriginale, docOriginale);
        setOrRemove(*riga, ncdFatturaStampata, stampata);
        if (!tabellaOrigine.isEmpty())
            riga->CampoDatiSet(JT::JTableOrigin, tabellaOrigine);
        if (conOrigine) {
            riga->SetPosizioneOrigine(origine);
            riga->SetNrUnicoOrigine(nrUnicoOrigine);
            riga->clearHashOrigine();
        }
        descrizione.clear();
        doc.clear();
        docOriginale.clear();
        stampata.clear();
        tabellaOrigine.clear();
        conOrigine = false;
    }
}

// Must be the last step on a table, because the opening marker emptied here is what the format
// methods recognise opening rows by.
void ClientiFornitori::finalCleanUp(KDTabDati* tabella)
{
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (const auto& riga : righe->listaRighe) {
        const QString fattura = riga->CampoDatiGetString(ncdFattura);
        if (fattura.contains(testoVuoto) || fattura.contains(testoApertura))
            riga->CampoDatiVuota(ncdFattura);
        if (riga->CampoDatiGetString(JT::JInvoiceStatus).contains(testoVuoto))
            riga->CampoDatiVuota(JT::JInvoiceStatus);
    }
}

void ClientiFornitori::GetTabOpenInvoices_AddFormattedRows(
    KDTabDati* tabella, RigaList& righe, bool totalsOnly)
{
    GetTabCustomerBalanceDetail_AddFormattedRows(tabella, righe, totalsOnly);
}

// Works in a fixed order: drop the account totals, sum the band totals, complete the invoice
// totals, sort, and only then write to the table. Completing must come before sorting, since the
// sort takes the journal rows away from their totals.
void ClientiFornitori::GetTabAgingDetail_AddFormattedRows(
    KDTabDati* tabella, RigaList& righe, bool totalsOnly)
{
    if (!tabella || !contBase)
        return;
    tabella->NotifyViewBeginResetTable();
    const CArrotonda arrotonda = amountRounding(contBase);
    const LangModule* lingua = language(contBase);
    Somme somme;
    RigaList lavoro;
    lavoro.tipoLista = righe.tipoLista;
    for (const auto& riga : righe.listaRighe) {
        const int livello = GetLivelloTotale(*riga);
        // One account's total within a band says nothing the rows do not.
        if (livello == 2)
            continue;
        // Only level 1 is summed, because the lower levels contain the same amounts again. Bands
        // of 300 and 200 give 500 whatever invoices are in them.
        if (livello == 1)
            somme.add(*riga, arrotonda);
        lavoro.AddRiga(*riga, false);
    }
    const QString totale = ContaText(ContaText::TXT_TOTALE, -1).translate(lingua);
    for (const auto& riga : lavoro.listaRighe) {
        if (GetLivelloTotale(*riga) != 1)
            continue;
        // The first two characters of the band only set its order and are cut off: "1_61-90"
        // becomes "61-90".
        riga->CampoDatiSet(ncdDescrizione,
            totale + QLatin1Char(' ') + riga->CampoDatiGetString(JT::JInvoiceDuePeriod).mid(2));
        // A far due date puts the band total behind its invoices when the sort gets down to the
        // third key. The field is emptied again after the sort.
        riga->CampoDatiSet(JT::JInvoiceDueDate, QStringLiteral("20990101"));
    }
    completeInvoiceTotals(lavoro, [](int livello) { return livello != 1; });

    StruCampiChiaviSort ordine;
    // Ascending band text puts "0_>90" first and the "4_" band of invoices not yet due last.
    // Within a band the days past due run downwards, and the due date decides between equal ones.
    ordine.nrCampo[0] = JT::JInvoiceDuePeriod;
    ordine.nrCampo[1] = JT::JInvoiceDaysPastDue;
    ordine.ascendente[1] = false;
    ordine.nrCampo[2] = JT::JInvoiceDueDate;
    lavoro.RigheSort(ordine);

    QString fasciaPrecedente;
    const TipoRiga separatore;
    bool prima = true;
    for (const auto& riga : lavoro.listaRighe) {
        const int livello = GetLivelloTotale(*riga);
        if (livello < 0)
            riga->stileNr = 0;
        else
            riga->stileNr = livello == 1 || !totalsOnly ? stileGrassetto : 0;
        if (livello == 1)
            riga->CampoDatiVuota(JT::JInvoiceDueDate);
        const QString fascia = riga->CampoDatiGetString(JT::JInvoiceDuePeriod);
        // The list is sorted by band, so each band changes over only once. Rows without a band get
        // no heading, and the very first heading gets no blank row above it.
        if (fascia != fasciaPrecedente) {
            if (!fascia.isEmpty()) {
                TipoRiga intestazione;
                intestazione.CampoDatiSet(ncdDescrizione, fascia.mid(2));
                intestazione.stileNr = stileGrassetto;
                if (!prima)
                    appendRow(tabella, separatore);
                appendRow(tabella, intestazione);
            }
            fasciaPrecedente = fascia;
        }
        prima = false;
        if (!(livello < 0 && totalsOnly))
            appendRow(tabella, *riga);
    }
    if (tabella->GetRigheMap(KDTabDati::ListaBase)->count() > 0) {
        // An empty table gets no total. Otherwise the overall total is written even for a single
        // band, unlike in the tables by account.
        appendRow(tabella, separatore);
        appendRow(tabella,
            somme.row(ClientiFornitoriText(ClientiFornitoriText::TXT_OVERALLTOTAL, -1)
                          .translate(lingua)));
        finalCleanUp(tabella);
    }
    tabella->NotifyViewEndResetTable(false);
}

// Serves the open-invoices table as well. Writes heading, opening rows, invoice totals and account
// total for each account, and sorts the invoices afterwards in the table itself.
void ClientiFornitori::GetTabCustomerBalanceDetail_AddFormattedRows(
    KDTabDati* tabella, RigaList& righe, bool totalsOnly)
{
    if (!tabella || !contBase)
        return;
    tabella->NotifyViewBeginResetTable();
    const CArrotonda arrotonda = amountRounding(contBase);
    const LangModule* lingua = language(contBase);
    Somme somme;
    RigaList lavoro = righe;
    for (const auto& riga : lavoro.listaRighe)
        if (GetLivelloTotale(*riga) == 1)
            somme.add(*riga, arrotonda);
    const QString totale = ContaText(ContaText::TXT_TOTALE, -1).translate(lingua);
    for (const auto& riga : lavoro.listaRighe)
        if (GetLivelloTotale(*riga) == 1)
            riga->CampoDatiSet(ncdDescrizione,
                totale + QLatin1Char(' ') + riga->CampoDatiGetString(JT::JAccountDescription));
    completeInvoiceTotals(lavoro, [](int livello) { return livello != 1; });

    QString contoPrecedente;
    const TipoRiga separatore;
    int conti = 0;
    bool prima = true;
    for (const auto& riga : lavoro.listaRighe) {
        const QString conto = riga->CampoDatiGetString(JT::JAccount);
        const QString descrizioneConto = riga->CampoDatiGetString(JT::JAccountDescription);
        const int livello = GetLivelloTotale(*riga);
        if (livello < 0)
            riga->stileNr = 0;
        else
            riga->stileNr = livello == 1 || !totalsOnly ? stileGrassetto : 0;
        if (conto != contoPrecedente) {
            if (!conto.isEmpty()) {
                TipoRiga intestazione;
                intestazione.CampoDatiSet(ncdDescrizione, descrizioneConto);
                intestazione.CampoDatiSet(JT::JAccountDescription, descrizioneConto);
                intestazione.CampoDatiSet(JT::JAccount, conto);
                intestazione.stileNr = stileGrassetto;
                if (!prima)
                    appendRow(tabella, separatore);
                appendRow(tabella, intestazione);
                // Opening rows go directly under the heading, wherever the grouping has placed
                // them. The loop leaves them out further down for that reason, or they would
                // appear twice.
                GetTabCustomerBalanceDetail_AddOpeningRows(tabella, lavoro, totalsOnly, conto);
                ++conti;
            }
            contoPrecedente = conto;
        }
        prima = false;
        if (livello < 0 && totalsOnly)
            continue;
        if (riga->CampoDatiGetString(ncdFattura).contains(testoApertura))
            continue;
        appendRow(tabella, *riga);
    }
    RigaList* tabRighe = tabella->GetRigheMap(KDTabDati::ListaBase);
    if (tabRighe->count() > 0) {
        // The sort returns a list of its own, so the table can be emptied and filled again. The
        // overall total is added afterwards and stays outside the sort.
        RigaList ordinate = GetTabCustomerBalanceDetail_SortRowsByIssueDate(*tabRighe);
        tabRighe->EveryDelete();
        for (const auto& riga : ordinate.listaRighe)
            tabRighe->AddRiga(*riga, false);
        // With one account the overall total would only repeat the account's own.
        if (conti > 1) {
            appendRow(tabella, separatore);
            appendRow(tabella,
                somme.row(ClientiFornitoriText(ClientiFornitoriText::TXT_OVERALLTOTAL, -1)
                              .translate(lingua)));
        }
        finalCleanUp(tabella);
    }
    tabella->NotifyViewEndResetTable(false);
}

void ClientiFornitori::GetTabCustomerBalanceDetail_AddOpeningRows(
    KDTabDati* tabella, RigaList& righe, bool totalsOnly, const QString& conto)
{
    if (!tabella || conto.isEmpty())
        return;
    for (const auto& riga : righe.listaRighe) {
        if (riga->CampoDatiGetString(JT::JAccount) != conto
            || !riga->CampoDatiGetString(ncdFattura).contains(testoApertura))
            continue;
        TipoRiga copia = *riga;
        // With totals only, the invoice total stands for the opening in plain style; otherwise the
        // journal rows are listed too and the total is set in bold.
        if (totalsOnly) {
            if (isJournalRow(copia))
                continue;
            copia.stileNr = 0;
        } else {
            copia.stileNr = isJournalRow(copia) ? 0 : stileGrassetto;
        }
        appendRow(tabella, copia);
    }
}

// Level 2 rows are collected until another row comes, then sorted and written before it. A
// heading, totals of 20240305 and 20240110 and an account total come out as heading, 20240110,
// 20240305, account total. Where journal rows stand between the totals, each run is a single row
// and nothing moves.
RigaList ClientiFornitori::GetTabCustomerBalanceDetail_SortRowsByIssueDate(const RigaList& righe)
{
    RigaList risultato;
    risultato.tipoLista = righe.tipoLista;
    RigaList inAttesa;
    StruCampiChiaviSort perData;
    perData.nrCampo[0] = JT::JInvoiceIssueDate;
    const auto scarica = [&] {
        if (inAttesa.count() == 0)
            return;
        inAttesa.RigheSort(perData);
        for (const auto& r : inAttesa.listaRighe)
            risultato.AddRiga(*r, false);
        inAttesa.EveryDelete();
    };
    for (const auto& riga : righe.listaRighe) {
        if (GetLivelloTotale(*riga) == 2) {
            inAttesa.AddRiga(*riga, false);
            continue;
        }
        scarica();
        risultato.AddRiga(*riga, false);
    }
    // The list can end with a run that no other row has closed.
    scarica();
    return risultato;
}

void ClientiFornitori::RemoveGroupByAccount(KDTabDati* tabella)
{
    if (!tabella || !contBase || !contBase->GetCartella())
        return;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // Taken as a copy before the list is emptied. It is the overall total with several accounts
    // and the account's total with one; an empty table yields a blank row.
    const TipoRiga ultima = righe->count() > 0 ? *righe->at(righe->count() - 1) : TipoRiga();
    RigaList fatture;
    fatture.tipoLista = righe->tipoLista;
    // Headings, blank rows and the overall total have no group key and fall out like journal rows,
    // and the account totals fall out by their level. The invoice totals are left.
    for (const auto& riga : righe->listaRighe)
        if (!isJournalRow(*riga) && GetLivelloTotale(*riga) != 1)
            fatture.AddRiga(*riga, false);
    StruCampiChiaviSort perFattura;
    perFattura.nrCampo[0] = ncdFattura;
    fatture.RigheSort(perFattura);
    // Added after the sort, so that its invoice number field cannot move it away from the end.
    fatture.AddRiga(ultima, false);
    tabella->NotifyViewBeginResetTable();
    righe->EveryDelete();
    for (const auto& riga : fatture.listaRighe)
        righe->AddRiga(*riga, true);
    tabella->NotifyViewEndResetTable(false);
}
