#include "cloud/google/googleoauth2.h"

#include "base/services/cprogrversion.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QPointer>
#include <QRandomGenerator>
#include <QSettings>

#include <limits>

namespace {

GoogleOAuth2::LoginDialog& loginDialogStore()
{
    static GoogleOAuth2::LoginDialog dialog;
    return dialog;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("GoogleOAuth2", text);
}

QUrl httpsAddress(const QSettings& s, const QString& key)
{
    const QUrl url(s.value(key).toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()
        || !url.userInfo().isEmpty())
        return QUrl();
    return url;
}

QByteArray base64Url(const QByteArray& data)
{
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

GoogleOAuth2::Deployment GoogleOAuth2::ReadDeployment()
{
    const QSettings s(QSettings::IniFormat, QSettings::SystemScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    Deployment d;
    d.authorization = httpsAddress(s, QStringLiteral("Google/AuthorizationAddress"));
    d.token = httpsAddress(s, QStringLiteral("Google/TokenAddress"));
    d.clientId = s.value(QStringLiteral("Google/ClientId")).toString();
    d.clientSecret = s.value(QStringLiteral("Google/ClientSecret")).toString();
    return d;
}

void GoogleOAuth2::SetLoginDialog(LoginDialog dialog)
{
    loginDialogStore() = std::move(dialog);
}

GoogleOAuth2::GoogleOAuth2(QObject* parent, const QString& loginHint, const QString& scope)
    : QObject(parent)
    , deployment(ReadDeployment())
    , loginHint(loginHint)
    , network(new QNetworkAccessManager(this))
    , flow(new QOAuth2AuthorizationCodeFlow(network, this))
{
    network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // First receiver: whoever hears of the new token finds the flag set.
    connect(this, &GoogleOAuth2::loginDone, this, [this]() { loggedIn = true; });
    flow->setScope(scope);
    flow->setAuthorizationUrl(deployment.authorization);
    flow->setAccessTokenUrl(deployment.token);
    flow->setClientIdentifier(deployment.clientId);
    if (!deployment.clientSecret.isEmpty())
        flow->setClientIdentifierSharedKey(deployment.clientSecret);
    flow->setModifyParametersFunction([this](QAbstractOAuth::Stage stage, QVariantMap* parameters) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            parameters->insert(QStringLiteral("code_challenge"),
                QString::fromLatin1(base64Url(
                    QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256))));
            parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            parameters->insert(QStringLiteral("access_type"), QStringLiteral("offline"));
            // Asked again each time, so that a repeated consent also gives a refresh token.
            parameters->insert(QStringLiteral("approval_prompt"), QStringLiteral("force"));
            parameters->insert(QStringLiteral("login_hint"), this->loginHint);
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            // Qt hands the code percent-encoded; the token service wants it plain.
            const QString code = parameters->value(QStringLiteral("code")).toString();
            if (!code.isEmpty())
                parameters->insert(
                    QStringLiteral("code"), QUrl::fromPercentEncoding(code.toUtf8()));
            if (!verifier.isEmpty())
                parameters->insert(QStringLiteral("code_verifier"), verifier);
        }
    });
    // Every answer of the token service is judged here, whatever its status
    // or content type: the flow drops a refused request, an unreadable body
    // and a type it does not know without a word, and a sign-in waiting for
    // it would never end.
    connect(network, &QNetworkAccessManager::finished, this, [this](QNetworkReply* reply) {
        if (reply->url().adjusted(QUrl::RemoveQuery)
            != deployment.token.adjusted(QUrl::RemoveQuery))
            return;
        reply->deleteLater();
        QByteArray body = reply->peek(64 * 1024);
        body.truncate(body.indexOf('\0') < 0 ? body.size() : body.indexOf('\0'));
        const QJsonDocument answer = QJsonDocument::fromJson(body);
        if (answer.isNull() || answer.isEmpty()) {
            fail(tr("Bad response from server:") + QLatin1Char('\n') + reply->errorString());
            return;
        }
        const QJsonObject object = answer.object();
        if (object.contains(QStringLiteral("error"))) {
            fail(object.value(QStringLiteral("error")).toString());
            return;
        }
        tokensReceived(object.toVariantMap());
    });
    connect(flow, &QAbstractOAuth::authorizeWithBrowser, this, [this](const QUrl& url) {
        emit browserOpened(url);
        if (!QDesktopServices::openUrl(url)) {
            fail(tr("The browser could not be opened."));
            return;
        }
        // The browser may have answered already.
        if (running && loginDialogStore())
            dialog = loginDialogStore()(this);
    });
    connect(flow, &QAbstractOAuth2::error, this,
        [this](const QString& error, const QString& description, const QUrl&) {
            fail(description.isEmpty() ? error : error + QStringLiteral(": ") + description);
        });
    connect(flow, &QAbstractOAuth::requestFailed, this,
        [this](QAbstractOAuth::Error) { fail(tr("The sign-in failed.")); });
}

GoogleOAuth2::~GoogleOAuth2()
{
    delete dialog.data();
}

void GoogleOAuth2::SetRefreshToken(const QString& token)
{
    refreshToken = token;
}

QString GoogleOAuth2::RefreshToken() const
{
    return refreshToken;
}

void GoogleOAuth2::fail(const QString& message)
{
    if (!running)
        return;
    running = false;
    if (handler)
        handler->close();
    emit loginFailed(message);
}

void GoogleOAuth2::Cancel()
{
    fail(tr("The sign-in was cancelled."));
}

void GoogleOAuth2::forceNextLoginDialog()
{
    accessToken.clear();
    refreshToken.clear();
}

void GoogleOAuth2::Login()
{
    if (running)
        return;
    if (!deployment.isValid()) {
        emit loginFailed(tr("No contacts service is set up."));
        return;
    }
    running = true;
    delete dialog.data();
    delete handler;
    // Only this machine may answer: the handler listens on 127.0.0.1.
    handler = new QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost), 0, this);
    flow->setReplyHandler(handler);
    if (!refreshToken.isEmpty()) {
        // Sent here, not by the flow: the flow refuses a refresh while it
        // still waits for the answer of one it dropped.
        verifier.clear();
        QNetworkRequest request(deployment.token);
        request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
        network->post(request,
            (QStringLiteral("client_id=") + deployment.clientId + QStringLiteral("&client_secret=")
                + deployment.clientSecret + QStringLiteral("&grant_type=refresh_token")
                + QStringLiteral("&refresh_token=") + refreshToken)
                .toLatin1());
        return;
    }
    QByteArray random(32, Qt::Uninitialized);
    for (char& c : random)
        c = char(QRandomGenerator::system()->bounded(256));
    verifier = QString::fromLatin1(base64Url(random));
    flow->grant();
}

void GoogleOAuth2::tokensReceived(const QVariantMap& tokens)
{
    const QString token = tokens.value(QStringLiteral("access_token")).toString();
    const QString refresh = tokens.value(QStringLiteral("refresh_token")).toString();
    if (!refresh.isEmpty())
        refreshToken = refresh;
    running = false;
    if (handler)
        handler->close();
    if (!token.isEmpty()) {
        // A lifetime beyond the timer's range is held to it and a negative
        // one to 0, not overflowed; two minutes or less gives an interval of
        // 0 (expired as soon as control returns) or below 0 (no timer).
        const qint64 longest = std::numeric_limits<int>::max() / 1000 + 120;
        const qint64 seconds = tokens.value(QStringLiteral("expires_in")).toLongLong();
        const qint64 ms = qBound<qint64>(0, seconds, longest) * 1000 - 120000;
        if (ms >= 0) {
            auto* timer = new QTimer(this);
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, this, [this, timer]() {
                loggedIn = false;
                timer->deleteLater();
            });
            timer->start(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
            expiry = timer;
        }
        if (token != accessToken) {
            accessToken = token;
            emit loginDone();
        }
    }
    delete dialog.data();
}

bool GoogleOAuth2::isDialogActive() const
{
    // The box is a widget of the window layer: asked through its property.
    return dialog && dialog->property("isActiveWindow").toBool();
}
