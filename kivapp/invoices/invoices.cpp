/*
 * Builds the contacts, products and invoices tables of an invoicing document and keeps each
 * invoice row in step with the JSON stored in it. The JSON in ncdData is the full invoice, while
 * number, description, contact, date and total are copies of its values in columns of their own.
 * Edits to the number, description or date flow from the column into the JSON; a change of the
 * JSON or of the whole row flows back into the columns after a recalculation. The Invoice_ methods
 * read, store, calculate and number invoices on top of this.
 */
#include "kivapp/invoices/invoices.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/flextext.h"
#include "kivapp/invoices/invoicestext.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "system/cdate.h"
#include "system/cdecimal.h"

namespace {

// Field numbers shared by the code below. Those under 1000 come from the base column catalogue,
// the others from the Flex one, which is how isBaseColumn tells them apart.
constexpr int ncdRowId = 100;
constexpr int ncdRowType = 101;
constexpr int ncdDescription = 102;
constexpr int ncdNotes = 103;
constexpr int ncdArchivedDate = 200;
constexpr int ncdArchivedNotes = 201;
constexpr int ncdDate = 3601;
constexpr int ncdContactId = 3800;
constexpr int ncdContactDescription = 3801;
constexpr int ncdTotal = 3609;
// The invoice as JSON text, from which Invoice_RicalcolaRiga fills the other columns.
constexpr int ncdData = 3619;

// The Invoices table's columns, in order, with their widths (0: the
// catalogue's).
const struct
{
    int ncd;
    int width;
} colonneInvoices[] = {
    { ncdRowId, 250 },
    { ncdDate, 0 },
    { 3603, 0 },
    { ncdDescription, 600 },
    { ncdContactId, 100 },
    { ncdContactDescription, 600 },
    { 3604, 0 },
    { 3605, 0 },
    { 3606, 100 },
    { 3608, 0 },
    { ncdTotal, 0 },
    { 3610, 250 },
    { 3611, 0 },
    { ncdRowType, 100 },
    { ncdData, 0 },
    { 3411, 0 },
    { ncdNotes, 600 },
};

const QList<int>& colonneProducts()
{
    static const QList<int> colonne { 3011, 3031, 3032, 3247, 3245, 3052, 3056, 3057, 3347, 3383,
        3384, 3350, 3351, 3352, 3050, 3360, 3361, 3362, 3363, 3364, 3365, 3366, 3373, 3371, 3372,
        3375, 3376, 3377, 3378, 3374, 3051, 3380, 3381, 3382 };
    return colonne;
}

// The whole number an id begins with, "12a" giving 12; 0 without one. Ids
// too long for a number count as 0 rather than wrap.
qint64 numeroIniziale(const QString& id)
{
    qint64 valore = 0;
    // Stops at the first character that is not a plain digit, so "A7" and "-7" both give 0 and
    // "0012" gives 12.
    for (int i = 0; i < id.size() && id.at(i) >= QLatin1Char('0') && id.at(i) <= QLatin1Char('9');
         ++i) {
        // Eighteen digits stay below the qint64 limit of about 9.2e18, while a nineteenth could
        // pass it. Leading zeros count as digits here.
        if (i >= 18)
            return 0;
        valore = valore * 10 + (id.at(i).unicode() - '0');
    }
    return valore;
}

bool isBaseColumn(int ncd)
{
    return ncd < 1000;
}

// Derives a view from the column list the table already has, so the caller must have set the base
// view first. With tutte every column is shown and visibili is ignored; otherwise all are hidden
// and just those in visibili are shown again.
ColonnaList vista(KDTabDati* tabella, int nr, const TextDef& nome, const QList<int>& visibili,
    const LangModule* lingua, bool tutte = false)
{
    ColonnaList v = tabella->GetVisteList().GetListaCampi();
    v.SetAllHidden(!tutte);
    v.SetNrVista(nr);
    v.SetNomeVista(TipoNomeCampoCrea(nome, lingua), true);
    if (!tutte)
        v.SetColonneVisibili(visibili);
    return v;
}

} // namespace

Invoices::Invoices(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
    if (cartella)
        cartella->SetTabellaIniziale(IdInvoices);
}

// The base class creates its units first, then the three tables follow with display positions 1 to
// 3. The autocomplete lists come last, once the tables they are named after are in the document.
bool Invoices::CreateAllDataUnits(const OpzioniCreaCartella& opzioni)
{
    Flex::CreateAllDataUnits(opzioni);
    KivCartella* cartella = GetCartella();
    // Reached after the base class has run; without a document there is nothing to add the tables
    // to.
    if (!cartella)
        return false;
    tabContacts = creaContacts();
    tabContacts->SetOrdineVisualizzazione(1);
    cartella->AddKivDataUnit(tabContacts);
    tabProducts = creaProducts();
    tabProducts->SetOrdineVisualizzazione(2);
    cartella->AddKivDataUnit(tabProducts);
    tabInvoices = creaInvoices();
    tabInvoices->SetOrdineVisualizzazione(3);
    cartella->AddKivDataUnit(tabInvoices);
    CreateAutocompleteList();
    return true;
}

// Makes the contacts table, keyed by the row id. The column list is put together first from single
// fields and Flex blocks, as the predefined views added afterwards choose from it.
KDTabDati* Invoices::creaContacts()
{
    KDTabDati* tabella = CreateTabDati(IdContacts, FlexText(FlexText::TAB_CONTACTS, -1));
    tabella->NrCampoChiaveSet(ncdRowId);
    QList<int> ids { ncdRowId, 3011, 3700, 3810, 3031 };
    // The order of the block numbers is the order of their columns in the table.
    for (auto blocco : { 12, 0, 15, 4, 5, 1, 11 })
        ids += FlexColumns::GetBlock(FlexColumns::BlockType(blocco));
    ids += { ncdArchivedDate, ncdArchivedNotes };
    ColonnaList base;
    FlexColumns::AddColonne(tabella, ids, base);
    base.SetNrVista(1);
    tabella->GetVisteList().SetVista(base);
    AddVistaPredefined(tabella, 1,
        { 3700, ncdRowId, 3100, 3101, 3103, 3243, 3242, 3246, 3244, 3182, ncdNotes }, 0);
    const QList<int> nomi { ncdRowId, 3101, 3103 };
    // These views start with the same three columns and differ in their numbers alone.
    for (int nr : { 106, 109, 110, 108, 101, 102, 3 })
        AddVistaPredefined(tabella, nr, nomi, 0);
    AddVistaPredefined(tabella, 2, {}, 0);
    return tabella;
}

// Makes the products table, keyed by the row id. GetCartella is used without a test, so a document
// must exist; CreateAllDataUnits has checked that before it calls.
KDTabDati* Invoices::creaProducts()
{
    KDTabDati* tabella = CreateTabDati(IdProducts, FlexText(FlexText::TAB_PRODUCTS, -1));
    tabella->NrCampoChiaveSet(ncdRowId);
    const LangModule* lingua = GetCartella()->LangCurrent();
    ColonnaList base;
    FlexColumns::AddColonne(tabella, QList<int> { ncdRowId } + colonneProducts(), base);
    base.SetNrVista(1);
    base.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);
    // The full column list has to be in the container before vista() is called, because vista()
    // reads it from there. View 1 is then set again below with its smaller choice of visible
    // columns.
    tabella->GetVisteList().SetVista(base);
    ColonneVisteContainer& viste = tabella->GetVisteList();
    viste.SetVista(vista(tabella, 1, AppText(AppText::NOMEVISTABASE, -1),
        { ncdRowId, 3371, 3372, 3376, 3051, 3380, 3381 }, lingua));
    viste.SetVista(vista(tabella, 12, FlexText(FlexText::NOME_VISTA_DETAILS, -1),
        { ncdRowId, 3052, 3056, 3383, 3384, 3373 }, lingua));
    viste.SetVista(vista(tabella, 13, FlexText(FlexText::NOME_VISTA_WAREHOUSE, -1),
        { ncdRowId, 3360, 3361, 3362, 3363, 3364, 3365, 3366 }, lingua));
    viste.SetVista(vista(tabella, 2, AppText(AppText::NOMEVISTACOMPLETA, -1), {}, lingua, true));
    return tabella;
}

// Makes the invoices table from colonneInvoices. As with the products, the complete list is stored
// first and the views are derived from it; a document must exist.
KDTabDati* Invoices::creaInvoices()
{
    KDTabDati* tabella = CreateTabDati(IdInvoices, FlexText(FlexText::TAB_INVOICES, -1));
    tabella->NrCampoChiaveSet(ncdRowId);
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    const LangModule* lingua = GetCartella()->LangCurrent();
    ColonnaList colonne;
    for (const auto& c : colonneInvoices) {
        // The same number would be looked up in the wrong catalogue without this choice: 102 is a
        // base column, 3601 a Flex column.
        const TipoColonna colonna = isBaseColumn(c.ncd)
            ? BaseColumns::CreateColonna(
                BaseColumns::TextId(c.ncd), datiBase, {}, c.width, QString())
            : FlexColumns::CreateColonna(
                FlexColumns::TextId(c.ncd), datiBase, {}, c.width, QString());
        colonne.append(colonna);
    }
    colonne.SetNrVista(1);
    tabella->GetVisteList().SetVista(colonne);
    ColonneVisteContainer& viste = tabella->GetVisteList();
    viste.SetVista(vista(tabella, 1, AppText(AppText::NOMEVISTABASE, -1),
        { ncdRowId, ncdDate, ncdDescription, ncdContactId, ncdContactDescription, 3604, 3605,
            ncdTotal, 3610, ncdNotes },
        lingua));
    viste.SetVista(vista(tabella, 2, AppText(AppText::NOMEVISTACOMPLETA, -1), {}, lingua, true));
    return tabella;
}

void Invoices::CreateAutocompleteList()
{
    // Emptied first, so that the lists are built from scratch on each call.
    autocomplete.clear();
    CreateAutocompleteList_Contacts(IdContacts);
    CreateAutocompleteList_Invoice(IdInvoices);
    CreateAutocompleteList_Items(IdProducts);
    CreateAutocompleteList_LinkedTables();
}

// Fetches the table pointers again by id, so that they refer to the tables the document holds
// after reading rather than to those set at creation. If one of the three is absent the result is
// false and the base class check does not run.
bool Invoices::VerifyLettoTuttoDaFile()
{
    KivCartella* cartella = GetCartella();
    tabInvoices = cartella ? cartella->GetTabDati(IdInvoices) : nullptr;
    tabContacts = cartella ? cartella->GetTabDati(IdContacts) : nullptr;
    tabProducts = cartella ? cartella->GetTabDati(IdProducts) : nullptr;
    if (!tabInvoices || !tabContacts || !tabProducts)
        return false;
    return Flex::VerifyLettoTuttoDaFile();
}

bool Invoices::EseguiMacro(StruEseguiMacro& macro)
{
    return Flex::EseguiMacro(macro);
}

bool Invoices::EseguiMacroEnabled(StruEseguiMacro& macro)
{
    return Flex::EseguiMacroEnabled(macro);
}

// Reads the invoice from the row's JSON, recalculates it and copies its values into the columns.
// True means that a field changed and the row needs saving. False means either no change or
// unreadable JSON; only in the second case is errore written, so callers pass in an empty string
// to tell the two apart. The row is changed in memory only.
bool Invoices::Invoice_RicalcolaRiga(TipoRiga& row, QString* errore)
{
    JSonInvoice fattura(row.CampoDatiGetString(ncdData));
    if (fattura.Error()) {
        if (errore)
            *errore = fattura.toJsonString(QJsonDocument::Compact);
        return false;
    }
    const QString numero = fattura.GetInvoiceNumber();
    fattura.Calcola();
    const QString testo = fattura.toJsonString(QJsonDocument::Compact);
    bool cambiata = false;
    // Uses |= and not ||, which would skip the remaining assignments as soon as one field had
    // changed.
    cambiata |= row.CampoDatiSetIfDifferent(ncdRowId, numero);
    cambiata |= row.CampoDatiSetIfDifferent(ncdDescription, fattura.GetInvoiceDescription());
    cambiata |= row.CampoDatiSetIfDifferent(ncdContactId, fattura.GetCustomerNumber());
    cambiata
        |= row.CampoDatiSetIfDifferent(ncdContactDescription, fattura.GetCustomerDescription());
    // The JSON keeps the date in ISO form, the column in the table's own; ChangeNotifyCampoAfter
    // converts the other way.
    cambiata |= row.CampoDatiSetIfDifferent(ncdDate, CDate::FromIsoDate(fattura.GetInvoiceDate()));
    cambiata
        |= row.CampoDatiSetIfDifferent(ncdTotal, fattura.GetInvoiceAmountVatIncl().GetAsQString());
    // The recalculated text goes back into the row too, so that the amounts in the JSON match the
    // total column.
    cambiata |= row.CampoDatiSetIfDifferent(ncdData, testo);
    return cambiata;
}

// Writes straight into the base list and refreshes the views. It is meant for adjustments made
// while a change is being notified, and so does not use the saving call with undo and notification
// that Invoice_Set uses.
void Invoices::salvaRigaDiretta(KDTabDati* tabella, int riga, const TipoRiga& nuova)
{
    tabella->GetRigheMap(KDTabDati::ListaBase)->RigaSet(riga, nuova);
    tabella->NotifyViewRowsDataChanged(riga, 1);
}

// Ties the message to the JSON cell of the row, whichever column was edited. Without a message
// manager it is dropped.
void Invoices::segnalaErrore(KDTabDati* tabella, int riga, const QString& errore)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(errore, tabella, riga, ncdData);
}

// Keeps columns and JSON of an invoice row in step after an edit. Number, description and date are
// written into the JSON; a change of the JSON or of the entire row is worked out again into the
// columns. Rows of other tables go directly to the base class.
bool Invoices::ChangeNotifyCampoAfter(const TabDatiPosition& posizione)
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return true;
    TipoRiga riga;
    if (tabella->GetId() == IdInvoices && tabella->RigaGet(posizione.nrRiga, riga)) {
        const int colonna = posizione.nrColonna;
        if (colonna == ncdRowId || colonna == ncdDescription || colonna == ncdDate) {
            const QString dati = riga.CampoDatiGetString(ncdData);
            JSonInvoice fattura;
            // An empty cell is not parsed: the edited value goes into a newly constructed invoice,
            // which then becomes the row's JSON.
            if (!dati.isEmpty())
                fattura.Parse(dati);
            // Unreadable JSON is reported and left in place, as saving here would replace it with
            // an invoice holding little more than the edited value.
            if (fattura.Error()) {
                segnalaErrore(
                    tabella, posizione.nrRiga, fattura.toJsonString(QJsonDocument::Compact));
            } else {
                const QString valore = riga.CampoDatiGetString(colonna);
                if (colonna == ncdRowId)
                    fattura.SetInvoiceNumber(valore);
                else if (colonna == ncdDescription)
                    fattura.SetInvoiceDescription(valore);
                else
                    fattura.SetInvoiceDate(CDate::ToIsoDate(valore));
                riga.CampoDatiSet(ncdData, fattura.toJsonString(QJsonDocument::Compact));
                salvaRigaDiretta(tabella, posizione.nrRiga, riga);
            }
        } else if (colonna == ncdData || colonna == TabDatiPosition::ColonnaRigaIntera) {
            QString errore;
            // False with an empty errore means that the columns already agree with the JSON, so
            // nothing is saved or reported.
            if (Invoice_RicalcolaRiga(riga, &errore))
                salvaRigaDiretta(tabella, posizione.nrRiga, riga);
            else if (!errore.isEmpty())
                segnalaErrore(tabella, posizione.nrRiga, errore);
        }
    }
    // Called after the row has been adjusted, so the base class finds columns and JSON already in
    // step.
    Flex::ChangeNotifyCampoAfter(posizione);
    return true;
}

// An empty string stands for a missing table, a negative row, a row that is not found or a row
// without JSON.
QString Invoices::Invoice_Get(int row) const
{
    if (!tabInvoices || row < 0)
        return QString();
    const TipoRiga* r = tabInvoices->GetRigheMap(KDTabDati::ListaBase)->at(row);
    return r ? r->CampoDatiGetString(ncdData) : QString();
}

// Stores an invoice with undo and returns its row, or -1 without table or document. A row outside
// the list means a new invoice: with 5 rows, both -1 and 9 add one, and the result is 5.
int Invoices::Invoice_Set(int row, const QString& json)
{
    KivCartella* cartella = GetCartella();
    if (!tabInvoices || !cartella)
        return -1;
    RigaList* righe = tabInvoices->GetRigheMap(KDTabDati::ListaBase);
    if (row < 0 || row >= righe->count()) {
        TipoRiga nuova;
        nuova.CampoDatiSet(ncdData, json);
        // A new row gets its number, contact, date and total from the JSON before it is added, so
        // the undoable step holds the complete row.
        Invoice_RicalcolaRiga(nuova);
        RigaList aggiunte;
        aggiunte.AddRiga(nuova, false);
        cartella->TabDatiAggiungiRigheConUndoEConNotify(
            tabInvoices, aggiunte, true, InvoicesText(InvoicesText::UNDO_AGGIUNGIFATTURA, -1));
        cartella->ChangeNotifyAfterCommand(true);
        return righe->count() - 1;
    }
    // Works on a copy, so the row in the list keeps its old content until the undoable save
    // replaces it. The columns are not recalculated here; ChangeNotifyCampoAfter does that when it
    // is told of a change to the JSON or the whole row.
    TipoRiga copia(*righe->at(row));
    copia.CampoDatiSet(ncdData, json);
    cartella->TabDatiSalvaRigaConUndoEConNotify(tabInvoices, row, copia);
    cartella->ChangeNotifyAfterCommand(true);
    return row;
}

// Calculates without touching any table. Unreadable input is not calculated; the text returned is
// then the one that Invoice_RicalcolaRiga reports as its error.
QString Invoices::Invoice_Calcola(const QString& json)
{
    JSonInvoice fattura(json);
    if (!fattura.Error())
        fattura.Calcola();
    return fattura.toJsonString(QJsonDocument::Compact);
}

// One more than the highest leading number among the row ids: "7", "12a" and "B40" give 13. Gaps
// are not filled, and an empty or absent table gives 1.
QString Invoices::Invoice_NuovoId() const
{
    const RigaList* righe = tabInvoices ? tabInvoices->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    qint64 massimo = 0;
    bool primo = true;
    for (int i = 0; righe && i < righe->count(); ++i) {
        const qint64 valore = numeroIniziale(righe->at(i)->CampoDatiGetString(ncdRowId));
        if (primo || valore > massimo)
            massimo = valore;
        primo = false;
    }
    return QString::number(massimo + 1);
}

// Looks the number up in the row id column, which holds the invoice number; -1 when there is no
// table or no match.
int Invoices::Invoice_FindRow(const QString& number) const
{
    int riga = -1;
    if (!tabInvoices || !tabInvoices->GetNrRiga(ncdRowId, number, riga))
        return -1;
    return riga;
}
