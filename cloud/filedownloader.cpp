#include "cloud/filedownloader.h"

#include "base/prompt/iuserprompt.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

QPointer<FileDownloader>& theInstance()
{
    static QPointer<FileDownloader> downloader;
    return downloader;
}

QString fileNameOf(const QUrl& url)
{
    return QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
}

// A name is never allowed to reach outside the folder.
QString nameInFolder(const QUrl& url)
{
    QString name = fileNameOf(url);
    name.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Download");
    return name;
}

// A name is taken by whatever the folder holds under it, a link that leads
// nowhere included: an exclusive creation would fail there.
bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

FileDownloader::FileDownloader(QObject* parent)
    : CloudBase(parent)
{
}

FileDownloader::~FileDownloader()
{
    progress.clear();
}

FileDownloader* FileDownloader::instance(QObject* parent)
{
    if (!theInstance())
        theInstance() = new FileDownloader(parent);
    return theInstance();
}

void FileDownloader::deleteInstance()
{
    delete theInstance().data();
    theInstance() = nullptr;
}

QString FileDownloader::freeFileName(const QString& destDir, const QUrl& url)
{
    const QString name = nameInFolder(url);
    const QDir dir(destDir);
    if (!taken(dir.absoluteFilePath(name)))
        return dir.absoluteFilePath(name);
    const QFileInfo info(name);
    const QString base = info.baseName();
    const QString suffix = info.completeSuffix();
    for (int n = 1;; ++n) {
        QString candidate = base + QLatin1Char('_') + QString::number(n);
        if (!suffix.isEmpty())
            candidate += QLatin1Char('.') + suffix;
        if (!taken(dir.absoluteFilePath(candidate)))
            return dir.absoluteFilePath(candidate);
    }
}

quint64 FileDownloader::startDownload(const QString& destDir, const QUrl& url, bool showFailures)
{
    static quint64 lastDownload = 0;
    const quint64 download = ++lastDownload;
    // Callers that fetch code (the add-on manager) ask for https themselves;
    // an address the network layer cannot fetch fails like any other download.
    QDir().mkpath(destDir);
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    reply->setProperty("destDir", destDir);
    reply->setProperty("showFailures", showFailures);
    reply->setProperty("download", download);
    connect(reply, &QNetworkReply::downloadProgress, this, &FileDownloader::downloadProgress);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxBytes || total > MaxBytes)
            reply->abort();
    });
    progress.insert(
        reply, std::make_shared<WaitToolAccess>(tr("Downloading file %1").arg(fileNameOf(url)), 1));
    return download;
}

void FileDownloader::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    const auto step = progress.value(qobject_cast<QNetworkReply*>(sender()));
    WaitTool* tool = step ? step->GetWaitTool() : nullptr;
    if (!tool)
        return;
    tool->SetMaxCount(bytesTotal);
    tool->SetActualCount(bytesReceived);
}

void FileDownloader::replyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    // Ends the reply's step however this returns.
    const std::shared_ptr<WaitToolAccess> step = progress.take(reply);
    const QUrl url = reply->request().url();
    if (reply->error() != QNetworkReply::NoError) {
        const bool tooLarge = reply->error() == QNetworkReply::OperationCanceledError;
        replyFailed(reply,
            tooLarge ? tr("The file is larger than %1 MB.").arg(MaxBytes / (1024 * 1024))
                     : reply->errorString());
        return;
    }
    const QByteArray data = reply->readAll();
    if (data.size() > MaxBytes) {
        replyFailed(reply, tr("The file is larger than %1 MB.").arg(MaxBytes / (1024 * 1024)));
        return;
    }
    const QString destDir = reply->property("destDir").toString();
    QDir().mkpath(destDir);
    QString error;
    const QString path = storeUnderFreeName(destDir, url, data, error);
    if (path.isEmpty()) {
        replyFailed(reply, error);
        return;
    }
    emit FileDownloaded(path);
    emit DownloadFinished(reply->property("download").toULongLong(), path);
}

// The file is created exclusively: a link planted under the name is never
// followed, and a file that took the name since it was found free is passed
// over for the next free one. A file not written completely is removed.
QString FileDownloader::storeUnderFreeName(
    const QString& destDir, const QUrl& url, const QByteArray& data, QString& error)
{
    // Bounded: names taken again and again by someone else end in a failure.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QFile file(freeFileName(destDir, url));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            error = file.errorString();
            if (taken(file.fileName()))
                continue;
            return QString();
        }
        if (file.write(data) != data.size() || !file.flush()) {
            error = file.errorString();
            file.remove();
            return QString();
        }
        file.close();
        return QFileInfo(file.fileName()).absoluteFilePath();
    }
    return QString();
}

void FileDownloader::replyFailed(QNetworkReply* reply, const QString& error)
{
    const QUrl url = reply->request().url();
    if (reply->property("showFailures").toBool())
        reportFailure(url, error);
    emit DownloadFailed(reply->property("destDir").toString(), url, error);
    emit DownloadFinished(reply->property("download").toULongLong(), QString());
}

void FileDownloader::reportFailure(const QUrl& url, const QString& error)
{
    const QString text
        = tr("Could not download %1").arg(url.toDisplayString()) + QLatin1Char('\n') + error;
    // A message box, through the prompt: a run without a user goes on.
    qWarning("%s", qUtf8Printable(text));
    IUserPrompt::Get()->Critical(text);
}
