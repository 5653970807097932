/*
 * Builds the five tables of a fixed-asset document, with their columns, views and predefined code
 * rows, and answers several hooks of the Flex base. Static lists describe the columns: creaColonna
 * turns an entry into a column, the CreateCampi methods collect them, and createViewsTable copies
 * that set into each view and changes what is visible. CreateAllDataUnits creates the tables and
 * keeps their pointers in the tab members; VerifyLettoTuttoDaFile sets the same pointers for a
 * document read from file. The column methods take the base data straight from the cartella, so
 * one must exist before they run.
 */
#include "kivapp/flex/fassets.h"

#include "base/commands/rinomina_parametri.h"
#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/appextention.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/fassetscolumns.h"
#include "kivapp/flex/fassetstext.h"
#include "kivapp/flex/flextext.h"

namespace {

using CS = ColumnDef::ColumnStyles;

// Bit flags, combined as in Protetta | SoloSaldi. Protetta and Nascosta take effect in creaColonna
// only together with Stile::DopoCreazione; SoloSaldi is read by CreateCampiTransactions and has no
// meaning in the Items list.
enum Extra { Nessuna = 0, Protetta = 1, Nascosta = 2, SoloSaldi = 4 };

// Where a column's definition lives and how it is styled when created.
enum class Origine { Base, Flex, Assets };
// Decides when the system mark is given: Sistema and SistemaProtetta pass it to the factory as a
// style, DopoCreazione sets it on the finished column, and Definizione leaves the column as the
// factory made it.
enum class Stile { Definizione, Sistema, SistemaProtetta, DopoCreazione };

// One entry of the static lists below; its place in the list becomes the column's place in the
// field list.
struct Colonna
{
    // Cast to the TextId of the factory that origine names, so number and origin must belong
    // together.
    int ncd;
    Origine origine;
    Stile stile;
    int extra;
};

// Works in two steps, the style for the factory and then the marks set on the result. The Items
// entry 1504 is created by FAssetsColumns with the default style, then becomes a system column
// and, through Protetta, a protected one.
TipoColonna creaColonna(const Colonna& c, const DatiBaseCartella& datiBase)
{
    CS stili;
    if (c.stile == Stile::Sistema)
        stili = ColumnDef::SystemColumn;
    else if (c.stile == Stile::SistemaProtetta)
        stili = CS(ColumnDef::SystemColumn) | ColumnDef::Protected;
    TipoColonna colonna;
    switch (c.origine) {
    case Origine::Base:
        colonna
            = BaseColumns::CreateColonna(BaseColumns::TextId(c.ncd), datiBase, stili, 0, QString());
        break;
    case Origine::Flex:
        colonna
            = FlexColumns::CreateColonna(FlexColumns::TextId(c.ncd), datiBase, stili, 0, QString());
        break;
    case Origine::Assets:
        colonna = FAssetsColumns::CreateColonna(
            FAssetsColumns::TextId(c.ncd), datiBase, stili, 0, QString());
        break;
    }
    // The extra flags are looked at in this branch alone. An entry of style Sistema with Protetta
    // would stay unprotected; SistemaProtetta does that job for columns styled by the factory.
    if (c.stile == Stile::DopoCreazione) {
        colonna.SetDiSistema(true);
        if (c.extra & Protetta)
            colonna.SetDiSistemaProtetto(true);
        if (c.extra & Nascosta)
            colonna.SetVisible(false);
    }
    return colonna;
}

// The views in createViewsTable name their columns by these numbers, so a number removed here has
// to go from those lists too. The entries 1501 to 1516 are protected because the change hooks keep
// them up to date.
const Colonna colonneItems[] = {
    { 3035, Origine::Flex, Stile::Sistema, Nessuna },
    { 100, Origine::Base, Stile::Sistema, Nessuna },
    { 102, Origine::Base, Stile::Sistema, Nessuna },
    { 3036, Origine::Flex, Stile::Sistema, Nessuna },
    { 3051, Origine::Flex, Stile::DopoCreazione, Nessuna },
    { 3412, Origine::Flex, Stile::DopoCreazione, Nessuna },
    { 3402, Origine::Flex, Stile::DopoCreazione, Nessuna },
    { 1500, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1501, Origine::Assets, Stile::DopoCreazione, Protetta },
    { 1504, Origine::Assets, Stile::DopoCreazione, Protetta },
    { 1505, Origine::Assets, Stile::DopoCreazione, Protetta },
    { 1508, Origine::Assets, Stile::DopoCreazione, Protetta },
    { 1509, Origine::Assets, Stile::DopoCreazione, Protetta },
    { 1512, Origine::Assets, Stile::DopoCreazione, Protetta },
    { 1513, Origine::Assets, Stile::DopoCreazione, Protetta },
    { 1516, Origine::Assets, Stile::DopoCreazione, Protetta },
    { 1530, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1531, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1540, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1543, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1545, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1544, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1542, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 3053, Origine::Flex, Stile::DopoCreazione, Nessuna },
    { 3057, Origine::Flex, Stile::DopoCreazione, Nessuna },
    { 1560, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1561, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 3630, Origine::Flex, Stile::DopoCreazione, Nascosta },
    { 3631, Origine::Flex, Stile::DopoCreazione, Nascosta },
    { 3632, Origine::Flex, Stile::DopoCreazione, Nascosta },
    { 3633, Origine::Flex, Stile::DopoCreazione, Nascosta },
    { 3634, Origine::Flex, Stile::DopoCreazione, Nascosta },
    { 200, Origine::Base, Stile::Definizione, Nessuna },
    { 201, Origine::Base, Stile::Definizione, Nessuna },
};

// Shared by Transactions and Journal. The variations 1501, 1505, 1509 and 1513 are not protected
// here, unlike in Items, and the four entries with SoloSaldi reach the Journal only.
const Colonna colonneTransactions[] = {
    { 3400, Origine::Flex, Stile::Definizione, Nessuna },
    { 1550, Origine::Assets, Stile::Sistema, Nessuna },
    { 1551, Origine::Assets, Stile::SistemaProtetta, Nessuna },
    { 3802, Origine::Flex, Stile::Sistema, Nessuna },
    { 3803, Origine::Flex, Stile::SistemaProtetta, Nessuna },
    { 103, Origine::Base, Stile::Sistema, Nessuna },
    { 1570, Origine::Assets, Stile::Sistema, Nessuna },
    { 1501, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1504, Origine::Assets, Stile::DopoCreazione, Protetta | SoloSaldi },
    { 1505, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1508, Origine::Assets, Stile::DopoCreazione, Protetta | SoloSaldi },
    { 1509, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1512, Origine::Assets, Stile::DopoCreazione, Protetta | SoloSaldi },
    { 1513, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1516, Origine::Assets, Stile::DopoCreazione, Protetta | SoloSaldi },
    { 1540, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 1541, Origine::Assets, Stile::DopoCreazione, Protetta },
    { 1543, Origine::Assets, Stile::DopoCreazione, Nessuna },
    { 3051, Origine::Flex, Stile::DopoCreazione, Nessuna },
    { 3053, Origine::Flex, Stile::DopoCreazione, Nessuna },
    { 200, Origine::Base, Stile::Definizione, Nessuna },
    { 201, Origine::Base, Stile::Definizione, Nessuna },
};

// One view of a table: the columns come from the shared field list, and the view adds a number, a
// name and the visible set.
struct Vista
{
    // Number 1 is the base view. Number 2 belongs to the complete view that createViewsTable adds
    // by itself, so no entry may use it.
    int numero;
    // Null: the field list's name.
    const TextDef* nome;
    // Column numbers to show; a column that is not listed stays hidden in this view.
    QList<int> visibili;
};

// Gives null for a null cartella, so callers can pass GetCartella() unchecked.
const LangModule* linguaDi(const KivCartella* cartella)
{
    return cartella ? cartella->LangCurrent() : nullptr;
}

} // namespace

// Names the opening table by its number alone, as no table exists yet. The tab pointers stay null
// until CreateAllDataUnits or VerifyLettoTuttoDaFile sets them.
FAssets::FAssets(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
    if (cartella)
        cartella->SetTabellaIniziale(IdTransactions);
}

// Without a cartella the result is a default CArrotonda instead of the document's rounding, so
// callers need no null check of their own.
CArrotonda FAssets::arrotondaImporto() const
{
    const KivCartella* cartella = GetCartella();
    return cartella ? cartella->GetDatiBase().GetArrotondaImporto() : CArrotonda();
}

// True also without a cartella; in that case nothing is created and the tab members keep their
// values.
bool FAssets::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return true;
    // Sets the display order before the table is handed to the cartella, and returns the same
    // pointer so that the caller can keep it in a member.
    const auto aggiungi = [cartella](KDTabDati* tabella, int ordine) {
        tabella->SetOrdineVisualizzazione(ordine);
        cartella->AddKivDataUnit(tabella);
        return tabella;
    };
    // The display order is independent of the table number: Items is table 110 with order 1,
    // Journal is table 111 with order 10.
    tabItems = aggiungi(CreateTabDatiItems(), 1);
    tabTransactions = aggiungi(CreateTabDatiTransactions(), 2);
    tabAmortisationType = aggiungi(CreateTabDatiAmortisationType(), 5);
    tabTransactionType = aggiungi(CreateTabDatiTransactionType(), 6);
    tabJournal = aggiungi(CreateTabDatiJournal(), 10);
    CreateAutocompleteList();
    return true;
}

// The common base columns come first, then colonneItems in list order. Needs a cartella, whose
// base data every column is created with.
ColonnaList FAssets::CreateCampiItems()
{
    KivCartella* cartella = GetCartella();
    const DatiBaseCartella& datiBase = cartella->GetDatiBase();
    ColonnaList campi(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), linguaDi(cartella)));
    AppExtention::CreateCampiBase(campi, datiBase, 0);
    // Has its effect in the complete view, since createViewsTable hides all columns of the other
    // Items views before it shows the listed ones.
    campi.SetColonnaVisibile(BaseColumns::CD_BASE_SECTION, true);
    for (const Colonna& c : colonneItems)
        campi.append(creaColonna(c, datiBase));
    return campi;
}

// Unlike CreateCampiItems this adds no common base columns. With conSaldi false the entries 1504,
// 1508, 1512 and 1516 are skipped, and the order of the others stays the same.
ColonnaList FAssets::CreateCampiTransactions(bool conSaldi)
{
    KivCartella* cartella = GetCartella();
    const DatiBaseCartella& datiBase = cartella->GetDatiBase();
    ColonnaList campi(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), linguaDi(cartella)));
    for (const Colonna& c : colonneTransactions) {
        if ((c.extra & SoloSaldi) && !conSaldi)
            continue;
        campi.append(creaColonna(c, datiBase));
    }
    return campi;
}

// Creates the table, then one view for each entry of viste and at last the complete view, each
// from its own copy of campi. The id selects the set of views, so a new caller with another id
// would get the Journal's.
KDTabDati* FAssets::createViewsTable(
    int id, const TextDef& nome, const ColonnaList& campi, bool chiave, bool journal)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    // Only Items asks for the key, which lets its rows be found by the id in column 100. The list
    // for Transactions and Journal has no such column.
    if (chiave)
        tabella->NrCampoChiaveSet(100);
    // The Journal is saved without its rows, as they are computed and ShowJournal fills them
    // again.
    if (journal) {
        tabella->SetSalvaConRighe(false);
        tabella->SetSalvaSenzaRighe(true);
    }
    const LangModule* lingua = linguaDi(GetCartella());
    const FAssetsText importi(FAssetsText::ASSETS_VISTA_AMOUNTS, -1);
    const FAssetsText ammortamento(FAssetsText::ASSETS_VISTA_AMORTISATION, -1);
    const FAssetsText informazioni(FAssetsText::ASSETS_VISTA_INFO, -1);
    const FlexText assicurazione(FlexText::NOME_VISTA_INSURANCE, -1);
    QList<Vista> viste;
    if (id == IdItems) {
        // These four columns lead each of the Items views listed below, so a change here reaches
        // all of them.
        const QList<int> testa { 3035, 100, 102, 3036 };
        viste = {
            { 1, nullptr, testa + QList<int> { 3051, 3412, 1500, 1508, 1509, 1512, 1540, 1543 } },
            { 100, &importi,
                testa
                    + QList<int> { 3412, 1500, 1501, 1504, 1505, 1508, 1509, 1512, 1513, 1516, 1530,
                        1531 } },
            { 101, &ammortamento,
                testa + QList<int> { 3412, 1500, 1512, 1540, 1543, 1545, 1544, 1542, 3053 } },
            { 102, &informazioni,
                testa + QList<int> { 3051, 3412, 3402, 1500, 1512, 3057, 1560, 1561 } },
            // A number of its own, so the Information view stays.
            { 120, &assicurazione,
                testa + QList<int> { 3412, 1500, 1512, 3630, 3631, 3632, 3633, 3634 } },
        };
    } else if (id == IdTransactions) {
        // No balance column can be listed here, because CreateCampiTransactions(false) leaves them
        // out of this table's field list.
        viste = { { 1, nullptr, { 3400, 1550, 3802, 3803, 103, 1509, 1540, 1543 } } };
    } else {
        // The Journal's case. It can show the balance 1512 because its field list was made with
        // conSaldi true.
        viste = { { 1, nullptr,
            { 3400, 1550, 1551, 3802, 3803, 1509, 1512, 1540, 1541, 1543, 103 } } };
    }
    // Each pass starts from a fresh copy of campi, so what one view hides does not carry over to
    // the next.
    for (const Vista& v : viste) {
        ColonnaList vista = campi;
        vista.SetNrVista(v.numero);
        // The entry for view 1 has a null name, so the pointer may be followed for other numbers
        // only. A view added with another number must bring a name.
        if (v.numero != 1)
            vista.SetNomeVista(TipoNomeCampoCrea(*v.nome, lingua), false);
        // Has to come before SetColonneVisibili: the field list brings its own visibility, and
        // columns outside the list would otherwise stay visible.
        vista.SetAllHidden(true);
        vista.SetColonneVisibili(v.visibili);
        tabella->GetVisteList().SetVista(vista);
        if (id == IdItems && v.numero == 1)
            tabella->GetVisteList().SetDefaultNrVista(1);
    }
    // The loop worked on copies, so campi still has the visibility its columns were created with.
    ColonnaList completa = campi;
    completa.SetNrVista(2);
    completa.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);
    // Items keeps that visibility here: the columns 3630 to 3634 were created hidden and appear in
    // view 120, but not in the complete one. The other tables show their whole field list.
    if (id != IdItems)
        completa.SetAllHidden(false);
    tabella->GetVisteList().SetVista(completa);
    return tabella;
}

KDTabDati* FAssets::CreateTabDatiItems()
{
    return createViewsTable(
        IdItems, FlexText(FlexText::TAB_ITEMS, -1), CreateCampiItems(), true, false);
}

KDTabDati* FAssets::CreateTabDatiTransactions()
{
    return createViewsTable(IdTransactions, FlexText(FlexText::TAB_TRANSACTIONS, -1),
        CreateCampiTransactions(false), false, false);
}

KDTabDati* FAssets::CreateTabDatiJournal()
{
    return createViewsTable(
        IdJournal, FlexText(FlexText::TAB_JOURNAL, -1), CreateCampiTransactions(true), false, true);
}

// Each pair holds the code for column 100 and the FAssetsText id whose translation fills column
// 102. The description is translated once, in the document's current language, and stored as cell
// text.
KDTabDati* FAssets::createCodeTable(
    int id, const TextDef& nome, const QList<QPair<QString, int>>& righe)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    tabella->NrCampoChiaveSet(100);
    KivCartella* cartella = GetCartella();
    const LangModule* lingua = linguaDi(cartella);
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua));
    vista.SetNrVista(1);
    TipoColonna codice = BaseColumns::CreateColonna(
        BaseColumns::CD_BASE_ROW_ID, datiBase, ColumnDef::SystemColumn, 0, QString());
    codice.SetDiSistema(true);
    vista.append(codice);
    vista.append(BaseColumns::CreateColonna(
        BaseColumns::CD_BASE_DESCRIPTION, datiBase, ColumnDef::SystemColumn, 0, QString()));
    tabella->GetVisteList().SetVista(vista);
    // Index i is the row just appended, which holds only because the table was created above and
    // starts empty.
    for (int i = 0; i < righe.size(); ++i) {
        tabella->RigaAppend();
        QString valore = righe.at(i).first;
        tabella->CampoDatiSet(i, 100, valore);
        QString descrizione
            = FAssetsText(FAssetsText::TextId(righe.at(i).second), -1).translate(lingua);
        tabella->CampoDatiSet(i, 102, descrizione);
    }
    return tabella;
}

// CreateAmortisationRows branches on these codes: 00 books nothing, 01 the whole rest, 02 a fixed
// amount, 10 and 11 a percentage. A code without a branch there leads to an amount of zero and so
// to no row.
KDTabDati* FAssets::CreateTabDatiAmortisationType()
{
    return createCodeTable(IdAmortisationType,
        FAssetsText(FAssetsText::AMORTISATION_TYPE_NOMETAB, -1),
        { { amrtNessuno, FAssetsText::ASSETS_AMRTTYPE_00 },
            { amrtCompleto, FAssetsText::ASSETS_AMRTTYPE_01 },
            { amrtImporto, FAssetsText::ASSETS_AMRTTYPE_02 },
            { amrtSuStorico, FAssetsText::ASSETS_AMRTTYPE_10 },
            { amrtSuContabile, FAssetsText::ASSETS_AMRTTYPE_11 } });
}

// The codes 35 and 36 mark the rows that CreateAmortisationRows books, for the first and for the
// supplemental amount. A code and its text id end in the same number.
KDTabDati* FAssets::CreateTabDatiTransactionType()
{
    return createCodeTable(IdTransactionType,
        FAssetsText(FAssetsText::TRANSACTION_TYPE_NOMETAB, -1),
        { { changeInitial, FAssetsText::ASSETS_TRANSTYPE_01 },
            { QStringLiteral("11"), FAssetsText::ASSETS_TRANSTYPE_11 },
            { QStringLiteral("15"), FAssetsText::ASSETS_TRANSTYPE_15 },
            { QStringLiteral("21"), FAssetsText::ASSETS_TRANSTYPE_21 },
            { QStringLiteral("25"), FAssetsText::ASSETS_TRANSTYPE_25 },
            { QStringLiteral("31"), FAssetsText::ASSETS_TRANSTYPE_31 },
            { changeAmrtNormal, FAssetsText::ASSETS_TRANSTYPE_35 },
            { changeAmrtSupplemental, FAssetsText::ASSETS_TRANSTYPE_36 },
            { QStringLiteral("41"), FAssetsText::ASSETS_TRANSTYPE_41 },
            { QStringLiteral("45"), FAssetsText::ASSETS_TRANSTYPE_45 } });
}

// Tells whether a merged row is to be added. Codes are tested first: a type row "35" is refused
// when that code is present, while a new code such as "50" goes on to the test for empty rows.
bool FAssets::MergeDatiAddRiga(KDTabDati& tabella, TipoRiga& riga)
{
    if (tabella.GetId() == IdTransactionType || tabella.GetId() == IdAmortisationType) {
        int esistente = -1;
        if (tabella.GetNrRiga(100, riga.CampoDatiGetString(100), esistente))
            return false;
    }
    if (riga.IsRigaVuota()) {
        // An empty row is refused at the start of a table and after another empty row, so three
        // empty rows in a sequence are reduced to one.
        const RigaList* righe = tabella.GetRigheMap(KDTabDati::ListaBase);
        if (!righe || righe->count() == 0)
            return false;
        return !righe->at(righe->count() - 1)->IsRigaVuota();
    }
    return true;
}

// Looks the tables up by number and sets the members before the base check runs. The members are
// assigned even when the result is false, so some of them can be null afterwards.
bool FAssets::VerifyLettoTuttoDaFile()
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    tabItems = cartella->GetTabDati(IdItems);
    tabTransactions = cartella->GetTabDati(IdTransactions);
    tabAmortisationType = cartella->GetTabDati(IdAmortisationType);
    tabTransactionType = cartella->GetTabDati(IdTransactionType);
    tabJournal = cartella->GetTabDati(IdJournal);
    if (!tabItems || !tabTransactions || !tabAmortisationType || !tabTransactionType || !tabJournal)
        return false;
    return Flex::VerifyLettoTuttoDaFile();
}

void FAssets::ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore)
{
    Flex::ChangeNotifyTestValore_Pulisci(posizione, valore);
}

void FAssets::GetSmartFillsAttribute(
    const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    Flex::GetSmartFillsAttribute(posizione, attributo);
}

void FAssets::GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
    int posizioneCursore, bool filtra, KivPairModel& model)
{
    Flex::GetSmartFills(posizione, testo, posizioneCursore, filtra, model);
}

bool FAssets::Rinomina_IsAvailable(const TabDatiPosition&)
{
    return false;
}

bool FAssets::Rinomina(const TabDatiPosition&, const QString&)
{
    return false;
}

// The work is done by parametri on the table it names; 3036 is the column that holds the group a
// row belongs to. An error outweighs the result of the call: it is reported, the undo container is
// emptied if there is one, and false is returned.
bool FAssets::Rinomina_Gruppo(Rinomina_Parametri& parametri)
{
    if (!parametri.IsValoriValidi())
        return false;
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    cartella->SysKey_SetSysKeyConValoriVariabili();
    KDTabDati* tabella = cartella->GetTabDati(parametri.nrTabella);
    if (!tabella)
        return false;
    const bool fatto = parametri.Rinomina_Gruppo(tabella, 3036);
    if (!parametri.HasErrore())
        return fatto;
    // The message points to the table and row recorded with the error, which need not be the table
    // given for the renaming. Without a message manager the failure is still returned.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(parametri.errore, cartella->GetTabDati(parametri.erroreTabella),
            parametri.erroreRiga, 0);
    if (parametri.undo)
        parametri.undo->VuotaUndo();
    return false;
}
