#pragma once

class QUrl;

// Links that the program hands to the user's browser on behalf of the web
// site, such as those of the portal's news.
class InternetPortal
{
public:
    InternetPortal() = delete;

    // Opens only a valid http or https URL whose host is the web site's
    // (the root of Pr2App::GetWebRequestUrl), with the portal's base query
    // items added; any other URL is ignored and gives false.
    static bool OpenInBrowser(const QUrl& url);
    static bool IsWebSiteUrl(const QUrl& url);
};
