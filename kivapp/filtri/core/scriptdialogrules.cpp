/*
 * Surrounds a script's dialogs with common conditions and supplies their start folders, the
 * period's text form and the check of a QML path. ask and show follow one sequence: refuse off the
 * application's thread, pause the progress display and the script's time limit, then run the
 * callback. openFileName goes through ask.
 */
#include "kivapp/filtri/core/scriptdialogrules.h"

#include "base/files/ifileprovider.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/services/waittoolpauser.h"
#include "system/cdate.h"
#include "system/scriptwatchdogpause.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {

QString firstDocumentsFolder()
{
    return QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
}

} // namespace

bool onGuiThread()
{
    // Without an application object there is no thread to compare with, so the answer is false and
    // ask refuses.
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool ScriptDialogRules::ask(const std::function<bool()>& dialog)
{
    if (!onGuiThread())
        return false;
    // Both guards are named locals so that they last until the dialog has answered; a temporary
    // would end on its own line.
    const WaitToolPauser progressStands;
    const ScriptWatchdogPause scriptTimeStands;
    return dialog();
}

void ScriptDialogRules::show(const std::function<void()>& dialog)
{
    if (!onGuiThread())
        return;
    const WaitToolPauser progressStands;
    const ScriptWatchdogPause scriptTimeStands;
    dialog();
}

QString ScriptDialogRules::openFileName(
    const QString& caption, const QString& dir, const QString& filter)
{
    QString name;
    // Off the main thread the lambda never runs and name stays empty, just as after a cancelled
    // dialog, so ask's own result is not needed.
    ask([&] {
        name = IFileDialogPrompt::Get()->GetOpenFileName(
            caption, dir.isEmpty() ? firstDocumentsFolder() : dir, filter);
        return true;
    });
    return name;
}

QString ScriptDialogRules::documentFolder(IFileProvider* provider)
{
    if (provider) {
        const QString folder = provider->ToLocalFile(QStringLiteral("file:document"), QString());
        if (!folder.isEmpty())
            return folder;
    }
    return firstDocumentsFolder();
}

ScriptDialogRules::Period ScriptDialogRules::chosenPeriod(
    const QString& startDate, const QString& endDate, bool selected)
{
    return { CDate::ToIsoDate(startDate), CDate::ToIsoDate(endDate),
        selected ? QStringLiteral("true") : QStringLiteral("false") };
}

ScriptDialogRules::QmlFile ScriptDialogRules::qmlFile(
    IFileProvider& provider, const QString& qmlFilePath, QString& localFile)
{
    localFile = provider.ToLocalFile(QStringLiteral("file:script/") + qmlFilePath, QString());
    // An empty or ordinary disk path is refused before its existence is looked up, so NotFound is
    // given only for a resource path. localFile is set in either case.
    if (!localFile.startsWith(QLatin1Char(':')))
        return QmlFile::OutsideResource;
    if (!QFileInfo::exists(localFile))
        return QmlFile::NotFound;
    return QmlFile::Usable;
}
