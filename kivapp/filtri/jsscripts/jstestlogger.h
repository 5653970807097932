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
    // Here every argument after the key may be left out.
    void addInfo(const QString& key, const QString& value1 = QString(),
        const QString& value2 = QString(), const QString& value3 = QString()) override;
    void addKeyValue(const QString& key, const QString& value = QString(),
        const QString& comment = QString()) override;
    virtual void addReport(const QString& key, const QJSValue& report = QJSValue(),
        const QString& comment = QString());
    virtual void addTable(const QString& key, const QJSValue& table = QJSValue(),
        const QStringList& colXmlNames = QStringList(), const QString& comment = QString());
};

} // namespace JsScripts
