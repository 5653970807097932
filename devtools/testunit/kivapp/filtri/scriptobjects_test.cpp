/*
 * Runs one test script per class on both script engines, with a prepared document or an XML text
 * placed in the FilterContext. The test slots pick the engine and the script, and the class's
 * testScript() loads the data, fills the context and calls the shared runScript(). The classes
 * that open documents switch the shared regional settings to de_CH before their first test and
 * refresh them after the last.
 */
#include "devtools/testunit/kivapp/filtri/scriptobjects_test.h"

#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"

#include <QFile>
#include <QLocale>
#include <QTest>

namespace {

QString testFile(const char* relative)
{
    return TestSuite::getInstance()->getTestBaseDir() + QString::fromUtf8(relative);
}

// Changes the settings object shared by the whole program, so a class that calls this in
// initTestCase must call regionalSettingsOfSystem() in cleanupTestCase.
void regionalSettingsDeCh()
{
    CStart::setupInt->AggiornaDati(QLocale(QStringLiteral("de_CH")));
}

void regionalSettingsOfSystem()
{
    CStart::setupInt->AggiornaDati();
}

// Runs the context's script, the runner's error as failure text.
bool runScript(IFilter& filter, FilterContext& context)
{
    // Run in a statement of its own: the order in which a call's arguments are evaluated is
    // unspecified, and the error message must be read after the run.
    const bool scriptResult = filter.Esegui(context);
    // QVERIFY2 returns without a value and so cannot be used in a function returning bool. Calling
    // qVerify directly records the failure and still tells the caller whether to go on.
    return QTest::qVerify(scriptResult, "scriptResult", filter.GetErrorMsg().toLatin1().constData(),
        __FILE__, __LINE__);
}

} // namespace

void TestScriptObjectsContaBase::initTestCase()
{
    regionalSettingsDeCh();
}

void TestScriptObjectsContaBase::cleanupTestCase()
{
    regionalSettingsOfSystem();
}

// The context receives only the pointer, so scopedCartella has to stay in scope until the run is
// over.
void TestScriptObjectsContaBase::testScript(const QString& fileName, IFilter& filter)
{
    FilterContext context(nullptr, QString(), -1, QString());
    ScopedCartella scopedCartella;
    KivCartella* kivCartella = scopedCartella.LeggiDaFile(fileName, QString(), false);
    QVERIFY(kivCartella);
    context.cartella = kivCartella;
    // The result can be ignored: a failure is already recorded and no step follows.
    runScript(filter, context);
}

void TestScriptObjectsContaBase::testScriptFilter()
{
    const QString scriptFileName = testFile("unittest/scripts/ch.kivara.test.script.objectscb.js");
    QVERIFY(QFile::exists(scriptFileName));
    ScriptFilter filter(scriptFileName);
    testScript(testFile("unittest/scripts/ch.kivara.test.script.objectscb.ac2"), filter);
}

void TestScriptObjectsContaBase::testJsScriptFilter()
{
    const QString scriptFileName = testFile("unittest/scripts/ch.kivara.test.script.objectscb.js");
    QVERIFY(QFile::exists(scriptFileName));
    JsScriptFilter filter(scriptFileName);
    testScript(testFile("unittest/scripts/ch.kivara.test.script.objectscb.ac2"), filter);
}

void TestScriptObjects::initTestCase()
{
    regionalSettingsDeCh();
}

void TestScriptObjects::cleanupTestCase()
{
    regionalSettingsOfSystem();
}

// Asks for positions 0, 1, 2 and so on until one yields null: with three open documents position 3
// is the first null, and the result is 3. Without a document manager the count is 0.
int TestScriptObjects::getOpenCartelleCount()
{
    int n = 0;
    while (ToolMgr::cartMgr && ToolMgr::cartMgr->GetKivCartellaInSequenza(n))
        ++n;
    return n;
}

void TestScriptObjects::testScript(IFilter& filter)
{
    // Counted before the test opens its own document, since the comparison at the end is made
    // after that document is released.
    const int openCartelleCounter = getOpenCartelleCount();
    FilterContext context(nullptr, QString(), -1, QString());
    ScopedCartella scopedCartella;
    KivCartella* kivCartella = scopedCartella.LeggiDaFile(
        testFile("unittest/scripts/ch.kivara.test.script.objects.ac2"), QString(), false);
    QVERIFY(kivCartella);
    context.cartella = kivCartella;
    // Gives the script a cursor and a selection without a user at a window. Cursor row 7 is also
    // the selection's last row.
    context.cursorTable = QStringLiteral("Accounts");
    context.cursorRow = 7;
    context.cursorColumn = QStringLiteral("Balance");
    context.selectionTop = 2;
    context.selectionBottom = 7;
    // A script that broke off may not have closed its documents, and the count would then report a
    // second, misleading failure.
    if (!runScript(filter, context))
        return;
    // The script leaves no document of its own open.
    scopedCartella.RilasciaCartella();
    // With two documents open beforehand, the test's own makes three and its release brings the
    // count back to two; a higher number means that the script left one open.
    QCOMPARE(openCartelleCounter, getOpenCartelleCount());
}

void TestScriptObjects::testScriptFilter()
{
    const QString scriptFileName = testFile("unittest/scripts/ch.kivara.test.script.objects.js");
    QVERIFY(QFile::exists(scriptFileName));
    ScriptFilter filter(scriptFileName);
    testScript(filter);
}

void TestScriptObjects::testJsScriptFilter()
{
    const QString scriptFileName = testFile("unittest/scripts/ch.kivara.test.script.objects.js");
    QVERIFY(QFile::exists(scriptFileName));
    JsScriptFilter filter(scriptFileName);
    testScript(filter);
}

void TestScriptSDecimal::initTestCase()
{
    regionalSettingsDeCh();
}

void TestScriptSDecimal::cleanupTestCase()
{
    regionalSettingsOfSystem();
}

void TestScriptSDecimal::testScript(IFilter& filter)
{
    FilterContext context(nullptr, QString(), -1, QString());
    ScopedCartella scopedCartella;
    scopedCartella.LeggiDaFile(
        testFile("unittest/scripts/ch.kivara.test.script.sdecimal.halfup2.ac2"), QString(), false);
    // The returned pointer is not kept here; the holder itself tells whether the document was
    // loaded, and Cartella() hands it out.
    QVERIFY(scopedCartella);
    context.cartella = scopedCartella.Cartella();
    runScript(filter, context);
}

void TestScriptSDecimal::testScriptFilter()
{
    const QString scriptFileName = testFile("unittest/scripts/ch.kivara.test.script.sdecimal.js");
    QVERIFY(QFile::exists(scriptFileName));
    ScriptFilter filter(scriptFileName);
    testScript(filter);
}

void TestScriptSDecimal::testJsScriptFilter()
{
    const QString scriptFileName = testFile("unittest/scripts/ch.kivara.test.script.sdecimal.js");
    QVERIFY(QFile::exists(scriptFileName));
    JsScriptFilter filter(scriptFileName);
    testScript(filter);
}

// Both slots are declared in the header, so they need a body even though this class leaves the
// regional settings alone.
void TestScriptXml::initTestCase() { }

void TestScriptXml::cleanupTestCase() { }

// The only runner here that opens no document: the script gets its data as text through inData.
void TestScriptXml::testScript(IFilter& filter)
{
    FilterContext context(nullptr, QString(), -1, QString());
    QFile xmlFile(testFile("unittest/scripts/ch.kivara.test.script.xml.camt054.xml"));
    QVERIFY(xmlFile.open(QIODevice::ReadOnly));
    QByteArray bytes = xmlFile.readAll();
    // The text ends at the first NUL byte.
    const int nul = bytes.indexOf('\0');
    // indexOf() gives -1 when there is no NUL, and the text stays whole. For the bytes "<a/>"
    // followed by two NULs it gives 4, and four bytes remain.
    if (nul >= 0)
        bytes.truncate(nul);
    const QString xml = QString::fromUtf8(bytes);
    // Also catches a file that begins with a NUL byte, which the cut above would reduce to
    // nothing.
    QVERIFY(!xml.isEmpty());
    context.inData = xml;
    runScript(filter, context);
}

void TestScriptXml::testScriptFilter()
{
    const QString scriptFileName = testFile("unittest/scripts/ch.kivara.test.script.xml.js");
    QVERIFY(QFile::exists(scriptFileName));
    ScriptFilter filter(scriptFileName);
    testScript(filter);
}

void TestScriptXml::testJsScriptFilter()
{
    const QString scriptFileName = testFile("unittest/scripts/ch.kivara.test.script.xml.js");
    QVERIFY(QFile::exists(scriptFileName));
    JsScriptFilter filter(scriptFileName);
    testScript(filter);
}

KIVARA_REGISTER_SELFTEST(TestScriptObjectsContaBase)
KIVARA_REGISTER_SELFTEST(TestScriptObjects)
KIVARA_REGISTER_SELFTEST(TestScriptSDecimal)
KIVARA_REGISTER_SELFTEST(TestScriptXml)
