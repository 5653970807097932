/*
 * Checks the rules that an AutocompleteContainer keeps for table columns: finding them, filling
 * descriptions from a referenced row, verifying a row, cleaning typed text and listing information
 * on a row. Tests that need a document build it with flexBuilder, fetch the container from its
 * engine, add rules with setInfo and then call the container with a position. The rules look
 * things up in the stored tables, while an edited row is a separate object passed in by the test
 * and need not be stored first. The text catalogues behind the messages are checked as well.
 */
#include "base/services/infomessages.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/flexmsg.h"
#include "kivapp/flex/flextext.h"
#include "tests/kivapp/flex/flexdocument.h"

#include <QTest>

namespace {

constexpr int Contacts = 100;
constexpr int Diary = 108;
constexpr int RowId = 100;
constexpr int Description = 102;
constexpr int Title = 3001;
constexpr int FamilyName = 3103;
constexpr int ContactId = 3800;
constexpr int ContactText = 3801;
constexpr int Groups = 3030;
constexpr int BelongTo = 3031;

// Adds straight to the archive list, so the row is not among the table's base rows. Tests use it
// to see whether a lookup reaches beyond the base list.
void addArchived(KDTabDati* table, const DocumentBuilder::Row& fields)
{
    TipoRiga row;
    for (const auto& field : fields)
        row.CampoDatiSet(field.first, field.second);
    table->GetRigheMap(KDTabDati::ListaArchivio)->AddRiga(row, true);
}

TipoRiga rowOf(const DocumentBuilder::Row& fields)
{
    TipoRiga row;
    for (const auto& field : fields)
        row.CampoDatiSet(field.first, field.second);
    return row;
}

} // namespace

class FlexRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void cataloguesGiveTheirTextsAndNothingOutside();
    void lookUpsFindTheFirstRuleAndMissesGiveTheDefault();
    void descriptionsComeFromTheReferencedRow_data();
    void descriptionsComeFromTheReferencedRow();
    void verificationFindsDuplicatesMissingAndUnknownValues();
    void verificationPassIndexAgreesWithTheDirectCheck();
    void cleaningTakesTheStoredSpelling();
    void informationListsEveryErrorAndTheRowsBelongedTo();
};

// An id outside a catalogue must give an empty text and id, and an errorType without a message, 4
// here, gives an empty text too. Within the catalogue addArg fills the place in the message, as
// with x and Rossi. A help id is the name of the entry with its class, but not each entry has one:
// MENUITEM returns an empty one.
void FlexRulesTest::cataloguesGiveTheirTextsAndNothingOutside()
{
    QVERIFY(FlexText(FlexText::TextId(43), -1).isEmpty());
    QVERIFY(FlexText(FlexText::TextId(43), -1).id().isEmpty());
    const FlexMsg outside(FlexMsg::TextId(10), -1);
    QVERIFY(outside.isEmpty());
    QVERIFY(outside.helpId().isEmpty());

    QCOMPARE(FlexMsg(FlexMsg::ERR_DUPLICATEVALUE, -1).addArg(QStringLiteral("x")).translate(nullptr),
        QStringLiteral("Same value:'x'already used in another row"));
    QCOMPARE(FlexMsg(FlexMsg::ERR_VALUEREQUIRED, -1).helpId(),
        QStringLiteral("FlexMsg::ERR_VALUEREQUIRED"));
    QVERIFY(FlexText(FlexText::MENUITEM, -1).helpId().isEmpty());
    QCOMPARE(FlexText(FlexText::NOME_VISTA_OPERACOMPLETE, -1).translate(nullptr),
        QStringLiteral("OperaComplete;Opera C."));
    QCOMPARE(FlexText(FlexText::APP_NOME, -1).translate(nullptr),
        FlexText(FlexText::MENUITEM, -1).translate(nullptr));

    AutocompleteError error;
    error.errorType = AutocompleteError::Duplicate;
    QCOMPARE(error.GetErrorText().addArg(QStringLiteral("Rossi")).translate(nullptr),
        QStringLiteral("Same value:'Rossi'already used in another row"));
    error.errorType = AutocompleteError::NotInList;
    QCOMPARE(error.GetErrorText().translate(nullptr), QStringLiteral("Value not in the list"));
    error.errorType = 4;
    QVERIFY(error.GetErrorText().isEmpty());
}

// Each rule list holds one entry per key, and a later setInfo with the same key replaces the
// earlier one. The key is the position for an autocomplete rule, the table and target column for a
// change rule, and the table and key column for a relationship. A failed findInfo writes defaults
// into its output, so leftovers of an earlier lookup cannot be mistaken for a rule.
void FlexRulesTest::lookUpsFindTheFirstRuleAndMissesGiveTheDefault()
{
    AutocompleteContainer rules;
    // A rule of kind 0 counts as no rule: the lookup fails although setInfo was called. found
    // starts with kind 7 and allowEmpty false to show that the miss resets both, to 0 and true.
    AutocompleteInfo none = ruleOf(Contacts, FamilyName, 0);
    none.allowEmpty = false;
    rules.setInfo(none);
    AutocompleteInfo found;
    found.allowEmpty = false;
    found.kind = 7;
    QVERIFY(!rules.autocompleteList.findInfo(FlexRulePosition(Contacts, FamilyName), found));
    QCOMPARE(found.kind, 0);
    QVERIFY(found.allowEmpty && found.allowDuplicates && found.allowNotInList);
    QCOMPARE(found.relationship.separator, QStringLiteral("; "));

    rules.setInfo(ruleOf(Contacts, FamilyName, 1));
    AutocompleteInfo second = ruleOf(Contacts, FamilyName, 2);
    rules.setInfo(second);
    QCOMPARE(rules.autocompleteList.size(), 1);
    QVERIFY(rules.autocompleteList.findInfo(FlexRulePosition(Contacts, FamilyName), found));
    QCOMPARE(found.kind, 2);

    // Change rules are found by the column they write, not the one they watch. Both rules target
    // ContactText, so the second replaces the first and the source becomes 3802. Asking for
    // ContactId, a source, finds nothing.
    rules.setInfo(changeOf(Diary, ContactId, Contacts, ContactText));
    rules.setInfo(changeOf(Diary, 3802, Contacts, ContactText));
    QCOMPARE(rules.changeModifyList.size(), 1);
    ChangeModifyInfo change;
    QVERIFY(rules.changeModifyList.findInfo(Diary, ContactText, change));
    QCOMPARE(change.position.nrColonna, 3802);
    QVERIFY(!rules.changeModifyList.findInfo(Diary, ContactId, change));
    QCOMPARE(change.targetColumn, 0);

    ColumnRelationship relationship;
    relationship.table = Contacts;
    relationship.keyColumn = RowId;
    relationship.columns = { FamilyName };
    rules.setInfo(relationship);
    relationship.columns = { Description };
    rules.setInfo(relationship);
    QCOMPARE(rules.relationshipList.size(), 1);
    ColumnRelationship got;
    QVERIFY(rules.relationshipList.findInfo(Contacts, RowId, got));
    QCOMPARE(got.columns, QList<int>({ Description }));
    QVERIFY(!rules.relationshipList.findInfo(Contacts, FamilyName, got));
    QVERIFY(got.columns.isEmpty());

    // Without multipleValues the text is one value, semicolons included. With it the text is split
    // and empty parts fall away, so a lone separator gives no value at all.
    AutocompleteInfo list;
    QCOMPARE(list.ConvertToStringList(QStringLiteral("a;;b")), QStringList({ "a;;b" }));
    list.multipleValues = true;
    QCOMPARE(list.ConvertToStringList(QStringLiteral("a;;b")), QStringList({ "a", "b" }));
    QVERIFY(list.ConvertToStringList(QStringLiteral(";")).isEmpty());
}

// C1 joins its two described columns with the default separator to "Smith; Anna". C2 has no
// Description, so Title stands alone without a leading separator. For C2;C1 only the first id is
// described when multiple is set; otherwise the whole text is one unknown key. D1 is the id of the
// diary row itself and must not match, since the search runs in Contacts.
void FlexRulesTest::descriptionsComeFromTheReferencedRow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QString>("expected");
    QTest::newRow("found") << "C1" << false << false << "Smith; Anna";
    QTest::newRow("cleared key") << "" << false << false << "";
    QTest::newRow("unknown key") << "C9" << false << false << "";
    QTest::newRow("unknown key, table with archive") << "C9" << false << true << "";
    QTest::newRow("archived only") << "C7" << false << true << "Old; Olga";
    QTest::newRow("empty description column skipped") << "C2" << false << false << "Title only";
    QTest::newRow("first of two ids") << "C2;C1" << true << false << "Title only";
    QTest::newRow("separator alone") << ";" << true << false << "";
    QTest::newRow("two ids as one key") << "C2;C1" << false << false << "";
    QTest::newRow("own row id") << "D1" << false << false << "";
}

void FlexRulesTest::descriptionsComeFromTheReferencedRow()
{
    QFETCH(QString, key);
    QFETCH(bool, multiple);
    QFETCH(bool, archive);
    QFETCH(QString, expected);
    DocumentBuilder builder = flexBuilder();
    builder.table(Contacts, QStringLiteral("Contacts"))
        .row({ { RowId, "C1" }, { Description, "Smith" }, { Title, "Anna" } })
        .row({ { RowId, "C2" }, { Title, "Title only" } })
        .table(Diary, QStringLiteral("Diary"))
        .row({ { RowId, "D1" }, { ContactText, "stale" } });
    auto document = builder.build();
    QVERIFY(document);
    KDTabDati* contacts = document->GetTabDati(Contacts);
    if (archive)
        addArchived(contacts, { { RowId, "C7" }, { Description, "Old" }, { Title, "Olga" } });
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    ColumnRelationship described;
    described.table = Contacts;
    described.keyColumn = RowId;
    described.columns = { Description, Title };
    rules.setInfo(described);
    ChangeModifyInfo change = changeOf(Diary, ContactId, Contacts, ContactText);
    change.multipleValues = multiple;
    rules.setInfo(change);

    // The target starts as stale, so a cleared or unknown key has to overwrite it with an empty
    // text. The call reports success in those cases too.
    TipoRiga row = rowOf({ { RowId, "D1" }, { ContactId, key }, { ContactText, "stale" } });
    QVERIFY(rules.ChangeNotifyAfter_Autocomplete(
        document.get(), FlexRulePosition(Diary, ContactId), row));
    QCOMPARE(row.CampoDatiGetString(ContactText), expected);

    // A rule naming a missing table writes nothing.
    ChangeModifyInfo missing = changeOf(Diary, ContactId, 777, ContactText);
    row.CampoDatiSet(ContactText, QStringLiteral("kept"));
    QVERIFY(!rules.ChangeNotifyAfter_Autocomplete(document.get(), missing, row));
    QCOMPARE(row.CampoDatiGetString(ContactText), QStringLiteral("kept"));
}

// The position names one column, but the whole row is verified: with FamilyName given, errors for
// Groups and Description are reported too. In the expected lists 1 is a duplicate, 2 a value not
// in the list and 3 a required value left empty. These are error types, not the kinds passed to
// ruleOf.
void FlexRulesTest::verificationFindsDuplicatesMissingAndUnknownValues()
{
    DocumentBuilder builder = flexBuilder();
    builder.table(Contacts, QStringLiteral("Contacts"))
        .row({ { RowId, "C1" }, { FamilyName, "Smith" } })
        .row({ { RowId, "C2" }, { FamilyName, "SMITH" } })
        .row({ { RowId, "C3" }, { FamilyName, "Jones" } })
        .row({ { RowId, "C4" }, { FamilyName, "Brown" } })
        .table(107, QStringLiteral("Groups"))
        .row({ { RowId, "G1" } })
        .row({ { RowId, "G2" } });
    auto document = builder.build();
    QVERIFY(document);
    addArchived(document->GetTabDati(Contacts), { { RowId, "C9" }, { FamilyName, "brown" } });
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    AutocompleteInfo unique = ruleOf(Contacts, FamilyName, 1);
    unique.allowDuplicates = false;
    rules.setInfo(unique);
    AutocompleteInfo groups = ruleOf(Contacts, Groups, 2);
    groups.relationship.table = 107;
    groups.relationship.keyColumn = RowId;
    groups.multipleValues = true;
    groups.allowNotInList = false;
    rules.setInfo(groups);
    AutocompleteInfo required = ruleOf(Contacts, Description, 3);
    required.allowEmpty = false;
    rules.setInfo(required);
    // Kind 0 and rules that do not verify take no part.
    AutocompleteInfo silent = ruleOf(Contacts, Title, 0);
    silent.allowEmpty = false;
    rules.setInfo(silent);
    AutocompleteInfo excluded = ruleOf(Contacts, 3002, 1);
    excluded.allowEmpty = false;
    excluded.noVerification = true;
    rules.setInfo(excluded);

    struct Case
    {
        const char* name;
        int rowIndex;
        DocumentBuilder::Row row;
        QList<int> types;
    };
    // Duplicates are compared without regard to case, list values with it: SMITH clashes with
    // Smith, but g1 is not G1. The row's own index is left out, so Jones at row 2 does not clash
    // with its stored self. Brown at row 3 clashes only with the archived brown. In X;;Y the empty
    // part is no error, which leaves two.
    const QList<Case> cases {
        { "equal in another case", 0, { { FamilyName, "Smith" }, { Description, "d" } }, { 1 } },
        { "archived row counts", 3, { { FamilyName, "Brown" }, { Description, "d" } }, { 1 } },
        { "unique", 2, { { FamilyName, "Jones" }, { Description, "d" } }, {} },
        { "empty row needs nothing", 2, {}, {} },
        { "filled row needs its value", 2, { { FamilyName, "Jones" } }, { 3 } },
        { "one unknown group", 2,
            { { FamilyName, "Jones" }, { Description, "d" }, { Groups, "G1;X" } }, { 2 } },
        { "two unknown groups", 2,
            { { FamilyName, "Jones" }, { Description, "d" }, { Groups, "X;;Y" } }, { 2, 2 } },
        { "groups found exactly", 2,
            { { FamilyName, "Jones" }, { Description, "d" }, { Groups, "G1;G2" } }, {} },
        { "groups differ in case", 2,
            { { FamilyName, "Jones" }, { Description, "d" }, { Groups, "g1" } }, { 2 } },
    };
    for (const Case& c : cases) {
        TipoRiga row = rowOf(c.row);
        AutocompleteErrorList errors;
        TabDatiPosition position = FlexRulePosition(Contacts, FamilyName);
        position.nrRiga = c.rowIndex;
        const bool found = rules.ChangeNotifyAfter_Verifica(document.get(), position, row, errors);
        QList<int> types;
        for (const AutocompleteError& error : qAsConst(errors)) {
            types.append(error.errorType);
            QCOMPARE(error.position.nrRiga, c.rowIndex);
            QCOMPARE(error.position.nrTabella, Contacts);
        }
        QVERIFY2(types == c.types, c.name);
        QVERIFY2(found == !c.types.isEmpty(), c.name);
    }
    // Thousands of parts: one error per unknown part, found through an index.
    QStringList many;
    // Even numbers give X0, X2 and so on up to X2998, 1500 different unknown parts. Odd ones
    // repeat the known G1, which must add no error.
    for (int i = 0; i < 3000; ++i)
        many.append(i % 2 ? QStringLiteral("G1") : QStringLiteral("X%1").arg(i));
    TipoRiga big = rowOf({ { FamilyName, "Jones" }, { Description, "d" }, { Groups, many.join(';') } });
    AutocompleteErrorList bigErrors;
    rules.ChangeNotifyAfter_Verifica(
        document.get(), FlexRulePosition(Contacts, Groups), big, bigErrors);
    QCOMPARE(bigErrors.size(), 1500);
    // A document without the rule's table reports nothing.
    TipoRiga row;
    AutocompleteErrorList errors;
    QVERIFY(!rules.ChangeNotifyAfter_Verifica(
        document.get(), FlexRulePosition(555, FamilyName), row, errors));
    QVERIFY(!rules.ChangeNotifyAfter_Verifica(nullptr, FlexRulePosition(Contacts, 1), row, errors));
}

// Verifies the same 60 rows directly and inside a verification pass, and demands the same errors
// in the same order for each row. The data mixes upper and lower case, repeated names, archived
// rows and unknown keys, so that a difference between the two ways would show.
void FlexRulesTest::verificationPassIndexAgreesWithTheDirectCheck()
{
    DocumentBuilder builder = flexBuilder();
    builder.table(Contacts, QStringLiteral("Contacts"));
    // Names repeat every 23 rows and are lower case when i divides by 7: rows 5, 28 and 51 hold
    // Name5, name5 and Name5. The first group key is known in each row, as i % 11 stays below 60.
    // The second, i * 3, is known only up to row 19, so rows 20 to 59 each name one unknown key.
    for (int i = 0; i < 60; ++i)
        builder.row({ { RowId, QStringLiteral("C%1").arg(i) },
            { FamilyName, QString(i % 7 ? QStringLiteral("Name%1") : QStringLiteral("name%1")).arg(i % 23) },
            { Groups, QStringLiteral("C%1;C%2").arg(i % 11).arg(i * 3) } });
    auto document = builder.build();
    QVERIFY(document);
    KDTabDati* contacts = document->GetTabDati(Contacts);
    // NAME5 matches live rows in another case. Live names end at Name22, so Name59 matches
    // nothing.
    addArchived(contacts, { { FamilyName, "NAME5" } });
    addArchived(contacts, { { FamilyName, "Name59" } });
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    AutocompleteInfo unique = ruleOf(Contacts, FamilyName, 1);
    unique.allowDuplicates = false;
    rules.setInfo(unique);
    AutocompleteInfo belong = ruleOf(Contacts, Groups, 2);
    belong.relationship.table = Contacts;
    belong.relationship.keyColumn = RowId;
    belong.multipleValues = true;
    belong.allowNotInList = false;
    rules.setInfo(belong);

    auto verifyAll = [&]() {
        QList<QList<int>> result;
        for (int i = 0; i < contacts->GetNrRighe(); ++i) {
            TipoRiga row;
            contacts->RigaGet(i, row);
            AutocompleteErrorList errors;
            TabDatiPosition position = FlexRulePosition(Contacts, 1);
            position.nrRiga = i;
            rules.ChangeNotifyAfter_Verifica(document.get(), position, row, errors);
            QList<int> types;
            for (const AutocompleteError& error : qAsConst(errors))
                types.append(error.errorType);
            result.append(types);
        }
        return result;
    };
    const QList<QList<int>> direct = verifyAll();
    // Passes may nest, so each Begin needs its End. A second Begin inside a pass must not change
    // any result.
    rules.BeginVerificationPass();
    rules.BeginVerificationPass();
    const QList<QList<int>> indexed = verifyAll();
    rules.EndVerificationPass();
    rules.EndVerificationPass();
    QCOMPARE(indexed, direct);
    // Two results without errors would be equal as well; these counts make sure that both kinds of
    // error were there to compare.
    int duplicates = 0;
    int unknown = 0;
    for (const QList<int>& types : direct) {
        duplicates += types.count(1);
        unknown += types.count(2);
    }
    QVERIFY(duplicates > 0);
    QVERIFY(unknown > 0);
}

// Cleaning trims the text and, where adjustToList is set, takes the spelling stored in table 107
// for a value that matches in another case. A value without a match keeps its typed spelling.
void FlexRulesTest::cleaningTakesTheStoredSpelling()
{
    DocumentBuilder builder = flexBuilder();
    builder.table(Contacts, QStringLiteral("Contacts"))
        .table(107, QStringLiteral("Groups"))
        .row({ { RowId, "Smith" } })
        .row({ { RowId, "Members" } });
    auto document = builder.build();
    QVERIFY(document);
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    AutocompleteInfo adjust = ruleOf(Contacts, FamilyName, 2);
    adjust.relationship.table = 107;
    adjust.relationship.keyColumn = RowId;
    adjust.adjustToList = true;
    rules.setInfo(adjust);
    AutocompleteInfo parts = adjust;
    parts.position = FlexRulePosition(Contacts, Groups);
    parts.multipleValues = true;
    rules.setInfo(parts);
    AutocompleteInfo plain = adjust;
    plain.position = FlexRulePosition(Contacts, Title);
    plain.adjustToList = false;
    rules.setInfo(plain);

    struct Case
    {
        int column;
        QString typed;
        QString stored;
    };
    // The whole value has to match and not just its start, as smithers shows. In FamilyName
    // smith;members is one value and matches nothing. In Groups each part is looked up on its own
    // and the separators stay, so ;;smith becomes ;;Smith. Title has a rule without adjustToList
    // and Description has none; both are only trimmed.
    const QList<Case> cases {
        { FamilyName, " smith ", "Smith" },
        { FamilyName, "smithers", "smithers" },
        { FamilyName, "smith;members", "smith;members" },
        { Groups, "smith;MEMBERS;other", "Smith;Members;other" },
        { Groups, ";;smith", ";;Smith" },
        { Groups, ";", ";" },
        { Title, " smith ", "smith" },
        { Description, "  free  ", "free" },
    };
    for (const Case& c : cases) {
        QString value = c.typed;
        rules.ChangeNotifyTestValore_Pulisci(document.get(), FlexRulePosition(Contacts, c.column), value);
        QCOMPARE(value, c.stored);
    }
    QString untouched = QStringLiteral(" smith ");
    // For a table the document does not have, even the trimming is left out.
    rules.ChangeNotifyTestValore_Pulisci(document.get(), FlexRulePosition(999, FamilyName), untouched);
    QCOMPARE(untouched, QStringLiteral(" smith "));
    // This is 1,048,576 separators without a single value. The length must not change, and the
    // text is long enough for work that grows with the square of its size to stand out.
    QString huge(1 << 20, QLatin1Char(';'));
    rules.ChangeNotifyTestValore_Pulisci(document.get(), FlexRulePosition(Contacts, Groups), huge);
    QCOMPARE(huge.size(), 1 << 20);
}

// Row 0 gives four lines in a fixed order: its errors first, then one line for each row it belongs
// to. Smith clashes with smith in row 1, and Description is empty in a filled row. The empty part
// in C2;;C3 gives no line.
void FlexRulesTest::informationListsEveryErrorAndTheRowsBelongedTo()
{
    DocumentBuilder builder = flexBuilder();
    builder.table(Contacts, QStringLiteral("Contacts"))
        .row({ { RowId, "C1" }, { FamilyName, "Smith" }, { BelongTo, "C2;;C3" } })
        .row({ { RowId, "C2" }, { FamilyName, "smith" } })
        .row({ { RowId, "C3" }, { FamilyName, "Jones" }, { Title, "Boss" } });
    auto document = builder.build();
    QVERIFY(document);
    addTextColumns(document->GetTabDati(Contacts), { RowId, FamilyName, BelongTo });
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    AutocompleteInfo unique = ruleOf(Contacts, FamilyName, 1);
    unique.allowDuplicates = false;
    rules.setInfo(unique);
    AutocompleteInfo required = ruleOf(Contacts, Description, 1);
    required.allowEmpty = false;
    rules.setInfo(required);
    ColumnRelationship described;
    described.table = Contacts;
    described.keyColumn = RowId;
    described.columns = { FamilyName, Title };
    described.separator = QStringLiteral(", ");
    rules.setInfo(described);

    InfoMessages info;
    TabDatiPosition position = FlexRulePosition(Contacts, BelongTo);
    position.nrRiga = 0;
    rules.RecuperaInfo(document.get(), info, position);
    QCOMPARE(info.count(), 4);
    QCOMPARE(info.at(0).descr, QStringLiteral("Same value:'Smith'already used in another row"));
    QCOMPARE(info.at(1).descr, QStringLiteral("Need to insert a value"));
    // C2 has no Title, so its description is smith without a separator; C3 has both columns and
    // gives "Jones, Boss".
    QCOMPARE(info.at(2).value, QStringLiteral("C2"));
    QCOMPARE(info.at(2).descr, QStringLiteral("smith"));
    QCOMPARE(info.at(3).value, QStringLiteral("C3"));
    QCOMPARE(info.at(3).descr, QStringLiteral("Jones, Boss"));
}

KIVARA_REGISTER_TEST(FlexRulesTest)
#include "tst_flexrules.moc"
