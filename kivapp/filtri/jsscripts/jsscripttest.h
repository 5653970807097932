#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

class QJSEngine;
class QTextStream;

namespace JsScripts {

class JsTestLogger;

// "Kivara.Test": the logger a test script writes to, and the runner of one
// test script file. A logger handed in stays its owner's: the engine never
// takes it over. Its Qt parent is the engine. Main thread.
class JsScriptTest : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QJSValue logger READ logger)

public:
    explicit JsScriptTest(QJSEngine* engine);

    // Null makes "logger" undefined.
    void setLogger(JsTestLogger* logger);
    QJSValue logger() const { return m_loggerValue; }

    // Runs the test script at the path with its log on `out`, in a fixed
    // regional set-up and without message boxes; false when the script is
    // missing or its run failed (the error text is then in the log).
    static bool runTestScript(const QString& path, QTextStream& out);

private:
    QJSEngine* m_engine;
    JsTestLogger* m_logger = nullptr;
    QJSValue m_loggerValue;
};

} // namespace JsScripts
