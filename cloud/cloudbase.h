#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslError>

class QNetworkReply;

// The base of the program's web clients: one network access manager whose
// finished replies and SSL error reports reach the subclass's slots.
// GUI thread only.
class CloudBase : public QObject
{
    Q_OBJECT

public:
    explicit CloudBase(QObject* parent);

protected slots:
    // Every reply of the manager once it has finished, failed or not.
    virtual void replyFinished(QNetworkReply* reply) = 0;
    // The errors stay in force: the reply finishes with a network error.
    virtual void sslErrorHandler(QNetworkReply* qnr, QList<QSslError> errlist);

protected:
    QNetworkAccessManager manager;
};
