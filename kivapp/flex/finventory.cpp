/*
 * Sets up documents made of two fixed tables, items and journal, and keeps a pointer to both.
 * CreateAllDataUnits fills the pointers for a new document and VerifyLettoTuttoDaFile for one read
 * from file, so one of them must succeed before tabItems and tabJournal are used. Both tables get
 * their columns through colonneInventario and then their predefined views. Information, macros and
 * recalculation end in Flex, some after a small step of their own here.
 */
#include "kivapp/flex/finventory.h"

#include "base/document/kivcartella.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/flextext.h"

namespace {

using Stili = ColumnDef::ColumnStyles;

// One entry of a column list: the field number, which also selects the catalogue, and the styles
// the column is created with.
struct Colonna
{
    int ncd;
    Stili stili;
};

// The columns of a table in order, built from their definitions.
ColonnaList colonneInventario(KDTabDati* tabella, std::initializer_list<Colonna> elenco)
{
    ColonnaList vista;
    vista.SetNrVista(1);
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    // Numbers below 1000 come from the base catalogue and the rest from the flexible one: 102 is
    // made by BaseColumns, 3011 by FlexColumns. A number in a list must therefore exist in the
    // catalogue its range selects.
    for (const Colonna& c : elenco)
        vista.append(c.ncd < 1000 ? BaseColumns::CreateColonna(
                         BaseColumns::TextId(c.ncd), datiBase, c.stili, 0, QString())
                                  : FlexColumns::CreateColonna(
                                      FlexColumns::TextId(c.ncd), datiBase, c.stili, 0, QString()));
    return vista;
}

} // namespace

FInventory::FInventory(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
    // An id neither table has: a new window opens on the first tab.
    if (cartella)
        cartella->SetTabellaIniziale(20000);
}

bool FInventory::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    tabItems = CreateTabDatiItems(IdItems, FlexText(FlexText::TAB_ITEMS, -1));
    // Until the document accepts the table it is still owned here, so a refusal deletes it and
    // clears the pointer. After acceptance it must not be deleted here.
    if (!cartella->AddKivDataUnit(tabItems)) {
        delete tabItems;
        tabItems = nullptr;
        return false;
    }
    tabJournal = CreateTabDatiJournal(IdJournal, FlexText(FlexText::TAB_JOURNAL, -1));
    // Same handling as for the items table, which stays in the document and in tabItems if this
    // one is refused.
    if (!cartella->AddKivDataUnit(tabJournal)) {
        delete tabJournal;
        tabJournal = nullptr;
        return false;
    }
    // Needs both tables in place, so that the rules cover the two of them.
    CreateAutocompleteList();
    return true;
}

KDTabDati* FInventory::CreateTabDatiItems(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    tabella->NrCampoChiaveSet(100);
    tabella->SetOrdineVisualizzazione(1);
    const Stili nessuno;
    tabella->GetVisteList().SetVista(colonneInventario(tabella,
        { { 100, nessuno }, { 3011, nessuno }, { 3031, nessuno }, { 102, nessuno },
            { 103, nessuno }, { 3306, nessuno }, { 3052, nessuno }, { 3350, nessuno },
            { 3352, nessuno }, { 200, nessuno }, { 201, nessuno } }));
    // Title, Category, Location and Author are no columns of Items: these
    // views show only the columns it has.
    AddVistaPredefined(tabella, 1, { 100, 3305, 3331, 3057, 3350, 103, 3352 }, 0);
    AddVistaPredefined(tabella, 3, { 100, 3305, 3307 }, 0);
    // No ids are passed for view 2, here as in the journal, so it shows only what
    // AddVistaPredefined supplies.
    AddVistaPredefined(tabella, 2, {}, 0);
    return tabella;
}

KDTabDati* FInventory::CreateTabDatiJournal(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    tabella->NrCampoChiaveSet(100);
    tabella->SetOrdineVisualizzazione(1);
    const Stili nessuno;
    tabella->GetVisteList().SetVista(colonneInventario(tabella,
        { { 100, nessuno }, { 3400, nessuno }, { 101, Stili(0x20) }, { 3802, nessuno },
            { 3803, Stili(ColumnDef::SystemColumn | ColumnDef::Protected) }, { 103, nessuno },
            { 200, nessuno }, { 201, nessuno } }));
    // Views 1 and 3 of the journal share this list, which does not name the row id 100.
    const QList<int> base { 3400, 3802, 3803, 103 };
    AddVistaPredefined(tabella, 1, base, 0);
    AddVistaPredefined(tabella, 3, base, 0);
    AddVistaPredefined(tabella, 2, {}, 0);
    return tabella;
}

void FInventory::ChangeNotifyAfterCommand(bool ricalcola)
{
    // Calls the override below, so the rules are renewed before the rows are checked. Without the
    // flag nothing happens, not even a renewal of the rules.
    if (ricalcola)
        RicalcolaTutto();
}

void FInventory::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    // A position whose table is not in the document adds no information.
    if (GetCartella() && GetCartella()->GetTabDati(posizione.nrTabella))
        Flex::RecuperaInfo(info, posizione);
}

bool FInventory::EseguiMacro(StruEseguiMacro& macro)
{
    return Flex::EseguiMacro(macro);
}

void FInventory::RicalcolaTutto()
{
    // Rules first: the base pass that follows applies them to the rows.
    CreateAutocompleteList();
    Flex::RicalcolaTutto();
}

bool FInventory::VerifyLettoTuttoDaFile()
{
    KivCartella* cartella = GetCartella();
    // The pointers are looked up by id because a document read from file did not go through
    // CreateAllDataUnits. The document owns these tables.
    tabItems = cartella ? cartella->GetTabDati(IdItems) : nullptr;
    tabJournal = cartella ? cartella->GetTabDati(IdJournal) : nullptr;
    // Returns before the base call, so no rules are built for an incomplete document.
    if (!tabItems || !tabJournal)
        return false;
    return Flex::VerifyLettoTuttoDaFile();
}
