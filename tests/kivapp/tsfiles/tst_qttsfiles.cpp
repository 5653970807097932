// The translation document: its tables and language blocks, the change
// marks and checks, the cell commands, proposals and cell information.
#include "base/commands/strueseguimacro.h"
#include "base/services/infomessages.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/smartfillattribute.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "kivapp/tsfiles/qttsfilescolumns.h"
#include "tests/kivapp/tsfiles/tsdocument.h"
#include "tests/support/documentfile.h"
#include "tests/support/managerfixture.h"

#include <QTest>

using namespace tstest;

namespace {

// Rows of the base block: context, source, translation, type; the message
// kept as read from a file holds the same translation.
void setBaseRows(QtTsFiles* engine, const QList<QStringList>& rows, int ncdBase = 1100)
{
    RigaList* righe = engine->TabTexts()->GetRigheMap(RigaList::ListaBase);
    // Clearing drops whole rows, so the blocks of other languages go too; a test that needs them
    // fills them afterwards. Row n of the table is then entry n of the list.
    righe->clear();
    for (const QStringList& r : rows) {
        TipoRigaText testo;
        // Source, translation and type go in through one arg call with three strings, which
        // replaces all places in a single pass. A source such as "%1 of %2" therefore keeps its
        // own markers; chained arg calls would fill them. Escaping turns "&Open" into "&amp;Open",
        // so the message stays well-formed XML. Entries left out at the end of a row count as
        // empty, and an empty type writes no type attribute.
        testo.ConvertFromXml(
            QStringLiteral("<message><source>%1</source><translation%3>%2"
                           "</translation></message>")
                .arg(r.value(1).toHtmlEscaped(), r.value(2).toHtmlEscaped(),
                    r.value(3).isEmpty() ? QString()
                                         : QStringLiteral(" type=\"%1\"").arg(r.value(3))));
        // The message element carries no context name, so it is set on the record before the
        // record is written to the row.
        testo.contextName = r.value(0);
        TipoRiga riga;
        testo.ConvertToRiga(riga, ncdBase);
        righe->AddRiga(riga, true);
    }
}

void addParameter(QtTsFiles* engine, const QString& id, const QString& contextName,
    const QString& value = QString())
{
    // The row goes straight into the table's base list. Marks that depend on a parameter are not
    // brought up to date here; a test that reads them calls RicalcolaTutto afterwards.
    TipoRiga riga;
    riga.CampoDatiSet(QtTsFilesColumns::CD_PARAMETERS_ID, id);
    riga.CampoDatiSet(QtTsFilesColumns::CD_PARAMETERS_CONTEXT, contextName);
    riga.CampoDatiSet(QtTsFilesColumns::CD_PARAMETERS_VALUE, value);
    engine->TabParameters()->GetRigheMap(RigaList::ListaBase)->AddRiga(riga, true);
}

// Joins each proposal with its explanation as "key|value" in model order, so that one comparison
// checks the texts, their labels and their sequence.
QStringList keys(const KivPairModel& model)
{
    QStringList lista;
    for (int i = 0; i < model.rowCount(); ++i)
        lista << model.kivGetKey(i) + QLatin1Char('|') + model.kivGetValue(i);
    return lista;
}

// Gives the numbers of the shown columns in position order, as strings. Hidden columns are left
// out, so a comparison checks both visibility and sequence.
QStringList visibleColumns(const ColonnaList& vista)
{
    QStringList lista;
    for (int i = 0; i < vista.length(); ++i) {
        const TipoColonna c = vista.GetColonnaAtPosition(i);
        if (c.IsVisible())
            lista << QString::number(c.GetNrCampoDati());
    }
    return lista;
}

} // namespace

// The class has no data members. Tests that need a document build their own, so no test relies on
// rows or languages left by another.
class QtTsFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentHasFourTables();
    void languagesGetBlocksInOrder();
    void viewsShowLanguagesInCodeOrder();
    void cleanedCodesAreFoundAgain();
    void fiftyNinthLanguageIsRefused();
    // Qt Test calls the slot with the _data suffix to fill the table, then runs the slot of the
    // same name once per row. The two names must stay in step.
    void columnNumberOperations_data();
    void columnNumberOperations();
    void addFileReplacesItsRow();
    void contextsListedOnceInFirstOrder();
    void undoStepTakesBackBlocksAndRows();
    void checkMessages_data();
    void checkMessages();
    void changedFromFollowsTheFileText();
    void emptyTranslationIsReportedOnlyWhereNotToTranslate();
    void doNotTranslateRules_data();
    void doNotTranslateRules();
    void deleteObsoleteKeepsRowsAliveInAnyLanguage();
    void cellCommandsSearchNextAndWrap();
    void proposalsOfTheTranslationCell();
    void proposalListsOfTheOtherTables();
    void splitIntoWords_data();
    void splitIntoWords();
    void cellInformationLines();
    void readDocumentNeedsAllFourTables();
};

void QtTsFilesTest::newDocumentHasFourTables()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    QVERIFY(engine);
    // The window opens on the Texts table.
    QCOMPARE(doc->GetTabellaIniziale(), 100);
    // Table number 101 is not used, so the display order 1 to 4 is checked against the place in
    // this list and not derived from the number.
    const QList<int> ids { 100, 102, 103, 104 };
    for (int i = 0; i < ids.size(); ++i) {
        KDTabDati* tabella = doc->GetTabDati(ids.at(i));
        QVERIFY(tabella);
        QCOMPARE(tabella->GetOrdineVisualizzazione(), i + 1);
        QCOMPARE(tabella->GetNrRighe(), 1);
    }
    // The texts table has no columns at all until the first language is added, because its columns
    // exist only as language blocks.
    QCOMPARE(engine->TabTexts()->GetVisteList().GetListaCampi().length(), 0);
    QCOMPARE(engine->TabFiles()->GetNameXML(), QStringLiteral("Languages"));
    const ColonnaList base = engine->TabFiles()->GetVisteList().GetVista(1);
    QCOMPARE(base.GetNomeVista(), QStringLiteral("Base"));
    QCOMPARE(visibleColumns(base), QStringList({ "1000", "1002", "1004", "1005", "1007" }));
    QCOMPARE(engine->TabParameters()->GetVisteList().GetDefaultNrVista(), 1);
    QVERIFY(engine->LanguageMap().isEmpty());
    // With no language present, the next block is the first one, at 1100.
    QCOMPARE(engine->GetNextLanguageNcd(), 1100);
}

// Each language owns a block of 50 column numbers, of which 17 are used: the first starts at 1100,
// the second at 1150, the third at 1200. A field has the same offset in every block, so the
// translation is 1116 for the first language and 1166 for the second.
void QtTsFilesTest::languagesGetBlocksInOrder()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    QCOMPARE(engine->AddLanguage(QStringLiteral("de")), 1100);
    const ColonnaList campi = engine->TabTexts()->GetVisteList().GetListaCampi();
    QCOMPARE(campi.length(), 17);
    QVERIFY(campi.NcdExist(1123));
    QCOMPARE(campi.GetColonnaByNcd(1100).GetNomeCampoXML(), QStringLiteral("ContextName_de"));
    QCOMPARE(campi.GetColonnaByNcd(1116).GetIntestazione1(), QStringLiteral("Translation de"));
    QCOMPARE(engine->AddLanguage(QStringLiteral("nl")), 1150);
    // Adding a known language returns its existing block. The column count of 34, two times 17,
    // shows that no third block was made.
    QCOMPARE(engine->AddLanguage(QStringLiteral("de")), 1100);
    QCOMPARE(engine->TabTexts()->GetVisteList().GetListaCampi().length(), 34);
    QCOMPARE(engine->GetLanguage(1150), QStringLiteral("nl"));
    // Only the first number of a block names a language; 1151 lies inside the block of nl and
    // gives an empty string.
    QVERIFY(engine->GetLanguage(1151).isEmpty());
    QCOMPARE(engine->GetNextLanguageNcd(), 1200);
    // A removed first column of a block hides it and the blocks after it.
    engine->AddLanguage(QStringLiteral("fr"));
    engine->TabTexts()->RemoveColonna(1150);
    // The map is read block by block from 1100 and ends at the first missing start column. With
    // 1150 gone, fr at 1200 is no longer reached either, and 1150 is offered as the next free
    // block.
    QCOMPARE(engine->LanguageMap().keys(), QStringList({ "de" }));
    QCOMPARE(engine->GetNextLanguageNcd(), 1150);
}

// The blocks are handed out in the order of adding, here de, nl, fr, while the views sort by
// language code. The two orders differ on purpose in this set-up, otherwise a mix-up would not
// show.
void QtTsFilesTest::viewsShowLanguagesInCodeOrder()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("de"));
    engine->AddLanguage(QStringLiteral("nl"));
    QCOMPARE(engine->AddLanguage(QStringLiteral("fr")), 1200);
    const QMap<QString, int> mappa = engine->LanguageMap();
    QCOMPARE(mappa.value("fr"), 1200);
    QCOMPARE(mappa.value("nl"), 1150);
    const ColonneVisteContainer& viste = engine->TabTexts()->GetVisteList();
    // In code order, de, fr, nl, not in block order.
    QCOMPARE(visibleColumns(viste.GetVista(1)),
        QStringList({ "1100", "1114", "1113", "1116", "1214", "1216", "1164", "1166" }));
    // In the list above, the first block also shows its columns 1100 and 1113, while the other
    // languages add only offsets 14 and 16.
    QVERIFY(viste.VistaExist(102));
    const ColonnaList fr = viste.GetVista(102);
    QCOMPARE(fr.GetNomeVista(), QStringLiteral("fr"));
    QStringList propria = visibleColumns(fr);
    // Sorted because only the set of visible columns matters for the view of a single language,
    // not their sequence.
    propria.sort();
    QCOMPARE(propria, QStringList({ "1200", "1213", "1214", "1216", "1221", "1223" }));
    const ColonnaList completa = viste.GetVista(2);
    QCOMPARE(completa.GetNomeVista(), QStringLiteral("Complete"));
    // The complete view shows every column of the three blocks, 3 times 17.
    QCOMPARE(visibleColumns(completa).size(), 51);
}

// The language map holds the cleaned code. A second add with the raw code must clean it before the
// lookup, or the same language would get a second block.
void QtTsFilesTest::cleanedCodesAreFoundAgain()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    const int base = engine->AddLanguage(QStringLiteral("fr-CH"));
    QCOMPARE(base, 1100);
    QCOMPARE(engine->AddLanguage(QStringLiteral("fr-CH")), base);
    QCOMPARE(engine->LanguageMap().size(), 1);
    // The key is compared with the result of the cleaning function, so the test does not fix the
    // exact form of the cleaned code. The underscore of pt_BR is known to stay.
    QCOMPARE(engine->LanguageMap().firstKey(), QtTsFiles::CleanLanguageCode("fr-CH"));
    QCOMPARE(QtTsFiles::CleanLanguageCode("pt_BR"), QStringLiteral("pt_BR"));
}

void QtTsFilesTest::fiftyNinthLanguageIsRefused()
{
    cartmgrtest::ManagerFixture f;
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    // Builds 58 different three-letter codes, from "laa" for i = 0 to "lcf" for i = 57, where 57 /
    // 26 is 2 and 57 % 26 is 5. The last block starts at 1100 + 50 * 57 = 3950.
    for (int i = 0; i < 58; ++i)
        QCOMPARE(
            engine->AddLanguage(QStringLiteral("l") + QChar('a' + i / 26) + QChar('a' + i % 26)),
            1100 + 50 * i);
    // A refused language is reported by the value 0, which can never be a block start, and by a
    // message to the user.
    QCOMPARE(engine->AddLanguage(QStringLiteral("zz")), 0);
    QCOMPARE(engine->LanguageMap().size(), 58);
    QVERIFY(f.messageTexts().join("\n").contains(QLatin1String("at most 58")));
    // A file of a 59th language adds nothing, not even its file row.
    const QString path = f.doc("zz.ts");
    QVERIFY(writeTsText(path, tsFile("zz", context("C", "<message><source>a</source></message>"))));
    // Counted before the import, so that a file row added ahead of the refusal would be noticed.
    const int files = engine->TabFiles()->GetNrRighe();
    QVERIFY(!engine->ImportFile(path));
    QCOMPARE(engine->TabFiles()->GetNrRighe(), files);
    QCOMPARE(engine->LanguageMap().size(), 58);
    QVERIFY(f.prompt->Domande().isEmpty());
}

// Numbers from 1100 to 4095 are accepted and anything outside gives 0 for both results. For 1166
// the distance from 1100 is 66: the remainder by 50 is 16, giving base column 1116, and the rest
// is 50, giving block 1150.
void QtTsFilesTest::columnNumberOperations_data()
{
    QTest::addColumn<int>("ncd");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("language");
    QTest::newRow("second block") << 1166 << 1116 << 1150;
    QTest::newRow("first") << 1100 << 1100 << 1100;
    QTest::newRow("below") << 1099 << 0 << 0;
    // 4095 is 2995 above 1100, that is 59 full blocks and offset 45. The accepted range reaches
    // further than the 58 languages that can be added, whose last block starts at 3950.
    QTest::newRow("last accepted") << 4095 << 1145 << 4050;
    QTest::newRow("above") << 4096 << 0 << 0;
}

void QtTsFilesTest::columnNumberOperations()
{
    QFETCH(int, ncd);
    QTEST(QtTsFiles::GetNcdBase(ncd), "base");
    QTEST(QtTsFiles::GetNcdLanguage(ncd), "language");
    // The opposite direction: the field at offset 16 of the first block is moved to the block
    // starting at 1200.
    QCOMPARE(QtTsFiles::GetNcdCurrenLanguage(1116, 1200), 1216);
}

// The file name is the key of the files table. A known name overwrites its row in place and
// returns the same index, and an empty name is rejected with -1.
void QtTsFilesTest::addFileReplacesItsRow()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    const auto file = [](const QString& name, const QString& lang) {
        TipoRiga riga;
        riga.CampoDatiSet(QtTsFilesColumns::CD_FILES_FILE, name);
        riga.CampoDatiSet(QtTsFilesColumns::CD_FILES_LANGUAGE, lang);
        return riga;
    };
    QCOMPARE(engine->AddFile(file(QString(), "xx")), -1);
    // The first file gets index 1, since row 0 is the empty row a new document starts with.
    QCOMPARE(engine->AddFile(file("a.ts", "de")), 1);
    QCOMPARE(engine->AddFile(file("b.ts", "fr")), 2);
    QCOMPARE(engine->AddFile(file("a.ts", "it")), 1);
    const RigaList* righe = engine->TabFiles()->GetRigheMap(RigaList::ListaBase);
    QCOMPARE(righe->count(), 3);
    // The language of a.ts is now "it" at the old index, and b.ts has kept its place behind it.
    QCOMPARE(righe->at(1)->CampoDatiGetString(1002), QStringLiteral("it"));
    QCOMPARE(righe->at(2)->CampoDatiGetString(1000), QStringLiteral("b.ts"));
    QVERIFY(engine->TabFiles()->IsModified());
}

void QtTsFilesTest::contextsListedOnceInFirstOrder()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("de"));
    // The rows cover an empty context, which is skipped, repeats of B and A, which are listed
    // once, and "b", which counts as different from "B".
    setBaseRows(engine,
        { { "B", "x" }, { "", "y" }, { "A", "z" }, { "B", "w" }, { "b", "v" }, { "A", "u" } });
    QCOMPARE(engine->ContextsList(1100), QStringList({ "B", "A", "b" }));
    // No language has the block at 1150, so the list is empty.
    QVERIFY(engine->ContextsList(1150).isEmpty());
}

void QtTsFilesTest::undoStepTakesBackBlocksAndRows()
{
    cartmgrtest::ManagerFixture f;
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    QVERIFY(doc->GetStoriaUndo().isActiveUndo());
    engine->AddLanguage(QStringLiteral("de"));
    setBaseRows(engine, { { "C", "Open", "Offen" } });
    // The step has to be taken before the changes it covers. It keeps the state with one language
    // and one row, and a single undo brings back both the columns and the rows.
    QVERIFY(engine->CreateUndoAll(true));
    engine->AddLanguage(QStringLiteral("fr"));
    setBaseRows(engine, { { "C", "Open", "Auf" }, { "C", "Close", "Zu" } });
    QVERIFY(doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(engine->LanguageMap().keys(), QStringList({ "de" }));
    QCOMPARE(engine->TabTexts()->GetNrRighe(), 1);
    QCOMPARE(textAt(engine, 0, 1100).translationText, QStringLiteral("Offen"));

    // With a maximum of zero steps nothing can be kept, and the caller learns this from the false
    // result.
    doc->GetStoriaUndo().SetNrMaxUndo(0);
    QVERIFY(!engine->CreateUndoAll(true));
}

// The check compares how often each token occurs in source and translation. A token whose counts
// differ is listed with ">" in front, several separated by a space. Position does not matter, so
// swapped markers pass.
void QtTsFilesTest::checkMessages_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("check");
    QTest::newRow("both markers") << "%1 of %2"
                                  << "%2 von %1"
                                  << "";
    QTest::newRow("lost marker") << "%1 %2"
                                 << "%1"
                                 << ">%2";
    // A token added by the translation is reported just like a lost one.
    QTest::newRow("added ellipsis") << "Open"
                                    << "Öffnen..."
                                    << ">...";
    QTest::newRow("lost accelerator") << "&Open"
                                      << "Öffnen"
                                      << ">&";
    // The semicolon is counted as a token; the comma that replaced it is not reported.
    QTest::newRow("semicolon to comma") << "a;b"
                                        << "a,b"
                                        << ">;";
    QTest::newRow("two in token order") << "&Save %1"
                                        << "Sichern"
                                        << ">& >%1";
    // Matches may overlap: four dots contain "..." twice, at positions 0 and 1, against once in
    // the source. Counting without overlap would find one on both sides and report nothing.
    QTest::newRow("overlapping dots") << "Wait..."
                                      << "Warten...."
                                      << ">...";
    QTest::newRow("both empty") << ""
                                << ""
                                << "";
}

void QtTsFilesTest::checkMessages()
{
    QFETCH(QString, source);
    QFETCH(QString, translation);
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("de"));
    // The row starts with an empty translation, and the tested one is then entered through the
    // table as a cell value.
    setBaseRows(engine, { { "C", source, QString() } });
    QString valore = translation;
    engine->TabTexts()->CampoDatiSet(0, 1116, valore);
    engine->RicalcolaTutto();
    QTEST(textAt(engine, 0, 1100).checkMessage, "check");
}

void QtTsFilesTest::changedFromFollowsTheFileText()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("de"));
    engine->AddLanguage(QStringLiteral("fr"));
    setBaseRows(engine, { { "C", "Open", "Offen" }, { "C", "Close", "" } });
    QString valore = QStringLiteral("Öffnen");
    // Setting the cell through the table updates the mark at once, with no call of RicalcolaTutto.
    // The comparison is with the message kept from the file, not with the previous cell value.
    engine->TabTexts()->CampoDatiSet(0, 1116, valore);
    QCOMPARE(textAt(engine, 0, 1100).translationText1ChangedFrom, QStringLiteral("Offen"));
    valore = QStringLiteral("Offen");
    engine->TabTexts()->CampoDatiSet(0, 1116, valore);
    // Typing the text of the file again clears the mark, although the cell was edited twice.
    QVERIFY(textAt(engine, 0, 1100).translationText1ChangedFrom.isEmpty());
    valore = QStringLiteral("Zu");
    // The kept message of this row has an empty translation, and an empty mark would read as "not
    // changed". The fixed text ">original empty" takes its place.
    engine->TabTexts()->CampoDatiSet(1, 1116, valore);
    QCOMPARE(
        textAt(engine, 1, 1100).translationText1ChangedFrom, QStringLiteral(">original empty"));
    // A language without a kept message: every translation counts as new.
    valore = QStringLiteral("Fermer");
    engine->TabTexts()->CampoDatiSet(1, 1166, valore);
    QCOMPARE(
        textAt(engine, 1, 1150).translationText1ChangedFrom, QStringLiteral(">original empty"));

    // The second form of a numerus message is marked like the first.
    TipoRigaText numerus;
    // A numerus message has one numerusform per plural form; the first is in column 1116 and the
    // second in 1117. The row is appended behind the two existing ones and so has index 2.
    numerus.ConvertFromXml(QStringLiteral(
        "<message numerus=\"yes\"><source>%n file</source><translation><numerusform>%n Datei"
        "</numerusform><numerusform>%n Dateien</numerusform></translation></message>"));
    numerus.contextName = QStringLiteral("C");
    TipoRiga riga;
    numerus.ConvertToRiga(riga, 1100);
    engine->TabTexts()->GetRigheMap(RigaList::ListaBase)->AddRiga(riga, true);
    valore = QStringLiteral("%n Files");
    engine->TabTexts()->CampoDatiSet(2, 1117, valore);
    QCOMPARE(textAt(engine, 2, 1100).translationText2ChangedFrom, QStringLiteral("%n Dateien"));
    // Each form has its own mark, so changing the second leaves the mark of the first empty.
    QVERIFY(textAt(engine, 2, 1100).translationText1ChangedFrom.isEmpty());
}

void QtTsFilesTest::emptyTranslationIsReportedOnlyWhereNotToTranslate()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("de"));
    // Both rows have the same source and no translation. Only the context differs, so the
    // parameter alone explains the different results.
    setBaseRows(engine, { { "Fixed", "Kivara", "" }, { "Free", "Kivara", "" } });
    addParameter(engine, QStringLiteral("doNotTranslateContext"), QStringLiteral("Fixed"));
    // The parameter was added after the rows, so the check messages have to be calculated again
    // before they are read.
    engine->RicalcolaTutto();
    QCOMPARE(textAt(engine, 0, 1100).checkMessage, QStringLiteral("translation was empty"));
    QVERIFY(textAt(engine, 1, 1100).checkMessage.isEmpty());
}

// The result is the id of the rule that applies, or an empty string when none does. An empty
// parameter context is read differently by the two rules: for a text it means every context, for a
// context it means exactly the empty one.
void QtTsFilesTest::doNotTranslateRules_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("paramContext");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("result");
    QTest::newRow("text in every context") << "doNotTranslateText"
                                           << ""
                                           << "OK"
                                           << "Any"
                                           << "OK"
                                           << "doNotTranslateText";
    QTest::newRow("text in its context") << "doNotTranslateText"
                                         << "Dlg"
                                         << "OK"
                                         << "Dlg"
                                         << "OK"
                                         << "doNotTranslateText";
    QTest::newRow("text elsewhere") << "doNotTranslateText"
                                    << "Dlg"
                                    << "OK"
                                    << "Main"
                                    << "OK"
                                    << "";
    QTest::newRow("empty context only") << "doNotTranslateContext"
                                        << ""
                                        << ""
                                        << "Main"
                                        << "OK"
                                        << "";
    QTest::newRow("empty context matches") << "doNotTranslateContext"
                                           << ""
                                           << ""
                                           << ""
                                           << "OK"
                                           << "doNotTranslateContext";
    // The text is compared with regard to case, so "ok" does not cover "OK".
    QTest::newRow("case apart") << "doNotTranslateText"
                                << ""
                                << "ok"
                                << "Main"
                                << "OK"
                                << "";
}

void QtTsFilesTest::doNotTranslateRules()
{
    QFETCH(QString, id);
    QFETCH(QString, paramContext);
    QFETCH(QString, value);
    QFETCH(QString, context);
    QFETCH(QString, source);
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    addParameter(engine, id, paramContext, value);
    QTEST(engine->TextDoNotTranlate(context, source), "result");
}

// A row is deleted only when no language still has a live message in it. Both "obsolete" and
// "vanished" count as dead, and so does a block without message xml.
void QtTsFilesTest::deleteObsoleteKeepsRowsAliveInAnyLanguage()
{
    cartmgrtest::ManagerFixture f;
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("de"));
    engine->AddLanguage(QStringLiteral("fr"));
    // Expected results: "keep" is dead in German but live in French, "drop" is dead in both,
    // "none" has no message in either, and "live" is live in German although French has nothing.
    // Rows 0 and 3 remain.
    setBaseRows(engine,
        { { "C", "keep", "a", "obsolete" }, { "C", "drop", "b", "obsolete" }, { "C", "none", "" },
            { "C", "live", "c" } });
    const auto setFr = [engine](int row, const QString& type) {
        TipoRigaText testo;
        testo.ConvertFromXml(
            QStringLiteral("<message><source>s</source><translation%1>t"
                           "</translation></message>")
                .arg(type.isEmpty() ? QString() : QStringLiteral(" type=\"%1\"").arg(type)));
        TipoRiga riga;
        // The existing row is read first and only its French block is overwritten. Starting from
        // an empty row would wipe the German block.
        engine->TabTexts()->RigaGet(row, riga);
        testo.ConvertToRiga(riga, 1150);
        engine->TabTexts()->GetRigheMap(RigaList::ListaBase)->RigaSet(row, riga);
    };
    setFr(0, QString());
    setFr(1, QStringLiteral("vanished"));
    // Row 2 has no message xml in either language.
    RigaList* righe = engine->TabTexts()->GetRigheMap(RigaList::ListaBase);
    // The helper writes a message for every row, so the xml in column 1103 is emptied by hand. The
    // source text stays in its own column and does not keep the row alive.
    righe->CampoDatiSet(2, 1103, QString());
    engine->DeleteObsolete();
    QCOMPARE(engine->TabTexts()->GetNrRighe(), 2);
    QCOMPARE(textAt(engine, 0, 1100).sourceText, QStringLiteral("keep"));
    QCOMPARE(textAt(engine, 1, 1100).sourceText, QStringLiteral("live"));
    // However many rows go, the deletion counts as a single undo step.
    QCOMPARE(doc->GetStoriaUndo().GetUndoCount(), 1);
}

void QtTsFilesTest::cellCommandsSearchNextAndWrap()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("de"));
    engine->AddLanguage(QStringLiteral("fr"));
    setBaseRows(engine,
        { { "C", "a", "x", "unfinished" }, { "C", "b", "y" }, { "C", "c", "z", "obsolete" },
            { "C", "d", "w" } });
    StruEseguiMacro m;
    // The third number is the row and the fourth the column. Column 1164 is the type of the second
    // language, offset 14 in its block.
    m.position = TabDatiPosition(100, 1, 0, 1164, TabDatiPosition::SourceEdit);
    QVERIFY(engine->EseguiMacroEnabled(m));
    QVERIFY(m.macroText.endsWith(QLatin1String("Search next unfinished")));
    m.position.nrColonna = 1171;
    QVERIFY(engine->EseguiMacroEnabled(m));
    QVERIFY(m.macroText.endsWith(QLatin1String("Search next changed")));
    // The translation column offers no search command.
    m.position.nrColonna = 1116;
    QVERIFY(!engine->EseguiMacroEnabled(m));

    // Unfinished first, from the row below, wrapping; never the row itself.
    m.position.nrColonna = 1114;
    m.position.nrRiga = 1;
    QVERIFY(engine->EseguiMacro(m));
    // From row 1 the search passes row 2, which is obsolete, and row 3, which has no type, and
    // wraps to the unfinished row 0. An unfinished row wins over a nearer row of another type.
    QCOMPARE(m.rowAfter, 0);
    m.position.nrRiga = 0;
    QVERIFY(engine->EseguiMacro(m));
    QCOMPARE(m.rowAfter, 2); // no other unfinished: the next typed row
    m.position.nrRiga = 3;
    m.position.nrColonna = 1113;
    QVERIFY(engine->EseguiMacro(m));
    QCOMPARE(m.rowAfter, 0);
    m.position.nrColonna = 1164; // the French types are all empty
    // Preset so that the check below shows that a failed search leaves the target row untouched.
    m.rowAfter = -1;
    QVERIFY(!engine->EseguiMacro(m));
    QCOMPARE(m.rowAfter, -1);
    // The same position in another table has no search, and the command fails there too.
    m.position.nrTabella = 103;
    QVERIFY(!engine->EseguiMacro(m));
}

void QtTsFilesTest::proposalsOfTheTranslationCell()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("de"));
    engine->AddLanguage(QStringLiteral("fr"));
    // Row 0 is the cell to translate. The others offer the same text with accelerator and dots,
    // the exact text, the text in other case, and a longer text that shares the word.
    setBaseRows(engine,
        { { "Edit", "Open", "" }, { "Menu", "&Open...", "Ö&ffnen..." }, { "Dlg", "Open", "Öffnen" },
            { "Late", "OPEN", "Auf" }, { "Files", "Open files", "Dateien öffnen" } });
    SmartFillAttribute attributo;
    engine->GetSmartFillsAttribute(TabDatiPosition(100, 1, 0, 1116, {}), attributo);
    QVERIFY(attributo.completion);
    QCOMPARE(attributo.separator, QChar(':'));
    SmartFillAttribute variante;
    engine->GetSmartFillsAttribute(TabDatiPosition(100, 1, 0, 1165, {}), variante);
    // Offset 15 of the block does not complete from the proposals, while the translation at offset
    // 16 does.
    QVERIFY(!variante.completion);

    KivPairModel model;
    engine->GetSmartFills(TabDatiPosition(100, 1, 0, 1116, {}), QString(), 0, false, model);
    // The cleared match before the first exact one stays, no cleared match
    // after it, and a translation already proposed is no word match again.
    QCOMPARE(keys(model),
        QStringList({ "Ö&ffnen...|<match cleared> Menu", "Öffnen|<exact match> Dlg",
            "Dateien öffnen|<word match> open", "Auf|<word match> open" }));

    // A typed leading space is the source itself.
    KivPairModel spazio;
    engine->GetSmartFills(
        TabDatiPosition(100, 1, 0, 1116, {}), QStringLiteral(" Open"), 0, false, spazio);
    // With the space in front, no row is an exact match any more, but the cleared comparison still
    // finds the menu entry.
    QVERIFY(keys(spazio).contains(QStringLiteral("Ö&ffnen...|<match cleared> Menu")));
    QVERIFY(!keys(spazio).join(' ').contains(QLatin1String("exact")));

    // The French block has no translation: the map is built again for it.
    KivPairModel fr;
    engine->GetSmartFills(TabDatiPosition(100, 1, 0, 1166, {}), QString(), 0, false, fr);
    // Proposals come from the language of the asked column only. Reusing the map built for German
    // would offer German texts in a French cell.
    QCOMPARE(fr.rowCount(), 0);
    KivPairModel tipi;
    engine->GetSmartFills(TabDatiPosition(100, 1, 0, 1114, {}), QString(), 0, false, tipi);
    QCOMPARE(tipi.rowCount(), 3);
    QCOMPARE(tipi.kivGetKey(0), QStringLiteral("unfinished"));
}

void QtTsFilesTest::proposalListsOfTheOtherTables()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("nl"));
    engine->AddLanguage(QStringLiteral("de"));
    setBaseRows(engine, { { "B", "x", "" }, { "A", "y", "" } });
    KivPairModel ids;
    // In this test 1200 to 1203 are columns of the changes table and 1300 and 1302 of the
    // parameters table. Column numbers count per table, so 1200 here has nothing to do with a
    // language block.
    engine->GetSmartFills(TabDatiPosition(104, 1, 0, 1300, {}), QString(), 0, false, ids);
    QCOMPARE(ids.rowCount(), 4);
    KivPairModel lingue;
    engine->GetSmartFills(TabDatiPosition(104, 1, 0, 1302, {}), QString(), 0, false, lingue);
    // The languages are proposed in code order, although nl was added first.
    QCOMPARE(lingue.kivGetKey(0), QStringLiteral("de"));
    QCOMPARE(lingue.kivGetKey(1), QStringLiteral("nl"));
    QString tipo = QStringLiteral("context");
    // The type of the change is entered first, because the proposals asked for below are those of
    // a change of a context.
    engine->TabChanges()->CampoDatiSet(0, 1200, tipo);
    KivPairModel prima;
    engine->GetSmartFills(TabDatiPosition(103, 1, 0, 1202, {}), QString(), 0, false, prima);
    // Contexts keep the order in which they first appear in the rows, so B comes before A.
    QCOMPARE(prima.kivGetKey(0), QStringLiteral("B"));
    KivPairModel contesto;
    engine->GetSmartFills(TabDatiPosition(103, 1, 0, 1201, {}), QString(), 0, false, contesto);
    QCOMPARE(contesto.rowCount(), 0);
    SmartFillAttribute attributo;
    engine->GetSmartFillsAttribute(TabDatiPosition(103, 1, 0, 1203, {}), attributo);
    QVERIFY(attributo.completion);
}

// Words are put in lower case, and accelerators, dots and markers fall away. Pieces of one or two
// characters are dropped: "As" and the "t" of "don't" go, while "don" stays. Digits count as word
// characters, as 2024 shows.
void QtTsFilesTest::splitIntoWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("accelerator and dots") << "Save &As..." << QStringList({ "save" });
    QTest::newRow("marker") << "%1 files" << QStringList({ "files" });
    QTest::newRow("apostrophe") << "don't" << QStringList({ "don" });
    // Repeats are not removed by the splitting, so code that needs each word once has to see to it
    // itself.
    QTest::newRow("repeats kept") << "Open, open 2024" << QStringList({ "open", "open", "2024" });
}

void QtTsFilesTest::splitIntoWords()
{
    QFETCH(QString, text);
    QTEST(QtTsFiles::RecreateWordsEnglish_SplitText(text), "words");
}

void QtTsFilesTest::cellInformationLines()
{
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("de"));
    setBaseRows(engine, { { "Fixed", "&Open", "Offen" } });
    addParameter(engine, QStringLiteral("doNotTranslateContext"), QStringLiteral("Fixed"));
    // Asks for the information anew at every call, so the same lambda shows the lines before and
    // after the edit.
    const auto labels = [engine]() {
        InfoMessages info;
        engine->RecuperaInfo(info, TabDatiPosition(100, 1, 0, 1116, {}));
        QStringList lista;
        for (int i = 0; i < info.count(); ++i)
            lista << info.at(i).value;
        return lista;
    };
    // There is no "Check" line yet although "Offen" lacks the accelerator of "&Open": the row was
    // put straight into the list and no check was calculated. The rule on the context shows
    // without any recalculation.
    QCOMPARE(labels(), QStringList({ "Do not translate", "Context", "File", "Type", "Source" }));
    QString valore = QStringLiteral("Öffnen");
    // Entering the value through the table calculates both marks: "Öffnen" still lacks the "&",
    // which adds "Check", and it differs from "Offen" in the file, which adds "Original".
    engine->TabTexts()->CampoDatiSet(0, 1116, valore);
    QCOMPARE(labels(),
        QStringList(
            { "Do not translate", "Check", "Original", "Context", "File", "Type", "Source" }));
    // The empty line below the last row still names its four fields.
    InfoMessages vuota;
    // The table has only row 0, so row 1 lies below the data. Reading it must give empty values
    // and not fail.
    engine->RecuperaInfo(vuota, TabDatiPosition(100, 1, 1, 1116, {}));
    QCOMPARE(vuota.count(), 4);
    const QStringList campi({ "Context", "File", "Type", "Source" });
    for (int i = 0; i < vuota.count(); ++i) {
        QCOMPARE(vuota.at(i).value, campi.at(i));
        QVERIFY(vuota.at(i).descr.isEmpty());
    }
    InfoMessages altrove;
    // Cells of the files table have no information of this kind.
    engine->RecuperaInfo(altrove, TabDatiPosition(102, 1, 0, 1000, {}));
    QCOMPARE(altrove.count(), 0);
}

void QtTsFilesTest::readDocumentNeedsAllFourTables()
{
    // Declared before the documents, so it is destroyed after them and the files exist as long as
    // a document may use them.
    QTemporaryDir dir;
    auto doc = newTsDocument();
    QtTsFiles* engine = engineOf(doc.get());
    engine->AddLanguage(QStringLiteral("de"));
    setBaseRows(engine, { { "C", "Open", "Offen" } });
    QString errore;
    auto letta = saveAndReload(*doc, dir.filePath("t.ac2"),
        DocumentBuilder(CartellaAppDes(410, 100, 100)).programEngine(false), &errore);
    // On failure the error text from reading is printed with the test result.
    QVERIFY2(letta, qPrintable(errore));
    QtTsFiles* lettoEngine = engineOf(letta.get());
    QVERIFY(lettoEngine->VerifyLettoTuttoDaFile());
    // The language map comes from the columns of the texts table, so this also shows that the
    // block was saved and read back.
    QCOMPARE(lettoEngine->LanguageMap().keys(), QStringList({ "de" }));
    QCOMPARE(textAt(lettoEngine, 0, 1100).translationText, QStringLiteral("Offen"));

    // A file without the changes table is refused by the verification.
    QVERIFY(doc->DeleteKivDataUnit(103, false));
    // The table was removed from the first document, not from the one read back, and the save goes
    // to a new file. No document may come out of the reading.
    QVERIFY(!saveAndReload(*doc, dir.filePath("u.ac2"),
        DocumentBuilder(CartellaAppDes(410, 100, 100)).programEngine(false), &errore));
}

// A class with Q_OBJECT in a cpp file needs its moc output included in the same file, after the
// class is declared.
KIVARA_REGISTER_TEST(QtTsFilesTest)
#include "tst_qttsfiles.moc"
