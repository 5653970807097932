#include "portal/kivaraportal.h"

#include "base/app/cprogrversion.h"
#include "base/app/pr2app.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace {

QString commandWord(KivaraPortal::WebPage page)
{
    switch (page) {
    case KivaraPortal::Support:
        return QStringLiteral("support");
    case KivaraPortal::Manual:
        return QStringLiteral("manual");
    case KivaraPortal::Download:
        return QStringLiteral("download");
    case KivaraPortal::ContactForm:
        return QStringLiteral("contactform");
    case KivaraPortal::Templates:
        return QStringLiteral("templates");
    case KivaraPortal::Updates:
        return QStringLiteral("updates");
    default:
        return QStringLiteral("home");
    }
}

} // namespace

QUrl KivaraPortal::GetWebPageUrl(WebPage page)
{
    QUrl url(Pr2App::GetWebRequestUrl(Pr2App::urlRedirect));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("cmd"), commandWord(page));
    query.addQueryItem(QStringLiteral("sno"), CProgrVersion::GetSerialNumber());
    url.setQuery(query);
    return url;
}

bool KivaraPortal::OpenWebPageInBrowser(WebPage page)
{
    const QUrl url = GetWebPageUrl(page);
    const QUrl portal(Pr2App::GetWebRequestUrl(Pr2App::urlPortal));
    if ((url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        || url.host() != portal.host())
        return false;
    return QDesktopServices::openUrl(url);
}
