/*
 * Passes files and mail to the desktop by three routes: a D-Bus call to the file manager,
 * QDesktopServices for default applications and mailto links, and the xdg-email program for
 * attachments. Paths are made absolute before they leave, since the receiver may run in another
 * folder. Only the attachment route reports its result to the caller.
 */
#include "ui/desktop/desktoptool.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Long enough for the mail program to take the file over, short enough that
// a program that never answers does not hold the window.
constexpr int MailTimeoutMs = 60000;

// True only when the file manager replies. A missing service, an error or no answer within 5
// seconds gives false, and the caller opens the folder instead.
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

} // namespace

void DesktopTool::ShowFileInFolder(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    const QFileInfo info(filePath);
    if (!revealInFileManager(info.absoluteFilePath()))
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

// Starts no editor: the file is shown in its folder and the user chooses what to open it with.
void DesktopTool::EditFile(const QString& filePath)
{
    ShowFileInFolder(filePath);
}

void DesktopTool::OpenFile(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
}

bool DesktopTool::SendFileByMail(const QString& filePath, const QString& title)
{
    Q_UNUSED(title)
    if (filePath.isEmpty())
        return true;
    const QStringList argomenti { QStringLiteral("--attach"),
        QDir::toNativeSeparators(QFileInfo(filePath).absoluteFilePath()) };
    QProcess mail;
    mail.start(QStringLiteral("xdg-email"), argomenti);
    // After a failed start or a timeout the process is killed and waited for, so that none is
    // still running when the QProcess is destroyed.
    if (!mail.waitForStarted() || !mail.waitForFinished(MailTimeoutMs)) {
        mail.kill();
        mail.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, so both are checked.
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
        // Line breaks must be percent-encoded inside a mailto link: "a\nb" travels as "a%0Ab".
        testo.replace(QLatin1Char('\n'), QLatin1String("%0A"));
        query.addQueryItem(QStringLiteral("body"), testo);
    }
    // Without this test a mail with neither subject nor body would carry an empty query.
    if (!query.isEmpty())
        url.setQuery(query);
    QDesktopServices::openUrl(url);
}
