#pragma once

#include "cloud/cloudbase.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <memory>

class WaitToolAccess;

// The program's single file downloader. Only web (http and https)
// addresses are fetched, and a download that grows beyond MaxBytes is
// stopped and reported, so a dropped link cannot fill the disk. Each file is
// created new under the first free name in the given folder, completely or
// not at all, never through a link nor over a file that appeared meanwhile;
// a failure is shown in a message box through the user prompt, which a run
// without a user answers at once. GUI thread only; downloads run in
// parallel, each with its own progress step, and report back by signal.
class FileDownloader : public CloudBase
{
    Q_OBJECT

public:
    static constexpr qint64 MaxBytes = 64 * 1024 * 1024;

    // Created on first use with that parent; later parents have no effect.
    static FileDownloader* instance(QObject* parent);
    static void deleteInstance();
    ~FileDownloader() override;

    // Starts the download of the URL into the folder (made when missing) and
    // returns its number, never 0, which DownloadFinished carries. An address
    // the network layer cannot fetch is reported like any failed transfer.
    // Without `showFailures` a failed transfer shows no message box, for a
    // caller that reports DownloadFailed in its own words.
    quint64 startDownload(const QString& destDir, const QUrl& url, bool showFailures = true);

    // The name a download of the URL gets in the folder: the URL's file name
    // ("Download" without one) or, when taken, the base name, "_", the first
    // free number and the complete suffix. A link there takes its name, also
    // one that leads nowhere.
    static QString freeFileName(const QString& destDir, const QUrl& url);

public slots:
    // The progress of the sending reply; a total of 0 or less is not known yet.
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

signals:
    void FileDownloaded(const QString& path);
    // A started transfer that wrote nothing.
    void DownloadFailed(const QString& destDir, const QUrl& url, const QString& error);
    // The end of a download, after FileDownloaded or DownloadFailed: the
    // path of its file, empty when nothing was stored.
    void DownloadFinished(quint64 download, const QString& path);
    // Declared for callers; failures go to a message box instead.
    void sigerror(const QString& message);

protected slots:
    void replyFinished(QNetworkReply* reply) override;

private:
    explicit FileDownloader(QObject* parent);
    void reportFailure(const QUrl& url, const QString& error);
    void replyFailed(QNetworkReply* reply, const QString& error);
    // The new file's absolute path, or empty with the reason in `error`.
    static QString storeUnderFreeName(
        const QString& destDir, const QUrl& url, const QByteArray& data, QString& error);

    // One step per running reply, so a finished reply never ends another's.
    QHash<QNetworkReply*, std::shared_ptr<WaitToolAccess>> progress;
};
