/*
 * Hands files and messages to other programs of the desktop: the file manager, the viewer for a
 * file and the mail program. Showing a folder tries a D-Bus call first and falls back to
 * QDesktopServices; opening a file prefers xdg-open, because its exit code tells whether a program
 * took the file. A failed opening ends as a message in ToolMgr::msgMgr, while SendFileByMail
 * reports through its return value. Opening through xdg-open does not wait for it, but the D-Bus
 * call and the mail command block the caller for a limited time.
 */
#include "ui/desktoptool.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Long enough for the mail program to take the file over, short enough that
// a program that never answers does not hold the window.
constexpr int MailTimeoutMs = 60000;

// True only when a file manager answered the call. No service, an error or no answer within 5000
// ms all give another message type, which sends ShowFileInFolder to its fallback.
bool revealInFileManager(const QString& absolutePath)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList { QUrl::fromLocalFile(absolutePath).toString() } << QString();
    const QDBusMessage answer = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    return answer.type() == QDBusMessage::ReplyMessage;
}

void sayNoProgramShows(const QString& filePath)
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(
        QCoreApplication::translate("DesktopTool", "No program could show the file %1")
            .arg(QDir::toNativeSeparators(filePath)),
        static_cast<KivCartella*>(nullptr));
}

bool desktopRuns()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

void DesktopTool::ShowFileInFolder(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    const QFileInfo info(filePath);
    // For /srv/docs/a.txt the call gets the file itself, the fallback only /srv/docs.
    if (!revealInFileManager(info.absoluteFilePath()))
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

void DesktopTool::EditFile(const QString& filePath)
{
    ShowFileInFolder(filePath);
}

void DesktopTool::OpenFile(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    const QString path = QFileInfo(filePath).absoluteFilePath();
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open or a display variable, the only word of failure is openUrl's own result.
    if (opener.isEmpty() || !desktopRuns()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            sayNoProgramShows(path);
        return;
    }
    // The opener's exit code is the only word that no program took the
    // file; it may wait for the viewer to close, so nothing waits for it.
    auto* process = new QProcess(qApp);
    process->setProgram(opener);
    process->setArguments({ path });
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
        [process, path](int code, QProcess::ExitStatus status) {
            // A crash emits finished with CrashExit, so it is reported here; the error handler
            // below takes just FailedToStart, after which finished never comes. Either way there
            // is one message and one deleteLater.
            if (status != QProcess::NormalExit || code != 0)
                sayNoProgramShows(path);
            process->deleteLater();
        });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, path](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        sayNoProgramShows(path);
        process->deleteLater();
    });
    process->start();
}

bool DesktopTool::SendFileByMail(const QString& filePath, const QString& title)
{
    if (filePath.isEmpty())
        return true;
    QStringList argomenti;
    if (!title.isEmpty())
        argomenti << QStringLiteral("--subject") << title;
    argomenti << QStringLiteral("--attach")
              << QDir::toNativeSeparators(QFileInfo(filePath).absoluteFilePath());
    QProcess mail;
    mail.start(QStringLiteral("xdg-email"), argomenti);
    // The process object is local, so the program must have ended before the return: after a
    // failed start or 60 seconds it is killed and waited for, and the caller gets false.
    if (!mail.waitForStarted() || !mail.waitForFinished(MailTimeoutMs)) {
        mail.kill();
        mail.waitForFinished();
        return false;
    }
    return mail.exitStatus() == QProcess::NormalExit && mail.exitCode() == 0;
}

void DesktopTool::SendMail(const QString& address, const QString& subject, const QString& body)
{
    QUrl url(QStringLiteral("mailto:") + address, QUrl::TolerantMode);
    QUrlQuery query;
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), subject);
    if (!body.isEmpty()) {
        QString testo = body;
        // A line break has to travel percent-encoded in a mailto link: "a", a break and "b" become
        // "a%0Ab".
        testo.replace(QLatin1Char('\n'), QLatin1String("%0A"));
        query.addQueryItem(QStringLiteral("body"), testo);
    }
    if (!query.isEmpty())
        url.setQuery(query);
    QDesktopServices::openUrl(url);
}
