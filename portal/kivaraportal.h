#pragma once

#include "portal/rss2file.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkRequest;

// The maker's web portal: pages opened in the user's browser through the
// portal's redirect page, and the client of the portal's channels, of which the
// program reads the newest version. The client exists only where the
// deployment names the portal's https address; without one no request is
// ever made. Main thread.
class KivaraPortal : public QObject
{
    Q_OBJECT

public:
    enum WebPage : int {
        Home = 0,
        Support = 1,
        Manual = 2,
        Download = 3,
        ContactForm = 4,
        Templates = 9,
        Updates = 10,
    };

    // The portal client, created on first use; null while the deployment
    // names no portal.
    static KivaraPortal* Instance();
    // The portal's address from the machine-wide settings (key
    // "PortalAddress"); empty unless it is an https address with a host.
    static QUrl PortalAddress();

    // The portal's redirect page with the page's command word and the build
    // serial; an unknown page gives the home page. Empty without a portal.
    static QUrl GetWebPageUrl(WebPage page);
    // Beeps and gives false without a portal; false also when the browser
    // could not be started.
    static bool OpenWebPageInBrowser(WebPage page);

    // Asks for the version channel; lastProgramVersionUpdated() follows when
    // the request ends, also after a failure. Only a well-formed answer is
    // stored, so a failure leaves the text of an earlier answer.
    virtual void UpdateLastAppVersion();
    // The stored text of the version channel; empty when none was stored.
    virtual QString GetLastAppVersion() const;

    // True for a text the version channel may hold: one or two dotted
    // versions separated by "/", at most 64 characters.
    static bool IsVersionText(const QString& text);

    // The portal's query items added to every request and page: the build
    // serial and the program version.
    static QList<QPair<QString, QString>> BaseQueryItems();
    // "<program name>/<version>", sent with every request.
    static QByteArray UserAgent();

    // The cached channels, read from disk; an invalid document while the
    // cache is missing, too large or not XML. Readable without a portal.
    static Rss2File GetNews();
    static Rss2File GetHighlight();
    // The cache file of the channel "news" or "highlights".
    static QString ChannelCacheFile(const QString& channel);

    // Ask for a channel; newsUpdated() or highlightsUpdated() follows when
    // the request ends, also after a failure. Only an RSS document is stored
    // as the cache, so a failure keeps the earlier one. A request of a
    // channel under way answers further calls.
    virtual void UpdateNews();
    virtual void UpdateHighlight();

signals:
    void lastProgramVersionUpdated();
    void newsUpdated();
    void highlightsUpdated();

protected:
    explicit KivaraPortal(const QUrl& address, QObject* parent = nullptr);

private:
    QString versionFile() const;
    QNetworkRequest makeRequest(const QUrl& url) const;
    QNetworkAccessManager* network();
    void updateChannel(const QString& channel, bool& running, void (KivaraPortal::*done)());

    QUrl m_address;
    QNetworkAccessManager* m_network = nullptr;
    bool m_versionRequestRunning = false;
    bool m_newsRequestRunning = false;
    bool m_highlightsRequestRunning = false;
};
