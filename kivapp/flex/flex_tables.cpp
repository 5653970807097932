/*
 * Creates tables with their columns and predefined views, and joins two tables through an id and a
 * description column. The specialised creation methods start from CreateTabDati and store their
 * column list as view 1, from which AddVistaPredefined can derive further views.
 * AddColumnsTableJoin adds columns whose names have the form that
 * CreateAutocompleteList_LinkedTables looks for.
 */
#include "kivapp/flex/flex.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/flextext.h"
#include "kivapp/flex/strustampaetichette.h"

namespace {

TipoColonna baseColumn(int id, const DatiBaseCartella& datiBase)
{
    return BaseColumns::CreateColonna(
        BaseColumns::TextId(id), datiBase, ColumnDef::ColumnStyles(), 0, QString());
}

TipoColonna flexColumn(int id, const DatiBaseCartella& datiBase,
    ColumnDef::ColumnStyles stili = ColumnDef::ColumnStyles())
{
    return FlexColumns::CreateColonna(FlexColumns::TextId(id), datiBase, stili, 0, QString());
}

} // namespace

// Takes the Row out of the two endings: JoinContactRowId becomes JoinContactId. A plain RowId
// stays as it is, because indexOf gives 0 there and the test asks for more than 0.
QString ReplaceName(QString name)
{
    if (name.indexOf(QLatin1String("RowId")) > 0)
        name.replace(QLatin1String("RowId"), QLatin1String("Id"));
    if (name.indexOf(QLatin1String("RowDescription")) > 0)
        name.replace(QLatin1String("RowDescription"), QLatin1String("Description"));
    return name;
}

KDTabDati* Flex::CreateTabDati(int id, const TextDef& nome)
{
    KivCartella* cartella = GetCartella();
    auto* tabella = new KDTabDati(cartella, id);
    // Without a document the table name is created with a null language.
    tabella->SetName(TipoNomeCampoCrea(nome, cartella ? cartella->LangCurrent() : nullptr));
    // The new table starts with one row, not empty.
    tabella->RigaAppend();
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    return tabella;
}

// Both arguments are ignored: the table gets number 107 and its own name whatever the caller
// passes.
KDTabDati* Flex::CreateTabDatiContactsGroups(int, const TextDef&)
{
    KDTabDati* tabella = CreateTabDati(107, FlexText(FlexText::TAB_CONTACTS_GROUPS, -1));
    const LangModule* lingua = GetCartella() ? GetCartella()->LangCurrent() : nullptr;
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua));
    vista.SetNrVista(1);
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    vista.append(baseColumn(BaseColumns::CD_BASE_ROW_ID, datiBase));
    vista.append(baseColumn(BaseColumns::CD_BASE_DESCRIPTION, datiBase));
    tabella->GetVisteList().SetVista(vista);
    return tabella;
}

KDTabDati* Flex::CreateTabDatiDiary(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    // Column 100 is the key here, the same number that RowId has in the autocomplete rules.
    tabella->NrCampoChiaveSet(100);
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    ColonnaList vista;
    vista.SetNrVista(1);
    vista.append(baseColumn(BaseColumns::CD_BASE_ROW_ID, datiBase));
    vista.append(flexColumn(FlexColumns::CD_DATE, datiBase));
    vista.append(baseColumn(BaseColumns::CD_BASE_DESCRIPTION, datiBase));
    vista.append(flexColumn(FlexColumns::CD_DATE_EXPIRATION, datiBase));
    // The contact columns depend on table 100, so the contacts table has to be in the document
    // before this method runs.
    if (GetCartella() && GetCartella()->GetTabDati(100)) {
        vista.append(flexColumn(FlexColumns::CD_JOIN_CONTACT_ID, datiBase));
        vista.append(flexColumn(FlexColumns::CD_JOIN_CONTACT_DESCRIPTION, datiBase,
            ColumnDef::SystemColumn | ColumnDef::Protected));
    }
    vista.append(baseColumn(BaseColumns::CD_BASE_ARCHIVED_DATE, datiBase));
    vista.append(baseColumn(BaseColumns::CD_BASE_ARCHIVED_NOTES, datiBase));
    tabella->GetVisteList().SetVista(vista);
    const QList<int> colonne { 3400, 3800, 3801, 102, 3403, 3405 };
    // The views are derived from the columns just stored, so these calls have to follow SetVista.
    AddVistaPredefined(tabella, 1, colonne, 0);
    AddVistaPredefined(tabella, 3, colonne, 0);
    // An empty list is fine for view 2, which shows all columns and returns before the empty test.
    AddVistaPredefined(tabella, 2, {}, 0);
    return tabella;
}

KDTabDati* Flex::CreateTabDatiProjects(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    tabella->NrCampoChiaveSet(100);
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    ColonnaList vista;
    vista.SetNrVista(1);
    vista.append(baseColumn(BaseColumns::CD_BASE_ROW_ID, datiBase));
    vista.append(flexColumn(FlexColumns::CD_JOIN_PROJECT_DESCRIPTION, datiBase));
    tabella->GetVisteList().SetVista(vista);
    return tabella;
}

// Works on a copy of the field list: hides the columns, shows the requested ones and stores the
// result under nrVista. colonne is a copy too, so what a case appends does not reach the caller.
// CreateTabDatiDiary can thus pass one list for views 1 and 3, and 200 and 201 are added for view
// 3 alone.
bool Flex::AddVistaPredefined(KDTabDati* tabella, int nrVista, QList<int> colonne, int sequenza)
{
    if (!tabella)
        return false;
    ColonnaList vista = tabella->GetVisteList().GetListaCampi();
    vista.SetAllHidden(true);
    vista.SetNrVista(nrVista);
    vista.SetSequenzaVisualizza(sequenza);
    const LangModule* lingua = GetCartella() ? GetCartella()->LangCurrent() : nullptr;
    // Both helpers capture by reference: nomina changes vista, and blocco extends colonne.
    auto nomina = [&](const TextDef& testo) {
        vista.SetNomeVista(TipoNomeCampoCrea(testo, lingua), true);
    };
    auto blocco = [&](FlexColumns::BlockType b) { colonne += FlexColumns::GetBlock(b); };
    switch (nrVista) {
    case 1:
        nomina(AppText(AppText::NOMEVISTABASE, -1));
        break;
    case 2:
        nomina(AppText(AppText::NOMEVISTACOMPLETA, -1));
        vista.SetAllHidden(false);
        tabella->GetVisteList().SetVista(vista);
        return true;
    case 3:
        nomina(AppText(AppText::NOMEVISTAARCHIVIO, -1));
        colonne += { 200, 201 };
        break;
    case 4:
        nomina(AppText(AppText::NOMEVISTASYSTEM, -1));
        colonne += FlexColumns::GetBlock(FlexColumns::BlockType(22));
        break;
    case 100:
        nomina(FlexText(FlexText::NOME_VISTA_PHONES, -1));
        colonne += { 3181, 3182, 3183, 3180, 3185, 3184 };
        break;
    case 101:
        nomina(FlexText(FlexText::NOME_VISTA_ADDRESS, -1));
        blocco(FlexColumns::BLOCK_ADDRESS);
        break;
    case 102:
        nomina(FlexText(FlexText::NOME_VISTA_ADDRESS2, -1));
        blocco(FlexColumns::BLOCK_ADDRESS2);
        break;
    case 103:
        nomina(FlexText(FlexText::NOME_VISTA_ADDRESS3, -1));
        blocco(FlexColumns::BLOCK_ADDRESS3);
        break;
    case 104:
        nomina(FlexText(FlexText::NOME_VISTA_GROUPS, -1));
        blocco(FlexColumns::BLOCK_GROUPING);
        break;
    case 105:
        nomina(FlexText(FlexText::NOME_VISTA_MEMBERSHIP, -1));
        // The same block as in view 104; the two views differ in number and name.
        blocco(FlexColumns::BLOCK_GROUPING);
        break;
    case 106:
        nomina(FlexText(FlexText::NOME_VISTA_NOME, -1));
        blocco(FlexColumns::BLOCK_NAME);
        break;
    case 108:
        nomina(FlexText(FlexText::NOME_VISTA_COMMUNICATION, -1));
        blocco(FlexColumns::BLOCK_COMMUNICATION);
        break;
    case 109:
        nomina(FlexText(FlexText::NOME_VISTA_CONTACT, -1));
        blocco(FlexColumns::BLOCK_CONTACT);
        break;
    case 110:
        nomina(FlexText(FlexText::NOME_VISTA_ORGANISATION, -1));
        blocco(FlexColumns::BLOCK_ORGANISATION);
        break;
    case 111:
        nomina(FlexText(FlexText::NOME_VISTA_OPERABASE, -1));
        blocco(FlexColumns::BLOCK_OPERA);
        break;
    case 112:
        nomina(FlexText(FlexText::NOME_VISTA_OPERACOMPLETE, -1));
        blocco(FlexColumns::BLOCK_OPERA);
        blocco(FlexColumns::BLOCK_OPERA_COMPLETE);
        break;
    // An unlisted number gets no name here, but the view is still stored if the caller named some
    // columns.
    default:
        break;
    }
    // With no column to show, the view is not stored, since its columns are still hidden at this
    // point.
    if (colonne.isEmpty())
        return false;
    vista.SetColonneVisibili(colonne);
    tabella->GetVisteList().SetVista(vista);
    return true;
}

void Flex::CreateEtichetteAddress(StruStampaEtichette& param)
{
    param.campiLabel = ContCampo();
    // The numbers in angle brackets are column numbers. 3246 and 3244, for instance, are among
    // those that RecuperaInfo_Contacts lists under the address label.
    param.testoLabel = QStringLiteral("<3100>\n<3101> <3103>\n<3155>\n<3243>\n<3242>\n<3241>\n"
                                      "<3246> <3244>\n<3247>");
    param.preservaLineFeeds = false;
}

void Flex::VerifyLettoTutto_AggiornaValori() { }

// For a linked table with the XML name Contacts, the columns are called ContactsId and
// ContactsDescription in XML. Both come back with column number 0, which the caller has to
// replace. When collegata is null, neither is touched.
bool Flex::AddColumnsTableJoin_GetColumnIdXmlName(
    KDTabDati* collegata, TipoColonna& colonnaId, TipoColonna& colonnaDescrizione)
{
    if (!collegata)
        return false;
    const QString nome = collegata->GetName();
    const QString xml = collegata->GetNameXML();
    colonnaId = TipoColonna(nome + QStringLiteral(" Id"), 0, TipoDefCampo(TVC_TESTO), 0);
    colonnaId.SetNomeCampoXML(xml + QStringLiteral("Id"));
    colonnaDescrizione
        = TipoColonna(nome + QStringLiteral(" Description"), 0, TipoDefCampo(TVC_TESTO), 0);
    colonnaDescrizione.SetNomeCampoXML(xml + QStringLiteral("Description"));
    return true;
}

// The checks that can fail come before the first insertion, so a false result leaves the columns
// of tabella as they were. On true the id column has been inserted, while the description may have
// existed before.
bool Flex::AddColumnsTableJoin(KDTabDati* tabella, KDTabDati* collegata, int dopoNcd)
{
    if (!tabella || !collegata || !collegata->ExistColonna(100))
        return false;
    // A local copy: appending to it below reserves a number without touching the table.
    ColonnaList campi = tabella->GetVisteList().GetListaCampi();
    const int ncdId = campi.GetNuovoNcd();
    if (ncdId <= 0)
        return false;
    TipoColonna colonnaId;
    TipoColonna colonnaDescrizione;
    AddColumnsTableJoin_GetColumnIdXmlName(collegata, colonnaId, colonnaDescrizione);
    if (tabella->ExistColonna(colonnaId.GetNomeCampoXML()))
        return false;
    colonnaId.SetNrCampoDati(ncdId);
    const bool conDescrizione = !tabella->ExistColonna(colonnaDescrizione.GetNomeCampoXML());
    if (conDescrizione) {
        // The next free number: the one after the id may already be taken.
        campi.append(colonnaId);
        const int ncdDescrizione = campi.GetNuovoNcd();
        if (ncdDescrizione <= 0)
            return false;
        colonnaDescrizione.SetNrCampoDati(ncdDescrizione);
    }
    tabella->GetVisteList().ColonnaInsertAfterNcd(colonnaId, dopoNcd);
    // Placed after ncdId, so the id column has to be inserted first for the two to stand side by
    // side.
    if (conDescrizione)
        tabella->GetVisteList().ColonnaInsertAfterNcd(colonnaDescrizione, ncdId);
    return true;
}
