/*
 * Checks the catalogue of ready-made columns and what is built on it: styles, blocks, tables,
 * views, joined tables and automatic rules. Each test builds its own document. Columns come from
 * FlexColumns, are collected in a ColonnaList and reach a table as one of its views;
 * CreateAutocompleteList then derives the rules from the tables in the document. So tables and
 * columns have to be in place before the rules are made. Two small helpers turn a view into plain
 * ids, which makes its order and visibility comparable.
 */
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/flextext.h"
#include "kivapp/flex/strustampaetichette.h"
#include "tests/kivapp/flex/flexdocument.h"

#include <QSet>
#include <QTest>

namespace {

// Skips hidden columns and gives the ids as text, while columnIds below keeps hidden columns and
// gives numbers. Using the wrong one would hide a change of visibility.
QStringList visibleIds(const ColonnaList& view)
{
    QStringList ids;
    for (int i = 0; i < view.length(); ++i) {
        const TipoColonna c = view.GetColonnaAtPosition(i);
        if (c.IsVisible())
            ids.append(QString::number(c.GetNrCampoDati()));
    }
    return ids;
}

QList<int> columnIds(const ColonnaList& view)
{
    QList<int> ids;
    for (int i = 0; i < view.length(); ++i)
        ids.append(view.GetColonnaAtPosition(i).GetNrCampoDati());
    return ids;
}

} // namespace

class FlexCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void everyIdGivesItsOwnColumn();
    void stylesOfTheCatalogueAndOfTheCaller();
    void blocksAndAddColonne();
    void standardTablesAndViews();
    void joinedColumnsOfALinkedTable();
    void rulesOfAContactsDocument();
    void rulesOfItemsProjectsAndTransactions();
};

// Sweeps the whole id range instead of a list of known ids, so a column defined under a wrong
// number or with a name already used is found without the test naming it.
void FlexCatalogueTest::everyIdGivesItsOwnColumn()
{
    auto document = flexBuilder().build();
    QVERIFY(document);
    const DatiBaseCartella& datiBase = document->GetDatiBase();
    QSet<QString> xmlNames;
    int defined = 0;
    for (int id = 3000; id < 4000; ++id) {
        const TipoColonna c = FlexColumns::CreateColonna(
            FlexColumns::TextId(id), datiBase, ColumnDef::ColumnStyles(), 0, QString());
        // Number 0 marks an id without definition; such gaps are allowed and are only left out of
        // the count.
        if (c.GetNrCampoDati() == 0)
            continue;
        ++defined;
        QCOMPARE(c.GetNrCampoDati(), id);
        QVERIFY(c.IsDiSistema());
        // The loans' and the diary's return dates share one name.
        if (id != 3405)
            QVERIFY2(!xmlNames.contains(c.GetNomeCampoXML()), qPrintable(c.GetNomeCampoXML()));
        xmlNames.insert(c.GetNomeCampoXML());
    }
    // A column added to the catalogue or taken out of it changes this total, which must then be
    // adapted.
    QCOMPARE(defined, 235);
    const TipoColonna path = FlexColumns::CreateColonna(
        FlexColumns::TextId(3901), datiBase, ColumnDef::ColumnStyles(), 0, QString());
    QCOMPARE(path.GetNomeCampoXML(), QStringLiteral("Path"));
    QCOMPARE(path.GetIntestazione1(), QStringLiteral("Path"));
    QCOMPARE(path.GetDescrizione(), QStringLiteral("Path name"));
    QCOMPARE(path.GetLargUnit(), 600);
    // XML name and heading are separate texts: TimeSplit2 in files, Split 2 on the column.
    const TipoColonna split2 = FlexColumns::CreateColonna(
        FlexColumns::TextId(3461), datiBase, ColumnDef::ColumnStyles(), 0, QString());
    QCOMPARE(split2.GetNomeCampoXML(), QStringLiteral("TimeSplit2"));
    QCOMPARE(split2.GetIntestazione1(), QStringLiteral("Split 2"));
    // The blank at the end belongs to the expected text; trimming it in the catalogue would fail
    // here.
    QCOMPARE(FlexColumns::CreateColonna(FlexColumns::TextId(3412), datiBase,
                 ColumnDef::ColumnStyles(), 0, QString())
                 .GetDescrizione(),
        QStringLiteral("Begin date "));
    // One gap inside the range, one id of the base columns, the two neighbours of the range and a
    // negative number. Each must give an empty column with number 0 instead of failing.
    for (int undefined : { 3044, 100, 2999, 4000, -1 }) {
        const TipoColonna none = FlexColumns::CreateColonna(FlexColumns::TextId(undefined),
            datiBase, ColumnDef::ColumnStyles(), 0, QString());
        QCOMPARE(none.GetNrCampoDati(), 0);
        QVERIFY(none.GetNomeCampoXML().isEmpty());
    }
}

void FlexCatalogueTest::stylesOfTheCatalogueAndOfTheCaller()
{
    auto document = flexBuilder().build();
    QVERIFY(document);
    const DatiBaseCartella& datiBase = document->GetDatiBase();
    // Without flags the column shows the catalogue's own styles; with flags, what the caller can
    // add to them.
    auto make = [&](int id, ColumnDef::ColumnStyles flags = ColumnDef::ColumnStyles()) {
        return FlexColumns::CreateColonna(FlexColumns::TextId(id), datiBase, flags, 0, QString());
    };
    const TipoColonna worked = make(3448);
    QVERIFY(worked.IsDiSistema() && worked.IsDiSistemaProtetto());
    QCOMPARE(worked.GetAllineamento(), 1);
    QCOMPARE(worked.GetLargUnit(), 120);
    const TipoColonna code = make(3248);
    QVERIFY(code.GetDefCampo().maiuscolo);
    QCOMPARE(code.GetAllineamento(), 2);
    // Passing Protected alone does not make 3609 protected, while 3801 with both flags is. A
    // caller cannot rely on Protected by itself.
    QVERIFY(!make(3609).IsDiSistemaProtetto());
    QVERIFY(!make(3609, ColumnDef::Protected).IsDiSistemaProtetto());
    QVERIFY(make(3801, ColumnDef::SystemColumn | ColumnDef::Protected).IsDiSistemaProtetto());
    QCOMPARE(make(3381).GetDefCampo().tipo, TVC_NUMERO);
    QCOMPARE(make(3903).GetDefCampo().tipo, TVC_IMPORTO);
    // The last argument is a pattern for the heading: %1 is replaced by the catalogue's text, so
    // First name becomes [First name].
    QCOMPARE(FlexColumns::CreateColonna(FlexColumns::TextId(3101), datiBase,
                 ColumnDef::ColumnStyles(), 77, QStringLiteral("[%1]"))
                 .GetIntestazione1(),
        QStringLiteral("[First name]"));
}

void FlexCatalogueTest::blocksAndAddColonne()
{
    // Numbers without a block, negative ones included, give an empty list, so a caller can pass
    // the result on to AddColonne unchecked.
    QVERIFY(FlexColumns::GetBlock(FlexColumns::BlockType(22)).isEmpty());
    QVERIFY(FlexColumns::GetBlock(FlexColumns::BlockType(8)).isEmpty());
    QVERIFY(FlexColumns::GetBlock(FlexColumns::BlockType(-3)).isEmpty());
    QCOMPARE(FlexColumns::GetBlock(FlexColumns::BLOCK_NAME),
        QList<int>({ 3100, 3101, 3102, 3103, 3104, 3105, 3106, 3107 }));

    auto document = flexBuilder().table(100, QStringLiteral("Contacts")).build();
    QVERIFY(document);
    KDTabDati* contacts = document->GetTabDati(100);
    // The view starts with its own 3101, hidden and 33 wide, which is also an id of BLOCK_NAME.
    // This sets up the duplicate that AddColonne has to leave alone.
    ColonnaList view;
    TipoColonna own(QStringLiteral("Mine"), 3101, TipoDefCampo(TVC_TESTO), 33);
    own.SetVisible(false);
    view.append(own);
    FlexColumns::AddColonne(contacts, FlexColumns::GetBlock(FlexColumns::BLOCK_ROW), view);
    FlexColumns::AddColonne(contacts, FlexColumns::GetBlock(FlexColumns::BLOCK_NAME), view);
    // A null table must be tolerated and leave the view as it was.
    FlexColumns::AddColonne(nullptr, { 3103 }, view);
    // Base ids come from their catalogue; 3048 has no definition.
    QCOMPARE(columnIds(view),
        QList<int>({ 3101, 100, 3011, 101, 102, 103, 3100, 3102, 3103, 3104, 3105, 3106, 3107 }));
    // The first column is still the caller's: AddColonne skipped 3101 instead of replacing it, so
    // a user's width and visibility survive. The 13 ids are this one, five from the row block and
    // seven of the eight from the name block.
    const TipoColonna kept = view.GetColonnaAtPosition(0);
    QCOMPARE(kept.GetLargUnit(), 33);
    QVERIFY(!kept.IsVisible());
}

void FlexCatalogueTest::standardTablesAndViews()
{
    auto document = flexBuilder().build();
    QVERIFY(document);
    Flex* flex = testFlexOf(document.get());
    std::unique_ptr<KDTabDati> plain(flex->CreateTabDati(120, FlexText(FlexText::TABLE_NAME, -1)));
    // A new table starts with one row and no columns, so a caller has to add the columns itself.
    QCOMPARE(plain->GetNrRighe(), 1);
    QCOMPARE(plain->GetVisteList().GetListaCampi().length(), 0);
    QCOMPARE(plain->GetHeader(), QStringLiteral("Table"));
    QVERIFY(plain->IsSalvaConRighe() && plain->IsVisibile());

    // Both arguments are overruled: 5 is asked for and 107 comes back, and the diary's title
    // passed here gives way to Groups.
    std::unique_ptr<KDTabDati> groups(
        flex->CreateTabDatiContactsGroups(5, FlexText(FlexText::TAB_DIARY, -1)));
    QCOMPARE(groups->GetId(), 107);
    QCOMPARE(groups->GetName(), QStringLiteral("Groups"));
    QCOMPARE(columnIds(groups->GetVisteList().GetListaCampi()), QList<int>({ 100, 102 }));

    // A diary without contacts.
    std::unique_ptr<KDTabDati> diary(flex->CreateTabDatiDiary(108, FlexText(FlexText::TAB_DIARY, -1)));
    const ColonneVisteContainer& views = diary->GetVisteList();
    QCOMPARE(columnIds(views.GetListaCampi()), QList<int>({ 100, 3400, 102, 3403, 200, 201 }));
    QCOMPARE(views.CountViste(), 3);
    // GetNrVista takes a position and gives the view's number, and the two differ: position 1
    // holds view 3 and position 2 holds view 2. GetVista below takes the number.
    QCOMPARE(views.GetNrVista(0), 1);
    QCOMPARE(views.GetNrVista(1), 3);
    QCOMPARE(views.GetNrVista(2), 2);
    QCOMPARE(visibleIds(views.GetVista(1)), QStringList({ "3400", "102", "3403" }));
    QCOMPARE(visibleIds(views.GetVista(3)), QStringList({ "3400", "102", "3403", "200", "201" }));
    QCOMPARE(views.GetVista(3).GetNomeVista(), QStringLiteral("Archive"));

    // With contacts the diary links them.
    document->AddKivDataUnit(flex->CreateTabDati(100, FlexText(FlexText::TAB_CONTACTS, -1)));
    std::unique_ptr<KDTabDati> linked(flex->CreateTabDatiDiary(108, FlexText(FlexText::TAB_DIARY, -1)));
    QVERIFY(linked->ExistColonna(3800));
    QVERIFY(linked->GetColonna(3801).IsDiSistemaProtetto());

    std::unique_ptr<KDTabDati> table(flex->CreateTabDati(120, FlexText(FlexText::TABLE_NAME, -1)));
    addTextColumns(table.get(), { 100, 102 });
    // Views 1 and 4 are refused, as is a null table; the result tells the caller that nothing was
    // added.
    QVERIFY(!flex->AddVistaPredefined(table.get(), 1, {}, 0));
    QVERIFY(!flex->AddVistaPredefined(table.get(), 4, {}, 0));
    QVERIFY(!flex->AddVistaPredefined(nullptr, 2, {}, 0));
    // Views 3 and 101 are made although no column in them is visible, so true means that the view
    // exists, not that it shows something. View 2 shows both columns of the table.
    QVERIFY(flex->AddVistaPredefined(table.get(), 3, {}, 0));
    QVERIFY(visibleIds(table->GetVisteList().GetVista(3)).isEmpty());
    QVERIFY(flex->AddVistaPredefined(table.get(), 101, {}, 0));
    QVERIFY(visibleIds(table->GetVisteList().GetVista(101)).isEmpty());
    QCOMPARE(table->GetVisteList().GetVista(101).GetNomeVista(), QStringLiteral("Address"));
    QVERIFY(flex->AddVistaPredefined(table.get(), 2, {}, 0));
    QCOMPARE(visibleIds(table->GetVisteList().GetVista(2)), QStringList({ "100", "102" }));
    // Adding 101 again replaces the view: the count stays the same and the empty view now shows
    // 102.
    const int count = table->GetVisteList().CountViste();
    QVERIFY(flex->AddVistaPredefined(table.get(), 101, { 102 }, 0));
    QCOMPARE(table->GetVisteList().CountViste(), count);
    QCOMPARE(visibleIds(table->GetVisteList().GetVista(101)), QStringList({ "102" }));

    // Row is dropped only behind a table's name: ContactsRowId becomes ContactsId, but RowId alone
    // has to stay, being a column name of its own.
    QCOMPARE(ReplaceName(QStringLiteral("ContactsRowId")), QStringLiteral("ContactsId"));
    QCOMPARE(ReplaceName(QStringLiteral("ItemsRowDescription")), QStringLiteral("ItemsDescription"));
    QCOMPARE(ReplaceName(QStringLiteral("RowId")), QStringLiteral("RowId"));
    QCOMPARE(ReplaceName(QStringLiteral("RowDescription")), QStringLiteral("RowDescription"));

    StruStampaEtichette labels;
    labels.campiLabel.CampoDatiSet(1, QStringLiteral("x"));
    flex->CreateEtichetteAddress(labels);
    QVERIFY(!labels.preservaLineFeeds);
    // Seven line breaks in the whole template. Column ids stand in angle brackets as places for
    // the values, so the second line is first name, a blank and 3103.
    QCOMPARE(labels.testoLabel.count(QLatin1Char('\n')), 7);
    QVERIFY(labels.testoLabel.startsWith(QStringLiteral("<3100>\n<3101> <3103>\n")));
}

void FlexCatalogueTest::joinedColumnsOfALinkedTable()
{
    auto document = flexBuilder().table(100, QStringLiteral("Contacts")).table(120, QStringLiteral("Notes"))
        .table(121, QStringLiteral("Plain")).build();
    QVERIFY(document);
    Flex* flex = testFlexOf(document.get());
    KDTabDati* contacts = document->GetTabDati(100);
    KDTabDati* notes = document->GetTabDati(120);
    KDTabDati* plain = document->GetTabDati(121);
    // Contacts gets a key column but no description, and Plain gets neither. The two joins below
    // differ in just this.
    addTextColumns(contacts, { 100 });
    addTextColumns(notes, { 100, 102 });
    // The number after the id's is taken already.
    notes->AppendColonna(TipoColonna(QStringLiteral("Taken"), 4097, TipoDefCampo(TVC_TESTO), 0));
    // The join is refused because the other table has no column 100 to link to.
    QVERIFY(!flex->AddColumnsTableJoin(notes, plain, 100));
    // The new pair is put right behind column 100 and takes free numbers from 4096: the id gets
    // 4096, and the description gets 4098 since 4097 is used. It is made although contacts itself
    // has no column 102.
    QVERIFY(flex->AddColumnsTableJoin(notes, contacts, 100));
    const QList<int> ids = columnIds(notes->GetVisteList().GetListaCampi());
    QCOMPARE(ids, QList<int>({ 100, 4096, 4098, 102, 4097 }));
    const TipoColonna id = notes->GetColonna(4096);
    QCOMPARE(id.GetNomeCampoXML(), QStringLiteral("ContactsId"));
    QCOMPARE(id.GetIntestazione1(), QStringLiteral("Contacts Id"));
    QCOMPARE(notes->GetColonna(4098).GetNomeCampoXML(), QStringLiteral("ContactsDescription"));
    // The columns of the first join are recognised, so a repeated call adds nothing and the table
    // stays at five columns.
    QVERIFY(!flex->AddColumnsTableJoin(notes, contacts, 100));
    QCOMPARE(columnIds(notes->GetVisteList().GetListaCampi()).size(), 5);
    QVERIFY(!flex->AddColumnsTableJoin(nullptr, contacts, 100));
}

void FlexCatalogueTest::rulesOfAContactsDocument()
{
    auto document = flexBuilder().build();
    QVERIFY(document);
    Flex* flex = testFlexOf(document.get());
    auto addTable = [&](int id, FlexText::TextId name, const QList<int>& columns) {
        KDTabDati* table = flex->CreateTabDati(id, FlexText(name, -1));
        // This is a copy of the field list, so the columns added to it reach the table only
        // through SetVista. The view number has to be set before that, for the list to be stored
        // as view 1.
        ColonnaList view = table->GetVisteList().GetListaCampi();
        view.SetNrVista(1);
        FlexColumns::AddColonne(table, columns, view);
        table->GetVisteList().SetVista(view);
        document->AddKivDataUnit(table);
        return table;
    };
    KDTabDati* contacts = addTable(100, FlexText::TAB_CONTACTS, { 100, 3101, 3103, 3155, 3244 });
    addTable(107, FlexText::TAB_CONTACTS_GROUPS, { 100, 102 });
    // Created after contacts was added, as only then does the diary have the pair 3800 and 3801
    // that the rules below need.
    document->AddKivDataUnit(flex->CreateTabDatiDiary(108, FlexText(FlexText::TAB_DIARY, -1)));
    KDTabDati* other = addTable(120, FlexText::TABLE_NAME, { 100, 3031, 3032 });
    // A pair whose description the user may edit is not filled.
    TipoColonna free(QStringLiteral("ContactsDescriptionX"), 4100, TipoDefCampo(TVC_TESTO), 0);
    // The pair is recognised by its names, not its numbers. 4099 gets its list of contacts, while
    // 4100, being unprotected, gets no rule that fills it.
    other->AppendColonna(TipoColonna(QStringLiteral("ContactsIdX"), 4099, TipoDefCampo(TVC_TESTO), 0));
    other->AppendColonna(free);

    flex->CreateAutocompleteList();
    // A reference to the flex's own container, so the sizes read after the second
    // CreateAutocompleteList are the current ones.
    AutocompleteContainer& rules = flex->GetAutocompleteContainer();
    AutocompleteInfo link;
    QVERIFY(rules.autocompleteList.findInfo(FlexRulePosition(108, 3800), link));
    QCOMPARE(link.kind, 2);
    QVERIFY(link.multipleValues && link.adjustToList);
    QCOMPARE(link.relationship.table, 100);
    QCOMPARE(link.relationship.keyColumn, 100);
    ChangeModifyInfo change;
    QVERIFY(rules.changeModifyList.findInfo(108, 3801, change));
    // The rule is found under the column it fills, 3801, and its position names the column it
    // watches, 3800.
    QCOMPARE(change.position.nrColonna, 3800);
    // The key is looked up whole: a cell of several ids describes none.
    QVERIFY(!change.multipleValues);
    QVERIFY(!rules.changeModifyList.findInfo(120, 4100, change));
    QVERIFY(rules.autocompleteList.findInfo(FlexRulePosition(120, 4099), link));

    contacts->RigaAppend();
    TipoRiga anna;
    for (const auto& f : QList<QPair<int, QString>> { { 100, "C1" }, { 3101, "Anna" },
             { 3103, "Smith" }, { 3155, "Acme" }, { 3244, "Bern" } })
        anna.CampoDatiSet(f.first, f.second);
    contacts->GetRigheMap(KDTabDati::ListaBase)->RigaSet(0, anna);
    // A loose row, not stored in the diary. The id C1 in 3800 is looked up in column 100 of
    // contacts, and the found row's 3101, 3103, 3155 and 3244 are joined with semicolons into
    // 3801.
    TipoRiga entry;
    entry.CampoDatiSet(3800, QStringLiteral("C1"));
    QVERIFY(rules.ChangeNotifyAfter_Autocomplete(document.get(), FlexRulePosition(108, 3800), entry));
    QCOMPARE(entry.CampoDatiGetString(3801), QStringLiteral("Anna; Smith; Acme; Bern"));

    for (int table : { 100, 108, 120 }) {
        AutocompleteInfo ids;
        QVERIFY(rules.autocompleteList.findInfo(FlexRulePosition(table, 100), ids));
        QCOMPARE(ids.kind, 11);
        QVERIFY(!ids.allowDuplicates);
    }
    AutocompleteInfo expiration;
    QVERIFY(rules.autocompleteList.findInfo(FlexRulePosition(108, 3403), expiration));
    QCOMPARE(expiration.kind, 13);
    // Here the lookup stays inside one table: 3032 of table 120 is filled from table 120 itself.
    QVERIFY(rules.changeModifyList.findInfo(120, 3032, change));
    QCOMPARE(change.relationship.table, 120);
    EseguiMacroDef command;
    // The command is registered for 3183 although contacts was not given that column above.
    QVERIFY(rules.macroList.findInfo(100, 3183, command));
    QCOMPARE(command.kind, 3);
    ColumnRelationship groups;
    QVERIFY(rules.relationshipList.findInfo(107, 100, groups));
    QCOMPARE(groups.columns, QList<int>({ 102 }));

    // Making the rules again must not add them twice. The sizes are kept in the order
    // autocomplete, change, macro, relationship, which the indexes below follow.
    const int sizes[] = { rules.autocompleteList.size(), rules.changeModifyList.size(),
        rules.macroList.size(), rules.relationshipList.size() };
    flex->CreateAutocompleteList();
    QCOMPARE(rules.autocompleteList.size(), sizes[0]);
    QCOMPARE(rules.changeModifyList.size(), sizes[1]);
    QCOMPARE(rules.macroList.size(), sizes[2]);
    QCOMPARE(rules.relationshipList.size(), sizes[3]);
}

void FlexCatalogueTest::rulesOfItemsProjectsAndTransactions()
{
    auto document = flexBuilder().build();
    QVERIFY(document);
    Flex* flex = testFlexOf(document.get());
    auto addTable = [&](int id, FlexText::TextId name, const QList<int>& columns) {
        KDTabDati* table = flex->CreateTabDati(id, FlexText(name, -1));
        ColonnaList view = table->GetVisteList().GetListaCampi();
        view.SetNrVista(1);
        FlexColumns::AddColonne(table, columns, view);
        table->GetVisteList().SetVista(view);
        document->AddKivDataUnit(table);
        return table;
    };
    // The tables are added before the rules are made, and items gets only part of its columns, so
    // rules that are there can be told from rules that are not.
    addTable(110, FlexText::TAB_ITEMS, { 100, 102, 3321, 3035, 3036 });
    document->AddKivDataUnit(flex->CreateTabDatiProjects(102, FlexText(FlexText::TAB_PROJECTS, -1)));
    addTable(103, FlexText::TAB_TRANSACTIONS, { 100, 3400, 3403, 3802, 3803 });
    flex->CreateAutocompleteList();
    AutocompleteContainer& rules = flex->GetAutocompleteContainer();

    ColumnRelationship items;
    QVERIFY(rules.relationshipList.findInfo(110, 100, items));
    QCOMPARE(items.columns, QList<int>({ 102 }));
    AutocompleteInfo info;
    QVERIFY(rules.autocompleteList.findInfo(FlexRulePosition(110, 3321), info));
    QCOMPARE(info.kind, 1);
    QVERIFY(info.multipleValues);
    // Items has no 3307 in this document and so gets no rule for it, unlike 3321 just above.
    QVERIFY(!rules.autocompleteList.findInfo(FlexRulePosition(110, 3307), info));
    // 3035 and 3036 work as a pair: the list for 3036 is keyed by 3035.
    QVERIFY(rules.autocompleteList.findInfo(FlexRulePosition(110, 3036), info));
    QCOMPARE(info.relationship.keyColumn, 3035);
    QVERIFY(info.adjustToList);
    EseguiMacroDef command;
    QVERIFY(!rules.macroList.findInfo(110, 3335, command));
    // This document has no contacts table, so nothing may be registered for table 100.
    QVERIFY(!rules.macroList.findInfo(100, 3101, command));

    QVERIFY(rules.autocompleteList.findInfo(FlexRulePosition(102, 100), info));
    QCOMPARE(info.kind, 11);
    ColumnRelationship projects;
    QVERIFY(rules.relationshipList.findInfo(102, 100, projects));
    // A project is described by three columns, where items and groups use 102 alone.
    QCOMPARE(projects.columns, QList<int>({ 3305, 3307, 3320 }));

    QVERIFY(rules.autocompleteList.findInfo(FlexRulePosition(103, 3403), info));
    QCOMPARE(info.kind, 13);
    // The rule on 3403 refers to 3400, so the two columns of one row belong together.
    QCOMPARE(info.relationship.keyColumn, 3400);
    // The transactions' item columns link the items table by their names.
    QVERIFY(rules.autocompleteList.findInfo(FlexRulePosition(103, 3802), info));
    QCOMPARE(info.relationship.table, 110);
    ChangeModifyInfo change;
    // The expected value is worked out from the column: a filling rule exists exactly when 3803 is
    // protected by the system or by the user. It is the same condition that left 4100 without a
    // rule in the contacts test.
    QCOMPARE(rules.changeModifyList.findInfo(103, 3803, change),
        document->GetTabDati(103)->GetColonna(3803).IsDiSistemaProtetto()
            || document->GetTabDati(103)->GetColonna(3803).IsUserProtetto());
}

KIVARA_REGISTER_TEST(FlexCatalogueTest)
#include "tst_flexcatalogue.moc"
