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

const char kNewsChannel[] = "news";
const char kHighlightsChannel[] = "highlights";

bool isAllowedAddress(const QUrl& address)
{
    return address.isValid() && address.scheme() == QLatin1String("https")
        && !address.host().isEmpty();
}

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
    if (!isAllowedAddress(address))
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
    for (const auto& item : BaseQueryItems())
        query.addQueryItem(item.first, item.second);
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

QList<QPair<QString, QString>> KivaraPortal::BaseQueryItems()
{
    return { { QStringLiteral("sno"), CProgrVersion::GetSerialNumber() },
        { QStringLiteral("ver"), CProgrVersion::GetCurrentVersionString() } };
}

QByteArray KivaraPortal::UserAgent()
{
    return (
        CProgrVersion::GetAppName() + QLatin1Char('/') + CProgrVersion::GetCurrentVersionString())
        .toUtf8();
}

QNetworkAccessManager* KivaraPortal::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

QNetworkRequest KivaraPortal::makeRequest(const QUrl& url) const
{
    QNetworkRequest request(url);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kRequestTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent());
    return request;
}

QString KivaraPortal::ChannelCacheFile(const QString& channel)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("portal/") + channel + QStringLiteral(".xml"));
}

Rss2File KivaraPortal::GetNews()
{
    return Rss2File::FromFile(ChannelCacheFile(QLatin1String(kNewsChannel)));
}

Rss2File KivaraPortal::GetHighlight()
{
    return Rss2File::FromFile(ChannelCacheFile(QLatin1String(kHighlightsChannel)));
}

void KivaraPortal::UpdateNews()
{
    updateChannel(QLatin1String(kNewsChannel), m_newsRequestRunning, &KivaraPortal::newsUpdated);
}

void KivaraPortal::UpdateHighlight()
{
    updateChannel(QLatin1String(kHighlightsChannel), m_highlightsRequestRunning,
        &KivaraPortal::highlightsUpdated);
}

void KivaraPortal::updateChannel(
    const QString& channel, bool& running, void (KivaraPortal::*done)())
{
    if (running || !isAllowedAddress(m_address))
        return;
    QUrl url = m_address.resolved(QUrl(QStringLiteral("channel/") + channel));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("channel"), channel);
    for (const auto& item : BaseQueryItems())
        query.addQueryItem(item.first, item.second);
    url.setQuery(query);
    QNetworkReply* reply = network()->get(makeRequest(url));
    running = true;
    // A feed larger than the cache may hold is not read to its end.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > Rss2File::MaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, channel, &running, done]() {
        reply->deleteLater();
        running = false;
        const QByteArray data = reply->read(Rss2File::MaxBytes + 1);
        // A redirect may only lead to https as well.
        if (reply->error() == QNetworkReply::NoError
            && reply->url().scheme() == QLatin1String("https")
            && Rss2File::FromData(data).IsValid()) {
            const QString path = ChannelCacheFile(channel);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(data);
                file.commit();
            }
        }
        emit(this->*done)();
    });
}

void KivaraPortal::UpdateLastAppVersion()
{
    // One request at a time; the running one answers every caller.
    if (m_versionRequestRunning)
        return;
    QNetworkReply* reply
        = network()->get(makeRequest(m_address.resolved(QUrl(QStringLiteral("appversion.txt")))));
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
