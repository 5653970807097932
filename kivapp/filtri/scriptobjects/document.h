#pragma once

#include "kivapp/filtri/core/scriptcursorposition.h"
#include "kivapp/filtri/core/scriptdocumentaccess.h"

#include <QObject>
#include <QScriptValue>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class IFileProvider;
class KDTabDati;
class KivCartella;
class QScriptEngine;

namespace ScriptObjects {

class Table;

// "Kivara.document.cursor": the user's cell and selection when the script
// started, as read-only properties.
class CursorPosition : public ScriptCursorPosition
{
    Q_OBJECT
    Q_PROPERTY(QString tableName READ tableName)
    Q_PROPERTY(int rowNr READ rowNr)
    Q_PROPERTY(QString columnName READ columnName)
    Q_PROPERTY(int selectionTop READ selectionTop)
    Q_PROPERTY(int selectionBottom READ selectionBottom)

public:
    explicit CursorPosition(QScriptEngine* engine);
    CursorPosition(
        const QString& tableName, int rowNr, const QString& columnName, QScriptEngine* engine);
};

// "Kivara.document", "inData" or a document a script opened: its tables,
// single values, file information, rounding, the cursor, messages and a
// settings text of the script kept in the document. Holds one reference on
// the document while it lives. The reserved system keys, such as the
// password verifier, never reach a script. Its Qt parent is the engine.
class Document : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isValid READ isValid)
    Q_PROPERTY(QString locale READ locale)
    Q_PROPERTY(QStringList tableNames READ tableNames)
    Q_PROPERTY(QScriptValue cursor READ cursorValue)
    Q_PROPERTY(QVariantMap rounding READ rounding)

public:
    Document(KivCartella* document, QScriptEngine* engine);
    Document(KivCartella* document, const QString& scriptId, QScriptEngine* engine);
    ~Document() override;

    KivCartella* GetKivCartella() const;
    const QString& scriptId() const { return m_access.scriptId(); }

    void setCursor(const QString& tableName, int rowNr, const QString& columnName);
    void setSelection(int top, int bottom);
    void setFileProvider(std::shared_ptr<IFileProvider> provider);
    std::shared_ptr<IFileProvider> fileProvider() const { return m_access.fileProvider(); }
    CursorPosition* cursor() const { return m_cursor; }

    bool isValid() const { return true; }
    QString locale() const;
    QStringList tableNames() const;
    QScriptValue cursorValue() const { return m_cursorValue; }
    QVariantMap rounding() const;

public slots:
    void addMessage(const QString& msg, const QString& idMsg = QString());
    void clearMessages();
    QScriptValue info(const QString& section, const QString& id);
    QScriptValue table(const QString& tableName);
    QScriptValue table(const QString& tableName, const QString& listName);
    QScriptValue value(const QString& tableName, int rowNr, const QString& colName);
    QString scriptReadSettings() const;
    void scriptSaveSettings(const QString& settings);

protected slots:
    virtual void CartellaChanged();

protected:
    QScriptEngine* m_engine;

private:
    Table* tableObject(KDTabDati* table) const;

    ScriptDocumentAccess m_access;
    CursorPosition* m_cursor;
    QScriptValue m_cursorValue;
};

} // namespace ScriptObjects
