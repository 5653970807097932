/*
 * Builds small documents row by row and checks how the flex engine changes cells, reports errors,
 * proposes completions, runs cell commands and sorts contacts. A test usually gets its document
 * from contactsDocument, takes the engine with testFlexOf, puts rules into the engine's
 * AutocompleteContainer, then edits a cell or calls the engine or the container directly and reads
 * the result back. Rules must be set before the call that depends on them. The tests share no
 * objects: each builds its own document, so a rule set in one does not reach another.
 */
#include "base/commands/strueseguimacro.h"
#include "base/document/ipreferiti.h"
#include "base/services/infomessages.h"
#include "base/services/msgmgr.h"
#include "base/tables/smartfillattribute.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/flextext.h"
#include "tests/kivapp/flex/flexdocument.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

namespace {

// Table numbers come first, column numbers after them. Contacts and RowId are both 100 but live in
// different number spaces, so the compiler will not notice if one is passed where the other
// belongs.
constexpr int Contacts = 100;
constexpr int Transactions = 103;
constexpr int Items = 110;
constexpr int RowId = 100;
constexpr int Description = 102;
constexpr int FirstName = 3101;
constexpr int MiddleName = 3102;
constexpr int FamilyName = 3103;
constexpr int Organisation = 3155;
constexpr int PhoneMain = 3180;
constexpr int PhoneHome = 3181;
constexpr int PhoneWork = 3182;
constexpr int PhoneMobile = 3183;
constexpr int EmailWork = 3188;
constexpr int Locality = 3244;
constexpr int Locality2 = 3254;

// Addresses a cell of the base list as a user edit. Rows of other lists, such as the archive,
// cannot be reached through this helper.
TabDatiPosition cell(int table, int row, int column)
{
    return TabDatiPosition(table, KDTabDati::ListaBase, row, column, TabDatiPosition::SourceEdit);
}

// The typed text travels in inputText and is not written to the cell, so a test can let the
// editor's text differ from the stored value, or leave it null.
StruEseguiMacro macroAt(int table, int row, int column, const QString& typed = QString())
{
    StruEseguiMacro macro;
    macro.position = cell(table, row, column);
    macro.inputText = typed;
    return macro;
}

// A contacts document whose cells carry name and phone columns.
std::unique_ptr<KivCartella> contactsDocument(const QList<DocumentBuilder::Row>& rows)
{
    DocumentBuilder builder = flexBuilder();
    builder.table(Contacts, QStringLiteral("Contacts"));
    for (const DocumentBuilder::Row& row : rows)
        builder.row(row);
    // The result may be null. QVERIFY leaves a function with a plain return, which does not fit a
    // function that returns a value, so the null is handed on and each caller checks it.
    auto document = builder.build();
    // A test that uses a further column of Contacts has to add it to this list. The bare numbers
    // 3100, 3107 and 3121 are the columns that namePrefixesAndSalutationsAreLearnt names locally.
    if (document)
        addTextColumns(document->GetTabDati(Contacts),
            { RowId, Description, FirstName, MiddleName, FamilyName, Organisation, PhoneMain,
                PhoneHome, PhoneWork, PhoneMobile, 3184, EmailWork, Locality, Locality2, 3100,
                3107, 3121 });
    return document;
}

// Counts the row notifications the views get.
struct RowChanges : QObject
{
    // Declare the counter after the document that owns the table, so that it is destroyed first.
    explicit RowChanges(KDTabDati* table)
    {
        // Passing this as the context object ends the connection when the counter goes away, so
        // the lambda cannot run with a dangling this. Both signal arguments are dropped because
        // the tests compare the number of notices, not their rows.
        connect(table, &KDTabDati::RowDataChanged, this, [this](int, int) { ++count; });
    }
    int count = 0;
};

} // namespace

class FlexEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void mainPhoneMarkerStaysOnTheNumberTyped();
    void verificationMarksTheRowAndReportsTheFirstError();
    // Qt Test pairs this slot with the one of the same name without _data and runs that test once
    // per row. Renaming one means renaming both.
    void firstAndFamilyNameCommand_data();
    void firstAndFamilyNameCommand();
    void swappingTwiceGivesTwoUndoSteps();
    void phoneCommandMovesTheOnlyNumber();
    void progressiveRulesComeBeforeCellCommands();
    void completionOffersOnlyMissingValuesAfterTheSeparator();
    void completionFallsBackForKindsWithoutProposals();
    void completionWithoutTheTextLeavesNoValueOut();
    void namePrefixesAndSalutationsAreLearnt();
    void contactAndTransactionSummaries();
    void contactsSortBySecondAddressLocality();
    void labelFavouritesAreDescribedAsFlex();
};

void FlexEngineTest::mainPhoneMarkerStaysOnTheNumberTyped()
{
    // Locals are destroyed in reverse order: first the document, then the managers, then the
    // message manager they point to. Declaring messages last would leave a registered pointer to a
    // dead object during teardown.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    // The row starts with two marked numbers, main and home, so the test sees that every other
    // marker is removed and not just the first one found.
    auto document = contactsDocument({ { { PhoneMain, ">111" }, { PhoneHome, ">222" },
        { PhoneMobile, "333" }, { Description, ">note" } } });
    QVERIFY(document);
    KDTabDati* contacts = document->GetTabDati(Contacts);
    RowChanges changes(contacts);
    QString typed = QStringLiteral(">333");
    QVERIFY(contacts->CampoDatiSet(cell(Contacts, 0, PhoneMobile), typed));
    TipoRiga row;
    contacts->RigaGet(0, row);
    // Typing >333 into the mobile column keeps that marker and turns >111 into 111 and >222 into
    // 222. The digits themselves stay.
    QCOMPARE(row.CampoDatiGetString(PhoneMobile), QStringLiteral(">333"));
    QCOMPARE(row.CampoDatiGetString(PhoneMain), QStringLiteral("111"));
    QCOMPARE(row.CampoDatiGetString(PhoneHome), QStringLiteral("222"));
    // The engine stores the row once and tells the views once.
    QCOMPARE(changes.count, 1);

    // Elsewhere the marker means nothing.
    typed = QStringLiteral(">x");
    QVERIFY(contacts->CampoDatiSet(cell(Contacts, 0, Description), typed));
    contacts->RigaGet(0, row);
    QCOMPARE(row.CampoDatiGetString(PhoneMobile), QStringLiteral(">333"));
    // The count is still 1 after a second successful CampoDatiSet. Setting a cell therefore sends
    // no RowDataChanged by itself here, and the single notice above came from the engine storing
    // the row.
    QCOMPARE(changes.count, 1);

    // A whole-row notice skips the phone step.
    row.CampoDatiSet(PhoneMain, QStringLiteral(">444"));
    // The changed row goes back through the row map, bypassing CampoDatiSet, which leaves two
    // markers at once: >444 in main and >333 in mobile. Had either notice below run the phone
    // step, one of them would have lost its marker.
    contacts->GetRigheMap(KDTabDati::ListaBase)->RigaSet(0, row);
    Flex* flex = testFlexOf(document.get());
    QVERIFY(flex->ChangeNotifyCampoAfter(cell(Contacts, 0, TabDatiPosition::ColonnaRighe)));
    QVERIFY(flex->ChangeNotifyCampoAfter(cell(Contacts, 0, TabDatiPosition::ColonnaRigaIntera)));
    contacts->RigaGet(0, row);
    QCOMPARE(row.CampoDatiGetString(PhoneMobile), QStringLiteral(">333"));
    QCOMPARE(row.CampoDatiGetString(PhoneMain), QStringLiteral(">444"));
    // Positions outside the document change nothing.
    QVERIFY(flex->ChangeNotifyCampoAfter(cell(999, 0, PhoneMain)));
    // The document has one row, so row 5 does not exist. As with the unknown table 999, the notice
    // still returns true and, as the next check shows, adds no message.
    QVERIFY(flex->ChangeNotifyCampoAfter(cell(Contacts, 5, PhoneMain)));
    QVERIFY(messages.GetListaMessaggi().isEmpty());
}

void FlexEngineTest::verificationMarksTheRowAndReportsTheFirstError()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    // Neither row has a first name, so once the rules below are set row 1 already lacks a required
    // value. Typing a duplicate family name then gives it two errors at the same time.
    auto document = contactsDocument({ { { FamilyName, "Smith" } }, { { FamilyName, "Jones" } } });
    QVERIFY(document);
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    AutocompleteInfo unique = ruleOf(Contacts, FamilyName, 1);
    unique.allowDuplicates = false;
    rules.setInfo(unique);
    AutocompleteInfo required = ruleOf(Contacts, FirstName, 1);
    required.allowEmpty = false;
    rules.setInfo(required);
    KDTabDati* contacts = document->GetTabDati(Contacts);

    // The lower-case s is deliberate: smith collides with Smith in row 0, so the duplicate check
    // ignores case.
    QString typed = QStringLiteral("smith");
    // A failed check does not reject the edit. CampoDatiSet still returns true, and the error
    // shows up as the row's error type and as a message.
    QVERIFY(contacts->CampoDatiSet(cell(Contacts, 1, FamilyName), typed));
    QCOMPARE(contacts->GetTipoErroreRiga(1), TipoRiga::ErroreErrore);
    const QList<TipoMessaggio> list = messages.GetListaMessaggi();
    // The row breaks two rules but the message manager gets one message, for the duplicate. The
    // full set is available through RecuperaInfo below.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().testo, QStringLiteral("Same value:'smith'already used in another row"));

    InfoMessages info;
    testFlexOf(document.get())->RecuperaInfo(info, cell(Contacts, 1, FamilyName));
    // Both errors of the row, then the contact's summary.
    QCOMPARE(info.count(), 3);
    QCOMPARE(info.at(1).descr, QStringLiteral("Need to insert a value"));

    // Both errors have to go before the row is clear. After Anna the family name is still a
    // duplicate, and Jones removes that one too. Row 0 still has no first name, but the error type
    // is read for row 1 alone.
    typed = QStringLiteral("Anna");
    QVERIFY(contacts->CampoDatiSet(cell(Contacts, 1, FirstName), typed));
    typed = QStringLiteral("Jones");
    QVERIFY(contacts->CampoDatiSet(cell(Contacts, 1, FamilyName), typed));
    QCOMPARE(contacts->GetTipoErroreRiga(1), TipoRiga::ErroreNessuno);
}

void FlexEngineTest::firstAndFamilyNameCommand_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("newFirst");
    QTest::addColumn<QString>("newFamily");
    // The split is at the first space: Anna van Dijk gives Anna and van Dijk, so a family name of
    // several words stays whole.
    QTest::newRow("three words split") << "" << "" << FirstName << "Anna van Dijk" << true
                                       << "Anna" << "van Dijk";
    // The typed text equals the stored family name, as it does when the editor opens on a filled
    // cell. Both cells are filled, so their values change places.
    QTest::newRow("both swap") << "Anna" << "Smith" << FamilyName << "Smith" << true << "Smith"
                               << "Anna";
    // With an empty first name, the single word Smith moves across and leaves the family name
    // empty.
    QTest::newRow("one word moves") << "" << "Smith" << FamilyName << "Smith" << true << "Smith"
                                    << "";
    QTest::newRow("nothing typed") << "" << "" << FirstName << "" << false << "" << "";
    // Expects a refusal with both names untouched, although this column gets the same command as
    // the name columns.
    QTest::newRow("other column") << "Anna" << "Smith" << Description << "x" << false << "Anna"
                                  << "Smith";
}

void FlexEngineTest::firstAndFamilyNameCommand()
{
    QFETCH(QString, first);
    QFETCH(QString, family);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(bool, done);
    QFETCH(QString, newFirst);
    QFETCH(QString, newFamily);
    auto document = contactsDocument({ { { FirstName, first }, { FamilyName, family } } });
    QVERIFY(document);
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    // Description is included so that the refusal in the last data row cannot be put down to a
    // missing definition: the column itself is what the command does not accept.
    for (int ncd : { FirstName, FamilyName, Description }) {
        EseguiMacroDef def;
        def.position = FlexRulePosition(Contacts, ncd);
        def.kind = 2;
        def.menuText = FlexText(FlexText::F6TEXT_FIRSTLASTNAME, -1);
        rules.setInfo(def);
    }
    // The typed text is not stored in the row first. In the split case the first name cell is
    // empty and Anna van Dijk exists in inputText alone, so the command has to work from the
    // editor's text.
    StruEseguiMacro macro = macroAt(Contacts, 0, column, typed);
    QCOMPARE(testFlexOf(document.get())->EseguiMacro(macro), done);
    TipoRiga row;
    document->GetTabDati(Contacts)->RigaGet(0, row);
    QCOMPARE(row.CampoDatiGetString(FirstName), newFirst);
    QCOMPARE(row.CampoDatiGetString(FamilyName), newFamily);
}

void FlexEngineTest::swappingTwiceGivesTwoUndoSteps()
{
    auto document = contactsDocument({ { { FirstName, "Anna" }, { FamilyName, "Smith" } } });
    QVERIFY(document);
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    EseguiMacroDef def;
    def.position = FlexRulePosition(Contacts, FirstName);
    def.kind = 2;
    def.menuText = FlexText(FlexText::F6TEXT_FIRSTLASTNAME, -1);
    rules.setInfo(def);
    StoriaUndo& undo = document->GetStoriaUndo();
    // Sets a limit well above the two steps made here, so that neither is dropped and the count
    // can grow by two.
    undo.SetNrMaxUndo(10);
    // The comparison is relative, so steps already in the history do not matter.
    const int before = undo.GetUndoCount();
    StruEseguiMacro macro = macroAt(Contacts, 0, FirstName, QStringLiteral("Anna"));
    QVERIFY(rules.EseguiMacro(document.get(), macro));
    // The first swap put Smith into this cell, so the input has to follow it, as an editor
    // reopened on the cell would show.
    macro.inputText = QStringLiteral("Smith");
    QVERIFY(rules.EseguiMacro(document.get(), macro));
    QCOMPARE(undo.GetUndoCount(), before + 2);
    TipoRiga row;
    document->GetTabDati(Contacts)->RigaGet(0, row);
    QCOMPARE(row.CampoDatiGetString(FirstName), QStringLiteral("Anna"));
    // The names go from Anna/Smith to Smith/Anna and back to Anna/Smith. Undoing one step must
    // give Smith/Anna. If both swaps shared a step, it would give Anna again, which is why the
    // steps are counted and also undone.
    QVERIFY(undo.UndoOperazione());
    document->GetTabDati(Contacts)->RigaGet(0, row);
    QCOMPARE(row.CampoDatiGetString(FirstName), QStringLiteral("Smith"));

    QVERIFY(rules.EseguiMacroEnabled(document.get(), macro));
    // Checks the end of the text only, because the part before it names the key. The next check
    // makes sure that the %1 placeholder has been filled in.
    QVERIFY(macro.macroText.endsWith(QStringLiteral(" Key = Invert or split first and last name")));
    QVERIFY(!macro.macroText.contains(QStringLiteral("%1")));
    // The definition was set for FirstName, so FamilyName has no command. The call must then
    // return false and leave the caller's macroText as it was.
    StruEseguiMacro other = macroAt(Contacts, 0, FamilyName);
    other.macroText = QStringLiteral("kept");
    QVERIFY(!rules.EseguiMacroEnabled(document.get(), other));
    QCOMPARE(other.macroText, QStringLiteral("kept"));
}

void FlexEngineTest::phoneCommandMovesTheOnlyNumber()
{
    // One row for each case: row 0 has two numbers that could move, row 1 has exactly one, and in
    // row 2 the target column is already filled.
    auto document = contactsDocument({ { { PhoneHome, "1" }, { PhoneMobile, "2" } },
        { { PhoneMobile, "2" } }, { { PhoneWork, "9" }, { PhoneMobile, "2" } } });
    QVERIFY(document);
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    EseguiMacroDef def;
    def.position = FlexRulePosition(Contacts, PhoneWork);
    def.kind = 3;
    rules.setInfo(def);
    StruEseguiMacro two = macroAt(Contacts, 0, PhoneWork);
    QVERIFY(!rules.EseguiMacro(document.get(), two));
    // The typed text plays no part in this command. The stored mobile number 2 moves to the work
    // column, and the word in inputText must not appear there.
    StruEseguiMacro one = macroAt(Contacts, 1, PhoneWork, QStringLiteral("ignored"));
    QVERIFY(rules.EseguiMacro(document.get(), one));
    TipoRiga row;
    document->GetTabDati(Contacts)->RigaGet(1, row);
    QCOMPARE(row.CampoDatiGetString(PhoneWork), QStringLiteral("2"));
    // The number is moved and not copied, so the source field must no longer count as used.
    QVERIFY(!row.IsCampoDatiUsed(PhoneMobile));
    StruEseguiMacro filled = macroAt(Contacts, 2, PhoneWork);
    QVERIFY(!rules.EseguiMacro(document.get(), filled));
    // Row 9 does not exist in this document of three rows. The command has to return false for it.
    StruEseguiMacro missing = macroAt(Contacts, 9, PhoneWork);
    QVERIFY(!rules.EseguiMacro(document.get(), missing));
}

void FlexEngineTest::progressiveRulesComeBeforeCellCommands()
{
    auto document = contactsDocument({ { { RowId, "A-7" } }, { { RowId, "" } } });
    QVERIFY(document);
    KDTabDati* contacts = document->GetTabDati(Contacts);
    // The highest number is placed in the archive on purpose. Counting the base list alone would
    // find A-7 and give A-8, which may lead to a number already taken by an archived row.
    TipoRiga archived;
    archived.CampoDatiSet(RowId, QStringLiteral("A-20"));
    contacts->GetRigheMap(KDTabDati::ListaArchivio)->AddRiga(archived, true);
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    // The same cell gets both a progressive rule and a cell command. The two kinds of definition
    // do not replace each other, so the engine has to choose, and the menu text below shows that
    // the rule wins.
    rules.setInfo(ruleOf(Contacts, RowId, 11));
    EseguiMacroDef def;
    def.position = FlexRulePosition(Contacts, RowId);
    def.kind = 2;
    rules.setInfo(def);
    StruEseguiMacro macro = macroAt(Contacts, 1, RowId, QStringLiteral("A-"));
    QVERIFY(rules.EseguiMacroEnabled(document.get(), macro));
    QVERIFY(macro.macroText.endsWith(QStringLiteral(" Key = Autoprogressive number")));
    QVERIFY(rules.EseguiMacro(document.get(), macro));
    QString value;
    contacts->CampoDatiGet(1, RowId, value);
    // The prefix A- is kept and the number after it is compared as a number: 20 is above 7, so the
    // next is 21. Compared as text, A-7 would come after A-20 and the result would be A-8.
    QCOMPARE(value, QStringLiteral("A-21"));
}

void FlexEngineTest::completionOffersOnlyMissingValuesAfterTheSeparator()
{
    // Row 2 is the cell being completed. It is empty, so all values of the column come from the
    // first two rows.
    auto document = contactsDocument({ { { Description, "red;green" } }, { { Description, "blue" } },
        { { Description, "" } } });
    QVERIFY(document);
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    AutocompleteInfo colours = ruleOf(Contacts, Description, 1);
    colours.multipleValues = true;
    // Holds an empty part and a value that is already typed. Neither may show up in the proposals.
    colours.extraValues = QStringLiteral("grey;;red");
    rules.setInfo(colours);
    KivPairModel model;
    const QString typed = QStringLiteral("red;");
    QVERIFY(rules.GetSmartFills(document.get(), cell(Contacts, 2, Description), typed,
        typed.size(), true, model));
    QStringList keys;
    for (int i = 0; i < model.rowCount(); ++i)
        keys.append(model.kivGetKey(i));
    keys.sort();
    // The column gives red, green and blue, with red;green split at the separator, and the fixed
    // list adds grey. Red is typed already and drops out. Each key carries a leading separator
    // because it continues a list of values. The keys are sorted first, so their order in the
    // model is not checked here.
    QCOMPARE(keys, QStringList({ ";blue", ";green", ";grey" }));

    SmartFillAttribute attribute;
    // The editor learns from this attribute how to treat the text. The rule's multipleValues flag
    // turns up as multiPart, together with the separator that divides the parts.
    testFlexOf(document.get())->GetSmartFillsAttribute(cell(Contacts, 2, Description), attribute);
    QVERIFY(attribute.multiPart);
    QVERIFY(!attribute.replaceWithKey);
    QCOMPARE(attribute.separator, QLatin1Char(';'));

    // The fixed values follow the column's own, each of them, also one the
    // column already holds.
    AutocompleteInfo single = ruleOf(Contacts, Description, 1);
    single.extraValues = QStringLiteral("blue;grey");
    // Same table and column as before, so this rule takes the place of the multi-value one.
    rules.setInfo(single);
    KivPairModel plain;
    QVERIFY(rules.GetSmartFills(document.get(), cell(Contacts, 2, Description), QString(), 0,
        true, plain));
    QStringList plainKeys;
    for (int i = 0; i < plain.rowCount(); ++i)
        plainKeys.append(plain.kivGetKey(i));
    // One blue comes from row 1 and one from the fixed list. The keys are not sorted this time,
    // because the next check depends on the model's order: grey is the last fixed value and so the
    // last row.
    QCOMPARE(plainKeys.count(QStringLiteral("blue")), 2);
    QCOMPARE(plainKeys.last(), QStringLiteral("grey"));
}

void FlexEngineTest::completionFallsBackForKindsWithoutProposals()
{
    auto document = contactsDocument({ { { FamilyName, "Smith" } }, { { FamilyName, "Jones" } } });
    QVERIFY(document);
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    // This rule has no proposals of its own, so the container returns false. The engine's
    // GetSmartFills must then fall back to the values of the column, which is why Smith is found
    // in the same model afterwards.
    rules.setInfo(ruleOf(Contacts, FamilyName, 5));
    KivPairModel model;
    QVERIFY(!rules.GetSmartFills(document.get(), cell(Contacts, 1, FamilyName), QStringLiteral("S"),
        1, true, model));
    testFlexOf(document.get())->GetSmartFills(
        cell(Contacts, 1, FamilyName), QStringLiteral("S"), 1, true, model);
    QVERIFY(model.kivFindRowFromKey(QStringLiteral("Smith")) >= 0);

    // The flag filters the rules' proposals only: the default ones follow
    // the typed text whatever it says.
    auto three = contactsDocument(
        { { { FamilyName, "Smith" } }, { { FamilyName, "Jones" } }, { { FamilyName, "" } } });
    QVERIFY(three);
    KivPairModel unfiltered;
    testFlexOf(three.get())->GetSmartFills(
        cell(Contacts, 2, FamilyName), QStringLiteral("S"), 1, false, unfiltered);
    QVERIFY(unfiltered.kivFindRowFromKey(QStringLiteral("Smith")) >= 0);
    // The text S fits Smith but not Jones, and a key that is not in the model gives -1.
    QCOMPARE(unfiltered.kivFindRowFromKey(QStringLiteral("Jones")), -1);
}

// Proposals asked for without the typed text are those of an empty cell,
// also in a multi-value cell whose editor already holds values.
void FlexEngineTest::completionWithoutTheTextLeavesNoValueOut()
{
    auto document = contactsDocument({ { { Description, "red;green" } }, { { Description, "blue" } },
        { { Description, "" } } });
    QVERIFY(document);
    AutocompleteContainer& rules = testFlexOf(document.get())->GetAutocompleteContainer();
    AutocompleteInfo own = ruleOf(Contacts, Description, 1);
    own.multipleValues = true;
    // Reaches the same column by another way: the relationship points back to Contacts and
    // Description. Both rules must therefore propose the same three values.
    AutocompleteInfo referenced = ruleOf(Contacts, Description, 2);
    referenced.multipleValues = true;
    referenced.relationship.table = Contacts;
    referenced.relationship.keyColumn = Description;
    const QString typed = QStringLiteral("blue;red");
    for (const AutocompleteInfo& rule : { own, referenced }) {
        // Both rules have the same position, so the second pass replaces the rule of the first.
        rules.setInfo(rule);
        KivPairModel model;
        QVERIFY(rules.GetSmartFills(document.get(), cell(Contacts, 2, Description), typed,
            typed.size(), false, model));
        QStringList keys;
        for (int i = 0; i < model.rowCount(); ++i)
            keys.append(model.kivGetKey(i));
        keys.sort();
        // Blue and red stay in although they are typed, and no key has a leading separator. With
        // the flag set to true, as in completionOffersOnlyMissingValuesAfterTheSeparator, typed
        // values are left out and the keys start with one.
        QCOMPARE(keys, QStringList({ "blue", "green", "red" }));
    }
}

void FlexEngineTest::namePrefixesAndSalutationsAreLearnt()
{
    constexpr int Gender = 3121;
    constexpr int Prefix = 3100;
    constexpr int Salutation = 3107;
    // The rows differ in what can be learnt from them. Hello does not contain the first name, Dora
    // has a gender but no salutation, and Emil has neither gender nor prefix.
    auto document = contactsDocument({
        { { Gender, "f" }, { Prefix, "Mrs" }, { FirstName, "Anna" },
            { Salutation, "Dear Anna" } },
        { { Gender, "f" }, { Prefix, "Dr" }, { FirstName, "Berta" }, { Salutation, "Hello" } },
        { { Gender, "m" }, { Prefix, "Mr" }, { FirstName, "Carl" }, { Salutation, "Dear Carl" } },
        { { Gender, "f" }, { Prefix, "Mrs" }, { FirstName, "Dora" } },
        { { FirstName, "Emil" } },
    });
    QVERIFY(document);
    Flex* flex = testFlexOf(document.get());
    // Keeps the model's order, so the comparisons below check the order of the proposals as well
    // as their content.
    auto keys = [](const KivPairModel& model) {
        QStringList list;
        for (int i = 0; i < model.rowCount(); ++i)
            list.append(model.kivGetKey(i));
        return list;
    };
    KivPairModel female;
    // Dora's gender is f, so the prefixes come from the f rows: Dr and Mrs, sorted, with Mrs once
    // although two rows hold it. The text zz fits neither, which shows that these proposals are
    // not filtered by what is typed.
    flex->GetSmartFills(cell(Contacts, 3, Prefix), QStringLiteral("zz"), 2, true, female);
    QCOMPARE(keys(female), QStringList({ "Dr", "Mrs" }));
    KivPairModel anyone;
    // Emil's row has no gender, so prefixes from all rows are offered, Mr included.
    flex->GetSmartFills(cell(Contacts, 4, Prefix), QString(), 0, true, anyone);
    QCOMPARE(keys(anyone), QStringList({ "Dr", "Mr", "Mrs" }));
    KivPairModel salutation;
    // A salutation is learnt as a pattern around the first name: Dear Anna in Anna's row becomes
    // Dear Dora here. Hello has no name to replace and is not proposed.
    flex->GetSmartFills(cell(Contacts, 3, Salutation), QString(), 0, true, salutation);
    QCOMPARE(keys(salutation), QStringList({ "Dear Dora" }));
    KivPairModel noGender;
    // Without a gender, both Dear Anna and Dear Carl serve as patterns. They give the same Dear
    // Emil, which must be listed once.
    flex->GetSmartFills(cell(Contacts, 4, Salutation), QString(), 0, true, noGender);
    QCOMPARE(keys(noGender), QStringList({ "Dear Emil" }));
    KivPairModel gender;
    flex->GetSmartFills(cell(Contacts, 0, Gender), QStringLiteral("x"), 1, true, gender);
    // The gender list is fixed, in the order m, f, and the typed x does not narrow it. The key is
    // what the cells store, while the value is the text shown.
    QCOMPARE(keys(gender), QStringList({ "m", "f" }));
    QCOMPARE(gender.kivGetValue(0), QStringLiteral("Male"));
}

void FlexEngineTest::contactAndTransactionSummaries()
{
    DocumentBuilder builder = flexBuilder();
    builder.table(Contacts, QStringLiteral("Contacts"))
        .row({ { FamilyName, "Smith" }, { EmailWork, "s@example.org" } })
        .row({})
        .table(Transactions, QStringLiteral("Transactions"))
        .row({ { 3802, "I1" } })
        .row({ { 3802, "I2" } })
        .row({ { 3802, "I9" } })
        .table(Items, QStringLiteral("Items"))
        .row({ { RowId, "I1" }, { 3803, "Hammer" } })
        .row({ { RowId, "I2" } });
    auto document = builder.build();
    QVERIFY(document);
    Flex* flex = testFlexOf(document.get());
    InfoMessages contact;
    flex->RecuperaInfo(contact, cell(Contacts, 0, FamilyName));
    // The first entry pairs the table's name with the contact's name, the second gives the e-mail
    // address.
    QCOMPARE(contact.count(), 2);
    QCOMPARE(contact.at(0).value, QStringLiteral("Contacts"));
    QCOMPARE(contact.at(0).descr, QStringLiteral("Smith"));
    QCOMPARE(contact.at(1).value, QStringLiteral("Communication"));
    QCOMPARE(contact.at(1).descr, QStringLiteral("s@example.org"));
    InfoMessages empty;
    flex->RecuperaInfo(empty, cell(Contacts, 1, FamilyName));
    // A contact with no data gets no entries at all, not even one with the table's name.
    QCOMPARE(empty.count(), 0);

    // An empty text stands for no summary expected. A missing item and an item without a text must
    // both end that way, without a blank entry.
    const QList<QPair<int, QString>> transactions { { 0, "Hammer" }, { 1, "" }, { 2, "" } };
    for (const auto& t : transactions) {
        InfoMessages info;
        flex->RecuperaInfo(info, cell(Transactions, t.first, 3802));
        QCOMPARE(info.count(), t.second.isEmpty() ? 0 : 1);
        if (!t.second.isEmpty())
            QCOMPARE(info.at(0).descr, t.second);
    }
}

void FlexEngineTest::contactsSortBySecondAddressLocality()
{
    // Locality is filled so that it contradicts Locality2: sorting by it would put row 1 (A)
    // before row 2 (Z).
    auto document = contactsDocument({
        { { RowId, "1" }, { FamilyName, "B" }, { Locality2, "Zug" }, { Locality, "A" } },
        { { RowId, "2" }, { FamilyName, "B" }, { Locality2, "Aarau" }, { Locality, "Z" } },
        { { RowId, "3" }, { FamilyName, "A" }, { FirstName, "Z" } },
        { { RowId, "4" }, { FamilyName, "A" }, { FirstName, "B" } },
        { { RowId, "5" }, { FamilyName, "B" }, { Locality2, "Zug" } },
    });
    QVERIFY(document);
    KDTabDati* contacts = document->GetTabDati(Contacts);
    testFlexOf(document.get())->SortContattiPerCognomeNome(contacts);
    // A null table must be accepted and do nothing. The order is read after this call.
    testFlexOf(document.get())->SortContattiPerCognomeNome(nullptr);
    QStringList order;
    for (int i = 0; i < contacts->GetNrRighe(); ++i) {
        QString id;
        contacts->CampoDatiGet(i, RowId, id);
        order.append(id);
    }
    // Family name A comes first, with first name B (4) before Z (3). In family B no first name is
    // set, so the second address decides: Aarau (2) before Zug (1 and 5). Rows 1 and 5 tie on
    // these fields and keep the order they were entered in.
    QCOMPARE(order, QStringList({ "4", "3", "2", "1", "5" }));
}

void FlexEngineTest::labelFavouritesAreDescribedAsFlex()
{
    // The table has no rows, since the favourites are looked up by name and need no data.
    auto document = contactsDocument({});
    QVERIFY(document);
    Flex* flex = testFlexOf(document.get());
    QCOMPARE(flex->PreferitiGetParam(QStringLiteral("RubricaStampaEtichette")).Descrizione(),
        QStringLiteral("Flex"));
    QCOMPARE(flex->PreferitiGetParam(QStringLiteral("RubricaFormatiEtichette")).Descrizione(),
        flex->EtichetteFormati_Preferiti().Descrizione());
    // The name goes to both calls, so the lookup has to pass it on to EstraiRighe_Preferiti to
    // give the same description.
    QCOMPARE(flex->PreferitiGetParam(QStringLiteral("EstraiRighe1")).Descrizione(),
        flex->EstraiRighe_Preferiti(QStringLiteral("EstraiRighe1")).Descrizione());
}

// The class is declared in a .cpp file, so its Q_OBJECT code comes in through the .moc include
// below, which has to stay after the class definition.
KIVARA_REGISTER_TEST(FlexEngineTest)
#include "tst_flexengine.moc"
