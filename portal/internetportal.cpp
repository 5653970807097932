/*
 * Fetches small bodies over HTTP, keeps them as files and opens pages in the browser. UpdateData
 * starts a request through RequestData and records it in pendingIds and replyIds; the manager's
 * finished signal leads to downloadFinished, which checks the reply, asks IsAcceptedData, writes
 * through SaveToDisk and then notifies. Subclasses steer this path through the two virtual
 * methods. Readers go to the cache file, so they see the last stored body whether or not a request
 * is running.
 */
#include "portal/internetportal.h"

#include "base/app/pr2app.h"
#include "base/services/cprogrversion.h"
#include "base/services/cprogrversionnum.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "portal/kivaraportal.h"
#include "system/csystem.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QSaveFile>
#include <QUrlQuery>

const QString InternetPortal::QUERY_FIELD_APPLICATION = QStringLiteral("app");
const QString InternetPortal::QUERY_FIELD_APPVERSION = QStringLiteral("vno");
const QString InternetPortal::QUERY_FIELD_APPSERIAL = QStringLiteral("sno");
const QString InternetPortal::QUERY_FIELD_COUNTRY = QStringLiteral("cty");
const QString InternetPortal::QUERY_FIELD_LANGUAGE = QStringLiteral("lng");
const QString InternetPortal::QUERY_FIELD_WORKINGKEY = QStringLiteral("wky");
const QString InternetPortal::QUERY_FIELD_OPERATINGSYSTEM = QStringLiteral("osd");

namespace {

// A query value as it is, whatever characters it holds.
QString queryValue(const QString& text)
{
    // QUrlQuery takes a percent sequence in a value as already encoded and leaves a plus sign as
    // it is, so the text is encoded first: "a+b%41" becomes "a%2Bb%2541".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Only scheme and host count; port and path are free. An empty host matches nothing, so a missing
// portal address lets no url through.
bool isWebOn(const QUrl& url, const QString& host)
{
    return url.isValid()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !host.isEmpty() && url.host(QUrl::FullyDecoded).compare(host, Qt::CaseInsensitive) == 0;
}

// A cache file is named by its id; an id must not reach another folder.
bool isPlainId(const QString& id)
{
    return !id.isEmpty() && !id.startsWith(QLatin1Char('.')) && !id.contains(QLatin1Char('/'))
        && !id.contains(QLatin1Char('\\'));
}

} // namespace

InternetPortal::InternetPortal(const QUrl& portalAddress, QObject* parent)
    : QObject(parent)
    , dataDir(Pr2App::GetStandardDirectory(15))
    , m_portalAddress(portalAddress)
{
    networkManager = new QNetworkAccessManager(this);
    connect(
        networkManager, &QNetworkAccessManager::finished, this, &InternetPortal::downloadFinished);
    connect(
        networkManager, &QNetworkAccessManager::sslErrors, this, &InternetPortal::sslErrorsOccured);
}

InternetPortal::~InternetPortal()
{
    destroying = true;
}

QUrl& InternetPortal::AddPortalBaseQuery(QUrl& url, bool flag)
{
    QUrlQuery query(url);
    // RequestData and OpenInBrowser both come through here, so an address prepared earlier must
    // not get the items twice; "app" marks it as done.
    if (query.hasQueryItem(QUERY_FIELD_APPLICATION))
        return url;
    query.addQueryItem(QUERY_FIELD_APPLICATION, queryValue(CProgrVersion::GetAppFullName()));
    query.addQueryItem(
        QUERY_FIELD_APPVERSION, queryValue(CProgrVersion::GetCurrentVersionString()));
    QString locale = QLocale().name();
    if (LanguageDll* languages = LanguageDll::GetInstance()) {
        if (const LangModule* module = languages->GetActiveLanguageModule())
            locale = module->LocaleName();
    }
    // For "it_IT" the two characters from index 3 give "IT" and the first two give "it".
    query.addQueryItem(QUERY_FIELD_COUNTRY, queryValue(locale.mid(3, 2)));
    query.addQueryItem(QUERY_FIELD_LANGUAGE, queryValue(locale.left(2)));
    query.addQueryItem(QUERY_FIELD_OPERATINGSYSTEM, queryValue(CSystem::GetOsName()));
    if (!flag && ToolMgr::impostazioniBase && !ToolMgr::impostazioniBase->Workplace.isEmpty())
        query.addQueryItem(
            QUERY_FIELD_WORKINGKEY, queryValue(ToolMgr::impostazioniBase->Workplace));
    url.setQuery(query);
    return url;
}

bool InternetPortal::IsUrlAllowed(const QUrl& url)
{
    const QUrl site(Pr2App::GetWebRequestUrl(Pr2App::urlRoot));
    return isWebOn(url, site.host()) || isWebOn(url, KivaraPortal::PortalAddress().host());
}

// Narrower than IsUrlAllowed: a page on the web site's host may open in the browser, but data is
// fetched only from the host this object was built with.
bool InternetPortal::isRequestAllowed(const QUrl& url) const
{
    return isWebOn(url, m_portalAddress.host());
}

bool InternetPortal::OpenInBrowser(const QUrl& url)
{
    if (!IsUrlAllowed(url))
        return false;
    QUrl target = url;
    return QDesktopServices::openUrl(AddPortalBaseQuery(target, false));
}

QString InternetPortal::GetUserAngent()
{
    return CProgrVersion::GetAppName() + QLatin1Char('/')
        + CProgrVersion::GetCurrentVersion().GetVersionString()
        + (CProgrVersion::IsBeta() ? QStringLiteral("b") : QString()) + QStringLiteral(" (")
        + CSystem::GetSystemDetails() + QLatin1Char(')');
}

// Replies got here directly are not in replyIds, so downloadFinished leaves them alone and the
// caller has to delete them.
QNetworkReply* InternetPortal::RequestData(const QUrl& url, qint64 maxBytes)
{
    if (!isRequestAllowed(url))
        return nullptr;
    QUrl target = url;
    QNetworkRequest request(AddPortalBaseQuery(target, false));
    request.setRawHeader("User-Agent", GetUserAngent().toLatin1());
    // With this policy each redirect waits until redirectAllowed is emitted, so the check below
    // runs before the next address is contacted.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // A server that accepts and never answers would keep the id pending.
    request.setTransferTimeout(requestTimeoutMs);
    QNetworkReply* reply = networkManager->get(request);
    // What was asked over https is not fetched over plain http.
    const bool sicuro = target.scheme() == QLatin1String("https");
    // On the same host http to https goes on, https to http is aborted. An abort still finishes
    // the reply, so downloadFinished runs and frees its id.
    connect(reply, &QNetworkReply::redirected, this, [this, reply, sicuro](const QUrl& next) {
        if (isRequestAllowed(next) && !(sicuro && next.scheme() != QLatin1String("https")))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    // An announced or received size over the limit ends the transfer.
    connect(reply, &QNetworkReply::downloadProgress, reply,
        [reply, maxBytes](qint64 received, qint64 total) {
            // total is -1 while the size is unknown; then only the received count can stop the
            // transfer.
            if (received > maxBytes || total > maxBytes)
                reply->abort();
        });
    return reply;
}

void InternetPortal::UpdateData(const QString& id, const QUrl& url)
{
    // A call for a pending id is dropped even when its url differs; the running request's
    // notification serves both.
    if (pendingIds.contains(id))
        return;
    QNetworkReply* reply = RequestData(url);
    if (!reply)
        return;
    replyIds.insert(reply, id);
    pendingIds.insert(id);
}

void InternetPortal::downloadFinished(QNetworkReply* reply)
{
    if (!reply || !replyIds.contains(reply))
        return;
    // The id is released before the notification, so a slot that reacts to it can call UpdateData
    // for the same id at once.
    const QString id = replyIds.take(reply);
    pendingIds.remove(id);
    if (destroying)
        return;
    // The final url is tested again because redirects may have changed it; a body of exactly
    // MaxDataBytes still passes.
    if (reply->error() == QNetworkReply::NoError && isRequestAllowed(reply->url())
        && reply->bytesAvailable() <= MaxDataBytes) {
        const QByteArray body = reply->readAll();
        if (IsAcceptedData(id, body))
            SaveToDisk(id, body);
    }
    reply->deleteLater();
    notifyUpdateFinished(id);
}

// Only logs: ignoreSslErrors is not called, so the request fails and reaches downloadFinished with
// an error.
void InternetPortal::sslErrorsOccured(QNetworkReply* reply, const QList<QSslError>& errors)
{
    qDebug() << "sslErrorsOccurred iPortal: " << (reply ? reply->url().toString() : QString());
    for (const QSslError& error : errors)
        qDebug() << error.errorString();
}

QString InternetPortal::CacheFile(const QString& id)
{
    if (!isPlainId(id))
        return QString();
    return QDir(Pr2App::GetStandardDirectory(15)).filePath(id);
}

// A missing, unreadable or oversized file gives the same empty array as an empty one. The capped
// read holds the limit even if the file grows after the size check.
QByteArray InternetPortal::ReadCacheFile(const QString& id)
{
    const QString path = CacheFile(id);
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxDataBytes)
        return QByteArray();
    return file.read(MaxDataBytes);
}

QByteArray InternetPortal::GetData(QString id)
{
    QReadLocker locker(&dataLock);
    return ReadCacheFile(id);
}

bool InternetPortal::ClearData(QString id)
{
    const QString path = CacheFile(id);
    if (path.isEmpty())
        return false;
    return !QFile::exists(path) || QFile::remove(path);
}

bool InternetPortal::SaveToDisk(const QString& id, const QByteArray& data)
{
    if (!isPlainId(id))
        return false;
    QWriteLocker locker(&dataLock);
    QSaveFile file(dataDir.filePath(id));
    // The data goes to a temporary file that replaces the old one only at commit; a return before
    // that, for instance after a short write, discards it.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qDebug() << file.errorString();
        return false;
    }
    return true;
}

bool InternetPortal::IsAcceptedData(const QString& id, const QByteArray& data) const
{
    Q_UNUSED(id)
    Q_UNUSED(data)
    return true;
}

void InternetPortal::notifyUpdateFinished(const QString& id)
{
    emit updateFinished(id);
}
