/*
 * Lets a script reach files through the user's choice: a dialog returns a name, which is passed to
 * the access manager before the script receives it. Both dialog slots use chosenFile for the
 * thread check and the pauses, grantedName for the form of the granted name, and getAbsolutePath
 * for the place where the dialog starts.
 */
#include "kivapp/filtri/core/scriptfileaccess.h"

#include "base/files/ifileprovider.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/services/waittoolpauser.h"
#include "kivapp/filtri/core/scriptdialogrules.h"
#include "kivapp/filtri/fileaccess/localfileaccessmanager.h"
#include "system/scriptwatchdogpause.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <functional>
#include <optional>

namespace {

using Rules = ScriptFileAccess::Rules;

QString chosenFile(const Rules& rules, const std::function<QString()>& dialog)
{
    if (rules.mainThreadOnly && !onGuiThread())
        return QString();
    // The progress display holds the user's input back from everything but
    // itself while it runs: it stands while the dialog shows, as the
    // script's time does. It lives on the GUI thread and is touched only
    // there.
    std::optional<WaitToolPauser> progressStands;
    // The optional keeps the pauser alive beyond this if, until the dialog has returned; an object
    // declared inside the block would end before the dialog opened.
    if (onGuiThread())
        progressStands.emplace();
    const ScriptWatchdogPause scriptTimeStands;
    return dialog();
}

// An empty name is granted nothing.
QString grantedName(const Rules& rules, const QString& name)
{
    // QFileInfo completes a relative name with the process's current directory: "a.txt" under
    // "/work" is granted as "/work/a.txt".
    if (rules.grantsAbsoluteName && !name.isEmpty())
        return QFileInfo(name).absoluteFilePath();
    return name;
}

} // namespace

// The access manager is a child of this object, so Qt deletes it and the raw pointer needs no
// delete in the destructor.
ScriptFileAccess::ScriptFileAccess(const Rules& rules, QObject* parent)
    : QObject(parent)
    , m_rules(rules)
    , m_access(new JsScripts::LocalFileAccessManager(rules.namesAsWritten
              ? JsScripts::LocalFileAccessManager::Names::AsWritten
              : JsScripts::LocalFileAccessManager::Names::Canonical,
          this))
{
}

ScriptFileAccess::~ScriptFileAccess() = default;

void ScriptFileAccess::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

QString ScriptFileAccess::getAbsolutePath(const QString& path) const
{
    // The provider is asked first, and an empty answer falls through to the documents folder: with
    // "/home/u/Documents", "a.txt" becomes "/home/u/Documents/a.txt".
    if (m_fileProvider) {
        const QString local = m_fileProvider->ToLocalFile(path, QStringLiteral("file:document"));
        if (!local.isEmpty())
            return local;
    }
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return documents.absoluteFilePath(path);
}

QString ScriptFileAccess::getOpenFileName(
    const QString& caption, const QString& path, const QString& filter)
{
    // The start path is resolved inside the callback, so a call refused for its thread does not
    // reach the provider.
    const QString name = chosenFile(m_rules, [&] {
        // A dialog of its own, as the save dialog is.
        return IFileDialogPrompt::Get()->GetOpenFileName(
            caption, getAbsolutePath(path), filter, nullptr);
    });
    m_access->allowReadFile(grantedName(m_rules, name), true);
    return name;
}

QString ScriptFileAccess::getSaveFileName(
    const QString& caption, const QString& path, const QString& filter)
{
    const QString name = chosenFile(m_rules, [&] {
        return IFileDialogPrompt::Get()->GetSaveFileName(caption, getAbsolutePath(path), filter);
    });
    // Reading and writing are granted under the same form of the name, while the script receives
    // the name as the dialog gave it.
    const QString granted = grantedName(m_rules, name);
    m_access->allowWriteFile(granted, true);
    m_access->allowReadFile(granted, true);
    return name;
}

bool ScriptFileAccess::openUrl(const QString&)
{
    return false;
}

bool ScriptFileAccess::openPath(const QString&)
{
    return false;
}
