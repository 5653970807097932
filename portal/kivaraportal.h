#pragma once

#include <QUrl>

// The maker's web portal as the program reaches it from its windows: pages
// opened in the user's browser through the site's redirect page.
class KivaraPortal
{
public:
    enum WebPage : int {
        Home = 0,
        Support = 1,
        Manual = 2,
        Download = 3,
        ContactForm = 4,
        Templates = 9,
        Updates = 10,
    };

    KivaraPortal() = delete;

    // The redirect page with the page's command word and the build serial;
    // an unknown page gives the home page.
    static QUrl GetWebPageUrl(WebPage page);
    // False when the address is not on the portal's own host or the browser
    // could not be started.
    static bool OpenWebPageInBrowser(WebPage page);
};
