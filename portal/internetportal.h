#pragma once

#include <QDir>
#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>
#include <QSslError>
#include <QUrl>

class QNetworkAccessManager;

// The network client of the maker's portal: GET requests with the program's
// User-Agent and base query items, the body of the last good answer of each
// data id kept as a file of the "Portal" folder, and pages opened in the
// user's browser. Only http and https addresses on the portal's host are
// requested or opened, also at the end of a redirect. Main thread; the static
// helpers may be called from any thread.
class InternetPortal : public QObject
{
    Q_OBJECT

public:
    static const QString QUERY_FIELD_APPLICATION;
    static const QString QUERY_FIELD_APPVERSION;
    static const QString QUERY_FIELD_APPSERIAL;
    static const QString QUERY_FIELD_COUNTRY;
    static const QString QUERY_FIELD_LANGUAGE;
    static const QString QUERY_FIELD_WORKINGKEY;
    static const QString QUERY_FIELD_OPERATINGSYSTEM;

    // Channels and lists are small; a larger answer is refused.
    static constexpr qint64 MaxDataBytes = 1024 * 1024;

    // Requests go only to the host of portalAddress.
    InternetPortal(const QUrl& portalAddress, QObject* parent);
    ~InternetPortal() override;

    // Adds "app", "vno", "cty", "lng", "osd" and (without the flag, when the
    // settings hold a workplace reference) "wky"; an address that has "app"
    // already is left as it is.
    static QUrl& AddPortalBaseQuery(QUrl& url, bool flag);
    // A valid http or https address on the portal's host (or the web site's).
    static bool IsUrlAllowed(const QUrl& url);
    // False for an address IsUrlAllowed refuses.
    static bool OpenInBrowser(const QUrl& url);
    static QString GetUserAngent();

    // Null for a refused address. The reply is aborted once its body grows
    // beyond maxBytes, and a redirect off the portal's host, or from https
    // to plain http, is not followed (the reply ends with an error).
    QNetworkReply* RequestData(const QUrl& url, qint64 maxBytes = MaxDataBytes);
    // One request per id at a time; the id's notification follows the end
    // of the request, also after a failure, which keeps the cached body.
    void UpdateData(const QString& id, const QUrl& url);
    QByteArray GetData(QString id);
    bool ClearData(QString id);

    // The cache file of an id; empty for an id that is no plain file name.
    static QString CacheFile(const QString& id);
    // The whole cache file of an id, without taking the object's lock.
    static QByteArray ReadCacheFile(const QString& id);

    QUrl portalAddress() const { return m_portalAddress; }

signals:
    void updateFinished(QString id);

protected:
    // Replaced whole or kept: a failed write leaves the previous body.
    bool SaveToDisk(const QString& id, const QByteArray& data);
    // Whether a body that arrived for the id may replace the cached one.
    virtual bool IsAcceptedData(const QString& id, const QByteArray& data) const;
    virtual void notifyUpdateFinished(const QString& id);
    // http or https on this portal's host.
    bool isRequestAllowed(const QUrl& url) const;
    // Milliseconds without data after which a request ends as failed.
    void setRequestTimeout(int ms) { requestTimeoutMs = ms; }

protected slots:
    void downloadFinished(QNetworkReply* reply);
    void sslErrorsOccured(QNetworkReply* reply, const QList<QSslError>& errors);

private:
    QReadWriteLock dataLock;
    QNetworkAccessManager* networkManager = nullptr;
    bool destroying = false;
    QDir dataDir;
    QSet<QString> pendingIds;
    QMap<QNetworkReply*, QString> replyIds;
    QUrl m_portalAddress;
    int requestTimeoutMs = 30000;
};
