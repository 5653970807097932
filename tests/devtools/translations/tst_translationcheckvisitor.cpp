// The walk over the translation files and the checks of their messages.
#include "devtools/testregistry.h"
#include "devtools/translations/testtranslations.h"
#include "devtools/translations/translationcheckvisitor.h"
#include "tests/devtools/translations/sourcetreefixture.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QTest>

namespace {

// What the walk hands over, one "file|context|source" entry per message.
class RecordingVisitor : public TranslationVisitor
{
public:
    // An element without a source child yields empty text, so its entry ends with the last bar and
    // is still counted.
    void Accept(QDomElement message, const QString& context, const QString& fileName) override
    {
        seen.append(fileName + QLatin1Char('|') + context + QLatin1Char('|')
            + message.firstChildElement(QStringLiteral("source")).text());
    }
    QStringList seen;
};

// The records of one message element, "level:type" each.
QStringList checkOf(const QString& messageXml, TranslationCheckVisitor* keep = nullptr)
{
    QDomDocument document;
    // Malformed XML returns a text no row expects. An empty list here would look like a message
    // without findings and let a mistyped row pass.
    if (!document.setContent(
            QStringLiteral("<context>\n") + messageXml + QStringLiteral("</context>")))
        return { QStringLiteral("unparsed") };
    TranslationCheckVisitor visitor;
    // The context and the file name are mere labels that end up in the records; no file of that
    // name is opened.
    visitor.Accept(document.documentElement().firstChildElement(QStringLiteral("message")),
        QStringLiteral("Ctx"), QStringLiteral("kiv8000_it.ts"));
    QStringList records;
    for (const auto& msg : qAsConst(visitor.messages))
        records.append(QStringLiteral("%1:%2").arg(msg.level).arg(msg.type));
    // Copies the whole visitor for callers that need more than level and type, such as line
    // numbers and texts.
    if (keep)
        *keep = visitor;
    return records;
}

// Where the build puts the runner of the translation self-test's CTest run,
// beside its translation files.
QString translationRunFolder()
{
    // Resolved from the folder of the running program, not from the working directory, so the
    // result does not depend on where the tests are started.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("selftest-translations"));
}

} // namespace

// Start and top folder of TestTranslations are static, so a case that moves them affects the ones
// after it. Cases with a SourceTreeFixture leave the reset to its destructor; those that set the
// folders by hand reset them themselves.
class TranslationCheckVisitorTest : public QObject
{
    Q_OBJECT

private slots:
    void checksOfOneMessage_data();
    void checksOfOneMessage();
    void recordsPointAtTheirElementAndDescribeTheirType();
    void walkVisitsEveryReadableFileInOrder();
    void theNearestTranslationFolderAboveIsWalked();
    void aSrcTranslationFolderComesFirst();
    void withoutTranslationFolderNothingIsWalked();
    void selfTestRunWalksTheTranslationFilesOfTheBuild();
    void anErrorInATranslationFileFailsTheSelfTest_data();
    void anErrorInATranslationFileFailsTheSelfTest();
};

void TranslationCheckVisitorTest::checksOfOneMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("records");
    // Builds one message element. Source and translation are escaped, so markup in them arrives as
    // text and not as child elements, while extra is inserted as raw XML to carry comment
    // elements. The four values go into a single arg() call, which does not search inserted text
    // for further placeholders.
    const auto msg = [](const QString& source, const QString& translation,
                         const QString& type = QString(), const QString& extra = QString()) {
        return QStringLiteral(
            "<message><source>%1</source>%3<translation%2>%4</translation></message>")
            .arg(source.toHtmlEscaped(),
                type.isEmpty() ? QString() : QStringLiteral(" type=\"%1\"").arg(type), extra,
                translation.toHtmlEscaped());
    };
    // Sources made of parts joined by semicolons are checked as field names, with rules on blanks
    // and on the number of parts. Both of these have three parts.
    const QString account = QStringLiteral("AccountName;Account;The account");
    const QString accountNumber = QStringLiteral("AccountName;Account;Account number");

    // Expected records read "level:type". Type 1 is an unfinished translation and has level 0; the
    // types 2 to 5 in these rows have level 1.
    QTest::newRow("no translation element")
        << QStringLiteral("<message><source>Save</source></message>") << QStringList { "0:1" };
    // Without a source there is nothing to check, so the empty translation is not recorded either.
    QTest::newRow("no source element")
        << QStringLiteral("<message><translation></translation></message>") << QStringList();
    QTest::newRow("finished") << msg("Save", "Salva") << QStringList();
    QTest::newRow("obsolete, empty") << msg("Save", "", "obsolete") << QStringList();
    // The type alone ends the check: the same source with an empty finished translation gives two
    // records further down.
    QTest::newRow("vanished, malformed") << msg(account, "", "vanished") << QStringList();
    QTest::newRow("unfinished with text") << msg("Save", "Salva", "unfinished") << QStringList();
    QTest::newRow("unfinished, empty") << msg("Save", "", "unfinished") << QStringList { "0:1" };
    QTest::newRow("finished, empty") << msg("Save", "") << QStringList { "1:2" };
    // The marker is found whatever its case and inside a longer remark, and it makes an empty
    // finished translation acceptable.
    QTest::newRow("empty, do not translate in lower case") << msg("Save", "", QString(),
        QStringLiteral("<extracomment>please do not translate</extracomment>"))
                                                           << QStringList();
    QTest::newRow("empty, translator says empty") << msg(
        "Save", "", QString(), QStringLiteral("<translatorcomment>empty</translatorcomment>"))
                                                  << QStringList();
    // An empty field name is recorded twice with the same type, once by the general check for
    // empty translations and once by the check of field names.
    QTest::newRow("field name, empty") << msg(account, "") << QStringList { "1:2", "1:2" };
    // The remark lifts one of the two records; the other stays, so a field name may not be left
    // empty even with it.
    QTest::newRow("field name, empty, DO NOT TRANSLATE") << msg(
        account, "", QString(), QStringLiteral("<extracomment>DO NOT TRANSLATE</extracomment>"))
                                                         << QStringList { "1:2" };
    // The semicolon alone does not make a field name: this source would have two parts against one
    // in the translation, yet nothing is recorded.
    QTest::newRow("markup source is no field name")
        << msg(QStringLiteral("<b>a;b</b>"), "x") << QStringList();
    // Two parts against three are accepted as long as the translation has several parts and none
    // of the signs tested in the next rows.
    QTest::newRow("fewer parts, plain") << msg(accountNumber, "NomeConto;Conto") << QStringList();
    QTest::newRow("one part") << msg(accountNumber, "NomeConto") << QStringList { "1:5" };
    // The comma suggests that a part was joined with a comma in place of a semicolon, so here the
    // missing part counts as an error.
    QTest::newRow("fewer parts with a comma")
        << msg(accountNumber, "NomeConto;Conto, numero") << QStringList { "1:5" };
    // "Conto conto Conto" repeats a word within one part, which is likewise taken as a sign of a
    // lost separator.
    QTest::newRow("fewer parts with a repeated word")
        << msg(accountNumber, "NomeConto;Conto conto Conto") << QStringList { "1:5" };
    // With three parts on both sides the comma does not matter.
    QTest::newRow("same parts with a comma")
        << msg(accountNumber, "NomeConto;Conto;Numero, conto") << QStringList();
    // The blank stands in the first part of the source, giving type 3. The next row has it in the
    // first part of the translation, giving type 4.
    QTest::newRow("source name with a blank")
        << msg("Account Name;Account", "NomeConto;Conto") << QStringList { "1:3" };
    QTest::newRow("translated name with a blank")
        << msg("AccountName;Account", "Nome conto;Conto") << QStringList { "1:4" };
}

void TranslationCheckVisitorTest::checksOfOneMessage()
{
    QFETCH(QString, message);
    QFETCH(QStringList, records);
    // The lists are compared in order and with repeats, so a check that reports twice or in
    // another sequence fails its row.
    QCOMPARE(checkOf(message), records);
}

void TranslationCheckVisitorTest::recordsPointAtTheirElementAndDescribeTheirType()
{
    TranslationCheckVisitor visitor;
    // Line 2 holds the message, line 3 the source, line 4 the translation.
    checkOf(QStringLiteral("<message>\n<source>Account Name;Account</source>\n"
                           "<translation>Nome conto</translation></message>\n"),
        &visitor);
    // One message breaks three rules: a blank in the source name, a blank in the translated name,
    // and one part against two. The records come in that order, as types 3, 4 and 5.
    QCOMPARE(visitor.messages.size(), 3);
    const auto& invalidSource = visitor.messages.at(0);
    QCOMPARE(invalidSource.type, 3);
    QCOMPARE(invalidSource.line, 3);
    QCOMPARE(invalidSource.file, QStringLiteral("kiv8000_it.ts"));
    QCOMPARE(invalidSource.context, QStringLiteral("Ctx"));
    QCOMPARE(invalidSource.source, QStringLiteral("Account Name;Account"));
    QCOMPARE(invalidSource.translation, QStringLiteral("Nome conto"));
    QCOMPARE(visitor.messages.at(1).type, 4);
    QCOMPARE(visitor.messages.at(1).line, 4);
    QCOMPARE(visitor.messages.at(2).type, 5);

    TranslationCheckVisitor missing;
    checkOf(QStringLiteral("<message>\n<source>Save</source></message>"), &missing);
    // With no translation element to point at, the record falls back to the line of the message
    // itself.
    QCOMPARE(missing.messages.first().line, 2);
    QCOMPARE(missing.messages.first().level, 0);

    // The position in the list is the type number. The first and last entries, 0 and 6, lie
    // outside the known types 1 to 5 and must give an empty description.
    const QStringList descriptions = { QString(), QStringLiteral("Traduzione non terminata"),
        QStringLiteral("Traduzione vuota marcata come terminata"),
        QStringLiteral("TipoNomeCampo con caratteri non validi"),
        QStringLiteral("Traduzione TipoNomeCampo con caratteri non validi"),
        QStringLiteral("Traduzione TipoNomeCampo con numero campi differente"), QString() };
    for (int type = 0; type < descriptions.size(); ++type) {
        TranslationCheckVisitor::TransMsg msg(1, type, QString(), QString(), QString());
        // A record built without an element has no position, which is shown as -1.
        QCOMPARE(msg.line, -1);
        QCOMPARE(msg.msgDescr(), descriptions.at(type));
    }
}

void TranslationCheckVisitorTest::walkVisitsEveryReadableFileInOrder()
{
    SourceTreeFixture tree;
    // The second context has no name element. Its message must still be visited, with an empty
    // context, which gives "kiv8000_it.ts||Nameless" below.
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000_it.ts"),
        tsContext(QStringLiteral("AppMsg"),
            tsMessage(QStringLiteral("One"), QStringLiteral("Uno"))
                + tsMessage(QStringLiteral("Two"), QStringLiteral("Due")))
            + QStringLiteral("<context><message><source>Nameless</source></message></context>")));
    // Broken, with rules of its own, and named otherwise: none is read.
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000_de.ts"), QStringLiteral("<context><name>X")));
    // This file is well-formed, but it declares an entity in a document type. Were it read, an
    // entry for context D would show up in the visitor's list.
    QVERIFY(tree.write(QStringLiteral("resources/translations/kiv8000_fr.ts"),
        QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE TS [<!ENTITY a \"aaaa\">]>\n"
                   "<TS><context><name>D</name><message><source>&a;</source></message>"
                   "</context></TS>\n")));
    QVERIFY(tree.writeTs(QStringLiteral("other_it.ts"),
        tsContext(QStringLiteral("Other"), tsMessage(QStringLiteral("O"), QStringLiteral("O")))));

    // The listing goes by file name alone, so the two files that the walk later skips are included
    // and other_it.ts is not. Sorting makes the comparison independent of the order in which the
    // folder is listed.
    QStringList files = TestTranslations::getTanslationsFiles();
    files.sort();
    QCOMPARE(files,
        QStringList({ tree.path(QStringLiteral("resources/translations/kiv8000_de.ts")),
            tree.path(QStringLiteral("resources/translations/kiv8000_fr.ts")),
            tree.path(QStringLiteral("resources/translations/kiv8000_it.ts")) }));

    RecordingVisitor visitor;
    TestTranslations().visitTranslations(visitor);
    // Not sorted, because messages have to arrive in the order they have in the file.
    QCOMPARE(visitor.seen,
        QStringList({ QStringLiteral("kiv8000_it.ts|AppMsg|One"),
            QStringLiteral("kiv8000_it.ts|AppMsg|Two"),
            QStringLiteral("kiv8000_it.ts||Nameless") }));
}

void TranslationCheckVisitorTest::theNearestTranslationFolderAboveIsWalked()
{
    // The fixture starts the walk in build/debug, two levels below the root, so a folder placed
    // there is nearer than the tree's own.
    SourceTreeFixture tree;
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000_it.ts"),
        tsContext(QStringLiteral("Tree"), tsMessage(QStringLiteral("A"), QStringLiteral("A")))));
    // A folder of its own below the tree, as the build gives the self-test's run.
    QVERIFY(tree.write(QStringLiteral("build/debug/resources/translations/kiv8000_de.ts"),
        QByteArray("<TS><context><name>Build</name><message><source>B</source>"
                   "<translation>B</translation></message></context></TS>")));
    RecordingVisitor visitor;
    TestTranslations().visitTranslations(visitor);
    QCOMPARE(visitor.seen, QStringList({ QStringLiteral("kiv8000_de.ts|Build|B") }));
    QCOMPARE(TestTranslations::translationsFolder(),
        tree.path(QStringLiteral("build/debug/resources/translations")));
    // The source scan's tree stays the one above.
    QCOMPARE(TestTranslations::sourceRoot(), QDir(tree.dir.path()).absolutePath());

    // Without a tree above, a translation folder is walked all the same.
    TestTranslations::setStartFolder(tree.path(QStringLiteral("build")));
    // The start folder is now build, so the German file under build/debug is no longer on the way
    // up. What the walk finds has to come from the folder made here.
    QVERIFY(QDir().mkpath(tree.path(QStringLiteral("build/resources/translations"))));
    QVERIFY(QFile::copy(tree.path(QStringLiteral("resources/translations/kiv8000_it.ts")),
        tree.path(QStringLiteral("build/resources/translations/kiv8000_it.ts"))));
    // Without this file the tree is no longer recognised as a source tree, so sourceRoot() turns
    // empty while the translations are still found.
    QVERIFY(QFile::remove(tree.path(QStringLiteral("CMakeLists.txt"))));
    RecordingVisitor stray;
    TestTranslations().visitTranslations(stray);
    QCOMPARE(stray.seen, QStringList({ QStringLiteral("kiv8000_it.ts|Tree|A") }));
    QVERIFY(TestTranslations::sourceRoot().isEmpty());
}

void TranslationCheckVisitorTest::aSrcTranslationFolderComesFirst()
{
    SourceTreeFixture tree;
    QVERIFY(tree.writeTs(QStringLiteral("kiv8000_it.ts"),
        tsContext(QStringLiteral("Project"), tsMessage(QStringLiteral("A"), QStringLiteral("A")))));
    // A tree laid out with its sources in src/, the nearer folder of the two.
    QVERIFY(tree.write(QStringLiteral("build/src/translations/kiv8000_fr.ts"),
        QByteArray("<TS><context><name>Src</name><message><source>S</source>"
                   "<translation>S</translation></message></context></TS>")));
    // From build/debug the way up reaches build/src/translations one level earlier than the root's
    // resources/translations.
    QCOMPARE(TestTranslations::translationsFolder(),
        tree.path(QStringLiteral("build/src/translations")));
    RecordingVisitor visitor;
    TestTranslations().visitTranslations(visitor);
    QCOMPARE(visitor.seen, QStringList({ QStringLiteral("kiv8000_fr.ts|Src|S") }));

    // It is taken also when the project's own layout lies nearer.
    QVERIFY(QDir(tree.path(QStringLiteral("build/src"))).removeRecursively());
    // Now src/translations lies at the root, two levels above the start, and
    // resources/translations lies in the start folder itself. The src folder still wins, so
    // distance decides between folders of the same layout, not between the two layouts.
    QVERIFY(tree.write(QStringLiteral("src/translations/kiv8000_de.ts"),
        QByteArray("<TS><context><name>Top</name><message><source>T</source>"
                   "<translation>T</translation></message></context></TS>")));
    QVERIFY(tree.write(QStringLiteral("build/debug/resources/translations/kiv8000_nl.ts"),
        QByteArray("<TS><context><name>Near</name><message><source>N</source>"
                   "<translation>N</translation></message></context></TS>")));
    RecordingVisitor top;
    TestTranslations().visitTranslations(top);
    QCOMPARE(top.seen, QStringList({ QStringLiteral("kiv8000_de.ts|Top|T") }));
}

void TranslationCheckVisitorTest::withoutTranslationFolderNothingIsWalked()
{
    // The top folder stands for the file-system root: the way up ends there.
    QTemporaryDir top;
    // SourceTreeFixture would not do here, because it creates a resources/translations folder at
    // its root, which the walk would find.
    QVERIFY(QDir(top.path()).mkpath(QStringLiteral("program/bin")));
    // A translation file lying loose at the top, with no translation folder on the way.
    QFile stray(QDir(top.path()).filePath(QStringLiteral("kiv8000_it.ts")));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("<TS><context><name>A</name><message><source>S</source></message></context></TS>");
    // Closing writes the buffered bytes out, so the file has its content on disk before the walk
    // starts.
    stray.close();
    TestTranslations::setStartFolder(QDir(top.path()).filePath(QStringLiteral("program/bin")));
    TestTranslations::setTopFolder(top.path());
    // All results are gathered before anything is checked. A failing QVERIFY returns from the
    // function at once, and the start and top folder would then stay set for the cases that
    // follow.
    const QString folder = TestTranslations::translationsFolder();
    RecordingVisitor visitor;
    TestTranslations().visitTranslations(visitor);
    const QStringList files = TestTranslations::getTanslationsFiles();
    TestTranslations::setStartFolder(QString());
    TestTranslations::setTopFolder(QString());
    QVERIFY2(folder.isEmpty(), qPrintable(folder));
    QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char(' '))));
    QVERIFY(visitor.seen.isEmpty());
}

// The CTest run of the self-test starts its runner there: the walk from that
// folder reaches the build's translation files and checks every kind of
// message they hold without an error.
void TranslationCheckVisitorTest::selfTestRunWalksTheTranslationFilesOfTheBuild()
{
    const QString runner = QDir(translationRunFolder()).filePath(QStringLiteral("kivara_tests"));
    // The runner itself is not started; its presence shows that the folder is the one the build
    // prepares.
    QVERIFY2(QFileInfo(runner).isExecutable(), qPrintable(runner));
    TestTranslations::setStartFolder(translationRunFolder());
    QStringList files = TestTranslations::getTanslationsFiles();
    RecordingVisitor seen;
    TestTranslations().visitTranslations(seen);
    TranslationCheckVisitor check;
    TestTranslations().visitTranslations(check);
    // The self-test is created by its registered name, and the unique_ptr owns the object.
    std::unique_ptr<QObject> selfTest(TestRegistry::create(QStringLiteral("TestTranslations")));
    // A direct connection runs the slot in this thread before the call returns. The returned true
    // means that the slot was found and called, not that its checks passed, which is why
    // currentTestFailed() is asked afterwards.
    QVERIFY(QMetaObject::invokeMethod(selfTest.get(), "testTranslations", Qt::DirectConnection));
    TestTranslations::setStartFolder(QString());
    QVERIFY(!QTest::currentTestFailed());

    files.sort();
    const QDir folder(translationRunFolder() + QStringLiteral("/resources/translations"));
    QCOMPARE(files,
        QStringList({ folder.filePath(QStringLiteral("kiv8000_de.ts")),
            folder.filePath(QStringLiteral("kiv8000_it.ts")) }));
    QStringList messages = seen.seen;
    messages.sort();
    // The full content of the build's two files, three messages from the German one and eleven
    // from the Italian one. A message added to either file has to be added here as well.
    QCOMPARE(messages,
        QStringList({ "kiv8000_de.ts|AppMsg|Open", "kiv8000_de.ts|AppMsg|Save",
            "kiv8000_de.ts|KDTabDati|AccountName;Account;The account",
            "kiv8000_it.ts|AppMsg|%1 - %2", "kiv8000_it.ts|AppMsg|<b>Total</b>; gross",
            "kiv8000_it.ts|AppMsg|Close", "kiv8000_it.ts|AppMsg|Gone",
            "kiv8000_it.ts|AppMsg|Old text", "kiv8000_it.ts|AppMsg|Open",
            "kiv8000_it.ts|AppMsg|Print", "kiv8000_it.ts|AppMsg|Save", "kiv8000_it.ts|AppMsg|Unit",
            "kiv8000_it.ts|KDTabDati|AccountName;Account;The account",
            "kiv8000_it.ts|KDTabDati|AccountNumber;Account;Account number" }));
    // Only the unfinished ones are noted, and none fails the test.
    QStringList records;
    // File and source go into one arg() call, so a source such as "%1 - %2" would be kept as it
    // stands instead of having its own placeholders filled.
    for (const auto& msg : qAsConst(check.messages))
        records.append(
            QStringLiteral("%1:%2 %3 %4").arg(msg.level).arg(msg.type).arg(msg.file, msg.source));
    records.sort();
    // All three have level 0, which the self-test tolerates; a record of level 1 would make it
    // fail.
    QCOMPARE(records,
        QStringList(
            { "0:1 kiv8000_de.ts Save", "0:1 kiv8000_it.ts Close", "0:1 kiv8000_it.ts Print" }));
}

void TranslationCheckVisitorTest::anErrorInATranslationFileFailsTheSelfTest_data()
{
    QTest::addColumn<QString>("message");
    // The rows stand for three kinds of level 1 record: type 2 for the empty translation, type 3
    // for the blank in the source name, and type 5 for one part against three.
    QTest::newRow("empty translation without a marker") << tsMessage("Delete", "");
    QTest::newRow("field name with a blank")
        << tsMessage("Account Name;Account", "NomeConto;Conto");
    QTest::newRow("translation of a field name in one part")
        << tsMessage("AccountName;Account;The account", "NomeConto");
}

void TranslationCheckVisitorTest::anErrorInATranslationFileFailsTheSelfTest()
{
    QFETCH(QString, message);
    // The build's files, and one more holding the error.
    SourceTreeFixture tree;
    const QDir shipped(translationRunFolder() + QStringLiteral("/resources/translations"));
    // The copied files pass the self-test by themselves, as the case above shows, so a failure
    // here comes from the file added next.
    for (const QString& name : shipped.entryList({ QStringLiteral("*.ts") }, QDir::Files))
        QVERIFY(QFile::copy(
            shipped.filePath(name), tree.path(QStringLiteral("resources/translations/") + name)));
    // The name must match the kiv8000 pattern to be walked and must differ from the copied German
    // and Italian files, which it would otherwise overwrite.
    QVERIFY(tree.writeTs(
        QStringLiteral("kiv8000_fr.ts"), tsContext(QStringLiteral("AppMsg"), message)));
    std::unique_ptr<QObject> selfTest(TestRegistry::create(QStringLiteral("TestTranslations")));
    // The expectation applies to the next check that runs, and that one lies inside
    // testTranslations, called directly below. Its failure is then counted as expected, and
    // Continue lets the function go on. If that check passed, Qt Test would report an unexpected
    // pass and the row would fail. The empty first argument makes this hold for every row.
    QEXPECT_FAIL("", "an error in a translation file fails the self-test", Continue);
    QVERIFY(QMetaObject::invokeMethod(selfTest.get(), "testTranslations", Qt::DirectConnection));
}

KIVARA_REGISTER_TEST(TranslationCheckVisitorTest)
#include "tst_translationcheckvisitor.moc"
