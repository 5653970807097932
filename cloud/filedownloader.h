#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The program's single file downloader. Only https addresses are fetched,
// and a download that grows beyond MaxBytes is stopped and reported, so a
// dropped link can neither be read in clear nor fill the disk. Each file is
// written under a free name in the given folder, completely or not at all.
// GUI thread only; downloads run in parallel and report back by signal.
class FileDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxBytes = 64 * 1024 * 1024;

    // Created on first use with that parent.
    static FileDownloader* instance(QObject* parent);

    // Starts the download of the URL into the folder (made when missing).
    // False, with a message, for a URL that is not https.
    bool startDownload(const QString& destDir, const QUrl& url);

    // The name a download of the URL gets in the folder: the URL's file name
    // ("Download" without one) or, when taken, the base name, "_", the first
    // free number and the complete suffix.
    static QString freeFileName(const QString& destDir, const QUrl& url);

signals:
    void FileDownloaded(const QString& path);

private:
    explicit FileDownloader(QObject* parent);
    void finish(QNetworkReply* reply, const QString& destDir);
    void reportFailure(const QUrl& url, const QString& error);

    QNetworkAccessManager* m_network;
};
