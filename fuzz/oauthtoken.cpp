// The answer of the sign-in service's token endpoint, as the sign-in reads
// it: the program's own look at a refused answer, the reply handler's parse
// (JSON or form, by the content type) and the tokens it hands on, with their
// refresh token and lifetime. The input's first byte picks the content type
// and the status, the rest is the body. Nothing may crash; a signed-in
// state always has a token, and a token's timer is never negative.
#include "fuzz/cannedreply.h"
#include "fuzz/fuzzsupport.h"

#include "base/services/cprogrversion.h"
#include "cloud/google/googleoauth2.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QOAuthHttpServerReplyHandler>
#include <QSettings>

namespace {

const QUrl& tokenAddress()
{
    static const QUrl address(QStringLiteral("https://127.0.0.1:9/o/oauth2/token"));
    return address;
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

// A deployment that names the service, in the process's own folder.
void deploy()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qInstallMessageHandler(quiet);
    const QString machine = FuzzSupport::scratchPath(QStringLiteral("machine"));
    QDir().mkpath(machine);
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, machine);
    QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    deployment.setValue(QStringLiteral("Google/AuthorizationAddress"),
        QStringLiteral("https://127.0.0.1:9/o/oauth2/auth"));
    deployment.setValue(QStringLiteral("Google/TokenAddress"), tokenAddress().toString());
    deployment.setValue(QStringLiteral("Google/ClientId"), QStringLiteral("fuzz-client"));
    deployment.sync();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    deploy();
    if (size < 1 || size > 128 * 1024)
        return 0;
    static const char* const types[] = { "application/json", "application/json; charset=utf-8",
        "application/x-www-form-urlencoded", "text/html", "text/javascript", "text/plain", "" };
    static const int statuses[] = { 200, 200, 400, 401, 500, 302 };
    const QByteArray type = types[(data[0] & 0x7) % 7];
    const int status = statuses[(data[0] >> 3) % 6];
    const QByteArray body(reinterpret_cast<const char*>(data + 1), int(size - 1));

    GoogleOAuth2 oauth(nullptr, QString(), QStringLiteral("https://www.google.com/m8/feeds/"));
    // A held refresh token signs in without the browser: the answer is the
    // token endpoint's.
    oauth.SetRefreshToken(QStringLiteral("held"));
    oauth.Login();
    auto* handler = oauth.findChild<QOAuthHttpServerReplyHandler*>();
    auto* network = oauth.findChild<QNetworkAccessManager*>();
    if (!handler || !network)
        FuzzSupport::fail("oauthtoken", QStringLiteral("no sign-in under way"));
    {
        CannedReply reply(tokenAddress(), status, type, body,
            status >= 400 ? QNetworkReply::ContentAccessDenied : QNetworkReply::NoError);
        emit network->finished(&reply);
        // The handler's slot, as the flow's reply reaches it.
        QNetworkReply* answer = &reply;
        if (!QMetaObject::invokeMethod(handler, "networkReplyFinished", Qt::DirectConnection,
                Q_ARG(QNetworkReply*, answer)))
            FuzzSupport::fail("oauthtoken", QStringLiteral("the handler takes no reply"));
    }
    if (oauth.IsLoggedIn() && oauth.AccessToken().isEmpty())
        FuzzSupport::fail("oauthtoken", QStringLiteral("signed in without a token"));
    if (oauth.ExpiryInterval() < -1 || oauth.ExpiryInterval() == 0)
        FuzzSupport::fail(
            "oauthtoken", QStringLiteral("token timer of %1 ms").arg(oauth.ExpiryInterval()));
    oauth.Cancel();
    return 0;
}
