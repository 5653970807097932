#include "devtools/testregistry.h"
#include "kivapp/filtri/core/scriptconsoleoutput.h"
#include "kivapp/filtri/jsscripts/jsconsole.h"
#include "kivapp/filtri/scriptobjects/scriptconsole.h"

#include <QJSEngine>
#include <QScriptEngine>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// What a call writes to the process's standard output, caught in a file.
QByteArray standardOutputOf(const std::function<void()>& call)
{
    QTemporaryFile file;
    if (!file.open())
        return QByteArray("no temporary file");
    std::fflush(stdout);
    const int saved = dup(fileno(stdout));
    dup2(file.handle(), fileno(stdout));
    call();
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    file.seek(0);
    return file.readAll();
}

} // namespace

// The console lines of both engines: Latin-1, one line end, and a NUL that
// only the JavaScript engine's console stops at.
class ScriptConsoleOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void linesOfBothEngines();
};

void ScriptConsoleOutputTest::linesOfBothEngines()
{
    const QString text = QStringLiteral("a\u00e9\u20ac") + QChar(0) + QStringLiteral("b\nc");
    QScriptEngine legacyEngine;
    ScriptObjects::ScriptConsole legacy(&legacyEngine);
    QJSEngine jsEngine;
    JsScripts::JsConsole js(&jsEngine);

    QCOMPARE(standardOutputOf([&] { legacy.cout(text); }), QByteArray("a\xe9?\0b\nc\n", 8));
    QCOMPARE(standardOutputOf([&] { js.cout(text); }), QByteArray("a\xe9?\n"));
    QCOMPARE(standardOutputOf([&] { legacy.cerr(QStringLiteral("not here")); }), QByteArray());

    // Scripts reach the slots through each engine's own object.
    legacyEngine.globalObject().setProperty(
        QStringLiteral("console"), legacyEngine.newQObject(&legacy));
    jsEngine.globalObject().setProperty(QStringLiteral("console"), jsEngine.newQObject(&js));
    QCOMPARE(standardOutputOf([&] { legacyEngine.evaluate(QStringLiteral("console.cout('L')")); }),
        QByteArray("L\n"));
    QCOMPARE(standardOutputOf([&] { jsEngine.evaluate(QStringLiteral("console.cout('J')")); }),
        QByteArray("J\n"));
}

KIVARA_REGISTER_TEST(ScriptConsoleOutputTest)
#include "tst_scriptconsoleoutput.moc"
