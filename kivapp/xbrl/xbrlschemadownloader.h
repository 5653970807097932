#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class XbrlTemplate;

// Fetches one remote schema by GET for a template and tells it the outcome
// by `done` or `notdone`. Bounded: 30 s without data, 64 MB of body, five
// redirects never to a less safe scheme; each stop is a failure with its
// reason. Deleting it abandons the request without a signal. GUI thread.
class XbrlSchemaDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int TransferTimeoutMs = 30000;
    static constexpr int MaxRedirects = 5;

    explicit XbrlSchemaDownloader(XbrlTemplate* xbrlTemplate);
    ~XbrlSchemaDownloader() override;

    // Why the last download failed; empty after a success.
    QString getErrorText() const { return errorText; }

public slots:
    QByteArray getData() const { return data; }
    QString getUrl() const { return url; }
    void download(QString _url);
    void downloadFinished(QNetworkReply* data);

signals:
    void done(XbrlSchemaDownloader* downloader);
    void notdone(XbrlSchemaDownloader* downloader);

private:
    XbrlTemplate* xbrlTemplate;
    QNetworkAccessManager* manager;
    QByteArray data;
    QString url;
    QString errorText;
    bool tooLarge = false;
};
