/*
 * Tests XbrlTemplate by writing small schemas and linkbases to a temporary folder, or answering
 * for them from a local HTTP server, then loading them and comparing the indexed elements, labels,
 * arcs and messages with what was planted. Most tests go through loadAndWait, which starts a load
 * and waits for its loaded signal; openError supplies the expected text by provoking the same
 * failure on the same path. Progress, message list and prompt are installed from outside the
 * template, so a test puts its own in place before it calls Load. The temporary folder belongs to
 * the test object, not to one test: files of one test are still there for the next, and a name
 * meant to be missing must not be written by any of them.
 */
#include "base/prompt/iuserprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/xbrl/xbrldocumentparam.h"
#include "kivapp/xbrl/xbrlschema.h"
#include "kivapp/xbrl/xbrltemplate.h"
#include "kivapp/xbrl/xbrlxml.h"
#include "tests/kivapp/xbrl/xbrlfixtures.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/scopedmanagers.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace XbrlFixtures;

namespace {

// Reduces messages to their text, in their order, so that a whole list can be compared at once and
// the order of reporting is checked along with the content.
QStringList texts(const QList<TipoMessaggio>& messages)
{
    QStringList result;
    for (const TipoMessaggio& m : messages)
        result.append(m.testo);
    return result;
}

// The engines' questions answered from a script until the scope ends.
class ScriptedAnswers
{
public:
    explicit ScriptedAnswers(QList<IUserPrompt::Risposta> answers)
    {
        // The raw pointer is kept before ownership moves into IUserPrompt, so a test can still ask
        // the prompt which questions it was given. It is for use only while this object lives,
        // because the destructor replaces the installed prompt with null.
        auto scripted = std::make_unique<ScriptedUserPrompt>();
        for (IUserPrompt::Risposta answer : answers) {
            ScriptedUserPrompt::Risposta r;
            r.tipo = ScriptedUserPrompt::TipoQuestion;
            r.pulsante = answer;
            scripted->Aggiungi(r);
        }
        prompt = scripted.get();
        IUserPrompt::Set(std::move(scripted));
    }
    ~ScriptedAnswers() { IUserPrompt::Set(nullptr); }
    ScriptedUserPrompt* prompt;
};

// Loads and waits until the indexes are built.
bool loadAndWait(XbrlTemplate& xbrl, const QString& first, const QString& second = QString())
{
    // The spy has to exist before Load, because a load with nothing to download emits loaded
    // before Load returns. In that case the spy already holds the signal and waiting for another
    // one would run into the timeout; otherwise the event loop runs for up to 20 seconds. False
    // means that no signal came.
    QSignalSpy loaded(&xbrl, &XbrlTemplate::loaded);
    XbrlDocumentParam param;
    param.schema_path = first;
    param.schema2_path = second;
    xbrl.Load(param);
    return !loaded.isEmpty() || loaded.wait(20000);
}

// Builds the message expected for a file that does not open, in the form "[path] reason". The
// reason is taken from a real attempt to open the path, so the tests hold on systems that word it
// differently. The path must still fail to open when this is called, and must be spelled as the
// template reports it, any ".." included.
QString openError(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    return QLatin1Char('[') + path + QStringLiteral("] ") + file.errorString();
}

// A progress service whose clock runs fast enough that every step reports.
class EveryStepWaitTool : public WaitTool
{
protected:
    // Each reading of the clock is 1000 ms after the one before, so however quickly a small test
    // load runs, a limit on how often progress is reported does not swallow a step.
    qint64 clockMs() const override { return now += 1000; }

private:
    // Mutable because clockMs is const and still has to advance the time at each call.
    mutable qint64 now = 0;
};

// At the first progress step with downloads pending, the load's progress
// lets their answers in until they have all ended.
void waitForTheDownloadsAtTheFirstStep(WaitTool& progress, XbrlTemplate& xbrl, bool& waited)
{
    // The template is the context object, so the connection ends with it. The flag is held by
    // reference and must outlive the load; afterwards it tells the test whether a step with
    // pending downloads was seen at all.
    QObject::connect(&progress, &WaitTool::stateChanged, &xbrl, [&xbrl, &waited]() {
        if (waited || xbrl.downloads.isEmpty())
            return;
        // Set before the loop, not after it: qWait runs the event loop, in which further progress
        // signals can arrive, and these must return at once instead of starting a second wait
        // inside the first.
        waited = true;
        QElapsedTimer clock;
        // The 20 second limit turns a download that never ends into a failed comparison instead of
        // a test run that hangs.
        clock.start();
        while (!xbrl.downloads.isEmpty() && clock.elapsed() < 20000)
            QTest::qWait(10);
    });
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init before each one; a
// slot ending in _data supplies the rows for the slot of the same name.
class XbrlTemplateTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir.isValid()); }
    void parametersRoundTripThroughXml();
    void folderOfALocation_data();
    void folderOfALocation();
    void nameWithinAFolder_data();
    void nameWithinAFolder();
    void noEntrySchemaLoadsNothing();
    void includeAndImportCyclesLoadOnce();
    void missingFileIsReportedAndTheRestLoads();
    void includeChainsStopAtTheirDepthCap();
    void badSchemaFilesEndAsMessages_data();
    void badSchemaFilesEndAsMessages();
    void locatorBelowItsRootIsFound();
    void locatorWithoutFileNamesTheSchemaFolder();
    void hiddenFoldersAreNotSearched();
    void labelTiesAndFallbacks();
    void refusedLabelLinkbaseIsNamed();
    void messagesArePostedWithTheDocument();
    void remoteEntryFillsAfterTheLastDownload();
    void downloadEndingDuringTheLoadFillsTheTablesThenAgain();
    void missingLocalFileIsTriedAgainByEachPass();
    void retriedFilesDoNotCountAsDocuments();
    void failedDownloadIsReportedOnce();
    void locationNamedTwiceIsFetchedOnce();
    void downloadsAskNothing();
    void generatedTaxonomyIsTheSameWhateverTheDownloadOrder();

private:
    // Returns the full path, or an empty string if the file could not be written. Many callers
    // ignore the result, so a failed write shows up there as an open error or a missing element of
    // the load, not at the write itself.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        return writeFile(path, bytes) ? path : QString();
    }
    // Shared by all the test functions of this object and removed with it. Names such as a.xsd,
    // b.xsd and cal.xml are used by several tests, so each test writes what it relies on before it
    // loads.
    QTemporaryDir dir;
};

void XbrlTemplateTest::parametersRoundTripThroughXml()
{
    XbrlDocumentParam written;
    written.schema_path = QStringLiteral("/t/entry.xsd");
    written.schema_prefix = QStringLiteral("ch");
    written.schema_namespace = QStringLiteral("urn:ch");
    written.schema2_path = QStringLiteral("http://h/e2.xsd");
    const QDomNode node = written.ToXml();
    QCOMPARE(node.nodeName(), QStringLiteral("XbrlDocumentParam"));
    // The parameters carry a nested ParametriDlgCC_default element, but schema_path has to come
    // first. Both the presence of that element and the order of the children are part of the
    // stored form.
    QVERIFY(!node.firstChildElement(QStringLiteral("ParametriDlgCC_default")).isNull());
    QCOMPARE(node.firstChildElement().nodeName(), QStringLiteral("schema_path"));

    XbrlDocumentParam read;
    // The written parameters leave this prefix empty. Starting from a stale value proves that
    // reading back an empty value clears the old one instead of leaving it.
    read.schema2_prefix = QStringLiteral("stale");
    read.FromXml(node);
    QCOMPARE(read.schema_path, written.schema_path);
    QCOMPARE(read.schema_prefix, written.schema_prefix);
    QCOMPARE(read.schema_namespace, written.schema_namespace);
    QCOMPARE(read.schema2_path, written.schema2_path);
    QVERIFY(read.schema2_prefix.isEmpty());

    // From the parent of the element as well.
    QDomDocument doc;
    // The node belongs to another QDomDocument, so it is imported as a deep copy before it is
    // appended here. FromXml then has to find the XbrlDocumentParam element one level down instead
    // of being handed it directly.
    QDomElement parent = doc.createElement(QStringLiteral("parent"));
    parent.appendChild(doc.importNode(node, true));
    XbrlDocumentParam fromParent;
    fromParent.FromXml(parent);
    QCOMPARE(fromParent.schema2_path, written.schema2_path);

    // An element without "schema2_path" keeps the one there, InitValues too.
    QDomDocument partial;
    partial.setContent(QStringLiteral("<XbrlDocumentParam><schema_path>a.xsd</schema_path>"
                                      "</XbrlDocumentParam>"));
    XbrlDocumentParam kept;
    kept.schema2_path = QStringLiteral("kept.xsd");
    // InitValues runs between setting the value and reading the XML, so the last comparison fails
    // if either of the two resets schema2_path.
    kept.InitValues();
    kept.FromXml(partial.documentElement());
    QCOMPARE(kept.schema_path, QStringLiteral("a.xsd"));
    QCOMPARE(kept.schema2_path, QStringLiteral("kept.xsd"));
}

void XbrlTemplateTest::folderOfALocation_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("folder");
    // The two kinds of location differ in the trailing slash: a local folder keeps it, so a name
    // can be appended directly, while the folder of a URL is returned without it. A bare name has
    // an empty folder. Whoever joins a name to the result has to allow for both forms.
    QTest::newRow("local") << "taxonomy/entry.xsd"
                           << "taxonomy/";
    QTest::newRow("bare name") << "entry.xsd"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("http") << "http://h.example/core/entry.xsd"
                          << "http://h.example/core";
    QTest::newRow("https") << "https://h.example/core/entry.xsd"
                           << "https://h.example/core";
}

void XbrlTemplateTest::folderOfALocation()
{
    QFETCH(QString, location);
    QFETCH(QString, folder);
    QCOMPARE(XbrlTemplate::GetPath(location), folder);
}

void XbrlTemplateTest::nameWithinAFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("location");
    // A name that is already a URL ignores the folder, and so does the absolute local path in the
    // last row.
    QTest::newRow("url name") << "http://a/x.xsd"
                              << "/t/"
                              << "http://a/x.xsd";
    QTest::newRow("https name") << "https://a/x.xsd"
                                << "/t/"
                                << "https://a/x.xsd";
    QTest::newRow("in http folder") << "../common/types.xsd"
                                    << "http://h/core"
                                    << "http://h/core/../common/types.xsd";
    QTest::newRow("in http folder with slash") << "t.xsd"
                                               << "http://h/core/"
                                               << "http://h/core/t.xsd";
    QTest::newRow("in https folder") << "t.xsd"
                                     << "https://h/core"
                                     << "https://h/core/t.xsd";
    QTest::newRow("local") << "types.xsd"
                           << "/t/taxonomy/"
                           << "/t/taxonomy/types.xsd";
    QTest::newRow("local climbing") << "../c/types.xsd"
                                    << "/t/taxonomy/"
                                    << "/t/taxonomy/../c/types.xsd";
    QTest::newRow("absolute") << "/abs/types.xsd"
                              << "/t/taxonomy/"
                              << "/abs/types.xsd";
}

void XbrlTemplateTest::nameWithinAFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, location);
    const XbrlTemplate xbrl(nullptr);
    QCOMPARE(xbrl.AddPathToFileName(name, folder), location);
}

void XbrlTemplateTest::noEntrySchemaLoadsNothing()
{
    XbrlTemplate xbrl(nullptr);
    QSignalSpy loaded(&xbrl, &XbrlTemplate::loaded);
    XbrlDocumentParam param;
    xbrl.Load(param);
    // Checked without waiting: with both paths empty the signal must come from within Load itself.
    // Callers that fill their tables on loaded therefore get it even when there is nothing to
    // read.
    QCOMPARE(loaded.size(), 1);
    QVERIFY(xbrl.schemas.isEmpty());
    QVERIFY(xbrl.GetErrors().isEmpty());
}

void XbrlTemplateTest::includeAndImportCyclesLoadOnce()
{
    // The cycle is a to sub/b, then b back to a and on to sub/c, and c back to b. Names are
    // relative to the file that holds them, so b reaches a as "sub/../a.xsd", which has to count
    // as the a.xsd already loaded.
    const QString a = write(
        QStringLiteral("a.xsd"), schema("urn:a", "a", include("sub/b.xsd") + element("a1")));
    write(QStringLiteral("sub/b.xsd"),
        schema("urn:a", "a", import("../a.xsd") + import("c.xsd") + element("b1")));
    write(QStringLiteral("sub/c.xsd"), schema("urn:c", "c", include("b.xsd") + element("c1")));
    XbrlTemplate xbrl(nullptr);
    // The same file is given as both entries, so the second entry must add neither a schema nor a
    // message.
    QVERIFY(loadAndWait(xbrl, a, a));
    QVERIFY2(xbrl.GetErrors().isEmpty(), qPrintable(texts(xbrl.GetErrors()).join('\n')));
    QStringList paths;
    for (const XbrlSchema* s : xbrl.schemas)
        paths.append(s->schemaPath);
    // Depth first: b before c, each once.
    QCOMPARE(paths,
        QStringList({ a, dir.filePath(QStringLiteral("sub/b.xsd")),
            dir.filePath(QStringLiteral("sub/c.xsd")) }));
    QCOMPARE(xbrl.elements.keys(),
        QStringList({ QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1") }));
    Element c1;
    QVERIFY(xbrl.GetElement(QStringLiteral("c1"), c1));
    QCOMPARE(c1.prefixedName, QStringLiteral("c:c1"));
    // A failed lookup also empties the element passed in. It still held c1 from the call before,
    // so a caller that ignores the return value does not go on with the previous element.
    QVERIFY(!xbrl.GetElement(QStringLiteral("zz"), c1));
    QVERIFY(c1.id.isEmpty());
}

void XbrlTemplateTest::missingFileIsReportedAndTheRestLoads()
{
    // Three includes, three outcomes: gone.xsd is reported, empty.xsd is passed over without a
    // message and without becoming a schema, and b.xsd still loads after both. That leaves two
    // schemas, a and b.
    const QString a = write(QStringLiteral("a.xsd"),
        schema("urn:a", "a", include("gone.xsd") + include("empty.xsd") + include("b.xsd")));
    write(QStringLiteral("empty.xsd"), QByteArray());
    write(QStringLiteral("b.xsd"), schema("urn:a", "a", element("b1")));
    XbrlTemplate xbrl(nullptr);
    // The second entry does not exist either. Its message comes after that of gone.xsd, since the
    // first entry is read with all its includes before the second one is tried.
    QVERIFY(loadAndWait(xbrl, a, dir.filePath(QStringLiteral("https-less.xsd"))));
    QCOMPARE(texts(xbrl.GetErrors()),
        QStringList({ openError(dir.filePath(QStringLiteral("gone.xsd"))),
            openError(dir.filePath(QStringLiteral("https-less.xsd"))) }));
    QCOMPARE(xbrl.schemas.size(), 2);
    QVERIFY(xbrl.elements.contains(QStringLiteral("b1")));
}

void XbrlTemplateTest::includeChainsStopAtTheirDepthCap()
{
    // The chain has to be longer than MaxIncludeDepth for the test to say anything. Its last file,
    // c2999.xsd, names a c3000.xsd that does not exist; the cap is reached earlier, so that name
    // must not turn up as a second message.
    const int chain = 3000;
    for (int i = 0; i < chain; ++i) {
        QVERIFY(!write(QStringLiteral("c%1.xsd").arg(i),
            schema("urn:c", "c", include(QByteArray("c") + QByteArray::number(i + 1) + ".xsd")))
                     .isEmpty());
    }
    XbrlTemplate xbrl(nullptr);
    QVERIFY(loadAndWait(xbrl, dir.filePath(QStringLiteral("c0.xsd"))));
    // The entry counts as the first level, so exactly MaxIncludeDepth schemas are loaded. Stopping
    // gives a single message, which quotes the limit.
    QCOMPARE(xbrl.schemas.size(), XbrlTemplate::MaxIncludeDepth);
    const QStringList messages = texts(xbrl.GetErrors());
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().contains(QString::number(XbrlTemplate::MaxIncludeDepth)));
}

void XbrlTemplateTest::badSchemaFilesEndAsMessages_data()
{
    QTest::addColumn<QByteArray>("content");
    // Text looked for anywhere in the joined messages, not just in the first. Empty means that the
    // row asks for no message and only the element names are checked.
    QTest::addColumn<QString>("firstMessage");

    // Each entity repeats the one before ten times. a is 10 characters, b is 100, and so on up to
    // j with 10 to the power of 10, from a file of less than a kilobyte. The reader has to give up
    // on it with a message instead of expanding it.
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\">";
    QByteArray previous = "a";
    for (char name = 'b'; name <= 'j'; ++name) {
        bomb += QByteArray("<!ENTITY ") + name + " \""
            + QByteArray("&" + previous + ";").repeated(10) + "\">";
        previous = QByteArray(1, name);
    }
    // The text so far already opens with an XML declaration, and a document can have only one, at
    // its very start. The first 22 bytes of the fixture's schema are therefore cut off; if the
    // fixture begins differently one day, this number has to follow, here and in the row with the
    // external entity.
    bomb += "]>" + schema("urn:b", "b", "<xsd:element id=\"x\" name=\"&j;\"/>").mid(22);
    QTest::newRow("entity bomb") << bomb << "[XbrlSchema::ReadElements] ";
    // The length is given because the bytes include a zero, at which a plain C string would end.
    QTest::newRow("binary") << QByteArray("\x01\x02\xff\xfe<\x00>", 7)
                            << "[XbrlSchema::ReadElements] ";
    // The element's name refers to an entity stored in a file of the system. The row fixes no
    // message; what counts is that the content of that file does not appear in an element name,
    // which the test looks for as "root:".
    QTest::newRow("external entity") << QByteArray(
        "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
        + schema("urn:b", "b", "<xsd:element id=\"x\" name=\"&e;\"/>").mid(22))
                                     << "";
    // Empty content is the sign for the test to make the oversized file itself, so that the table
    // need not hold 64 MB.
    QTest::newRow("over 64 MB") << QByteArray() << "64 MB";
}

void XbrlTemplateTest::badSchemaFilesEndAsMessages()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, firstMessage);
    const QString path = dir.filePath(QStringLiteral("bad.xsd"));
    if (content.isEmpty()) {
        // A sparse file: large on the disk's count, nothing written.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit. Resizing extends the file without writing that much data, which
        // keeps the test quick.
        QVERIFY(file.resize(XbrlXml::MaxBytes + 1));
    } else {
        QVERIFY(writeFile(path, content));
    }
    XbrlTemplate xbrl(nullptr);
    // Each of these files still has to end in a loaded signal: an unreadable entry is reported,
    // but it must not leave the caller waiting.
    QVERIFY(loadAndWait(xbrl, path));
    const QStringList messages = texts(xbrl.GetErrors());
    for (const Element& element : qAsConst(xbrl.elements))
        QVERIFY(!element.name.contains(QLatin1String("root:")));
    if (firstMessage.isEmpty())
        return;
    QVERIFY(!messages.isEmpty());
    QVERIFY2(
        messages.join(QLatin1Char('\n')).contains(firstMessage), qPrintable(messages.join('\n')));
}

void XbrlTemplateTest::locatorBelowItsRootIsFound()
{
    // The entry's locators climb to a folder that does not hold the file:
    // it is found below the folder before "/..", wherever that folder lies,
    // also beside the taxonomy's own folder.
    write(QStringLiteral("tax/deep/down/core.xsd"), schema("urn:core", "core", element("core1")));
    write(QStringLiteral("outside/elsewhere/far.xsd"), schema("urn:f", "f", element("far1")));
    // An absolute location that keeps its "..". Taken literally it means far.xsd directly in the
    // temporary folder, where there is no such file; the folder before "/.." is outside, and below
    // it lies elsewhere/far.xsd.
    const QString outside = dir.filePath(QStringLiteral("outside/../far.xsd"));
    // The locator to core.xsd becomes tax/../tax/nowhere/core.xsd. There is no folder nowhere, so
    // the search starts at tax, the part before "/..", and finds deep/down/core.xsd.
    write(QStringLiteral("tax/cal.xml"),
        linkbase(link("calculation", "urn:R",
            loc("a", "entry.xsd#e1") + loc("b", "../tax/nowhere/core.xsd#core1")
                + loc("c", outside.toUtf8() + "#far1") + arc("calculation", "a", "b")
                + arc("calculation", "a", "c"))));
    const QString entry = write(QStringLiteral("tax/entry.xsd"),
        schema("urn:e", "e", appinfo(linkbaseRef("calculation", "cal.xml")) + element("e1")));
    XbrlTemplate xbrl(nullptr);
    QVERIFY(loadAndWait(xbrl, entry));
    QVERIFY(xbrl.elements.contains(QStringLiteral("core1")));
    QVERIFY(xbrl.elements.contains(QStringLiteral("far1")));
    // A location found by searching must leave no trace of the first, failed spelling among the
    // messages.
    QCOMPARE(texts(xbrl.GetErrors()), QStringList());
}

void XbrlTemplateTest::locatorWithoutFileNamesTheSchemaFolder()
{
    // "#e1" points into the linkbase itself: the pass takes the schema's
    // folder as the location, which does not open.
    write(QStringLiteral("cal.xml"),
        linkbase(link("calculation", "urn:R",
            loc("a", "entry.xsd#e1") + loc("b", "#e2") + arc("calculation", "a", "b"))));
    const QString entry = write(QStringLiteral("entry.xsd"),
        schema("urn:e", "e",
            appinfo(linkbaseRef("calculation", "cal.xml")) + element("e1") + element("e2")));
    XbrlTemplate xbrl(nullptr);
    QVERIFY(loadAndWait(xbrl, entry));
    // The folder is named without a trailing slash, and openError has to be given the same
    // spelling. The locator costs one message and nothing else: e2 is indexed because the entry
    // itself declares it.
    QCOMPARE(texts(xbrl.GetErrors()), QStringList({ openError(dir.path()) }));
    QCOMPARE(xbrl.schemas.size(), 1);
    QVERIFY(xbrl.elements.contains(QStringLiteral("e2")));
}

void XbrlTemplateTest::hiddenFoldersAreNotSearched()
{
    // The only file of that name lies in a hidden folder below the root:
    // the location stays as written and fails to open.
    write(QStringLiteral("hidden/.cache/hid.xsd"), schema("urn:h", "h", element("hid1")));
    write(QStringLiteral("hidden/cal.xml"),
        linkbase(link("calculation", "urn:R",
            loc("a", "entry.xsd#e1") + loc("b", "../hidden/nowhere/hid.xsd#hid1")
                + arc("calculation", "a", "b"))));
    const QString entry = write(QStringLiteral("hidden/entry.xsd"),
        schema("urn:e", "e", appinfo(linkbaseRef("calculation", "cal.xml")) + element("e1")));
    XbrlTemplate xbrl(nullptr);
    QVERIFY(loadAndWait(xbrl, entry));
    QVERIFY(!xbrl.elements.contains(QStringLiteral("hid1")));
    // The expected path is put together by hand so that its ".." survives, because the message
    // quotes the location unresolved, as hidden/../hidden/nowhere/hid.xsd.
    QCOMPARE(texts(xbrl.GetErrors()),
        QStringList(
            { openError(dir.filePath(QStringLiteral("hidden")) + "/../hidden/nowhere/hid.xsd") }));
}

void XbrlTemplateTest::labelTiesAndFallbacks()
{
    // Locator la stands for element a and lb for element b; element c has no locator and so no
    // label. The resource "nobody" is the target of no arc.
    write(QStringLiteral("lab.xml"),
        linkbase(link("label", "urn:L",
            loc("la", "s.xsd#a")
                + loc("lb", "s.xsd#b")
                // Two label resources reach a in English: the greater xlink label wins.
                + arc("label", "la", "a_label1") + arc("label", "la", "a_label2")
                + label("a_label2", "en", "Second")
                + label("a_label1", "en", "First")
                // The same xlink label twice: the last resource read wins.
                + label("a_label1", "de", "Erst")
                + label("a_label1", "de", "Zweit")
                // Two arcs to one xlink label: the last one read decides.
                + arc("label", "la", "shared") + arc("label", "lb", "shared")
                + label("shared", "fr", "Partagé") + label("nobody", "it", "Nessuno"))));
    const QString entry = write(QStringLiteral("s.xsd"),
        schema("urn:s", "s",
            appinfo(linkbaseRef("label", "lab.xml")) + element("a") + element("b") + element("c")));
    XbrlTemplate xbrl(nullptr);
    QVERIFY(loadAndWait(xbrl, entry));
    QVERIFY2(xbrl.GetErrors().isEmpty(), qPrintable(texts(xbrl.GetErrors()).join('\n')));
    // The text "Second" belongs to a_label2, whose resource comes first in the file. The result
    // therefore rests on comparing the xlink labels and not on the order of reading.
    QCOMPARE(
        xbrl.GetLabelText(QStringLiteral("a"), QStringLiteral("en")), QStringLiteral("Second"));
    QCOMPARE(xbrl.GetLabelText(QStringLiteral("a"), QStringLiteral("de")), QStringLiteral("Zweit"));
    QCOMPARE(
        xbrl.GetLabelText(QStringLiteral("b"), QStringLiteral("fr")), QStringLiteral("Partagé"));
    // The arc from lb to "shared" is read after the one from la, so the French text belongs to b
    // alone. An element that is known but has no text in the language asked for falls back to its
    // prefixed name.
    QCOMPARE(xbrl.GetLabelText(QStringLiteral("a"), QStringLiteral("fr")), QStringLiteral("s:a"));
    QCOMPARE(xbrl.GetLabelText(QStringLiteral("c"), QStringLiteral("en")), QStringLiteral("s:c"));
    // There is no such fallback for an unknown id or an empty language: both give an empty string.
    QVERIFY(xbrl.GetLabelText(QStringLiteral("zz"), QStringLiteral("en")).isEmpty());
    QVERIFY(xbrl.GetLabelText(QStringLiteral("a"), QString()).isEmpty());
    // Without a language the result maps each language to its text and holds only real labels.
    // French is absent for a, although asking for it directly gives the prefixed name.
    const QMap<QString, QString> ofA = xbrl.GetLabelText(QStringLiteral("a"));
    QCOMPARE(ofA.keys(), QStringList({ QStringLiteral("de"), QStringLiteral("en") }));
    // Languages are gathered from the label resources themselves, so Italian is listed although no
    // element has an Italian text.
    QCOMPARE(xbrl.languages,
        std::set<QString>({ QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"),
            QStringLiteral("it") }));
}

void XbrlTemplateTest::refusedLabelLinkbaseIsNamed()
{
    // The same tenfold nesting as in the schema test, this time inside a label's text: &j; would
    // grow to 10 to the power of 10 characters. The schema that names this linkbase is well formed
    // and must still load.
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">";
    QByteArray previous = "a";
    for (char name = 'b'; name <= 'j'; ++name) {
        bomb += QByteArray("<!ENTITY ") + name + " \""
            + QByteArray("&" + previous + ";").repeated(10) + "\">";
        previous = QByteArray(1, name);
    }
    bomb += "]>"
        + linkbase(link("label", "urn:L",
                       loc("la", "s.xsd#a") + arc("label", "la", "a_label")
                           + label("a_label", "en", "&j;")))
              .mid(22);
    // The path is kept only to check that the messages do not contain it.
    const QString lab = write(QStringLiteral("bomb_lab.xml"), bomb);
    const QString entry = write(QStringLiteral("s.xsd"),
        schema("urn:s", "s", appinfo(linkbaseRef("label", "bomb_lab.xml")) + element("a")));
    XbrlTemplate xbrl(nullptr);
    QVERIFY(loadAndWait(xbrl, entry));
    // Its labels are gone, and the messages say which pass refused it: the
    // pass directly followed by the reader's text.
    QCOMPARE(xbrl.GetLabelText(QStringLiteral("a"), QStringLiteral("en")), QStringLiteral("s:a"));
    const QStringList messages = texts(xbrl.GetErrors());
    QVERIFY2(!messages.isEmpty(), "no message");
    for (const QString& message : messages)
        QVERIFY2(message.startsWith(QLatin1String("[LabelLink::")) && !message.contains(lab),
            qPrintable(message));
}

void XbrlTemplateTest::messagesArePostedWithTheDocument()
{
    // Declared before the managers that point to it, so it is destroyed after them. The same order
    // is kept wherever a test installs its own service.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    const QString a = write(QStringLiteral("a.xsd"), schema("urn:a", "a", include("gone.xsd")));
    XbrlTemplate xbrl(nullptr);
    QVERIFY(loadAndWait(xbrl, a));
    const QList<TipoMessaggio> posted = messages.GetListaMessaggi();
    QCOMPARE(texts(posted), QStringList({ openError(dir.filePath(QStringLiteral("gone.xsd"))) }));
    // The message concerns a file as a whole, so it carries no row number, which is stored as -1.
    QCOMPARE(posted.first().nrRiga, -1);
    // A new load forgets the old messages.
    const QString b = write(QStringLiteral("b.xsd"), schema("urn:a", "a", element("b")));
    QVERIFY(loadAndWait(xbrl, b));
    QVERIFY(xbrl.GetErrors().isEmpty());
    // Only the template's own list starts anew with a load. The message manager keeps what it was
    // given, so the message of the first load is still there, and the second load has added none.
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
}

void XbrlTemplateTest::remoteEntryFillsAfterTheLastDownload()
{
    LocalHttpsServer server;
    server.plain = true;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString base = QStringLiteral("http://127.0.0.1:%1/tax").arg(server.serverPort());
    // The two files include each other. Any other path gets a 404, so a wrongly joined name would
    // show as an error and as an extra entry in server.paths.
    server.answer = [](const QString& path) {
        if (path == QLatin1String("/tax/entry.xsd"))
            return LocalHttpsServer::httpReply(
                "200 OK", schema("urn:e", "e", include("sub/part.xsd") + element("e1")));
        if (path == QLatin1String("/tax/sub/part.xsd"))
            return LocalHttpsServer::httpReply(
                "200 OK", schema("urn:e", "e", include("../entry.xsd") + element("p1")));
        return LocalHttpsServer::httpReply("404 Not Found", "");
    };
    const ScriptedAnswers answers({ IUserPrompt::RispostaYes });
    XbrlTemplate xbrl(nullptr);
    QSignalSpy loaded(&xbrl, &XbrlTemplate::loaded);
    XbrlDocumentParam param;
    param.schema_path = base + QStringLiteral("/entry.xsd");
    xbrl.Load(param);
    // The answer can arrive only once the event loop runs, so Load returns with the entry still
    // pending and must not announce anything yet.
    QVERIFY(loaded.isEmpty());
    QCOMPARE(xbrl.downloads.size(), 1);
    QVERIFY(loaded.wait(20000));
    QCOMPARE(loaded.size(), 1);
    // A taxonomy is data: nothing is asked before its files are fetched.
    QCOMPARE(answers.prompt->Domande().size(), 0);
    QCOMPARE(xbrl.elements.keys(), QStringList({ QStringLiteral("e1"), QStringLiteral("p1") }));
    // The relative name goes behind the URL's folder; "sub/../entry.xsd" is
    // the entry again and is not fetched twice.
    QCOMPARE(server.paths,
        QStringList({ QStringLiteral("/tax/entry.xsd"), QStringLiteral("/tax/sub/part.xsd") }));
    // Gives a second loaded signal time to arrive before the count is checked again; without the
    // pause, one that came late would go unnoticed.
    QTest::qWait(50);
    QCOMPARE(loaded.size(), 1);
}

void XbrlTemplateTest::downloadEndingDuringTheLoadFillsTheTablesThenAgain()
{
    // The remote entry arrives while the progress of the load lets events
    // through, before the second entry is read: the tables are filled at
    // once with what is there, and again at the end of the load.
    LocalHttpsServer server;
    server.plain = true;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = LocalHttpsServer::httpReply("200 OK", schema("urn:r", "r", element("r1")));
    const QString second = write(QStringLiteral("b.xsd"), schema("urn:b", "b", element("b1")));
    // Without a clock that jumps, so short a load might report no step, and the download would
    // then end only after Load had returned.
    EveryStepWaitTool progress;
    ScopedManagers managers;
    managers.set(&progress);
    XbrlTemplate xbrl(nullptr);
    bool waited = false;
    waitForTheDownloadsAtTheFirstStep(progress, xbrl, waited);
    QList<QStringList> filled;
    // Records the element ids at each signal and not just how often it came, because the test is
    // about what the tables hold at that moment: r1 alone first, then b1 and r1.
    connect(&xbrl, &XbrlTemplate::loaded, &xbrl, [&]() { filled.append(xbrl.elements.keys()); });
    XbrlDocumentParam param;
    param.schema_path = QStringLiteral("http://127.0.0.1:%1/r.xsd").arg(server.serverPort());
    param.schema2_path = second;
    xbrl.Load(param);
    // Tells a load in which the download really ended midway from one in which no step was
    // reported, where the comparison below would fail for another reason.
    QVERIFY(waited);
    QCOMPARE(filled,
        QList<QStringList>(
            { { QStringLiteral("r1") }, { QStringLiteral("b1"), QStringLiteral("r1") } }));
}

void XbrlTemplateTest::missingLocalFileIsTriedAgainByEachPass()
{
    // The entry's include arrives while the progress lets events through:
    // the locators are read once then and once at the end of the load, and
    // each time the missing file is tried and named again.
    LocalHttpsServer server;
    server.plain = true;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = LocalHttpsServer::httpReply("200 OK", schema("urn:r", "r", element("r1")));
    const QByteArray remote
        = QStringLiteral("http://127.0.0.1:%1/r.xsd").arg(server.serverPort()).toUtf8();
    // The calculation link names gone.xsd only through a locator. Locators are followed when a
    // pass over the linkbases runs, so each pass comes upon the missing file anew.
    write(QStringLiteral("cal.xml"),
        linkbase(link("calculation", "urn:R",
            loc("a", "a.xsd#a1") + loc("g", "gone.xsd#g1") + arc("calculation", "a", "g"))));
    const QString a = write(QStringLiteral("a.xsd"),
        schema("urn:a", "a",
            include(remote) + appinfo(linkbaseRef("calculation", "cal.xml")) + element("a1")));
    const QString b = write(QStringLiteral("b.xsd"), schema("urn:b", "b", element("b1")));
    EveryStepWaitTool progress;
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&progress);
    managers.set(&messages);
    XbrlTemplate xbrl(nullptr);
    bool waited = false;
    waitForTheDownloadsAtTheFirstStep(progress, xbrl, waited);
    QList<QStringList> reported;
    // Copies the error list at each signal, since the list goes on growing during the load and the
    // two states are compared separately.
    connect(
        &xbrl, &XbrlTemplate::loaded, &xbrl, [&]() { reported.append(texts(xbrl.GetErrors())); });
    XbrlDocumentParam param;
    param.schema_path = a;
    param.schema2_path = b;
    xbrl.Load(param);
    QVERIFY(waited);
    const QString gone = openError(dir.filePath(QStringLiteral("gone.xsd")));
    // The list is kept from the first fill to the second, so the second signal sees two entries.
    // Each fill posts the whole list as it stands, which gives the message manager 1 + 2 = 3
    // messages.
    QCOMPARE(reported, QList<QStringList>({ { gone }, { gone, gone } }));
    QCOMPARE(texts(messages.GetListaMessaggi()), QStringList({ gone, gone, gone }));
    QCOMPARE(xbrl.elements.keys(),
        QStringList({ QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("r1") }));
}

void XbrlTemplateTest::retriedFilesDoNotCountAsDocuments()
{
    // A chain entry -> c -> d -> e reached through locators takes four passes;
    // each tries the entry's missing files again. Those tries are not
    // documents of the load and leave the real ones within its limit.
    const int missing = XbrlTemplate::MaxDocuments / 2;
    QByteArray misses;
    for (int i = 0; i < missing; ++i) {
        const QByteArray m = "m" + QByteArray::number(i);
        // The arcs start at label "a", which is the label chain gives to the entry's own locator.
        // Changing it there would leave these arcs without a source.
        misses += loc(m, m + ".xsd#m") + arc("calculation", "a", m);
    }
    // Writes a schema and its calculation linkbase under one name. The linkbase has a locator to
    // the schema's own element and one to the next schema, so the next file is discovered only
    // after this one's linkbase is read. Returns the path of the schema.
    const auto chain = [&](const QByteArray& name, const QByteArray& next, const QByteArray& more) {
        write(QString::fromLatin1(name + ".xml"),
            linkbase(link("calculation", "urn:R",
                loc("a", name + ".xsd#" + name + "1") + loc("n", next + ".xsd#" + next + "1") + more
                    + arc("calculation", "a", "n"))));
        return write(QString::fromLatin1(name + ".xsd"),
            schema("urn:" + name, name,
                appinfo(linkbaseRef("calculation", name + ".xml")) + element(name + "1")));
    };
    const QString entry = chain("entry", "c", misses);
    chain("c", "d", QByteArray());
    chain("d", "e", QByteArray());
    write(QStringLiteral("e.xsd"), schema("urn:e", "e", element("e1")));
    XbrlTemplate xbrl(nullptr);
    QVERIFY(loadAndWait(xbrl, entry));
    QCOMPARE(xbrl.elements.keys(),
        QStringList({ QStringLiteral("c1"), QStringLiteral("d1"), QStringLiteral("e1"),
            QStringLiteral("entry1") }));
    const QStringList messages = texts(xbrl.GetErrors());
    // Each missing file is named once in each of the four passes. Together with the four elements
    // above, this shows that the tries went on to the end and still left the chain whole.
    QCOMPARE(messages.size(), 4 * missing);
    QCOMPARE(messages.count(openError(dir.filePath(QStringLiteral("m0.xsd")))), 4);
}

void XbrlTemplateTest::failedDownloadIsReportedOnce()
{
    LocalHttpsServer server;
    server.plain = true;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = LocalHttpsServer::httpReply("404 Not Found", "nothing here");
    const QString remote = QStringLiteral("http://127.0.0.1:%1/gone.xsd").arg(server.serverPort());
    // Named by an include and again by a locator: one request, one message.
    write(QStringLiteral("cal.xml"),
        linkbase(link("calculation", "urn:R",
            loc("a", "a.xsd#a1") + loc("g", remote.toUtf8() + "#g1")
                + arc("calculation", "a", "g"))));
    const QString a = write(QStringLiteral("a.xsd"),
        schema("urn:a", "a",
            include(remote.toUtf8()) + appinfo(linkbaseRef("calculation", "cal.xml"))
                + element("a1")));
    // The prompt is there so that a question would get an answer instead of blocking the test.
    const ScriptedAnswers answers({ IUserPrompt::RispostaYes });
    XbrlTemplate xbrl(nullptr);
    QVERIFY(loadAndWait(xbrl, a));
    const QStringList messages = texts(xbrl.GetErrors());
    QCOMPARE(messages.size(), 1);
    // The message names only the location; neither the 404 nor the text sent with it is repeated.
    // Unlike a missing local file, a failed download is remembered, so the later locator does not
    // send a second request.
    QCOMPARE(messages.first(), QStringLiteral("XbrlTemplate: downloadError from ") + remote);
    QCOMPARE(server.paths.size(), 1);
    QVERIFY(xbrl.elements.contains(QStringLiteral("a1")));
}

void XbrlTemplateTest::locationNamedTwiceIsFetchedOnce()
{
    LocalHttpsServer server;
    server.plain = true;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // Holds the answer back so that b.xsd names the location while the request made for a.xsd is
    // still under way. The test is about joining a pending download, not about finding a finished
    // one.
    server.delay = [](const QString&) { return 100; };
    server.reply = LocalHttpsServer::httpReply("200 OK", schema("urn:r", "r", element("r1")));
    const QByteArray remote
        = QStringLiteral("http://127.0.0.1:%1/r.xsd").arg(server.serverPort()).toUtf8();
    const QString a = write(QStringLiteral("a.xsd"), schema("urn:a", "a", include(remote)));
    const QString b = write(QStringLiteral("b.xsd"), schema("urn:a", "a", import(remote)));
    const ScriptedAnswers answers({ IUserPrompt::RispostaYes });
    XbrlTemplate xbrl(nullptr);
    // loadAndWait has a spy of its own that ends with it, so this one is needed to count the
    // signals after it has returned.
    QSignalSpy loaded(&xbrl, &XbrlTemplate::loaded);
    QVERIFY(loadAndWait(xbrl, a, b));
    // Longer than the server's delay, so that a second request or a second signal would have shown
    // itself by now.
    QTest::qWait(300);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(server.paths.size(), 1);
    // The two local files and the remote one, which is held once although one names it by include
    // and the other by import.
    QCOMPARE(xbrl.schemas.size(), 3);
    QVERIFY(xbrl.GetErrors().isEmpty());
}

// With nobody to answer questions, the files are fetched all the same; a
// failed one is named without a reason.
void XbrlTemplateTest::downloadsAskNothing()
{
    LocalHttpsServer server;
    server.plain = true;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // The same answer goes to any path, so only the port decides which of the two downloads
    // succeeds.
    server.reply = LocalHttpsServer::httpReply("200 OK", schema("urn:r", "r", element("r1")));
    const QString first = QStringLiteral("http://127.0.0.1:%1/r.xsd").arg(server.serverPort());
    // Nothing listens on port 1.
    const QString second = QStringLiteral("http://127.0.0.1:1/s.xsd");
    const QString a = write(QStringLiteral("a.xsd"),
        schema("urn:a", "a", include(first.toUtf8()) + include(second.toUtf8()) + element("a1")));
    XbrlTemplate xbrl(nullptr);
    QVERIFY(loadAndWait(xbrl, a));
    const QStringList messages = texts(xbrl.GetErrors());
    QCOMPARE(
        messages, QStringList { QStringLiteral("XbrlTemplate: downloadError from ") + second });
    QVERIFY(xbrl.elements.contains(QStringLiteral("a1")));
    QVERIFY(xbrl.elements.contains(QStringLiteral("r1")));
    // value(0) gives an empty string if nothing was requested, so the comparison fails properly
    // instead of reading past an empty list.
    QCOMPARE(server.paths.value(0), QStringLiteral("/r.xsd"));
}

void XbrlTemplateTest::generatedTaxonomyIsTheSameWhateverTheDownloadOrder()
{
    // The definition: six schemas in an include and import cycle, s0 to s2
    // local and s3 to s5 served; s6 (local) and s7 (served) reached only
    // through locators. Each has three elements; the entry's linkbases of
    // every kind name elements across them, with labels in two languages.
    LocalHttpsServer server;
    server.plain = true;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QByteArray remote
        = "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/tax/";
    const int schemaCount = 8;
    // Decides in one place where a schema lives. The name used in locators, the store it is
    // written to and the served path all follow from it.
    auto isRemote = [](int i) { return i == 3 || i == 4 || i == 5 || i == 7; };
    auto name = [](int i) { return QByteArray("s" + QByteArray::number(i) + ".xsd"); };
    auto id = [](int i, int j) {
        return QByteArray("s" + QByteArray::number(i) + "_e" + QByteArray::number(j));
    };
    auto where
        = [&](int i) { return isRemote(i) ? QByteArray(remote + name(i)) : QByteArray(name(i)); };

    // Keyed by the path the server is asked for, such as /tax/s3.xsd. A path without an entry here
    // is answered with 404.
    QMap<QByteArray, QByteArray> served;
    // Lives outside the loop over the rounds because the expected messages of a round are worked
    // out from the same bytes that were planted.
    QByteArray cutSchema;
    for (int i = 0; i < schemaCount; ++i) {
        QByteArray body;
        for (int j = 0; j < 3; ++j)
            body += element(id(i, j), "type=\"xbrli:stringItemType\" xbrli:periodType=\"instant\"");
        switch (i) {
        case 0:
            // Names each kind of linkbase and the schema that is cut anew in each round.
            // never-cal.xml is named with its role written out in full, and the round must end
            // with neither its element n nor a message about never.xsd.
            body = include("s1.xsd") + import("cut.xsd")
                + appinfo(linkbaseRef("calculation", "s0-cal.xml")
                    + linkbaseRef("definition", "s0-def.xml")
                    + linkbaseRef("presentation", "s0-pre.xml") + linkbaseRef("label", "s0-lab.xml")
                    + linkbaseRef("reference", "s0-ref.xml")
                    + "<link:linkbaseRef "
                      "xlink:role=\"http://www.xbrl.org/2003/role/CalculationLinkbaseRef\" "
                      "xlink:href=\"never-cal.xml\"/>")
                + body;
            break;
        case 1:
            // missing.xsd is the planted local fault. The include of s0 closes the local cycle.
            body = include("s0.xsd") + import("s2.xsd") + include("missing.xsd") + body;
            break;
        case 2:
            body = import(where(3)) + body;
            break;
        case 3:
            // The name is relative to a served file, so it becomes /tax/gone.xsd on the server,
            // which has no entry for it: the planted remote fault. s5 leads back to s3 and closes
            // the cycle among the served files.
            body = include("s4.xsd") + include("gone.xsd") + body;
            break;
        case 4:
            body = import("s5.xsd") + body;
            break;
        case 5:
            body = include("s3.xsd") + body;
            break;
        default:
            break;
        }
        const QByteArray content
            = schema("urn:s" + QByteArray::number(i), "p" + QByteArray::number(i), body);
        // Served files stay in memory and are not written to disk, so a name wrongly looked up in
        // the local folder would fail instead of finding a copy.
        if (isRemote(i))
            served.insert("/tax/" + name(i), content);
        else
            QVERIFY(writeFile(
                dir.filePath(QStringLiteral("tax/") + QString::fromLatin1(name(i))), content));
    }
    // Locators: the entry names an element of every schema, two through
    // documents reached no other way.
    auto locs = [&]() {
        // Gives 8 times 3 = 24 locators. Their labels are an L followed by the element id, as in
        // Ls3_e1, and the arcs below build the same labels to refer to them.
        QByteArray result;
        for (int i = 0; i < schemaCount; ++i)
            for (int j = 0; j < 3; ++j)
                result += loc("L" + id(i, j), where(i) + "#" + id(i, j));
        return result;
    };
    // Nine pairs: s0_e0 to the middle element of each of the eight schemas, then s6_e0 to s7_e2, a
    // pair whose two ends are known only through locators. All the linkbases except the one with
    // labels use this list, so one expectation serves for each kind of arc.
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (int i = 0; i < schemaCount; ++i)
        pairs.append(qMakePair(id(0, 0), id(i, 1)));
    pairs.append(qMakePair(id(6, 0), id(7, 2)));
    auto arcs = [&](const QByteArray& kind, const QByteArray& extra) {
        QByteArray result;
        // Numbers the arcs from 1 in the order of the pairs, which is also the order in which they
        // are expected back.
        int order = 1;
        for (const auto& pair : pairs)
            result += arc(kind, "L" + pair.first, "L" + pair.second,
                "order=\"" + QByteArray::number(order++) + "\" " + extra);
        return result;
    };
    const QByteArray role = "urn:role:balance";
    QVERIFY(writeFile(dir.filePath(QStringLiteral("tax/s0-cal.xml")),
        linkbase(roleRef(role)
            + link("calculation", role, locs() + arcs("calculation", "weight=\"-1\"")))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("tax/s0-def.xml")),
        linkbase(link("definition", role,
            locs()
                + arcs("definition",
                    "xlink:arcrole=\"http://xbrl.org/int/dim/arcrole/domain-member\"")))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("tax/s0-pre.xml")),
        linkbase(link("presentation", role, locs() + arcs("presentation", QByteArray())))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("tax/s0-ref.xml")),
        linkbase(link("reference", role, locs() + arcs("reference", QByteArray())))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("tax/never-cal.xml")),
        linkbase(
            link("calculation", role, loc("n", "never.xsd#n") + arc("calculation", "n", "n")))));
    QByteArray labels;
    // Has the shape of the template's label index, element id and language to text, so the two can
    // be compared as a whole: 24 elements in two languages make 48 texts.
    QMap<QPair<QString, QString>, QString> expectedLabels;
    for (int i = 0; i < schemaCount; ++i) {
        for (int j = 0; j < 3; ++j) {
            labels += loc("L" + id(i, j), where(i) + "#" + id(i, j));
            labels += arc("label", "L" + id(i, j), "lab_" + id(i, j));
            for (const QByteArray& lang : { QByteArray("en"), QByteArray("de") }) {
                const QByteArray text = lang + " label of " + id(i, j);
                labels += label("lab_" + id(i, j), lang, text);
                expectedLabels.insert(
                    qMakePair(QString::fromLatin1(id(i, j)), QString::fromLatin1(lang)),
                    QString::fromLatin1(text));
            }
        }
    }
    QVERIFY(writeFile(
        dir.filePath(QStringLiteral("tax/s0-lab.xml")), linkbase(link("label", role, labels))));

    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    // One answer for each round, should a question be asked. Each round then checks that none was.
    const ScriptedAnswers answers({ IUserPrompt::RispostaYes, IUserPrompt::RispostaYes,
        IUserPrompt::RispostaYes, IUserPrompt::RispostaYes, IUserPrompt::RispostaYes });
    server.answer = [&served](const QString& path) {
        const QByteArray content = served.value(path.toLatin1());
        return content.isEmpty() ? LocalHttpsServer::httpReply("404 Not Found", "")
                                 : LocalHttpsServer::httpReply("200 OK", content);
    };
    // The fixed seed yields the same sequence of numbers in each run. Delays and cut offsets draw
    // from it in turn, so which request gets which delay still depends on the order in which
    // requests arrive, and the result must not.
    QRandomGenerator random(20261219);
    server.delay = [&random](const QString&) { return int(random.bounded(60)); };

    QStringList expectedIds;
    for (int i = 0; i < schemaCount; ++i)
        for (int j = 0; j < 3; ++j)
            expectedIds.append(QString::fromLatin1(id(i, j)));
    // Sorted because the ids are compared with the keys of the element index, which come in
    // ascending order.
    std::sort(expectedIds.begin(), expectedIds.end());
    const QString entry = dir.filePath(QStringLiteral("tax/s0.xsd"));

    for (int round = 0; round < 5; ++round) {
        // A schema cut at a random offset, planted anew each round.
        const QByteArray whole = schema("urn:cut", "cut", element("cut_e0") + element("cut_e1"));
        // Keeps at least 10 bytes, since an empty file would be passed over without a message, and
        // ends before the closing tag, since the upper bound is exclusive. If that tag began at
        // byte 300, the cut would keep between 10 and 299 bytes. The schema is therefore
        // unfinished in each round, whatever number is drawn.
        cutSchema = whole.left(10 + int(random.bounded(whole.indexOf("</xsd:schema>") - 10)));
        const QString cutPath = dir.filePath(QStringLiteral("tax/cut.xsd"));
        QVERIFY(writeFile(cutPath, cutSchema));
        // The manager outlives the rounds, so it is emptied here; the count at the end of the
        // round covers this load alone.
        messages.ClearList();

        XbrlTemplate xbrl(nullptr);
        QVERIFY(loadAndWait(xbrl, entry));
        QCOMPARE(answers.prompt->Domande().size(), 0);

        // Indexes equal to the definition, the cut schema's elements read before the cut aside.
        QStringList ids = xbrl.elements.keys();
        // Depending on the offset, none, one or both of the cut schema's elements were complete
        // before the cut. They are left out because their number changes from round to round.
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                      [](const QString& k) { return k.startsWith(QLatin1String("cut_")); }),
            ids.end());
        QCOMPARE(ids, expectedIds);
        QCOMPARE(xbrl.labelTexts, expectedLabels);
        QCOMPARE(xbrl.GetLabelText(QStringLiteral("s7_e2"), QStringLiteral("de")),
            QStringLiteral("de label of s7_e2"));
        QVERIFY(!xbrl.elements.contains(QStringLiteral("n")));

        // The entry has to be first in the list, although schemas that arrive by download are
        // added at changing times.
        XbrlSchema* first = xbrl.schemas.first();
        QCOMPARE(first->schemaPath, entry);
        // Runs through calculation, definition and presentation, reading each arc as a pair of
        // element ids. An empty role asks for the arcs of any role. value(0) yields an empty
        // locator if an arc has no target, so a lost target shows as a difference between the
        // lists.
        for (int kind = 0; kind < 3; ++kind) {
            QList<QPair<QString, QString>> read;
            if (kind == 0)
                for (const auto& a : first->GetCalculationArcs(QString::fromLatin1(role)))
                    read.append(qMakePair(a.fromLocator.hrefId, a.toLocators.value(0).hrefId));
            if (kind == 1)
                for (const auto& a : first->GetDefinitionArcs(QString()))
                    read.append(qMakePair(a.fromLocator.hrefId, a.toLocators.value(0).hrefId));
            if (kind == 2)
                for (const auto& a : first->GetPresentationArcs(QString()))
                    read.append(qMakePair(a.fromLocator.hrefId, a.toLocators.value(0).hrefId));
            QList<QPair<QString, QString>> expected;
            for (const auto& pair : pairs)
                expected.append(
                    qMakePair(QString::fromLatin1(pair.first), QString::fromLatin1(pair.second)));
            QCOMPARE(read, expected);
        }
        // Reference arcs are only counted; nine are expected, one for each pair.
        QCOMPARE(first->GetReferenceArcs().size(), pairs.size());
        QCOMPARE(first->GetCalculationArcs(QString()).first().weight, QStringLiteral("-1"));

        // Every planted fault gives its messages and no other.
        QStringList expected;
        expected << openError(dir.filePath(QStringLiteral("tax/missing.xsd")));
        // A copy is handed over so that cutSchema stays as planted for the reader below.
        QByteArray cutCopy = cutSchema;
        // The cut schema is read once more on its own to learn which messages XbrlSchema gives for
        // it. They change with the offset, so they cannot be written down in the test.
        const XbrlSchema alone(cutPath, cutCopy);
        expected << texts(alone.GetErrors());
        QXmlStreamReader reader(cutSchema);
        // atEnd also becomes true on an error, so the loop stops at the cut and leaves Qt's own
        // text for it in errorString, which the template is expected to quote after its prefix.
        while (!reader.atEnd())
            reader.readNext();
        expected << QStringLiteral("[XbrlTemplate::ReadTaxonomySchemaRef] ") + reader.errorString();
        const QString gone = QString::fromLatin1(remote) + QStringLiteral("gone.xsd");
        QStringList got = texts(xbrl.GetErrors());
        // Found by pattern because text may follow the location, and escaped because the dots of
        // the URL would otherwise match any character. The message is taken out of the list so
        // that the rest can be compared exactly.
        const int goneAt
            = got.indexOf(QRegularExpression(QStringLiteral("^XbrlTemplate: downloadError from ")
                + QRegularExpression::escape(gone) + ".*"));
        QVERIFY2(goneAt >= 0, qPrintable(got.join('\n')));
        got.removeAt(goneAt);
        // Both lists are sorted, since the order of the messages may depend on which download
        // ended first; their number and wording may not.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(got, expected);
        // The one added is the failed download taken out above. Equality also shows that the
        // messages were posted once in this round and not again by a second fill.
        QCOMPARE(messages.GetListaMessaggi().size(), expected.size() + 1);
    }
}

// The class with Q_OBJECT is defined in a source file, so the code moc generates for it has to be
// included after the class, at the end.
KIVARA_REGISTER_TEST(XbrlTemplateTest)
#include "tst_xbrltemplate.moc"
