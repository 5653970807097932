/*
 * Drives documents that start with one free user table, and builds three ready-made tables for
 * callers that want predefined columns. A new document gets its table in CreateAllDataUnits and
 * its completion rules right after; one read from file gets its rules in VerifyLettoTuttoDaFile
 * and has an old table 100 renumbered in VerifyLettoTutto_AggiornaValori. Because the rules are
 * built from the tables present, they are built again on recalculation and after commands that ask
 * for it. The table builders return a table that is not yet in the document.
 */
#include "kivapp/flex/fgeneral.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/flextext.h"
#include "system/langmodule.h"

FGeneral::FGeneral(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
    // An id the document's tables do not have: a new window opens on its first tab.
    if (cartella)
        cartella->SetTabellaIniziale(IdTabellaIniziale);
}

bool FGeneral::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    const QString nome
        = FlexText(FlexText::TABLE_NAME, -1).translate(cartella->LangCurrent()) + QLatin1Char('1');
    if (!cartella->CreateTabDatiUserDefined(nome, QString()))
        return false;
    // The table must exist first, since the rules are built from the document's tables; a failed
    // creation has already returned without any.
    CreateAutocompleteList();
    return true;
}

void FGeneral::ChangeNotifyAfterCommand(bool ricalcola)
{
    if (ricalcola)
        CreateAutocompleteList();
}

void FGeneral::RicalcolaTutto()
{
    // The base pass notifies the rows again, and ChangeNotifyCampoAfter fills and checks them with
    // these rules, so old rules would be applied to the whole document if this came second.
    CreateAutocompleteList();
    Flex::RicalcolaTutto();
}

void FGeneral::VerifyLettoTutto_AggiornaValori()
{
    Flex::VerifyLettoTutto_AggiornaValori();
    // The result is not used: a document without table 100 loads just as well as a converted one.
    VerifyLettoTutto_AggiornaValori_ConvertiDaRubrV7();
}

bool FGeneral::VerifyLettoTutto_AggiornaValori_ConvertiDaRubrV7()
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(100) : nullptr;
    if (!tabella)
        return false;
    // Column 3020 marks a converted table, because field 1000 receives that number in the second
    // pass below. A later load stops here and renumbers nothing.
    if (tabella->ExistColonna(3020))
        return true;
    // A working copy: the placeholder columns appended in the loop take up numbers here without
    // becoming columns of the table.
    ColonnaList copia = tabella->GetVisteList().GetListaCampi();
    for (int i = 0; i < 10; ++i) {
        // A number is used up even when the old field is absent, so the field's position decides
        // its target. With 5, 6 and 7 free in that order and 1011 missing, 1010 becomes 5, 6 stays
        // unused and 1012 becomes 7.
        const int libero = copia.GetNuovoNcd();
        // With no number left, the remaining old fields keep theirs and the fixed pairs below are
        // still converted.
        if (libero <= 0)
            break;
        // Reserved in the copy so the next field gets the next free number.
        copia.append(TipoColonna(QString(), libero, TipoDefCampo(TVC_TESTO), 0));
        if (tabella->ExistColonna(1010 + i))
            tabella->CampoDatiCambiaNcd(1010 + i, libero);
    }
    // Pairs of old and new number; a missing old field is skipped, so partial tables convert too.
    const int fissi[][2] = { { 1000, 3020 }, { 1001, 3021 }, { 1002, 3022 }, { 1050, 140 } };
    for (const auto& f : fissi) {
        if (tabella->ExistColonna(f[0]))
            tabella->CampoDatiCambiaNcd(f[0], f[1]);
    }
    return true;
}

bool FGeneral::VerifyLettoTuttoDaFile()
{
    // Called for the rules it builds; its answer has no say in the one returned here.
    Flex::VerifyLettoTuttoDaFile();
    return true;
}

namespace {

// The table's columns from the catalogues, in order, as its field list.
void impostaColonne(KDTabDati* tabella, const QList<int>& ids)
{
    ColonnaList campi;
    FlexColumns::AddColonne(tabella, ids, campi);
    campi.SetNrVista(1);
    tabella->GetVisteList().SetVista(campi);
}

QList<int> conBlocchi(QList<int> ids, std::initializer_list<FlexColumns::BlockType> blocchi)
{
    // An id is appended only if the list lacks it, so overlapping blocks give no second column and
    // the caller's ids stay in front. For example { 100, 3011 } with a block of 3011 and 3101
    // gives { 100, 3011, 3101 }.
    for (FlexColumns::BlockType blocco : blocchi) {
        for (int id : FlexColumns::GetBlock(blocco)) {
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    return ids;
}

} // namespace

KDTabDati* FGeneral::CreateTabDatiContacts(int id, const TextDef& nome)
{
    return CreateTabDatiContactsOf(*this, id, nome);
}

KDTabDati* FGeneral::CreateTabDatiContactsOf(Flex& motore, int id, const TextDef& nome)
{
    // The engine passed in creates the table and also adds its views below, so both belong to the
    // same document.
    KDTabDati* tabella = motore.CreateTabDati(id, nome);
    tabella->NrCampoChiaveSet(100);
    impostaColonne(tabella,
        conBlocchi({ 100, 3011, 3052, 3810, 3031 },
            { FlexColumns::BLOCK_NAME, FlexColumns::BLOCK_ADDRESS, FlexColumns::BLOCK_COMMUNICATION,
                FlexColumns::BLOCK_MEMBERSHIP, FlexColumns::BLOCK_ARCHIVE }));
    // Shared by views 106, 108, 101 and 3; view 1 has a longer list of its own.
    const QList<int> iniziali { 100, 3101, 3103 };
    // DateOfBirth is no column of this table, so the view shows six.
    motore.AddVistaPredefined(tabella, 1, { 100, 3101, 3103, 3131, 3183, 3184, 3187 }, 0);
    motore.AddVistaPredefined(tabella, 106, iniziali, 0);
    motore.AddVistaPredefined(tabella, 108, iniziali, 0);
    motore.AddVistaPredefined(tabella, 101, iniziali, 0);
    motore.AddVistaPredefined(tabella, 3, iniziali, 0);
    // With an empty list the view is left with the ids that AddVistaPredefined itself contributes
    // for this number.
    motore.AddVistaPredefined(tabella, 2, {}, 0);
    return tabella;
}

KDTabDati* FGeneral::CreateTabDatiProducts(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    tabella->NrCampoChiaveSet(100);
    impostaColonne(tabella,
        conBlocchi({ 100, 3011, 3052, 3031 },
            { FlexColumns::BLOCK_OPERA, FlexColumns::BLOCK_OPERA_COMPLETE,
                FlexColumns::BLOCK_ARCHIVE }));
    // View 1 takes the row id and the first block, a narrower choice than the table's full column
    // list above.
    AddVistaPredefined(tabella, 1, conBlocchi({ 100 }, { FlexColumns::BLOCK_OPERA }), 0);
    AddVistaPredefined(tabella, 111, { 100, 3305, 3307 }, 0);
    AddVistaPredefined(tabella, 3, { 100, 3305, 3307 }, 0);
    AddVistaPredefined(tabella, 2, {}, 0);
    return tabella;
}

KDTabDati* FGeneral::CreateTabDatiTransactions(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    tabella->NrCampoChiaveSet(100);
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    const LangModule* lingua = GetCartella() ? GetCartella()->LangCurrent() : nullptr;
    // Goes to 3803 and 3801, which directly follow 3802 and 3800, the columns left without these
    // styles.
    const auto sistema = ColumnDef::SystemColumn | ColumnDef::Protected;
    // The list is filled column by column because impostaColonne has no way to pass styles for
    // single columns.
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua));
    vista.SetNrVista(1);
    TipoColonna rowId = BaseColumns::CreateColonna(
        BaseColumns::CD_BASE_ROW_ID, datiBase, ColumnDef::ColumnStyles(), 0, QString());
    // Column 100 is the key set above, so it has to be among the columns even though it is hidden
    // in the view.
    rowId.SetVisible(false);
    vista.append(rowId);
    const std::pair<int, ColumnDef::ColumnStyles> flex[]
        = { { 3400, {} }, { 3802, {} }, { 3803, sistema }, { 3800, {} }, { 3801, sistema } };
    for (const auto& colonna : flex)
        vista.append(FlexColumns::CreateColonna(
            FlexColumns::TextId(colonna.first), datiBase, colonna.second, 0, QString()));
    vista.append(BaseColumns::CreateColonna(
        BaseColumns::CD_BASE_DESCRIPTION, datiBase, ColumnDef::ColumnStyles(), 0, QString()));
    tabella->GetVisteList().SetVista(vista);
    return tabella;
}
