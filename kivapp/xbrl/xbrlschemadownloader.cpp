/*
 * Sends a GET request and turns its end into either done or notdone. The outcome is stored in the
 * members before the signal goes out, because receivers get nothing but the downloader and read
 * the rest through its getters. The size limit is checked twice, during the transfer and again on
 * the body.
 */
#include "kivapp/xbrl/xbrlschemadownloader.h"

#include "kivapp/xbrl/xbrltemplate.h"
#include "kivapp/xbrl/xbrlxml.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QtDebug>

namespace {

QString tooLargeText()
{
    return QCoreApplication::translate("XbrlSchemaDownloader", "The file is larger than %1 MB.")
        .arg(XbrlXml::MaxBytes / (1024 * 1024));
}

} // namespace

XbrlSchemaDownloader::XbrlSchemaDownloader(XbrlTemplate* xbrlTemplate)
    : xbrlTemplate(xbrlTemplate)
    , manager(new QNetworkAccessManager(this))
{
    // The manager reports every reply's end here, aborted and timed-out ones included, so failures
    // need no connection of their own.
    connect(
        manager, &QNetworkAccessManager::finished, this, &XbrlSchemaDownloader::downloadFinished);
    if (xbrlTemplate) {
        connect(this, &XbrlSchemaDownloader::done, xbrlTemplate, &XbrlTemplate::downloadFinished);
        connect(this, &XbrlSchemaDownloader::notdone, xbrlTemplate, &XbrlTemplate::downloadError);
    }
}

XbrlSchemaDownloader::~XbrlSchemaDownloader()
{
    // Replies aborted with the manager must not reach a half-destroyed object.
    disconnect(manager, nullptr, this, nullptr);
}

void XbrlSchemaDownloader::download(QString _url)
{
    url = _url;
    // Clears what the previous request left; a tooLarge still set would fail the new one whatever
    // it delivers.
    data.clear();
    errorText.clear();
    tooLarge = false;
    QNetworkRequest request(QUrl::fromEncoded(url.toLocal8Bit(), QUrl::TolerantMode));
    // A server that accepts and then says nothing would otherwise keep the
    // template waiting for ever.
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply* reply = manager->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this,
        [this, reply](qint64 received, qint64 total) {
            // The total is -1 when the server does not announce a length, so the received count
            // has to be tested as well. The flag is set before abort, which can report the end at
            // once; downloadFinished then gives the size as the reason, not the cancellation.
            if (received > XbrlXml::MaxBytes || total > XbrlXml::MaxBytes) {
                tooLarge = true;
                reply->abort();
            }
        });
    qDebug() << "start download _url: " << url;
}

void XbrlSchemaDownloader::downloadFinished(QNetworkReply* reply)
{
    // Deferred, because the reply must not be deleted inside the slot that handles its end.
    if (reply)
        reply->deleteLater();
    if (!reply || reply->error() != QNetworkReply::NoError || tooLarge) {
        errorText = tooLarge ? tooLargeText()
            : reply          ? reply->errorString()
                             : QCoreApplication::translate("XbrlSchemaDownloader", "No reply.");
        qDebug() << "NOT DONE downloadFinished _url : " << url;
        emit notdone(this);
        return;
    }
    // Asks for one byte more than allowed, which tells a body of exactly MaxBytes, accepted, from
    // a longer one, refused, without reading the whole excess.
    QByteArray body = reply->read(XbrlXml::MaxBytes + 1);
    if (body.size() > XbrlXml::MaxBytes) {
        errorText = tooLargeText();
        qDebug() << "NOT DONE downloadFinished _url : " << url;
        emit notdone(this);
        return;
    }
    data = body;
    qDebug() << "DONE downloadFinished _url : " << url;
    emit done(this);
}
