/*
 * Turns each download call into one pass through Request, which picks the address by type and
 * hands the new reply to the base class together with that type. When the reply ends,
 * replyFinished reads the type back and emits it with the answer, so callers can tell parallel
 * requests apart.
 */
#include "cloud/google/gcalendarconnections.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GCalendarConnections", text);
}

// Relative, without a leading slash: they resolve below the base address's path when that path
// ends in a slash, and replace its last segment otherwise.
const char* const listPath = "calendar/v3/users/me/calendarList";
const char* const calendarPath = "calendar/v3/calendars/calendarId";

} // namespace

QUrl GCalendarConnections::CalendarAddress()
{
    return ServiceAddress(QStringLiteral("CalendarAddress"));
}

GCalendarConnections::GCalendarConnections(QObject* parent, const QString& email)
    : GoogleConnections(parent, email, FeedsScope(),
        CalendarAddress(), tr("No calendar service is set up."))
{
}

void GCalendarConnections::DownloadCalendars(const QDateTime& since)
{
    Request(Calendars, since, QByteArray());
}

void GCalendarConnections::DownloadCalendarList(const QDateTime& since)
{
    Request(CalendarList, since, QByteArray());
}

void GCalendarConnections::SendCalendar(const QString&) { }

// An unknown type returns before the sign-in check. The batch ignores `since`, the two feeds
// ignore `body`.
void GCalendarConnections::Request(int type, const QDateTime& since, const QByteArray& body)
{
    if (type != CalendarBatch && type != Calendars && type != CalendarList)
        return;
    if (!checkSignedIn())
        return;
    QUrlQuery query;
    if (type == CalendarBatch) {
        QUrl url = base.resolved(QUrl(QLatin1String(calendarPath) + QStringLiteral("/batch")));
        query.addQueryItem(QStringLiteral("v"), QStringLiteral("3.0"));
        url.setQuery(query);
        QNetworkRequest r = request(url);
        r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/atom+xml"));
        send(manager.post(r, body), type, url);
        return;
    }
    QUrl url = base.resolved(QUrl(QLatin1String(type == Calendars ? calendarPath : listPath)));
    addFeedQuery(query, since, type == Calendars);
    url.setQuery(query);
    send(manager.get(request(url)), type, url);
}

void GCalendarConnections::replyFinished(QNetworkReply* reply)
{
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    const int type = replyTypeOf(reply);
    if (type < 0) {
        emit sigErrorOccured(tr("Unknown response from") + QLatin1Char('\n')
            + reply->url().toString(QUrl::RemoveQuery));
        return;
    }
    emit sigGotReply(type, readAnswer(reply));
}
