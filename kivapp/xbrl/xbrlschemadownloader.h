#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class XbrlTemplate;

// Fetches one remote schema by GET for a template and tells it the outcome
// by `done` or `notdone`. Bounded: 30 s without data and 64 MB of body,
// each stop a failure with its reason; a redirect is delivered as it comes.
// Deleting it abandons the request without a signal. GUI thread.
class XbrlSchemaDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int TransferTimeoutMs = 30000;

    explicit XbrlSchemaDownloader(XbrlTemplate* xbrlTemplate);
    ~XbrlSchemaDownloader() override;

    // Why the last download failed; empty after a success.
    QString getErrorText() const { return errorText; }
    // Time without data after which a download fails, for the next request.
    void setTransferTimeout(int milliseconds) { transferTimeoutMs = milliseconds; }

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
    int transferTimeoutMs = TransferTimeoutMs;
};
