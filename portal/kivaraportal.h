#pragma once

#include "portal/internetportal.h"
#include "portal/rss2file.h"

#include <QUrl>

// The maker's web portal: its channels ("news", "highlights", "ads", the
// program version), the add-on and filter lists, the online help and the web
// pages reached through the portal's redirect page. Every address lies below
// the deployment's portal address; without one there is no portal object and
// no request is ever made. The static address builders read only constants
// and the deployment settings, so the HTTP server's threads may call them;
// everything else runs in the main thread.
class KivaraPortal : public InternetPortal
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

    static const QString CHANNEL;
    static const QString CHANNEL_HELP;
    static const QString CHANNEL_NEWS;
    static const QString CHANNEL_HIGHLIGTH;
    static const QString CHANNEL_ADS;
    static const QString CHANNEL_VERSION;
    static const QString APPS;
    static const QString APPS_FILTERS;
    static const QString PATH_HELP_TOPIC;
    static const QString QUERY_FIELD_SHOW_ITEMID;
    static const QString QUERY_FIELD_SHOW_COUNT;
    static const QString QUERY_FIELD_SHOW_TIME;
    static const QString QUERY_FIELD_HELP_TOPICDESCR;
    static const QString QUERY_FIELD_DOCTYPE;
    static const QString QUERY_WEBPAGE;

    // The portal client, created on first use; null while the deployment
    // names no portal.
    static KivaraPortal* Instance();
    // The portal's address from the machine-wide settings (key
    // "PortalAddress"); empty unless it is an http or https address with a
    // host.
    static QUrl PortalAddress();
    // The Base64 Ed25519 public key that signs the add-on lists (key
    // "PortalSigningKey"); empty when missing or not 32 bytes.
    static QByteArray PortalSigningKey();
    // The deployment names a signing key, readable or not: the add-on lists
    // must then be signed with it.
    static bool IsSigningKeyNamed();

    // Address builders, empty without a portal.
    static QUrl GetChannelUrl(const QString& channel);
    static QUrl GetVersionUrl();
    // The id is one path segment.
    static QUrl GetResourceUrl(const QString& type, const QString& id);
    static QUrl GetAddOnsUrl(const QString& kind);
    static QUrl GetAddOnsUrl();
    static QUrl GetFiltersUrl();
    // The topic is one encoded path segment in lower case: "/", "?", "#" and
    // ".." cannot lead to another page.
    static QUrl GetHelpTopicUrl(const QString& topic, const QString& description);
    // The redirect page with the page's command word and the build serial;
    // an unknown page gives the home page.
    static QUrl GetWebPageUrl(WebPage page);
    static QUrl GetHelpIndexUrl() { return GetWebPageUrl(Manual); }
    static QUrl& AddStatQuery(QUrl& url, const QString& itemId, int count, int time);

    // Beeps and gives false without a portal; false also when the browser
    // could not be started.
    static bool OpenWebPageInBrowser(WebPage page);
    static bool OpenHelpIndexInBrowser();
    bool OpenHelpTopicInBrowser(
        const QString& topic, const QString& description, const QString& docType);
    bool OpenAdsInBrowser(const QString& id, int count, int time);

    // Asks for the version channel; lastProgramVersionUpdated() follows when
    // the request ends, also after a failure. Every successful answer of at
    // most 1 KiB is stored, so a failure leaves the text of an earlier one.
    virtual void UpdateLastAppVersion();
    // The whole stored answer of the version channel, as the portal wrote
    // it; empty when none was stored.
    virtual QString GetLastAppVersion() const;

    // The cached channels; an invalid document while the cache is missing,
    // too large or not RSS. Readable without a portal.
    static Rss2File GetNews();
    static Rss2File GetHighlight();
    static Rss2File GetAds();
    // The cache file of a channel.
    static QString ChannelCacheFile(const QString& channel);
    // Removes the cached channels; true when none is left.
    static bool ClearPortalData();

    // Ask for a channel; its signal follows when the request ends, also
    // after a failure. Every successful answer replaces the cache, so a
    // failure keeps the earlier one. A request under way answers further
    // calls.
    virtual void UpdateNews();
    virtual void UpdateHighlight();
    virtual void UpdateAds();

signals:
    void lastProgramVersionUpdated();
    void newsUpdated();
    void highlightsUpdated();
    void adsUpdated();

protected:
    explicit KivaraPortal(const QUrl& address, QObject* parent = nullptr);

    bool IsAcceptedData(const QString& id, const QByteArray& data) const override;

protected slots:
    void notifyUpdateFinished(const QString& id) override;
};
