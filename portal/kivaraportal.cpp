/*
 * Builds the portal's addresses from one deployment setting and ties its channels to requests,
 * cache files and signals. The static builders read the setting anew through PortalAddress, encode
 * their parts with segment and join them with below; without a portal the result is empty and the
 * Open methods give false. The Update methods hand a channel word to UpdateData, where it serves
 * as request id and file name. The getters read that file back, and notifyUpdateFinished turns the
 * id into the channel's own signal.
 */
#include "portal/kivaraportal.h"

#include "base/app/pr2app.h"
#include "base/services/cprogrversion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QTextStream>
#include <QUrlQuery>

const QString KivaraPortal::CHANNEL = QStringLiteral("channel");
const QString KivaraPortal::CHANNEL_HELP = QStringLiteral("help");
const QString KivaraPortal::CHANNEL_NEWS = QStringLiteral("news");
const QString KivaraPortal::CHANNEL_HIGHLIGTH = QStringLiteral("highlights");
const QString KivaraPortal::CHANNEL_ADS = QStringLiteral("ads");
const QString KivaraPortal::CHANNEL_VERSION = QStringLiteral("version");
const QString KivaraPortal::APPS = QStringLiteral("apps");
const QString KivaraPortal::APPS_FILTERS = QStringLiteral("filters");
const QString KivaraPortal::PATH_HELP_TOPIC = QStringLiteral("topic");
const QString KivaraPortal::QUERY_FIELD_SHOW_ITEMID = QStringLiteral("sid");
const QString KivaraPortal::QUERY_FIELD_SHOW_COUNT = QStringLiteral("ssc");
const QString KivaraPortal::QUERY_FIELD_SHOW_TIME = QStringLiteral("sst");
const QString KivaraPortal::QUERY_FIELD_HELP_TOPICDESCR = QStringLiteral("hds");
const QString KivaraPortal::QUERY_FIELD_DOCTYPE = QStringLiteral("dtp");
const QString KivaraPortal::QUERY_WEBPAGE = QStringLiteral("cmd");

namespace {

// The version channel holds one short line; a larger answer is not one.
constexpr qint64 kMaxVersionReply = 1024;

bool isAllowedAddress(const QUrl& address)
{
    return address.isValid()
        && (address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http"))
        && !address.host().isEmpty();
}

QVariant deploymentValue(const QString& key)
{
    // A new QSettings per call, so threads that build addresses share no object; a missing key
    // ends as an empty string in the callers.
    const QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    return deployment.value(key);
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
    // Home and any value without a case of its own, such as 5, end here.
    default:
        return QStringLiteral("home");
    }
}

// One path segment: nothing in it can start another segment, a query or a
// fragment ("::" of a topic may stay). QUrl decodes an encoded full stop, so
// a segment of dots only would climb up the path: it is left empty.
QString segment(const QString& text)
{
    // ".." has two dots in two characters and is emptied; "a.." has two in three and stays.
    if (!text.isEmpty() && text.count(QLatin1Char('.')) == text.size())
        return QString();
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral(":@")));
}

// The address below the portal base; the segments are encoded already.
QUrl below(const QUrl& base, const QString& encodedPath)
{
    if (base.isEmpty())
        return QUrl();
    QUrl url = base;
    QString path = base.path(QUrl::FullyEncoded);
    // Without the slash a base path "/p" and "version" would join to "/pversion" instead of
    // "/p/version".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // StrictMode takes the text as already encoded, so a "%2F" made by segment is not encoded
    // again.
    url.setPath(path + encodedPath, QUrl::StrictMode);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl channelUrl(const QUrl& base, const QString& channel)
{
    return below(base, KivaraPortal::CHANNEL + QLatin1Char('/') + segment(channel));
}

QUrl versionUrl(const QUrl& base)
{
    // The version lies directly below the base, not below "channel/" like the news, highlights and
    // ads.
    return below(base, KivaraPortal::CHANNEL_VERSION);
}

// The redirect page of the portal's site: the program's own page path, on
// the host of the deployment's portal.
QUrl redirectPage(const QUrl& base)
{
    if (base.isEmpty())
        return QUrl();
    QUrl url = base;
    url.setPath(QUrl(Pr2App::GetWebRequestUrl(Pr2App::urlRedirect)).path(QUrl::FullyEncoded),
        QUrl::StrictMode);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

} // namespace

KivaraPortal::KivaraPortal(const QUrl& address, QObject* parent)
    : InternetPortal(address, parent)
{
}

QUrl KivaraPortal::PortalAddress()
{
    const QUrl address(
        deploymentValue(QStringLiteral("PortalAddress")).toString(), QUrl::StrictMode);
    if (!isAllowedAddress(address))
        return QUrl();
    return address;
}

QByteArray KivaraPortal::PortalSigningKey()
{
    const QByteArray text
        = deploymentValue(QStringLiteral("PortalSigningKey")).toString().toLatin1();
    // Decoding fails on a foreign character instead of skipping it, hence the trim of surrounding
    // white space. A 32-byte key is 44 Base64 characters with padding.
    const auto decoded
        = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return QByteArray();
    return decoded.decoded;
}

// A key that is present but malformed gives true here and an empty PortalSigningKey, so callers
// can tell it from no key at all.
bool KivaraPortal::IsSigningKeyNamed()
{
    return !deploymentValue(QStringLiteral("PortalSigningKey")).toString().trimmed().isEmpty();
}

KivaraPortal* KivaraPortal::Instance()
{
    static KivaraPortal* portal = nullptr;
    // While no address is set the pointer stays null and each call looks again, so an address that
    // appears later is picked up. The application object owns the portal.
    if (!portal) {
        const QUrl address = PortalAddress();
        if (!address.isEmpty())
            portal = new KivaraPortal(address, QCoreApplication::instance());
    }
    return portal;
}

QUrl KivaraPortal::GetChannelUrl(const QString& channel)
{
    return channelUrl(PortalAddress(), channel);
}

QUrl KivaraPortal::GetVersionUrl()
{
    return versionUrl(PortalAddress());
}

QUrl KivaraPortal::GetResourceUrl(const QString& type, const QString& id)
{
    return below(PortalAddress(), segment(type) + QLatin1Char('/') + segment(id));
}

QUrl KivaraPortal::GetAddOnsUrl(const QString& kind)
{
    return below(PortalAddress(), APPS + QLatin1Char('/') + segment(kind));
}

QUrl KivaraPortal::GetAddOnsUrl()
{
    // Gives "apps/apps" below the base: the word is both the folder and the kind. The filters lie
    // beside it at "apps/filters".
    return GetAddOnsUrl(APPS);
}

QUrl KivaraPortal::GetFiltersUrl()
{
    return GetAddOnsUrl(APPS_FILTERS);
}

QUrl KivaraPortal::GetHelpTopicUrl(const QString& topic, const QString& description)
{
    QUrl url = below(PortalAddress(),
        CHANNEL_HELP + QLatin1Char('/') + segment(CProgrVersion::GetAppFullName().toLower())
            + QLatin1Char('/') + PATH_HELP_TOPIC + QLatin1Char('/') + segment(topic.toLower()));
    // A query set on an empty address would make it non-empty, and the callers' isEmpty test for a
    // missing portal would no longer hold.
    if (!url.isEmpty() && !description.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QUERY_FIELD_HELP_TOPICDESCR,
            QString::fromLatin1(QUrl::toPercentEncoding(description.toLower())));
        url.setQuery(query);
    }
    return url;
}

QUrl KivaraPortal::GetWebPageUrl(WebPage page)
{
    QUrl url = redirectPage(PortalAddress());
    if (url.isEmpty())
        return url;
    QUrlQuery query;
    query.addQueryItem(QUERY_WEBPAGE, commandWord(page));
    query.addQueryItem(QUERY_FIELD_APPSERIAL,
        QString::fromLatin1(QUrl::toPercentEncoding(CProgrVersion::GetSerialNumber())));
    url.setQuery(query);
    return url;
}

// Appends to the query already there without looking for earlier items, so a second call would
// repeat them. Id "7", count 3 and time 12 give "sid=7&ssc=3&sst=12".
QUrl& KivaraPortal::AddStatQuery(QUrl& url, const QString& itemId, int count, int time)
{
    QUrlQuery query(url);
    query.addQueryItem(
        QUERY_FIELD_SHOW_ITEMID, QString::fromLatin1(QUrl::toPercentEncoding(itemId)));
    query.addQueryItem(QUERY_FIELD_SHOW_COUNT, QString::number(count));
    query.addQueryItem(QUERY_FIELD_SHOW_TIME, QString::number(time));
    url.setQuery(query);
    return url;
}

bool KivaraPortal::OpenWebPageInBrowser(WebPage page)
{
    return OpenInBrowser(GetWebPageUrl(page));
}

bool KivaraPortal::OpenHelpIndexInBrowser()
{
    return OpenWebPageInBrowser(Manual);
}

bool KivaraPortal::OpenHelpTopicInBrowser(
    const QString& topic, const QString& description, const QString& docType)
{
    qInfo().noquote() << "Topic Id:" << topic;
    QUrl url = GetHelpTopicUrl(topic, description);
    if (url.isEmpty())
        return false;
    if (!docType.isEmpty()) {
        // Starts from the url's own query, since setQuery replaces the whole of it and the
        // description would be lost.
        QUrlQuery query(url);
        query.addQueryItem(
            QUERY_FIELD_DOCTYPE, QString::fromLatin1(QUrl::toPercentEncoding(docType)));
        url.setQuery(query);
    }
    return OpenInBrowser(url);
}

bool KivaraPortal::OpenAdsInBrowser(const QString& id, int count, int time)
{
    QUrl url = GetResourceUrl(CHANNEL_ADS, id);
    if (url.isEmpty())
        return false;
    return OpenInBrowser(AddStatQuery(url, id, count, time));
}

void KivaraPortal::UpdateLastAppVersion()
{
    // Uses the object's own address, the one isRequestAllowed checks against, so a setting changed
    // at run time cannot make the two disagree.
    UpdateData(CHANNEL_VERSION, versionUrl(portalAddress()));
}

QString KivaraPortal::GetLastAppVersion() const
{
    QTextStream stream(ReadCacheFile(CHANNEL_VERSION));
    return stream.readAll();
}

QString KivaraPortal::ChannelCacheFile(const QString& channel)
{
    return CacheFile(channel);
}

Rss2File KivaraPortal::GetNews()
{
    // The file is read and parsed anew at each call, so callers should keep the result while they
    // walk through its items.
    return Rss2File::FromData(ReadCacheFile(CHANNEL_NEWS));
}

Rss2File KivaraPortal::GetHighlight()
{
    return Rss2File::FromData(ReadCacheFile(CHANNEL_HIGHLIGTH));
}

Rss2File KivaraPortal::GetAds()
{
    return Rss2File::FromData(ReadCacheFile(CHANNEL_ADS));
}

bool KivaraPortal::ClearPortalData()
{
    bool cleared = true;
    // A failure does not end the loop, so the remaining files are still tried. Requests under way
    // are not cancelled and may store their answer afterwards.
    for (const QString& id : { CHANNEL_ADS, CHANNEL_NEWS, CHANNEL_HIGHLIGTH, CHANNEL_VERSION }) {
        const QString path = CacheFile(id);
        if (QFile::exists(path) && !QFile::remove(path))
            cleared = false;
    }
    return cleared;
}

void KivaraPortal::UpdateNews()
{
    // One word is channel path, request id and file name; GetNews has to read under the same word.
    UpdateData(CHANNEL_NEWS, channelUrl(portalAddress(), CHANNEL_NEWS));
}

void KivaraPortal::UpdateHighlight()
{
    UpdateData(CHANNEL_HIGHLIGTH, channelUrl(portalAddress(), CHANNEL_HIGHLIGTH));
}

void KivaraPortal::UpdateAds()
{
    UpdateData(CHANNEL_ADS, channelUrl(portalAddress(), CHANNEL_ADS));
}

bool KivaraPortal::IsAcceptedData(const QString& id, const QByteArray& data) const
{
    // For the version 1024 bytes pass and 1025 do not, and then the earlier file stays; the
    // transfer itself is bounded only by MaxDataBytes.
    return id != CHANNEL_VERSION || data.size() <= kMaxVersionReply;
}

// The four channels raise their own signal instead of updateFinished, so a listener on
// updateFinished does not hear of them.
void KivaraPortal::notifyUpdateFinished(const QString& id)
{
    if (id == CHANNEL_NEWS)
        emit newsUpdated();
    else if (id == CHANNEL_HIGHLIGTH)
        emit highlightsUpdated();
    else if (id == CHANNEL_VERSION)
        emit lastProgramVersionUpdated();
    else if (id == CHANNEL_ADS)
        emit adsUpdated();
    else
        emit updateFinished(id);
}
