#include "base/app/cprogrversion.h"
#include "devtools/testregistry.h"
#include "platform/objcbridge.h"
#include "portal/kivaraportal.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(KIVARA_TEST_BASE_DIR "portal/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An https server on the loopback address that answers every request with
// one fixed reply and keeps the paths asked for.
class LocalHttpsServer : public QTcpServer
{
public:
    QByteArray reply;
    QStringList paths;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(QSslCertificate(fixture("localhost.crt")));
        socket->setPrivateKey(QSslKey(fixture("localhost.key"), QSsl::Ec));
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request]() {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            paths << QString::fromLatin1(request->split(' ').value(1));
            socket->write(reply);
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }
};

// The real client with an address of the test's choice.
class LocalPortal : public KivaraPortal
{
public:
    explicit LocalPortal(const QUrl& address)
        : KivaraPortal(address)
    {
    }
};

QByteArray httpReply(
    const QByteArray& status, const QByteArray& body, const QByteArray& headers = QByteArray())
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n" + headers + "Connection: close\r\n\r\n" + body;
}

} // namespace

// The portal client's address rule and the version texts it accepts. The
// network is never reached: the address is only read, never requested.
class KivaraPortalTest : public QObject
{
    Q_OBJECT

private slots:
    void portalAddress_data();
    void portalAddress();
    void versionText_data();
    void versionText();
    void versionChannelStoresOnlyWellFormedAnswers_data();
    void versionChannelStoresOnlyWellFormedAnswers();
};

void KivaraPortalTest::portalAddress_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("https") << "https://portal.example/"
                           << "https://portal.example/";
    QTest::newRow("https with path") << "https://portal.example/k/"
                                     << "https://portal.example/k/";
    QTest::newRow("plain http") << "http://portal.example/"
                                << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("no host") << "https:///x"
                             << "";
    QTest::newRow("not an address") << "portal example"
                                    << "";
}

void KivaraPortalTest::portalAddress()
{
    QFETCH(QString, setting);
    QFETCH(QString, expected);

    // The machine-wide settings of a deployment, in a folder of the test.
    QTemporaryDir machine;
    QVERIFY(machine.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, machine.path());
    {
        QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
            CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
        if (!setting.isEmpty())
            deployment.setValue(QStringLiteral("PortalAddress"), setting);
    }
    const QUrl address = KivaraPortal::PortalAddress();
    const QUrl page = KivaraPortal::GetWebPageUrl(KivaraPortal::Updates);
    // Without a portal no page opens (the program beeps instead).
    const bool opened
        = expected.isEmpty() && KivaraPortal::OpenWebPageInBrowser(KivaraPortal::Home);
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
        ObjCBridge::getFolderPath(ObjCBridge::localDomain));
    QCOMPARE(address.toString(), expected);
    QVERIFY(!opened);
    if (expected.isEmpty()) {
        QVERIFY(page.isEmpty());
    } else {
        QCOMPARE(page.toString(QUrl::RemoveQuery), expected + QLatin1String("redirect"));
        QCOMPARE(QUrlQuery(page).queryItemValue(QStringLiteral("cmd")), QStringLiteral("updates"));
    }
}

void KivaraPortalTest::versionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("one version") << "8.0.8" << true;
    QTest::newRow("with build") << "8.0.8.12" << true;
    QTest::newRow("major only") << "9" << true;
    QTest::newRow("two versions") << "8.0.7/8.0.7.2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("slash") << "/" << false;
    QTest::newRow("empty second") << "8.0.7/" << false;
    QTest::newRow("three versions") << "1/2/3" << false;
    QTest::newRow("five numbers") << "1.2.3.4.5" << false;
    QTest::newRow("letters") << "8.0.a" << false;
    QTest::newRow("empty part") << "8..7" << false;
    QTest::newRow("ten digits") << "1234567890.0" << false;
    QTest::newRow("negative") << "-8.0.7" << false;
    QTest::newRow("new line") << "8.0.7\n8.0.8" << false;
    QTest::newRow("final line break") << "8.0.7\n" << false;
    QTest::newRow("other digits") << QStringLiteral("\u0668.0.7") << false;
    QTest::newRow("a megabyte") << QString(1 << 20, QLatin1Char('1')) << false;
}

void KivaraPortalTest::versionText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);

    QCOMPARE(KivaraPortal::IsVersionText(text), valid);
}

void KivaraPortalTest::versionChannelStoresOnlyWellFormedAnswers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("stored");

    QTest::newRow("newer version") << httpReply("200 OK", "8.0.8") << "8.0.8";
    QTest::newRow("two versions and a line break")
        << httpReply("200 OK", "8.0.7/8.0.7.2\r\n") << "8.0.7/8.0.7.2";
    QTest::newRow("not found") << httpReply("404 Not Found", "8.0.9") << "8.0.1";
    QTest::newRow("empty") << httpReply("200 OK", "") << "8.0.1";
    QTest::newRow("letters") << httpReply("200 OK", "<html>8.0.9</html>") << "8.0.1";
    QTest::newRow("a megabyte") << httpReply("200 OK", QByteArray(1 << 20, '9')) << "8.0.1";
    QTest::newRow("redirect to plain http")
        << httpReply("302 Found", "", "Location: http://127.0.0.1:9/appversion.txt\r\n") << "8.0.1";
}

void KivaraPortalTest::versionChannelStoresOnlyWellFormedAnswers()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, stored);

    QVERIFY(QSslSocket::supportsSsl());
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = before;
    trusting.addCaCertificate(QSslCertificate(fixture("localhost.crt")));
    QSslConfiguration::setDefaultConfiguration(trusting);

    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    LocalPortal portal(
        QUrl(QStringLiteral("https://127.0.0.1:%1/kivara/").arg(server.serverPort())));
    QSignalSpy answered(&portal, &KivaraPortal::lastProgramVersionUpdated);

    // An earlier answer, then the reply of the case.
    server.reply = httpReply("200 OK", "8.0.1\n");
    portal.UpdateLastAppVersion();
    QVERIFY(answered.wait(10000));
    QCOMPARE(portal.GetLastAppVersion(), QStringLiteral("8.0.1"));
    server.reply = reply;
    portal.UpdateLastAppVersion();
    QVERIFY(answered.wait(10000));
    QCOMPARE(answered.size(), 2);
    QCOMPARE(portal.GetLastAppVersion(), stored);
    QCOMPARE(server.paths.value(1), QStringLiteral("/kivara/appversion.txt"));
    QSslConfiguration::setDefaultConfiguration(before);
}

KIVARA_REGISTER_TEST(KivaraPortalTest)

#include "tst_kivaraportal.moc"
