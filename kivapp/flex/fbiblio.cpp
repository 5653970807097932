/*
 * Builds the tables of a library register and binds to them again after a file is read. Creation
 * runs groups, contacts, items, loans, diary, and ends with the autocomplete list, which depends
 * on the tables being there. The three table pointers are set either by creation or by bindTables,
 * which finds the tables by id. The books client is made separately, when it is first asked for.
 */
#include "kivapp/flex/fbiblio.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/flextext.h"
#include "kivapp/flex/ibookslookup.h"

namespace {

// The list is assembled once, on the first call, and then shared. Its order is the order in which
// the columns are handed to AddColonne.
const QList<int>& colonneContacts()
{
    static const QList<int> colonne = [] {
        QList<int> c { 100, 3011, 3052, 3810, 3031 };
        c += FlexColumns::GetBlock(FlexColumns::BLOCK_NAME);
        c += FlexColumns::GetBlock(FlexColumns::BLOCK_ADDRESS);
        c += FlexColumns::GetBlock(FlexColumns::BLOCK_COMMUNICATION);
        c += FlexColumns::GetBlock(FlexColumns::BLOCK_MEMBERSHIP);
        c += { 103, 200, 201 };
        return c;
    }();
    return colonne;
}

const QList<int>& colonneItems()
{
    static const QList<int> colonne = [] {
        QList<int> c { 100, 3011, 3052, 3031 };
        c += FlexColumns::GetBlock(FlexColumns::BLOCK_OPERA);
        c += FlexColumns::GetBlock(FlexColumns::BLOCK_OPERA_COMPLETE);
        c += { 3350, 103, 3352, 200, 201 };
        return c;
    }();
    return colonne;
}

} // namespace

FBiblio::FBiblio(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
    // A register opens on its loans; without a document there is nothing to set.
    if (cartella)
        cartella->SetTabellaIniziale(IdLoans);
}

FBiblio::~FBiblio() = default;

// The flag is raised before the factory is asked, so one attempt is made per engine. If there is
// no factory yet, or it returns null, later calls return null too, even when a factory is
// registered afterwards. The QPointer turns null by itself if the client is destroyed elsewhere,
// and the client is not made again.
IBooksLookup* FBiblio::GetBooksLookup()
{
    if (!booksMade) {
        booksMade = true;
        if (const IBooksLookup::Factory& fabbrica = IBooksLookup::GetFactory()) {
            books = fabbrica(this);
            if (books)
                connect(books.data(), &IBooksLookup::sigResponse, this,
                    &FBiblio::EseguiMacro_GetDataFromISBNCode_Callback);
        }
    }
    return books.data();
}

// Each table gets its display position before it joins the document. The positions 1, 3, 6, 9 and
// 12 follow the creation order. Contacts must be added before the diary is created, since the
// diary looks for them in the document.
bool FBiblio::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    KDTabDati* gruppi
        = CreateTabDatiContactsGroups(IdGroups, FlexText(FlexText::TAB_CONTACTS_GROUPS, -1));
    gruppi->SetOrdineVisualizzazione(1);
    cartella->AddKivDataUnit(gruppi);
    tabDatiContacts = CreateTabDatiContacts(IdContacts, FlexText(FlexText::TAB_CONTACTS, -1));
    tabDatiContacts->SetOrdineVisualizzazione(3);
    cartella->AddKivDataUnit(tabDatiContacts);
    tabDatiItems = CreateTabDatiItems(IdItems, FlexText(FlexText::TAB_ITEMS, -1));
    tabDatiItems->SetOrdineVisualizzazione(6);
    cartella->AddKivDataUnit(tabDatiItems);
    tabDatiLoans = CreateTabDatiLoans(IdLoans, FlexText(FlexText::TAB_LOANS, -1));
    tabDatiLoans->SetOrdineVisualizzazione(9);
    cartella->AddKivDataUnit(tabDatiLoans);
    // The diary links to contacts only when the document has them.
    KDTabDati* diario = CreateTabDatiDiary(IdDiary, FlexText(FlexText::TAB_DIARY, -1));
    diario->SetOrdineVisualizzazione(12);
    cartella->AddKivDataUnit(diario);
    // Comes last because the rules are made from the tables and columns present at this moment.
    CreateAutocompleteList();
    return true;
}

KDTabDati* FBiblio::CreateTabDatiContacts(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    // Column 100 is the key: the contact id stored in a loan is looked up in this column.
    tabella->NrCampoChiaveSet(100);
    ColonnaList base;
    FlexColumns::AddColonne(tabella, colonneContacts(), base);
    base.SetNrVista(1);
    tabella->GetVisteList().SetVista(base);
    AddVistaPredefined(tabella, 1, { 100, 3101, 3103, 3243, 3246, 3244, 3183, 3181, 3187, 103 }, 0);
    const QList<int> nomi { 3101, 3103 };
    AddVistaPredefined(tabella, 106, nomi, 0);
    AddVistaPredefined(tabella, 108, nomi, 0);
    AddVistaPredefined(tabella, 101, nomi, 0);
    AddVistaPredefined(tabella, 3, nomi, 0);
    AddVistaPredefined(tabella, 2, {}, 0);
    return tabella;
}

KDTabDati* FBiblio::CreateTabDatiItems(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    tabella->NrCampoChiaveSet(100);
    ColonnaList base;
    FlexColumns::AddColonne(tabella, colonneItems(), base);
    base.SetNrVista(1);
    tabella->GetVisteList().SetVista(base);
    AddVistaPredefined(tabella, 1,
        { 100, 3335, 3305, 3307, 3323, 3331, 3326, 3057, 3324, 3329, 3310, 3350, 103, 3352 }, 0);
    AddVistaPredefined(tabella, 3, { 100, 3305, 3307 }, 0);
    AddVistaPredefined(tabella, 2, {}, 0);
    return tabella;
}

// Unlike contacts and items, loans get no key column. The base view is composed here column by
// column, because each one needs its own style.
KDTabDati* FBiblio::CreateTabDatiLoans(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    const LangModule* lingua = GetCartella() ? GetCartella()->LangCurrent() : nullptr;
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua));
    vista.SetNrVista(1);
    using S = ColumnDef::ColumnStyles;
    const S nascosta(ColumnDef::Hidden);
    // Used for 3803 and 3801, the descriptions that stand beside the item id 3802 and the contact
    // id 3800.
    const S calcolata(ColumnDef::SystemColumn | ColumnDef::Protected);
    const std::pair<int, S> colonne[] = { { 100, nascosta }, { 3400, S() }, { 101, nascosta },
        { 3802, S() }, { 3803, calcolata }, { 3800, S() }, { 3801, calcolata }, { 3403, S() },
        { 3405, S() }, { 103, S() }, { 200, nascosta }, { 201, nascosta } };
    for (const auto& c : colonne) {
        // Numbers below 3000 come from BaseColumns, the others from FlexColumns: 103 takes the
        // first branch, 3403 the second.
        vista.append(c.first < 3000 ? BaseColumns::CreateColonna(
                         BaseColumns::TextId(c.first), datiBase, c.second, 0, QString())
                                    : FlexColumns::CreateColonna(FlexColumns::TextId(c.first),
                                        datiBase, c.second, 0, QString()));
    }
    tabella->GetVisteList().SetVista(vista);
    return tabella;
}

// A pointer becomes null when its table, or the document, is missing, so no pointer from an
// earlier state survives.
void FBiblio::bindTables()
{
    KivCartella* cartella = GetCartella();
    tabDatiLoans = cartella ? cartella->GetTabDati(IdLoans) : nullptr;
    tabDatiContacts = cartella ? cartella->GetTabDati(IdContacts) : nullptr;
    tabDatiItems = cartella ? cartella->GetTabDati(IdItems) : nullptr;
}

bool FBiblio::VerifyLettoTuttoDaFile()
{
    // Binding precedes the base check, which therefore runs only with all three tables found.
    bindTables();
    if (!tabDatiLoans || !tabDatiContacts || !tabDatiItems)
        return false;
    return Flex::VerifyLettoTuttoDaFile();
}

bool FBiblio::MergeDatiNotifyEndMerge(KivCartella*)
{
    return true;
}

void FBiblio::ChangeNotifyAfterCommand(bool ricalcola)
{
    if (ricalcola)
        CreateAutocompleteList();
}
