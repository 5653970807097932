#pragma once

#include <QObject>
#include <QString>

#include <memory>

class IFileProvider;

namespace JsScripts {
class LocalFileAccessManager;
}

// What the file-access objects ("Kivara.IO") of both script engines do,
// their slots of plain values included: the file dialogs through which the
// user lets a script read (open) or read and write (save) a file, granted on
// the engine's access lists, and the local file a script's path names. The
// engines differ in how their dialogs show and a chosen name is kept: each
// engine's object states its Rules and adds its file objects. Main thread.
class ScriptFileAccess : public QObject
{
    Q_OBJECT

public:
    struct Rules
    {
        // Off the main thread nothing is shown and nothing chosen.
        bool mainThreadOnly = false;
        // A chosen file is granted in its absolute form, else as the dialog
        // gave it.
        bool grantsAbsoluteName = false;
        // Granted names are kept and compared as written, not in canonical
        // form.
        bool namesAsWritten = false;
    };

    ScriptFileAccess(const Rules& rules, QObject* parent);
    ~ScriptFileAccess() override;

    void setFileProvider(std::shared_ptr<IFileProvider> provider);
    JsScripts::LocalFileAccessManager* accessManager() const { return m_access; }
    // A provider reference or a path relative to the document, else to the
    // user's documents folder; absolute paths unchanged.
    QString getAbsolutePath(const QString& path) const;

public slots:
    QString getOpenFileName(const QString& caption = QString(), const QString& path = QString(),
        const QString& filter = QString());
    QString getSaveFileName(const QString& caption = QString(), const QString& path = QString(),
        const QString& filter = QString());
    // Open nothing: always false.
    bool openUrl(const QString& filePath);
    bool openPath(const QString& path);

private:
    const Rules m_rules;
    std::shared_ptr<IFileProvider> m_fileProvider;
    JsScripts::LocalFileAccessManager* m_access;
};
