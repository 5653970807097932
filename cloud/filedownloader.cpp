#include "cloud/filedownloader.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>

namespace {

QPointer<FileDownloader>& theInstance()
{
    static QPointer<FileDownloader> downloader;
    return downloader;
}

} // namespace

FileDownloader::FileDownloader(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

FileDownloader* FileDownloader::instance(QObject* parent)
{
    if (!theInstance())
        theInstance() = new FileDownloader(parent);
    return theInstance();
}

QString FileDownloader::freeFileName(const QString& destDir, const QUrl& url)
{
    QString name = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
    // A name is never allowed to reach outside the folder.
    name.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Download");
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

bool FileDownloader::startDownload(const QString& destDir, const QUrl& url)
{
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        reportFailure(url, tr("Only secure (https) addresses are downloaded."));
        return false;
    }
    QDir().mkpath(destDir);
    QNetworkReply* reply = m_network->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxBytes || total > MaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this,
        [this, reply, destDir]() { finish(reply, destDir); });
    return true;
}

void FileDownloader::finish(QNetworkReply* reply, const QString& destDir)
{
    reply->deleteLater();
    const QUrl url = reply->request().url();
    if (reply->error() != QNetworkReply::NoError) {
        const bool tooLarge = reply->error() == QNetworkReply::OperationCanceledError;
        reportFailure(url,
            tooLarge ? tr("The file is larger than %1 MB.").arg(MaxBytes / (1024 * 1024))
                     : reply->errorString());
        return;
    }
    const QByteArray data = reply->readAll();
    if (data.size() > MaxBytes) {
        reportFailure(url, tr("The file is larger than %1 MB.").arg(MaxBytes / (1024 * 1024)));
        return;
    }
    QSaveFile file(freeFileName(destDir, url));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        reportFailure(url, file.errorString());
        return;
    }
    emit FileDownloaded(file.fileName());
}

void FileDownloader::reportFailure(const QUrl& url, const QString& error)
{
    const QString text
        = tr("Could not download %1").arg(url.toDisplayString()) + QLatin1Char('\n') + error;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, nullptr);
    else
        qWarning("%s", qUtf8Printable(text));
}
