#pragma once

#include "cloud/google/googletestlogin.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/localhttpsserver.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

#include <sys/stat.h>

// A stand-in for the contacts service on the loopback address, with the
// test certificate: the groups and contacts feeds, the two batch addresses,
// contacts and groups kept in memory with their versions, and a clock that
// moves one second per change. Requests without the expected bearer token
// get 401. It also answers the token requests of a sign-in. Main thread.
class ContactsService : public QTcpServer
{
public:
    struct Item
    {
        QString xml; // the entry without id, updated and etag
        QString etag;
        QDateTime updated;
        bool deleted = false;
    };

    QString account = QStringLiteral("me@example.org");
    QString token = QStringLiteral("token-1");
    QMap<QString, Item> contacts;
    QMap<QString, Item> groups;
    QStringList requests; // method and path, in arrival order
    QList<QByteArray> heads;
    // The token service: the code the browser hands over, the PKCE
    // challenge it saw, the refresh token given out and what the token
    // answers hold ("expires_in" may be emptied to leave it out).
    QString code = QStringLiteral("code-1");
    QString challenge;
    QString refreshToken = QStringLiteral("refresh-1");
    QString expiresIn = QStringLiteral("3600");
    bool giveRefreshToken = true;
    QString tokenError;
    QList<QUrlQuery> tokenRequests;
    // When set, answers the request (method and path) instead, such as an error status.
    std::function<QByteArray(const QString& request)> override;
    QDateTime clock = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);

    bool start() { return listen(QHostAddress::LocalHost); }
    QString address() const { return QStringLiteral("https://127.0.0.1:%1/").arg(serverPort()); }

    // A contact or group made on the service's side.
    QString add(QMap<QString, Item>& where, const QString& body, const QString& kind)
    {
        const QString id = QStringLiteral("https://127.0.0.1/%1/%2").arg(kind).arg(++serial);
        where.insert(id, Item{ body, newEtag(), tick(), false });
        return id;
    }
    QString addContact(const QString& body) { return add(contacts, body, QStringLiteral("c")); }
    QString addGroup(const QString& title)
    {
        return add(groups, QStringLiteral("<title>%1</title>").arg(title.toHtmlEscaped()), QStringLiteral("g"));
    }
    void change(const QString& id, const QString& body)
    {
        Item& item = contacts[id];
        item.xml = body;
        item.etag = newEtag();
        item.updated = tick();
    }
    void remove(const QString& id)
    {
        Item& item = contacts[id];
        item.deleted = true;
        item.xml.clear();
        item.updated = tick();
    }
    // The entry as the feeds give it.
    QString entry(const QString& id, const Item& item) const
    {
        return QStringLiteral("<entry gd:etag='%1'><id>%2</id><updated>%3</updated>%4%5</entry>")
            .arg(item.etag, id, item.updated.toString(Qt::ISODateWithMs),
                item.deleted ? QStringLiteral("<gd:deleted/>") : QString(), item.xml);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(QSslCertificate(LocalHttpsServer::fixture("localhost.crt")));
        socket->setPrivateKey(QSslKey(LocalHttpsServer::fixture("localhost.key"), QSsl::Ec));
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request]() {
            request->append(socket->readAll());
            const int end = request->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = request->left(end);
            int length = 0;
            for (const QByteArray& line : head.split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toInt();
            }
            if (request->size() < end + 4 + length)
                return;
            const QByteArray body = request->mid(end + 4, length);
            request->clear();
            heads << head;
            socket->write(answer(head, body));
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    int serial = 0;
    int etagSerial = 0;

    QDateTime tick()
    {
        clock = clock.addSecs(1);
        return clock;
    }
    QString newEtag() { return QStringLiteral("\"v%1\"").arg(++etagSerial); }

    static QByteArray reply(const QByteArray& status, const QString& body)
    {
        return LocalHttpsServer::httpReply(status, body.toUtf8(), QByteArray(), "application/atom+xml");
    }

    QString feed(const QStringList& entries) const
    {
        return QStringLiteral("<?xml version='1.0' encoding='UTF-8'?><feed xmlns='http://www.w3.org/2005/Atom'"
                              " xmlns:gd='http://schemas.google.com/g/2005'"
                              " xmlns:gContact='http://schemas.google.com/contact/2008'"
                              " xmlns:batch='http://schemas.google.com/gdata/batch'"
                              " xmlns:openSearch='http://a9.com/-/spec/opensearch/1.1/'>"
                              "<id>%1</id><updated>%2</updated><openSearch:totalResults>%3</openSearch:totalResults>")
                   .arg(account, clock.toString(Qt::ISODateWithMs))
                   .arg(entries.size())
            + entries.join(QString()) + QStringLiteral("</feed>");
    }

    QByteArray answer(const QByteArray& head, const QByteArray& body)
    {
        const QList<QByteArray> words = head.split('\n').value(0).split(' ');
        const QString method = QString::fromLatin1(words.value(0));
        const QUrl url(QString::fromLatin1(words.value(1)));
        requests << method + QLatin1Char(' ') + url.path();
        if (override) {
            const QByteArray forced = override(method + QLatin1Char(' ') + url.path());
            if (!forced.isEmpty())
                return forced;
        }
        if (method == QLatin1String("POST") && url.path() == QLatin1String("/o/oauth2/token"))
            return tokenAnswer(QUrlQuery(QString::fromUtf8(body)));
        if (!head.contains("\r\nAuthorization: Bearer " + token.toUtf8() + "\r"))
            return reply("401 Unauthorized", QString());
        const bool groupsFeed = url.path().contains(QLatin1String("/groups/"));
        QMap<QString, Item>& items = groupsFeed ? groups : contacts;
        if (method == QLatin1String("GET")) {
            const QUrlQuery query(url);
            const QDateTime since =
                QDateTime::fromString(query.queryItemValue(QStringLiteral("updated-min")), Qt::ISODate);
            const bool showDeleted = query.queryItemValue(QStringLiteral("showdeleted")) == QLatin1String("true");
            QStringList entries;
            for (auto it = items.cbegin(); it != items.cend(); ++it) {
                if (since.isValid() && it->updated < since)
                    continue;
                if (it->deleted && !showDeleted)
                    continue;
                entries << entry(it.key(), *it);
            }
            return reply("200 OK", feed(entries));
        }
        if (method != QLatin1String("POST") || !url.path().endsWith(QLatin1String("/batch")))
            return reply("404 Not Found", QString());
        QDomDocument doc;
        if (!doc.setContent(QString::fromUtf8(body), false))
            return reply("400 Bad Request", QString());
        QStringList results;
        for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("entry")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("entry")))
            results << batchEntry(items, e, groupsFeed);
        return reply("200 OK", feed(results));
    }

    QByteArray tokenAnswer(const QUrlQuery& form)
    {
        tokenRequests << form;
        auto json = [](const QByteArray& status, const QString& body) {
            return LocalHttpsServer::httpReply(status, body.toUtf8(), QByteArray(), "application/json");
        };
        if (!tokenError.isEmpty())
            return json("400 Bad Request", QStringLiteral("{\"error\":\"%1\"}").arg(tokenError));
        const QString grant = form.queryItemValue(QStringLiteral("grant_type"));
        bool good = false;
        if (grant == QLatin1String("authorization_code")) {
            const QByteArray verifier = form.queryItemValue(QStringLiteral("code_verifier")).toLatin1();
            const QString expected = QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                    .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
            good = form.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded) == code && !challenge.isEmpty()
                && expected == challenge;
        } else if (grant == QLatin1String("refresh_token")) {
            good = form.queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded) == refreshToken;
        }
        if (!good)
            return json("400 Bad Request", QStringLiteral("{\"error\":\"invalid_grant\"}"));
        QString body = QStringLiteral("{\"access_token\":\"%1\",\"token_type\":\"Bearer\"").arg(token);
        if (!expiresIn.isEmpty())
            body += QStringLiteral(",\"expires_in\":%1").arg(expiresIn);
        if (giveRefreshToken && grant == QLatin1String("authorization_code"))
            body += QStringLiteral(",\"refresh_token\":\"%1\"").arg(refreshToken);
        return json("200 OK", body + QLatin1Char('}'));
    }

    QString batchEntry(QMap<QString, Item>& items, QDomElement e, bool groupsFeed)
    {
        const QString batchId = e.firstChildElement(QStringLiteral("batch:id")).text();
        const QString type = e.firstChildElement(QStringLiteral("batch:operation")).attribute(QStringLiteral("type"));
        QString id = e.firstChildElement(QStringLiteral("id")).text();
        const QString etag = e.attribute(QStringLiteral("gd:etag"));
        auto status = [&](const char* code, const char* reason, const QString& content) {
            return QStringLiteral("<entry%1<batch:id>%2</batch:id><batch:status code='%3' reason='%4'/></entry>")
                .arg(content, batchId, QLatin1String(code), QLatin1String(reason));
        };
        for (const char* name : { "batch:id", "batch:operation", "id", "updated" }) {
            for (QDomElement c = e.firstChildElement(QLatin1String(name)); !c.isNull();
                 c = e.firstChildElement(QLatin1String(name)))
                e.removeChild(c);
        }
        QString inner;
        for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
            QString text;
            QTextStream s(&text);
            n.save(s, -1);
            inner += text;
        }
        const bool known = items.contains(id) && !items.value(id).deleted;
        if (type == QLatin1String("delete")) {
            if (!known)
                return status("404", "Not Found", QStringLiteral("><id>%1</id>").arg(id));
            items[id].deleted = true;
            items[id].xml.clear();
            items[id].updated = tick();
            return status("200", "Success", QStringLiteral("><id>%1</id>").arg(id));
        }
        if (type == QLatin1String("insert")) {
            id = add(items, inner, groupsFeed ? QStringLiteral("g") : QStringLiteral("c"));
        } else if (type == QLatin1String("update")) {
            if (!known)
                return status("404", "Not Found", QStringLiteral("><id>%1</id>").arg(id));
            if (etag != items.value(id).etag)
                return status("412", "Precondition Failed", QStringLiteral("><id>%1</id>").arg(id));
            Item& item = items[id];
            item.xml = inner;
            item.etag = newEtag();
            item.updated = tick();
        } else {
            return status("400", "Bad Request", QStringLiteral(">"));
        }
        const Item& item = items.value(id);
        return status(type == QLatin1String("insert") ? "201" : "200", "Success",
            QStringLiteral(" gd:etag='%1'><id>%2</id><updated>%3</updated>%4")
                .arg(item.etag, id, item.updated.toString(Qt::ISODateWithMs), item.xml));
    }
};

// The system browser: follows the authorisation address as a person who
// agrees would, by calling the loopback address it names. With `hold` it
// keeps the callback until `answer`, as a person still signing in.
class FakeBrowser : public QObject
{
    Q_OBJECT

public:
    ContactsService* service = nullptr;
    QList<QUrl> opened;
    // Changes the callback before it is sent (another state, say).
    std::function<void(QUrlQuery&)> tamper;
    bool hold = false;
    QNetworkAccessManager network;

    void answer()
    {
        QNetworkReply* reply = network.get(QNetworkRequest(held));
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }

public slots:
    void open(const QUrl& url)
    {
        opened << url;
        const QUrlQuery query(url);
        service->challenge = query.queryItemValue("code_challenge");
        QUrl callback(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        QUrlQuery answer;
        answer.addQueryItem("code", service->code);
        answer.addQueryItem("state", query.queryItemValue("state", QUrl::FullyDecoded));
        if (tamper)
            tamper(answer);
        callback.setQuery(answer);
        held = callback;
        if (!hold)
            this->answer();
    }

private:
    QUrl held;
};

// The stand-in named by the deployment as the sign-in and contacts service,
// and the fake browser taking the authorisation address, for one test.
struct BrowserSignIn
{
    ContactsService service;
    LocalHttpsServer::TrustTestCertificate trust;
    std::unique_ptr<DeploymentSettings> deployment;
    FakeBrowser browser;

    BrowserSignIn()
    {
        service.start();
        deployment = std::make_unique<DeploymentSettings>(
            "Google/AuthorizationAddress", QString(service.address() + "o/oauth2/auth"));
        deployment->set("Google/TokenAddress", QString(service.address() + "o/oauth2/token"));
        deployment->set("Google/ClientId", "client-1");
        deployment->set("Google/ContactsAddress", service.address());
        browser.service = &service;
        QDesktopServices::setUrlHandler("https", &browser, "open");
    }
    ~BrowserSignIn() { QDesktopServices::unsetUrlHandler("https"); }
};

// The stand-in as the deployment's service, its account as the test account
// and its refresh token in the user's test login file, for the contacts
// self-test: the account holds one contact and one group beforehand.
struct ContactsTestAccount : BrowserSignIn
{
    QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    QString file = GoogleTestLogin::FilePath();

    ContactsTestAccount()
    {
        deployment->set("Google/TestAccount", service.account);
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(service.refreshToken.toUtf8() + '\n');
        out.close();
        ::chmod(QFile::encodeName(file).constData(), 0600);
        service.addContact("<gd:name><gd:givenName>Old</gd:givenName></gd:name>");
        service.addGroup("Old group");
    }
    ~ContactsTestAccount()
    {
        QFile::remove(file);
        if (!bus.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    }

    // Empty when the self-test's connectivity run went through the account
    // as it should: signed in with the stored token only, four batches sent,
    // the contacts feed read three times, and everything of the account
    // (the old contact, the test contact and the group it made) deleted at
    // the end; else the first thing that differs.
    QString afterConnectivityRun() const
    {
        if (!browser.opened.isEmpty())
            return QStringLiteral("the browser was asked to sign in");
        if (service.tokenRequests.isEmpty())
            return QStringLiteral("no token was asked for");
        for (const QUrlQuery& request : service.tokenRequests) {
            if (request.queryItemValue("grant_type") != QLatin1String("refresh_token"))
                return QStringLiteral("a token asked with ") + request.query();
        }
        const int batches = service.requests.count("POST /m8/feeds/contacts/default/full/batch");
        const int reads = service.requests.count("GET /m8/feeds/contacts/default/full");
        if (batches != 4 || reads != 3)
            return QStringLiteral("%1 batches and %2 reads of the contacts: ").arg(batches).arg(reads)
                + service.requests.join(QStringLiteral(", "));
        if (service.contacts.size() != 2 || service.groups.size() != 2)
            return QStringLiteral("%1 contacts and %2 groups on the service")
                .arg(service.contacts.size())
                .arg(service.groups.size());
        for (const auto* items : { &service.contacts, &service.groups }) {
            for (auto it = items->cbegin(); it != items->cend(); ++it) {
                if (!it->deleted)
                    return it.key() + QStringLiteral(" is left on the service");
            }
        }
        return QString();
    }
};
