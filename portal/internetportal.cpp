#include "portal/internetportal.h"

#include "base/app/pr2app.h"
#include "portal/kivaraportal.h"

#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

bool InternetPortal::IsWebSiteUrl(const QUrl& url)
{
    const QUrl root(Pr2App::GetWebRequestUrl(Pr2App::urlRoot));
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        && url.host().compare(root.host(), Qt::CaseInsensitive) == 0;
}

bool InternetPortal::OpenInBrowser(const QUrl& url)
{
    if (!IsWebSiteUrl(url))
        return false;
    QUrl target = url;
    QUrlQuery query(target);
    for (const auto& item : KivaraPortal::BaseQueryItems())
        query.addQueryItem(item.first, item.second);
    target.setQuery(query);
    QDesktopServices::openUrl(target);
    return true;
}
