// The tables of all translations, the message-id collection with its
// exports, and the search for ids no source file uses.
#include "devtools/testregistry.h"
#include "devtools/translations/sourcecodetextmessages.h"
#include "devtools/translations/testtranslations.h"
#include "devtools/translations/translationdatavisitor.h"
#include "devtools/translations/translationerrormessagesvisitor.h"
#include "devtools/translations/translationsidebysidevisitor.h"
#include "tests/devtools/translations/sourcetreefixture.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Runs the translation visitors and the source scan over small source trees and compares the
// results with literal rows, ids and texts. A test that needs files first builds a
// SourceTreeFixture, then TestTranslations walks the .ts files and hands their messages to a
// visitor, whose public model and maps are read afterwards. The two exports are tested without
// files, on rows put straight into the model. Expected warnings have to be announced before the
// call that prints them. The start and top folders are static state of TestTranslations, so a test
// that sets them by hand must also set them back.
QStringList rowTexts(const QStandardItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QStandardItem* item = model.item(row, column);
            cells.append(item ? item->text() : QStringLiteral("<none>"));
        }
        // A bar inside a cell would read as a column border, so the texts of the tests must not
        // hold one.
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// A column without a label does not come out empty: Qt's base model supplies its number, counted
// from 1, so a forgotten label shows up in the comparison.
QStringList headers(const QStandardItemModel& model)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts.append(model.headerData(column, Qt::Horizontal).toString());
    return texts;
}

// A location as a .ts file carries it, relative to resources/translations: two steps up reach the
// tree's top, so it names base/app/appmsg.cpp.
const QString catalogue = QStringLiteral("../../base/app/appmsg.cpp");

// A catalogue source with a help id on line 2, a text id on line 3, an
// empty line 4 and a plain line 5.
const QByteArray catalogueSource = "// catalogue\n"
                                   "    CASE_HELPID(DOC_NOT_SAVED, \"Not saved\");\n"
                                   "  CASE_TEXTID ( TITLE_MAIN, \"Main\")\n"
                                   "\n"
                                   "    return;\n";

} // namespace

// Qt Test runs the private slots in the order declared. There is no init or cleanup slot, so each
// test builds its own tree and visitors and must leave no static state behind.
class TranslationVisitorsTest : public QObject
{
    Q_OBJECT

private slots:
    void dataTableHasOneRowPerMessage();
    void sideBySideJoinsTheFilesOfOneMessage();
    void languageOfAFileName_data();
    void languageOfAFileName();
    void collectorTakesFinishedTranslationsWithAKey();
    void collectorReadsEachSourceOnceAndSkipsBadLocations();
    void textExportSortsByIdAndLanguage();
    void htmlExportTakesTheLanguageCaseIgnored();
    void sourceScanCountsTheFirstUseOfALine();
    void aSrcTreeIsReadAndScanned();
    void withoutSourceTreeNothingIsScanned();
};

void TranslationVisitorsTest::dataTableHasOneRowPerMessage()
{
    SourceTreeFixture tree;
    // The second message is spelled out as XML because it needs an extracomment and a
    // translatorcomment. They must land in the columns Source comment and Translation comment.
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000_it.ts"),
        tsContext(QStringLiteral("AppMsg"),
            tsMessage(QStringLiteral("Old"), QStringLiteral("Vecchio"), QString(), 0,
                QStringLiteral("obsolete"))
                + QStringLiteral("<message><location filename=\"a.cpp\" line=\"7\"/>"
                                 "<source>Save</source><extracomment>verb</extracomment>"
                                 "<translation>Salva</translation>"
                                 "<translatorcomment>ok</translatorcomment></message>"))));
    TranslationDataVisitor visitor;
    TestTranslations().visitTranslations(visitor);
    QCOMPARE(headers(visitor.model),
        QStringList({ "File", "Context", "Source", "Source comment", "Translation",
            "Translation comment", "Translation status", "Source File", "Source Line" }));
    // This table leaves nothing out: the obsolete message keeps its row. A translation without a
    // type attribute gives an empty status, and a message without a location gives an empty file
    // and line.
    QCOMPARE(rowTexts(visitor.model),
        QStringList({ "kiv8000_it.ts|AppMsg|Old||Vecchio||obsolete||",
            "kiv8000_it.ts|AppMsg|Save|verb|Salva|ok||a.cpp|7" }));
}

// One row stands for a context and source text, one column for a file with at least one message
// that counts. Save and Open give the 2 rows; the obsolete Gone and the message in a context
// without a name give none. The French file has only an obsolete message, so it gets no column.
void TranslationVisitorsTest::sideBySideJoinsTheFilesOfOneMessage()
{
    SourceTreeFixture tree;
    const QString it = tsContext(QStringLiteral("AppMsg"),
                           tsMessage(QStringLiteral("Save"), QStringLiteral("Salva"))
                               + tsMessage(QStringLiteral("Gone"), QStringLiteral("Via"), QString(),
                                   0, QStringLiteral("obsolete"))
                               + tsMessage(QStringLiteral("Open"), QString(), QString(), 0,
                                   QStringLiteral("unfinished")))
        + QStringLiteral("<context><name></name>") + tsMessage("Nameless", "Senza nome")
        + QStringLiteral("</context>");
    const QString de = tsContext(QStringLiteral("AppMsg"),
        tsMessage(QStringLiteral("Save"), QStringLiteral("Speichern"))
            + tsMessage(QStringLiteral("Save"), QStringLiteral("Sichern")));
    const QString fr = tsContext(QStringLiteral("AppMsg"),
        tsMessage(QStringLiteral("Save"), QStringLiteral("Garder"), QString(), 0,
            QStringLiteral("obsolete")));
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000_it.ts"), it));
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000_de.ts"), de));
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000_fr.ts"), fr));

    // The walk's order of files is the file system's: one visitor per file
    // in a known order shows the columns.
    TranslationSideBySideVisitor visitor;
    TestTranslations walk;
    // A null element must leave no trace: a column for x.ts would make columnsByFile hold 3
    // entries instead of 2.
    visitor.Accept(QDomElement(), QStringLiteral("AppMsg"), QStringLiteral("x.ts"));
    walk.visitTranslations(visitor);
    QCOMPARE(visitor.columnsByFile.size(), 2);
    QVERIFY(!visitor.columnsByFile.contains(QStringLiteral("kiv8000_fr.ts")));
    // A file without a column would give 0 here, which the comparison with 2 and 3 rejects.
    // Columns 0 and 1 are taken by the context and the source text.
    const int itColumn = visitor.columnsByFile.value(QStringLiteral("kiv8000_it.ts"));
    const int deColumn = visitor.columnsByFile.value(QStringLiteral("kiv8000_de.ts"));
    // Compared as a set, since the file walked first gets column 2 and that may be either one.
    QCOMPARE(QSet<int>({ itColumn, deColumn }), QSet<int>({ 2, 3 }));
    QCOMPARE(visitor.model.headerData(itColumn, Qt::Horizontal).toString(),
        QStringLiteral("kiv8000_it.ts"));
    QCOMPARE(visitor.model.rowCount(), 2);
    // A missing key would also give 0, which is a real row, so the context and source text of the
    // row are checked below.
    const int save
        = visitor.rowsByContext.value(QStringLiteral("AppMsg")).value(QStringLiteral("Save"));
    const int open
        = visitor.rowsByContext.value(QStringLiteral("AppMsg")).value(QStringLiteral("Open"));
    QCOMPARE(visitor.model.item(save, 0)->text(), QStringLiteral("AppMsg"));
    QCOMPARE(visitor.model.item(save, 1)->text(), QStringLiteral("Save"));
    QCOMPARE(visitor.model.item(save, itColumn)->text(), QStringLiteral("Salva"));
    // The later message of one file overwrites the earlier.
    QCOMPARE(visitor.model.item(save, deColumn)->text(), QStringLiteral("Sichern"));
    // An unfinished message still fills its cell, with an empty text.
    QCOMPARE(visitor.model.item(open, itColumn)->text(), QString());
    // A row no file of a column visited has no item there.
    QVERIFY(!visitor.model.item(open, deColumn));
}

// The column names and types must match the QFETCH lines of the test that reads these rows.
void TranslationVisitorsTest::languageOfAFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::newRow("german") << "kiv8000_de.ts"
                            << "de";
    // An exception to the cut to two letters, which would turn chs into "ch".
    QTest::newRow("simplified chinese") << "kiv8000_chs.ts"
                                        << "zh";
    // A part longer than two letters is expected to count by its first two: ita gives "it".
    QTest::newRow("longer part") << "kiv8000_ita.ts"
                                 << "it";
    QTest::newRow("one letter") << "kiv8000_x.ts"
                                << "x";
    QTest::newRow("no language part") << "kiv8000.ts"
                                      << "";
    // Case is not folded here: DE counts as no language, just as a name without the part does.
    QTest::newRow("upper case part") << "kiv8000_DE.ts"
                                     << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TranslationVisitorsTest::languageOfAFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, language);
    QCOMPARE(TranslationErrorMessagesVisitor::GetLanguage(name), language);
}

void TranslationVisitorsTest::collectorTakesFinishedTranslationsWithAKey()
{
    SourceTreeFixture tree;
    QVERIFY(tree.write(QStringLiteral("base/app/appmsg.cpp"), catalogueSource));
    // Only the first two can give rows. The third repeats the first one's key but is unfinished,
    // and the fourth has no location to look a key up with.
    const QString messages = tsMessage("Not saved", "Non salvato", catalogue, 2)
        + tsMessage("Main", "Principale", catalogue, 3)
        + tsMessage("Not saved", "", catalogue, 2, QStringLiteral("unfinished"))
        + tsMessage("No location", "Senza");
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000_it.ts"), tsContext("AppMsg", messages)));
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000_de.ts"),
        tsContext("AppMsg", tsMessage("Not saved", "Nicht gespeichert", catalogue, 2))));
    // The name has no language part, so the whole file gives one warning and no row; its text "x"
    // appears in neither result.
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000.ts"),
        tsContext("AppMsg", tsMessage("Not saved", "x", catalogue, 2))));

    TranslationErrorMessagesVisitor messagesOnly;
    // For the file of this language the source text is added as an English row, which is where
    // "Not saved" under en comes from.
    messagesOnly.englishLanguage = QStringLiteral("it");
    // The list drops the German file. Title_main is missing for another reason: text ids are left
    // out unless includeTextIds is set.
    messagesOnly.languages = QStringList { QStringLiteral("it") };
    // Each announcement covers one message, so it is repeated before the second walk. The test
    // also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "Invalid language in file \"kiv8000.ts\"");
    TestTranslations().visitTranslations(messagesOnly);
    QCOMPARE(headers(messagesOnly.model), QStringList({ "MsgId", "Language", "Text" }));
    QCOMPARE(rowTexts(messagesOnly.model),
        QStringList(
            { "appmsg::doc_not_saved|it|Non salvato", "appmsg::doc_not_saved|en|Not saved" }));

    TranslationErrorMessagesVisitor withTexts;
    withTexts.includeTextIds = true;
    QTest::ignoreMessage(QtWarningMsg, "Invalid language in file \"kiv8000.ts\"");
    TestTranslations().visitTranslations(withTexts);
    QStringList rows = rowTexts(withTexts.model);
    // Without a language list two files give rows, and their order follows the walk, so the rows
    // are sorted before the comparison.
    rows.sort();
    QCOMPARE(rows,
        QStringList({ "appmsg::doc_not_saved|de|Nicht gespeichert",
            "appmsg::doc_not_saved|it|Non salvato", "appmsg::title_main|it|Principale" }));
    // The German and Italian rows share an id, so 3 rows give 2 ids.
    QCOMPARE(
        withTexts.GetMsgIds(), QSet<QString>({ "appmsg::doc_not_saved", "appmsg::title_main" }));
    // Contains with a set asks for a subset: switching text ids on must not lose a help id.
    QVERIFY(withTexts.GetMsgIds().contains(messagesOnly.GetMsgIds()));
}

void TranslationVisitorsTest::collectorReadsEachSourceOnceAndSkipsBadLocations()
{
    SourceTreeFixture tree;
    QVERIFY(tree.write(QStringLiteral("base/app/appmsg.cpp"), catalogueSource));
    QTemporaryDir outside;
    QFile foreign(outside.filePath(QStringLiteral("foreign.cpp")));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    // The line holds a valid key, so an empty answer for this file can only come from its place
    // outside the tree.
    foreign.write("CASE_HELPID(FOREIGN_KEY, \"x\")\n");
    // Closing writes the buffered text to disk before the visitor could read it.
    foreign.close();

    TranslationErrorMessagesVisitor visitor;
    visitor.includeTextIds = true;
    const QString ts = QStringLiteral("kiv8000_it.ts");
    // The key comes back as written in the source, without the context and not yet in lower case.
    QCOMPARE(visitor.FindMsgId(catalogue, 2, ts), QStringLiteral("DOC_NOT_SAVED"));
    QCOMPARE(visitor.FindMsgId(catalogue, 3, ts), QStringLiteral("TITLE_MAIN"));
    // Read once: the file's later content is not seen.
    QVERIFY(tree.write(QStringLiteral("base/app/appmsg.cpp"), QByteArray("CASE_HELPID(OTHER)\n")));
    QCOMPARE(visitor.FindMsgId(catalogue, 2, ts), QStringLiteral("DOC_NOT_SAVED"));
    QCOMPARE(visitor.sourceLines.size(), 1);
    // The line break at the end opens no sixth line, which makes 6 the first number past the end
    // in the loop below.
    QCOMPARE(visitor.sourceLines.value(catalogue).size(), 5);
    // No key and no warning before the first line, past the last and on a plain line.
    for (int line : { 0, -3, 6, 1000, 5 })
        QVERIFY(visitor.FindMsgId(catalogue, line, ts).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, "Empty row found, did you run lupdate on \"kiv8000_it.ts\"");
    QVERIFY(visitor.FindMsgId(catalogue, 4, ts).isEmpty());
    // The flag is applied at each lookup and not when a file is read, so it changes the answer for
    // lines already kept.
    visitor.includeTextIds = false;
    QVERIFY(visitor.FindMsgId(catalogue, 3, ts).isEmpty());

    // Missing, and outside the tree: a warning each time, nothing kept.
    const QString missing = QStringLiteral("../../base/missing.cpp");
    QTest::ignoreMessage(QtWarningMsg, "Unable to open file: \"../../base/missing.cpp\"");
    QVERIFY(visitor.FindMsgId(missing, 1, ts).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, "Unable to open file: \"../../base/missing.cpp\"");
    QVERIFY(visitor.FindMsgId(missing, 1, ts).isEmpty());
    // The way from the translation folder to the temporary folder differs from run to run, so the
    // expected warning is put together here.
    const QString escape = QDir(tree.path(QStringLiteral("resources/translations")))
                               .relativeFilePath(foreign.fileName());
    QTest::ignoreMessage(
        QtWarningMsg, qPrintable(QStringLiteral("Unable to open file: \"%1\"").arg(escape)));
    QVERIFY(visitor.FindMsgId(escape, 1, ts).isEmpty());
    QTest::ignoreMessage(QtWarningMsg,
        qPrintable(QStringLiteral("Unable to open file: \"%1\"").arg(foreign.fileName())));
    QVERIFY(visitor.FindMsgId(foreign.fileName(), 1, ts).isEmpty());
    QCOMPARE(visitor.sourceLines.size(), 1);
    QVERIFY(visitor.FindMsgId(QString(), 1, ts).isEmpty());

    // The names are resolved against the translation folder alone.
    QVERIFY(QFile::remove(tree.path(QStringLiteral("CMakeLists.txt"))));
    // The test overwrote the catalogue earlier, so it is restored. A new visitor is needed as
    // well, because the old one would answer from the lines it kept.
    QVERIFY(tree.write(QStringLiteral("base/app/appmsg.cpp"), catalogueSource));
    TranslationErrorMessagesVisitor treeless;
    QCOMPARE(treeless.FindMsgId(catalogue, 2, ts), QStringLiteral("DOC_NOT_SAVED"));
}

void TranslationVisitorsTest::textExportSortsByIdAndLanguage()
{
    TranslationErrorMessagesVisitor empty;
    const QStringList header = empty.ExportToTsv().split(QStringLiteral("\r\n"));
    // Four header lines, each closed by a line break, split into five parts with an empty last
    // one.
    QCOMPARE(header.size(), 5);
    QVERIFY(header.at(0).startsWith(QLatin1String("#CreationDate=")));
    // The label has 14 characters and the date 8.
    QCOMPARE(header.at(0).size(), 14 + 8);
    QCOMPARE(
        header.at(1), QStringLiteral("#ApplicationName=") + QCoreApplication::applicationName());
    QVERIFY(header.at(2).startsWith(QLatin1String("#ApplicationVersion=")));
    QVERIFY(header.at(3).startsWith(QLatin1String("#CurrentVersion=")));
    QCOMPARE(header.at(4), QString());

    TranslationErrorMessagesVisitor visitor;
    // The model takes ownership of the items. The columns must keep the order id, language, text
    // that the walk also produces.
    const auto add = [&visitor](const QString& id, const QString& lang, const QString& text) {
        visitor.model.appendRow(
            { new QStandardItem(id), new QStandardItem(lang), new QStandardItem(text) });
    };
    add("b::k", "it", QStringLiteral("Testo\t\u201cvero\u201d"));
    add("b::k", "en", "Text\r\nline");
    add("a::k", "zh", "Z");
    add("a::k", "de", "D");
    add("a::k", "xx", "first");
    add("a::k", "xx", "second");
    // The first four lines are the header checked above.
    const QStringList lines = visitor.ExportToTsv().split(QStringLiteral("\r\n")).mid(4);
    // Within an id the order is neither by code nor by name: xx, a code without a name, comes
    // first, and German stands before Chinese, Simplified. Of two rows with the same id and
    // language the later wins. A tab and a CR LF pair each become one space, and curly double
    // quotes become single straight ones.
    QCOMPARE(lines,
        QStringList({ "a::k xx second", "a::k German D", "a::k Chinese, Simplified Z",
            "b::k English Text line", "b::k Italian Testo 'vero'", "" }));
}

void TranslationVisitorsTest::htmlExportTakesTheLanguageCaseIgnored()
{
    TranslationErrorMessagesVisitor visitor;
    visitor.model.appendRow(
        { new QStandardItem("a::k"), new QStandardItem("it"), new QStandardItem("Uno < due") });
    visitor.model.appendRow(
        { new QStandardItem("a::k"), new QStandardItem("en"), new QStandardItem("One") });
    const QString italian = visitor.ExportToHtml(QStringLiteral("IT"));
    // Only both ends of the page are compared, as the link address between them is left open.
    QVERIFY(italian.startsWith(QLatin1String("<html><body><tr><td>a::k</td><td><a href=\"")));
    QVERIFY(italian.endsWith(QLatin1String("\">Uno &lt; due</a></td></tr></body></html>")));
    QVERIFY(!italian.contains(QLatin1String("One")));
    // Markup in a translation stays text: it adds no row to the page.
    visitor.model.appendRow({ new QStandardItem("a::m"), new QStandardItem("fr"),
        new QStandardItem("x</a></td></tr><tr><td>injected") });
    // An empty language takes the rows of all languages.
    const QString all = visitor.ExportToHtml(QString());
    // One for each of the three model rows; unescaped markup in the French text would make it 4.
    QCOMPARE(all.count(QStringLiteral("<tr>")), 3);
    QVERIFY(all.contains(
        QLatin1String("x&lt;/a&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;injected")));
    QVERIFY(!all.contains(QLatin1Char('\n')));
    QCOMPARE(
        visitor.ExportToHtml(QStringLiteral("de")), QStringLiteral("<html><body></body></html>"));
}

// A line counts for its first id alone, so SECOND_ONE is reported as unused although the source
// names it. The class name must match in case, so appmsg::third is no use either.
void TranslationVisitorsTest::sourceScanCountsTheFirstUseOfALine()
{
    SourceTreeFixture tree;
    QVERIFY(tree.write(QStringLiteral("base/a.cpp"),
        "x = AppMsg::FIRST_ONE + AppMsg::SECOND_ONE;\n"
        "y = appmsg::third;\n"
        "z = QtTsFilesText::TABLE_TEXTS; w = KivBinary::X;\n"));
    // Shows that the scan also covers kivapp, goes down into subfolders and takes .c files, since
    // appmsg::fourth is not reported.
    QVERIFY(tree.write(QStringLiteral("kivapp/deep/b.c"), "use(AppMsg::FOURTH);\n"));
    // Headers are not scanned, so this id stays unused.
    QVERIFY(tree.write(QStringLiteral("base/a.h"), "AppMsg::IN_HEADER\n"));
    // The length is given because the text starts with a zero byte, where a count up to the
    // terminator would stop at once: 4 bytes, 14 for the id and a closing zero make 19. The id
    // must be found despite these bytes.
    QVERIFY(
        tree.write(QStringLiteral("base/bin.cpp"), QByteArray("\0\xff\xfe AppMsg::BINARY\0", 19)));
    QCOMPARE(
        SourceCodeTextMessages::TrovaMessaggiSourceCode(tree.path(QStringLiteral("base/a.cpp"))),
        QSet<QString>({ "appmsg::first_one", "qttsfilestext::table_texts" }));

    const QSet<QString> ids = { "appmsg::first_one", "appmsg::second_one", "appmsg::third",
        "appmsg::fourth", "appmsg::in_header", "appmsg::binary" };
    // Of the six ids, first_one, fourth and binary are found in use, which leaves three.
    QCOMPARE(SourceCodeTextMessages().TrovaMessaggiNonUsati(ids),
        QSet<QString>({ "appmsg::second_one", "appmsg::third", "appmsg::in_header" }));
    QCOMPARE(SourceCodeTextMessages().TrovaMessaggiNonUsati({}), QSet<QString>());
    QTest::ignoreMessage(QtWarningMsg, "Unable to open file: \"/nonexistent/x.cpp\"");
    QVERIFY(SourceCodeTextMessages::TrovaMessaggiSourceCode(QStringLiteral("/nonexistent/x.cpp"))
                .isEmpty());
}

void TranslationVisitorsTest::aSrcTreeIsReadAndScanned()
{
    SourceTreeFixture tree;
    QVERIFY(tree.write(QStringLiteral("src/base/app/appmsg.cpp"),
        "x\n    CASE_HELPID(SRC_KEY, \"x\")\nuse(AppMsg::IN_SRC);\n"));
    QVERIFY(tree.write(QStringLiteral("src/translations/kiv8000_it.ts"),
        QByteArray("<TS><context><name>AppMsg</name><message>"
                   "<location filename=\"../base/app/appmsg.cpp\" line=\"2\"/>"
                   "<source>S</source><translation>T</translation></message></context></TS>")));
    // This base folder lies beside src/, not in it, so its use of IN_BASE must not count.
    QVERIFY(tree.write(QStringLiteral("base/outside.cpp"), "use(AppMsg::IN_BASE);\n"));

    TranslationErrorMessagesVisitor visitor;
    TestTranslations().visitTranslations(visitor);
    QCOMPARE(visitor.GetMsgIds(), QSet<QString>({ "appmsg::src_key" }));
    // The scan is of src/ only.
    QCOMPARE(
        SourceCodeTextMessages().TrovaMessaggiNonUsati({ "appmsg::in_src", "appmsg::in_base" }),
        QSet<QString>({ "appmsg::in_base" }));
}

void TranslationVisitorsTest::withoutSourceTreeNothingIsScanned()
{
    // The top folder stands for the file-system root: the way up ends there.
    QTemporaryDir top;
    QVERIFY(QDir(top.path()).mkpath(QStringLiteral("program/bin")));
    QFile loose(QDir(top.path()).filePath(QStringLiteral("loose.cpp")));
    QVERIFY(loose.open(QIODevice::WriteOnly));
    // A scan that fell back to the top folder would find this use, and the id would no longer be
    // reported.
    loose.write("use(AppMsg::AT_TOP);\n");
    loose.close();
    TestTranslations::setStartFolder(QDir(top.path()).filePath(QStringLiteral("program/bin")));
    TestTranslations::setTopFolder(top.path());
    // The folder and the unused ids are both worked out while the test's own folders are still
    // set.
    const QString folder = TestTranslations::sourceScanFolder();
    const QSet<QString> unused
        = SourceCodeTextMessages().TrovaMessaggiNonUsati({ "appmsg::at_top" });
    // Reset before the checks, because a failing check returns from the function at once and would
    // leave these folders set for later tests.
    TestTranslations::setStartFolder(QString());
    TestTranslations::setTopFolder(QString());
    QVERIFY2(folder.isEmpty(), qPrintable(folder));
    // With no folder to scan no id counts as used, so the ids passed in all come back.
    QCOMPARE(unused, QSet<QString>({ "appmsg::at_top" }));
}

KIVARA_REGISTER_TEST(TranslationVisitorsTest)
#include "tst_translationvisitors.moc"
