#pragma once

#include "portal/addonsupdater.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/localhttpsserver.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTest>
#include <QUrl>

#include <sodium.h>

// A stand-in for the portal's add-on list: a deployment naming it and a
// signing key made for the test, the list signed with that key, and each
// add-on served from it. Main thread.
namespace portalstandin {

struct Item
{
    QString guid;
    QByteArray content;
};

inline QByteArray ok(const QByteArray& body)
{
    return LocalHttpsServer::httpReply("200 OK", body);
}

inline QByteArray notFound()
{
    return LocalHttpsServer::httpReply("404 Not Found", "no");
}

inline QByteArray sha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// A key pair made for the test.
struct Keys
{
    Keys()
    {
        QVERIFY2(sodium_init() >= 0, "libsodium");
        publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    QByteArray sign(const QByteArray& data) const
    {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
            reinterpret_cast<const unsigned char*>(data.constData()),
            static_cast<unsigned long long>(data.size()),
            reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature.toBase64();
    }
    QByteArray publicKey;
    QByteArray secretKey;
};

// The portal stand-in with a list of add-ons at "/p/apps/apps", its
// signature beside it and each add-on at "/p/files/<n>"; a test changes
// what it serves through `routes`.
class Portal
{
public:
    Portal()
    {
        server.answer = [this](const QString& path) {
            const QString plain = path.section(QLatin1Char('?'), 0, 0);
            return routes.value(plain, notFound());
        };
        QVERIFY(server.listen(QHostAddress::LocalHost));
        base = QStringLiteral("https://127.0.0.1:%1/p/").arg(server.serverPort());
        deployment.set(QStringLiteral("PortalAddress"), base);
        deployment.set(
            QStringLiteral("PortalSigningKey"), QString::fromLatin1(keys.publicKey.toBase64()));
    }

    // Digest of each item's content unless `digests` names another.
    QByteArray list(const QList<Item>& items, const QMap<QString, QByteArray>& digests = {},
        bool withDigests = true) const
    {
        QByteArray xml = "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:k=\""
            + AddOnsUpdater::DIGEST_NAMESPACE.toUtf8() + "\"><channel><title>apps</title>";
        for (int i = 0; i < items.size(); ++i) {
            const Item& item = items.at(i);
            xml += "<item><title>" + item.guid.toUtf8() + "</title><link>" + base.toUtf8()
                + "files/" + QByteArray::number(i) + "</link>";
            if (!item.guid.isNull())
                xml += "<guid>" + item.guid.toUtf8() + "</guid>";
            if (withDigests)
                xml += "<k:sha256>" + digests.value(item.guid, sha256(item.content))
                    + "</k:sha256>";
            xml += "</item>";
        }
        return xml + "</channel></rss>";
    }

    // Serves the list signed with the deployment key and every item.
    void serve(const QList<Item>& items)
    {
        const QByteArray body = list(items);
        routes.insert(QStringLiteral("/p/apps/apps"), ok(body));
        routes.insert(QStringLiteral("/p/apps/apps.sig"), ok(keys.sign(body)));
        for (int i = 0; i < items.size(); ++i)
            routes.insert(QStringLiteral("/p/files/%1").arg(i), ok(items.at(i).content));
    }

    QUrl listUrl() const { return QUrl(base + QStringLiteral("apps/apps")); }

    const LocalHttpsServer::TrustTestCertificate trust;
    DeploymentSettings deployment { QStringLiteral("PortalAddress"), QString() };
    LocalHttpsServer server;
    Keys keys;
    QString base;
    QMap<QString, QByteArray> routes;
};

} // namespace portalstandin
