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
#include <QSaveFile>
#include <QTemporaryFile>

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
    if (!dir.exists(name))
        return dir.absoluteFilePath(name);
    const QFileInfo info(name);
    const QString base = info.baseName();
    const QString suffix = info.completeSuffix();
    for (int n = 1;; ++n) {
        QString candidate = base + QLatin1Char('_') + QString::number(n);
        if (!suffix.isEmpty())
            candidate += QLatin1Char('.') + suffix;
        if (!dir.exists(candidate))
            return dir.absoluteFilePath(candidate);
    }
}

bool FileDownloader::startDownload(
    const QString& destDir, const QUrl& url, bool showFailures, bool unpredictableName)
{
    // Callers that fetch code (the add-on manager) ask for https themselves;
    // an address the network layer cannot fetch fails like any other download.
    QDir().mkpath(destDir);
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    reply->setProperty("destDir", destDir);
    reply->setProperty("showFailures", showFailures);
    reply->setProperty("unpredictableName", unpredictableName);
    connect(reply, &QNetworkReply::downloadProgress, this, &FileDownloader::downloadProgress);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxBytes || total > MaxBytes)
            reply->abort();
    });
    progress.insert(
        reply, std::make_shared<WaitToolAccess>(tr("Downloading file %1").arg(fileNameOf(url)), 1));
    return true;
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
    if (reply->property("unpredictableName").toBool()) {
        storeUnderUnpredictableName(reply, destDir, data);
        return;
    }
    QSaveFile file(freeFileName(destDir, url));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        replyFailed(reply, file.errorString());
        return;
    }
    emit FileDownloaded(file.fileName());
}

// The file is created exclusively, so a link planted in a shared folder is
// never followed; a file that could not be written completely is removed.
void FileDownloader::storeUnderUnpredictableName(
    QNetworkReply* reply, const QString& destDir, const QByteArray& data)
{
    const QFileInfo named(nameInFolder(reply->request().url()));
    QString pattern = named.baseName() + QStringLiteral("_XXXXXX");
    if (!named.completeSuffix().isEmpty())
        pattern += QLatin1Char('.') + named.completeSuffix();
    QTemporaryFile file(QDir(destDir).absoluteFilePath(pattern));
    file.setAutoRemove(false);
    if (!file.open()) {
        replyFailed(reply, file.errorString());
        return;
    }
    if (file.write(data) != data.size() || !file.flush()) {
        const QString error = file.errorString();
        file.remove();
        replyFailed(reply, error);
        return;
    }
    file.close();
    emit FileDownloaded(QFileInfo(file.fileName()).absoluteFilePath());
}

void FileDownloader::replyFailed(QNetworkReply* reply, const QString& error)
{
    const QUrl url = reply->request().url();
    if (reply->property("showFailures").toBool())
        reportFailure(url, error);
    emit DownloadFailed(reply->property("destDir").toString(), url, error);
}

void FileDownloader::reportFailure(const QUrl& url, const QString& error)
{
    const QString text
        = tr("Could not download %1").arg(url.toDisplayString()) + QLatin1Char('\n') + error;
    // A message box, through the prompt: a run without a user goes on.
    qWarning("%s", qUtf8Printable(text));
    IUserPrompt::Get()->Critical(text);
}
