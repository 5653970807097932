#pragma once

#include <QObject>
#include <QUrl>

class QNetworkAccessManager;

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

signals:
    void lastProgramVersionUpdated();

protected:
    explicit KivaraPortal(const QUrl& address, QObject* parent = nullptr);

private:
    QString versionFile() const;

    QUrl m_address;
    QNetworkAccessManager* m_network = nullptr;
    bool m_versionRequestRunning = false;
};
