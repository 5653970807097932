#pragma once

#include "kivapp/filtri/core/scripttestlog.h"

#include <QJSValue>
#include <QString>
#include <QStringList>

class QTextStream;

namespace JsScripts {

// Kivara.Test.logger: writes a test log as ScriptTestLog does, taking the
// report and table objects of this engine. Without a stream every call does
// nothing. The stream is not owned. Main thread.
class JsTestLogger : public ScriptTestLog
{
    Q_OBJECT

public:
    explicit JsTestLogger(QObject* parent = nullptr);
    JsTestLogger(QTextStream* stream, QObject* parent = nullptr);

public slots:
    // Here every argument may be left out: a left-out text is empty.
    void addTestBegin(const QString& key = QString(), const QString& comment = QString()) override;
    void addSection(const QString& key = QString()) override;
    void addSubSection(const QString& key = QString()) override;
    void addSubSubSection(const QString& key = QString()) override;
    void addComment(const QString& comment = QString()) override;
    void addInfo(const QString& key = QString(), const QString& value1 = QString(),
        const QString& value2 = QString(), const QString& value3 = QString()) override;
    void addFatalError(const QString& error = QString()) override;
    void addKeyValue(const QString& key = QString(), const QString& value = QString(),
        const QString& comment = QString()) override;
    virtual void addReport(const QString& key = QString(), const QJSValue& report = QJSValue(),
        const QString& comment = QString());
    virtual void addTable(const QString& key = QString(), const QJSValue& table = QJSValue(),
        const QStringList& colXmlNames = QStringList(), const QString& comment = QString());
};

} // namespace JsScripts
