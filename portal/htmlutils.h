#pragma once

#include <QString>

// Plain teasers of a feed's HTML. Any thread.
class HtmlUtils
{
public:
    // From the first link to href up to the last "</a>" becomes "...",
    // tags are dropped and runs of blanks become one. Entities stay as
    // written. href is matched literally.
    static QString HtmlToPlainString(const QString& html, const QString& href);
};
