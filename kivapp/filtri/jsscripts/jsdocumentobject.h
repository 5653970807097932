#pragma once

#include "kivapp/filtri/core/scriptdocumentaccess.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class IFileProvider;
class KDTabDati;
class KivCartella;
class QJSEngine;
class StructFaiStatistica;

namespace JsScripts {

class JsCursorPosition;

// The document a script runs on: its tables as table objects, single
// values, the user's cursor and selection, the amount rounding and locale,
// the file-information report, messages and a settings text of the script
// kept in the document. Holds one reference on the document until it is
// destroyed with the engine, its Qt parent. The password verifier among the
// system keys never reaches a script. Main thread.
class JsDocumentObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString locale READ locale)
    Q_PROPERTY(QStringList tableNames READ tableNames)
    Q_PROPERTY(QJSValue cursor READ cursorValue CONSTANT)
    Q_PROPERTY(QVariantMap rounding READ getRounding)

public:
    JsDocumentObject(KivCartella* document, const QString& scriptId, QJSEngine* engine);
    ~JsDocumentObject() override;

    KivCartella* getKivCartella() const;
    const QString& scriptId() const { return m_access.scriptId(); }
    QJSEngine* engine() const { return m_engine; }

    void setCursor(const QString& tableName, int rowNr, const QString& columnName);
    void setSelection(int top, int bottom);
    void setFileProvider(std::shared_ptr<IFileProvider> provider);
    std::shared_ptr<IFileProvider> fileProvider() const { return m_access.fileProvider(); }
    // Built again after every change of the document.
    std::shared_ptr<StructFaiStatistica> getStatistisca();

    JsCursorPosition* cursor() const { return m_cursor; }
    QVariantMap getRounding() const;
    QString locale() const;
    QStringList tableNames() const;

signals:
    void dataChanged();

public slots:
    void addMessage(const QString& msg, const QString& idMsg = QString());
    void clearMessages();
    QJSValue info(const QString& section, const QString& id);
    QJSValue table(const QString& tableName);
    QJSValue table(const QString& tableName, const QString& listName);
    QJSValue value(const QString& tableName, int rowNr, const QString& colName);
    QString scriptReadSettings() const;
    void scriptSaveSettings(const QString& settings);

protected slots:
    void CartellaChanged();

private:
    QJSValue cursorValue() const;
    QJSValue wrapTable(KDTabDati* table);

    QJSEngine* m_engine;
    ScriptDocumentAccess m_access;
    JsCursorPosition* m_cursor;
};

} // namespace JsScripts
