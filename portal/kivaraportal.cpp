#include "portal/kivaraportal.h"

#include "base/app/cprogrversion.h"
#include "system/csystem.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrlQuery>

namespace {

// The version channel holds one short line; a larger answer is not one.
constexpr qint64 kMaxVersionReply = 1024;
constexpr int kMaxVersionText = 64;
constexpr int kRequestTimeoutMs = 30000;

QString commandWord(KivaraPortal::WebPage page)
{
    switch (page) {
    case KivaraPortal::Support:
        return QStringLiteral("support");
    case KivaraPortal::Manual:
        return QStringLiteral("manual");
    case KivaraPortal::Download:
        return QStringLiteral("download");
    case KivaraPortal::ContactForm:
        return QStringLiteral("contactform");
    case KivaraPortal::Templates:
        return QStringLiteral("templates");
    case KivaraPortal::Updates:
        return QStringLiteral("updates");
    default:
        return QStringLiteral("home");
    }
}

} // namespace

KivaraPortal::KivaraPortal(const QUrl& address, QObject* parent)
    : QObject(parent)
    , m_address(address)
{
}

QUrl KivaraPortal::PortalAddress()
{
    const QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    const QUrl address(
        deployment.value(QStringLiteral("PortalAddress")).toString(), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("https")
        || address.host().isEmpty())
        return QUrl();
    return address;
}

KivaraPortal* KivaraPortal::Instance()
{
    static KivaraPortal* portal = nullptr;
    if (!portal) {
        const QUrl address = PortalAddress();
        if (!address.isEmpty())
            portal = new KivaraPortal(address, QCoreApplication::instance());
    }
    return portal;
}

QUrl KivaraPortal::GetWebPageUrl(WebPage page)
{
    const QUrl address = PortalAddress();
    if (address.isEmpty())
        return QUrl();
    QUrl url = address.resolved(QUrl(QStringLiteral("redirect")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("cmd"), commandWord(page));
    query.addQueryItem(QStringLiteral("sno"), CProgrVersion::GetSerialNumber());
    url.setQuery(query);
    return url;
}

bool KivaraPortal::OpenWebPageInBrowser(WebPage page)
{
    const QUrl url = GetWebPageUrl(page);
    if (url.isEmpty()) {
        CSystem::MessageBeep(0);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool KivaraPortal::IsVersionText(const QString& text)
{
    // ASCII digits only, anchored at both ends (a "$" would let a final
    // line break through).
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9]{1,9}(\\.[0-9]{1,9}){0,3}(/[0-9]{1,9}(\\.[0-9]{1,9}){0,3})?")));
    return text.size() <= kMaxVersionText && form.match(text).hasMatch();
}

QString KivaraPortal::versionFile() const
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("portal/appversion.txt"));
}

QString KivaraPortal::GetLastAppVersion() const
{
    QFile file(versionFile());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.read(kMaxVersionReply)).trimmed();
    return IsVersionText(text) ? text : QString();
}

void KivaraPortal::UpdateLastAppVersion()
{
    // One request at a time; the running one answers every caller.
    if (m_versionRequestRunning)
        return;
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(m_address.resolved(QUrl(QStringLiteral("appversion.txt"))));
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kRequestTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    m_versionRequestRunning = true;
    connect(reply, &QNetworkReply::readyRead, reply, [reply]() {
        if (reply->bytesAvailable() > kMaxVersionReply)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        reply->deleteLater();
        m_versionRequestRunning = false;
        const QString text = QString::fromUtf8(reply->read(kMaxVersionReply + 1)).trimmed();
        // A redirect may only lead to https as well.
        if (reply->error() == QNetworkReply::NoError
            && reply->url().scheme() == QLatin1String("https") && IsVersionText(text)) {
            QDir().mkpath(QFileInfo(versionFile()).absolutePath());
            QSaveFile file(versionFile());
            if (file.open(QIODevice::WriteOnly)) {
                file.write(text.toUtf8());
                file.commit();
            }
        }
        emit lastProgramVersionUpdated();
    });
}
