#pragma once

#include "cloud/google/googleconnections.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

// Requests to the calendar service the deployment names ("Google/
// CalendarAddress", https only): the calendar list, the events of the
// calendar and its batch address. Nothing in the program uses it yet.
// GUI thread only.
class GCalendarConnections : public GoogleConnections
{
    Q_OBJECT

public:
    enum ReplyType { CalendarBatch = 0, Calendars = 1, CalendarList = 2 };

    // Empty without a valid https address.
    static QUrl CalendarAddress();

    GCalendarConnections(QObject* parent, const QString& email);

    void DownloadCalendars(const QDateTime& since);
    void DownloadCalendarList(const QDateTime& since);
    // Sends nothing: no calendar format is written yet.
    void SendCalendar(const QString& body);
    // Any other type sends nothing.
    void Request(int type, const QDateTime& since, const QByteArray& body);

signals:
    void sigGotReply(int type, const QString& body);

protected slots:
    void replyFinished(QNetworkReply* reply) override;
};
