#pragma once

#include "kivapp/filtri/core/scriptrowobject.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class IFileProvider;
class KDTabDati;
class KivCartella;
class RigaList;
class StructFaiStatistica;

// What the document objects of both script engines do on their document:
// the counted reference they hold on it, its table names and look-ups,
// single cell values, its rounding and locale, the file-information report
// kept until the document changes, messages tied to it and the running
// script's settings text among its system keys. The reserved system keys,
// such as the password verifier, never reach a script. Without a document
// every read answers empty and nothing is written. Knows no script engine:
// the engines' objects wrap what it returns. GUI thread only.
class ScriptDocumentAccess
{
public:
    // Takes one reference on the document when there is one.
    ScriptDocumentAccess(KivCartella* document, const QString& scriptId);
    ~ScriptDocumentAccess();
    ScriptDocumentAccess(const ScriptDocumentAccess&) = delete;
    ScriptDocumentAccess& operator=(const ScriptDocumentAccess&) = delete;

    // Gives back a reference the caller holds, through the document manager
    // when there is one.
    static void releaseReference(KivCartella* document);

    KivCartella* document() const;
    const QString& scriptId() const { return m_scriptId; }
    void setFileProvider(std::shared_ptr<IFileProvider> provider);
    std::shared_ptr<IFileProvider> fileProvider() const { return m_fileProvider; }

    QString locale() const;
    // The visible tables in display order, without the system keys.
    QStringList tableNames() const;
    // "decimals" and "mode" (1 for half to even) of the amount rounding.
    QVariantMap rounding() const;

    // An information message of the document under the script's help id.
    void addMessage(const QString& msg, const QString& idMsg) const;
    void clearMessages() const;

    // The file-information report, built again after every change.
    std::shared_ptr<StructFaiStatistica> statistics();
    void documentChanged() { m_statisticsValid = false; }
    // One value of that report in its XML form; false when it has none.
    bool info(const QString& section, const QString& id, QString& value);

    // The first table with exactly that XML name, hidden ones and the
    // system keys included.
    KDTabDati* findTable(const QString& tableName) const;
    // Scripts see the system-key table as a table of its own over these rows.
    static bool isSysKeyTable(const KDTabDati* table);
    static RigaList sysKeysForScripts(KDTabDati* table);
    // A cell of the base rows of the data table with that XML name, in the
    // engine's form.
    bool value(const QString& tableName, int rowNr, const QString& colName,
        ScriptRowObject::CellForm form, QString& text) const;

    // Empty, and nothing stored, without a document or a script id.
    QString readSettings() const;
    void saveSettings(const QString& settings);

private:
    // Weak: a document deleted before the engine is not released twice.
    QPointer<KivCartella> m_document;
    QString m_scriptId;
    std::shared_ptr<IFileProvider> m_fileProvider;
    std::shared_ptr<StructFaiStatistica> m_statistics;
    bool m_statisticsValid = false;
};
