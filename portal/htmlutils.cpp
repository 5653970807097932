#include "portal/htmlutils.h"

#include <QRegularExpression>

QString HtmlUtils::HtmlToPlainString(const QString& html, const QString& href)
{
    // The link is escaped: an address with "?" or "+" must still match itself.
    const QRegularExpression link(QStringLiteral("(<a href=\"") + QRegularExpression::escape(href)
            + QStringLiteral("\".*</a>)"),
        QRegularExpression::DotMatchesEverythingOption);
    QString text = html;
    text.replace(link, QStringLiteral("..."));
    QString plain;
    plain.reserve(text.size());
    bool inTag = false;
    for (const QChar c : qAsConst(text)) {
        if (c == QLatin1Char('<')) {
            inTag = true;
        } else if (c == QLatin1Char('>')) {
            inTag = false;
        } else if (!inTag) {
            if (c == QLatin1Char(' ') && plain.endsWith(QLatin1Char(' ')))
                continue;
            plain.append(c);
        }
    }
    return plain;
}
