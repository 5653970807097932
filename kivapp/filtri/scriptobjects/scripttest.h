#pragma once

#include "kivapp/filtri/core/scripttestlog.h"

#include <QObject>
#include <QScriptValue>
#include <QString>
#include <QStringList>

class QScriptEngine;
class QTextStream;

namespace ScriptObjects {

// Kivara.Test.logger on the legacy engine: writes a test log as
// ScriptTestLog does, the same log as the JavaScript engine's logger, so
// logs of the two engines compare line by line; it takes the report and
// table objects of this engine. Without a stream every call does nothing;
// the stream is not owned. Main thread.
class ScriptTestLogger : public ScriptTestLog
{
    Q_OBJECT

public:
    explicit ScriptTestLogger(QObject* parent = nullptr);
    ScriptTestLogger(QTextStream* stream, QObject* parent = nullptr);

public slots:
    virtual void addReport(
        const QString& key, QScriptValue report, const QString& comment = QString());
    virtual void addTable(const QString& key, QScriptValue table,
        QStringList colXmlNames = QStringList(), const QString& comment = QString());
};

// "Kivara.Test" on the legacy engine: the logger of the running test, null
// in an ordinary run, and the runner of one test script file. A logger
// handed in stays its owner's. Its Qt parent is the engine.
class ScriptTest : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QScriptValue logger READ logger)

public:
    explicit ScriptTest(QScriptEngine* engine);

    // Null makes "logger" null.
    void setLogger(ScriptTestLogger* logger);
    QScriptValue logger() const { return m_loggerValue; }

    // Runs the legacy test script at the path with its log on `out`, in the
    // fixed regional set-up and without message boxes; false when the
    // script is missing or its run failed, the reason then ends `out`.
    static bool runTestScript(const QString& fileName, QTextStream& out);

private:
    QScriptEngine* m_engine;
    QScriptValue m_loggerValue;
    ScriptTestLogger* m_logger = nullptr;
};

} // namespace ScriptObjects
