/*
 * Connects the network manager's finished and sslErrors signals to virtual slots, so a subclass's
 * overrides receive them.
 */
#include "cloud/cloudbase.h"

#include <QNetworkReply>

CloudBase::CloudBase(QObject* parent)
    : QObject(parent)
{
    connect(&manager, &QNetworkAccessManager::finished, this, &CloudBase::replyFinished);
    connect(&manager, &QNetworkAccessManager::sslErrors, this, &CloudBase::sslErrorHandler);
}

void CloudBase::sslErrorHandler(QNetworkReply*, QList<QSslError>) { }
