/*
 * Holds the sign-in state and the request plumbing the service clients share. DoLogin starts
 * either the installed SignIn function or the OAuth flow, and both report back through
 * sigLoginDone. A client then calls checkSignedIn, builds its request with request(), labels it
 * with send() and reads the finished reply with readAnswer. A token given by SetAccessToken takes
 * precedence over the OAuth one until it is cleared.
 */
#include "cloud/google/googleconnections.h"

#include "base/services/cprogrversion.h"
#include "cloud/google/googletestlogin.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QSettings>
#include <QUrlQuery>

namespace {

// One function shared by all connections, created on first use; while it is empty, DoLogin uses
// the OAuth flow.
GoogleConnections::SignIn& signInStore()
{
    static GoogleConnections::SignIn signIn;
    return signIn;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("GoogleConnections", text);
}

} // namespace

void GoogleConnections::SetSignIn(SignIn signIn)
{
    signInStore() = std::move(signIn);
}

QUrl GoogleConnections::ServiceAddress(const QString& key)
{
    const QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    QUrl address(deployment.value(QStringLiteral("Google/") + key).toString(), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()
        || !address.userInfo().isEmpty())
        return QUrl();
    address.setQuery(QString());
    address.setFragment(QString());
    QString path = address.path();
    // Resolving a relative path replaces whatever follows the last slash: "m8/feeds" against
    // "/api" gives "/m8/feeds", against "/api/" it gives "/api/m8/feeds".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    address.setPath(path);
    return address;
}

QString GoogleConnections::FeedsScope()
{
    const QUrl contacts = ServiceAddress(QStringLiteral("ContactsAddress"));
    return contacts.isEmpty() ? QString()
                              : contacts.resolved(QUrl(QStringLiteral("m8/feeds"))).toString();
}

GoogleConnections::GoogleConnections(QObject* parent, const QString& email,
    const QString& scope, const QUrl& base, const QString& notSetUp)
    : CloudBase(parent)
    , base(base)
    , oauth(this, email, scope)
    , notSetUp(notSetUp)
{
    connect(&oauth, &GoogleOAuth2::loginDone, this, [this]() {
        loginRunning = false;
        // A test login with no DoLogin waiting also ends here and is not reported. The flag is
        // cleared before the signal, so a wait begun by a receiver is not wiped out.
        if (loginAwaited) {
            loginAwaited = false;
            emit sigLoginDone();
        }
    });
    connect(&oauth, &GoogleOAuth2::loginFailed, this, [this](const QString& message) {
        loginRunning = false;
        emit sigErrorOccured(message);
    });
    // No redirect may carry the token elsewhere.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void GoogleConnections::LoginSucceeded()
{
    loginRunning = false;
    // SetAccessToken has to come first: without a token the sign-in counts as ended, but
    // sigLoginDone is not sent.
    if (isAuthenticated() && loginAwaited) {
        loginAwaited = false;
        emit sigLoginDone();
    }
}

bool GoogleConnections::IsLoggedIn() const
{
    // A token set by another way of signing in counts until it is forgotten.
    return !accessToken.isEmpty() || oauth.IsLoggedIn();
}

void GoogleConnections::DoLogin()
{
    // No signal follows when already logged in, so a caller asks IsLoggedIn before it waits for
    // sigLoginDone.
    if (IsLoggedIn())
        return;
    if (base.isEmpty()) {
        emit sigErrorOccured(notSetUp);
        return;
    }
    // Whichever sign-in runs (the test login too) ends this wait; a browser
    // sign-in may end without a word, so its own running state is asked.
    loginAwaited = true;
    if (loginRunning || oauth.IsRunning())
        return;
    if (signInStore()) {
        // Set before the call, since the function may call LoginSucceeded before it returns; set
        // afterwards, the flag would stay true and block later sign-ins.
        loginRunning = true;
        signInStore()(this);
    } else {
        oauth.Login();
    }
}

void GoogleConnections::DoTestLogin()
{
    if (IsLoggedIn())
        return;
    QString error;
    const QString token = GoogleTestLogin::RefreshToken(&error);
    if (token.isEmpty()) {
        emit sigErrorOccured(error);
        return;
    }
    if (base.isEmpty()) {
        emit sigErrorOccured(notSetUp);
        return;
    }
    // With a refresh token held, Login posts it to the token service instead of opening the
    // browser.
    oauth.SetRefreshToken(token);
    oauth.Login();
}

void GoogleConnections::ForceNextLoginDialog()
{
    // Both have to go: token() falls back to the OAuth token when this one is empty, and a refresh
    // token left behind would bypass the browser.
    accessToken.clear();
    oauth.forceNextLoginDialog();
}

QString GoogleConnections::token() const
{
    return accessToken.isEmpty() ? oauth.AccessToken() : accessToken;
}

bool GoogleConnections::checkSignedIn()
{
    if (IsLoggedIn())
        return true;
    emit sigErrorOccured(tr("Session expired, retry!"));
    ForceNextLoginDialog();
    return false;
}

QNetworkRequest GoogleConnections::request(const QUrl& url) const
{
    QNetworkRequest r(url);
    r.setTransferTimeout(timeout);
    r.setRawHeader("Authorization", "Bearer " + token().toUtf8());
    return r;
}

void GoogleConnections::send(QNetworkReply* reply, int type, const QUrl& url)
{
    // The request is already under way, but its signals arrive through the event loop, so the
    // labels are in place before it can finish.
    reply->setProperty("type", type);
    reply->setProperty("url", url.toString(QUrl::RemoveQuery));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxAnswerBytes || total > MaxAnswerBytes)
            reply->abort();
    });
}

void GoogleConnections::addFeedQuery(QUrlQuery& query, const QDateTime& since, bool changesOnly)
{
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("3.0"));
    // One page holds every entry: no further page is ever asked for.
    query.addQueryItem(QStringLiteral("max-results"), QStringLiteral("2147483647"));
    query.addQueryItem(QStringLiteral("start-index"), QStringLiteral("1"));
    if (changesOnly && since.isValid()) {
        // A margin for clocks that differ between here and the service.
        query.addQueryItem(QStringLiteral("showdeleted"), QStringLiteral("true"));
        // A `since` of 12:00:00 asks for changes from 11:55:00 on, so entries already merged can
        // come again.
        query.addQueryItem(
            QStringLiteral("updated-min"), since.addSecs(-300).toString(Qt::ISODate));
    }
}

int GoogleConnections::replyTypeOf(QNetworkReply* reply)
{
    const QVariant type = reply->property("type");
    // A missing property must not turn into 0, which is a valid reply type (ContactsBatch).
    return type.isValid() ? type.toInt() : -1;
}

QString GoogleConnections::readAnswer(QNetworkReply* reply)
{
    const QString url = reply->property("url").toString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->read(MaxAnswerBytes + 1);
    int error = int(reply->error());
    // With the manual redirect policy a 302 is no network error to Qt, so the status is checked as
    // well. The number in the message is thus either Qt's error code (203 for a 404) or an HTTP
    // status (302).
    if (error == 0 && (status >= 300 || status == 0))
        error = status;
    // An empty body counts as a failure, so callers can take an empty result to mean that the
    // error was already signalled.
    if (error == 0 && (body.isEmpty() || body.size() > MaxAnswerBytes))
        error = int(QNetworkReply::UnknownContentError);
    if (error != 0) {
        emit sigErrorOccured(tr("Connection error (%1) for request %2").arg(error).arg(url));
        return QString();
    }
    return QString::fromUtf8(body);
}
