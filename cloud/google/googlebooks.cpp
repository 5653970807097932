/*
 * Collects search terms in one query string, sends it to the volumes address and signals the body
 * of the answer. Execute copies the object's dynamic properties onto the reply and replyFinished
 * copies them back, so an answer is described by its own request even when a later Execute has
 * changed them. The query outlives Execute, so a new search starts by clearing it.
 */
#include "cloud/google/googlebooks.h"

#include "base/services/cprogrversion.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QUrlQuery>

namespace {

// Properties of the object itself, not of one request.
bool isRequestProperty(const QByteArray& name)
{
    // "url" and "error" are set separately for each request and answer, and Qt uses names starting
    // with "_q_" for itself.
    return name != "url" && name != "error" && !name.startsWith("_q_");
}

} // namespace

QUrl GoogleBooks::BooksAddress()
{
    const QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    QString setting = deployment.value(QStringLiteral("Google/BooksAddress")).toString().trimmed();
    // The service's published address unless the deployment names another;
    // one it names that is not a safe address gives no service at all.
    if (setting.isEmpty())
        setting = QLatin1String(DefaultBooksAddress);
    QUrl address(setting, QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()
        || !address.userInfo().isEmpty())
        return QUrl();
    // The deployment names the service's base address or its volumes address.
    QString path = address.path();
    // A path of "/api" becomes "/api/books/v1/volumes"; one that already ends in the volumes path
    // stays as it is.
    const QString volumes = QStringLiteral("books/v1/volumes");
    if (!path.endsWith(volumes)) {
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        address.setPath(path + volumes);
    }
    address.setQuery(QString());
    address.setFragment(QString());
    return address;
}

GoogleBooks::GoogleBooks(QObject* parent)
    : CloudBase(parent)
    , volumesAddress(BooksAddress())
{
}

void GoogleBooks::AddQuery(int kind, const QString& value)
{
    if (value.isEmpty())
        return;
    const char* keyword = nullptr;
    switch (kind) {
    case FreeText:
        // Free texts "a" and "b" give "a+b".
        if (!query.isEmpty())
            query += QLatin1Char('+');
        query += value;
        return;
    case Title:
        keyword = "intitle:";
        break;
    case Author:
        keyword = "inauthor:";
        break;
    case Publisher:
        keyword = "inpublisher:";
        break;
    case Isbn:
        keyword = "isbn:";
        break;
    case Lccn:
        keyword = "lccn:";
        break;
    case Oclc:
        keyword = "oclc:";
        break;
    // A kind outside the enum, such as the unused 4, leaves the query as it was.
    default:
        return;
    }
    query += QLatin1String(keyword) + value;
}

void GoogleBooks::Execute()
{
    // No sigResponse follows in this case, so a caller must not wait for one.
    if (query.isEmpty() || volumesAddress.isEmpty())
        return;
    QUrl url = volumesAddress;
    QUrlQuery items;
    items.addQueryItem(QStringLiteral("q"), query);
    url.setQuery(items);
    setProperty("url", url.toString());
    QNetworkRequest request(url);
    request.setTransferTimeout(timeout);
    QNetworkReply* reply = manager.get(request);
    for (const QByteArray& name : dynamicPropertyNames()) {
        if (isRequestProperty(name))
            reply->setProperty(name.constData(), property(name.constData()));
    }
    reply->setProperty("url", url.toString());
    // Stops an oversized download early, by the announced size or, where that is unknown (-1), by
    // the bytes received so far.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxAnswerBytes || total > MaxAnswerBytes)
            reply->abort();
    });
}

void GoogleBooks::replyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    for (const QByteArray& name : reply->dynamicPropertyNames()) {
        if (isRequestProperty(name) || name == "url")
            setProperty(name.constData(), reply->property(name.constData()));
    }
    int error = int(reply->error());
    // The one extra byte tells a full answer from an oversized one: 1048576 bytes pass, 1048577
    // are refused.
    QByteArray body = reply->read(MaxAnswerBytes + 1);
    // An answer over the limit is refused whole; any other failed answer
    // hands on its body, and the user reads "error" first.
    if (body.size() > MaxAnswerBytes) {
        if (error == 0)
            error = int(QNetworkReply::OperationCanceledError);
        body.clear();
    }
    // Set before the signal, because receivers read it while handling sigResponse.
    setProperty("error", error);
    const int nul = body.indexOf('\0');
    if (nul >= 0)
        body.truncate(nul);
    emit sigResponse(QString::fromUtf8(body));
}
