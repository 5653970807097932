/*
 * Turns a URL text into decoded path parts and query pairs, and back. Reading splits at the
 * separators before decoding and writing encodes before joining, so a "/" or "&" inside a value
 * survives the round trip as data. In between, callers may change the parts and the query
 * directly. The query is an ordered list, so repeated names are kept.
 */
#include "kivapp/http/httpurl.h"

#include <QUrl>

namespace {

// Only percent sequences are decoded: a "+" in a query stays a plus and does not become a space.
QString decode(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString encodeQuery(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, ",:"));
}

} // namespace

HttpUrl HttpUrl::fromString(const QString& url)
{
    HttpUrl parsed;
    const int question = url.indexOf(QLatin1Char('?'));
    const QString path = question < 0 ? url : url.left(question);
    QStringList parts = path.split(QLatin1Char('/'));
    // "/doc/a" splits into "", "doc" and "a"; the empty text before the leading slash is no part.
    if (!parts.isEmpty() && parts.first().isEmpty())
        parts.removeFirst();
    for (const QString& part : qAsConst(parts))
        parsed.parts << decode(part);
    if (question >= 0) {
        for (const QString& item :
            url.mid(question + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            // The first "=" divides, so "a=b=c" gives "a" and "b=c". A bare "x" is written back as
            // "x=".
            const int equal = item.indexOf(QLatin1Char('='));
            if (equal < 0)
                parsed.query << qMakePair(decode(item), QString());
            else
                parsed.query << qMakePair(decode(item.left(equal)), decode(item.mid(equal + 1)));
        }
    }
    return parsed;
}

QString HttpUrl::encodePart(const QString& part)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(part, "=$:,;@!*()"));
}

QString HttpUrl::toString() const
{
    QStringList encoded;
    for (const QString& part : parts)
        encoded << encodePart(part);
    QString url = QLatin1Char('/') + encoded.join(QLatin1Char('/'));
    QStringList items;
    for (const auto& item : query)
        items << encodeQuery(item.first) + QLatin1Char('=') + encodeQuery(item.second);
    if (!items.isEmpty())
        url += QLatin1Char('?') + items.join(QLatin1Char('&'));
    return url;
}

void HttpUrl::setQueryItem(const QString& name, const QString& value)
{
    // Only the first item of that name is changed or removed; later duplicates stay.
    for (int i = 0; i < query.size(); ++i) {
        if (query.at(i).first != name)
            continue;
        if (value.isEmpty())
            query.removeAt(i);
        else
            query[i].second = value;
        return;
    }
    if (!value.isEmpty())
        query << qMakePair(name, value);
}

void HttpUrl::keepOnlyToken()
{
    QList<QPair<QString, QString>> kept;
    for (const auto& item : qAsConst(query)) {
        if (item.first == QLatin1String("token"))
            kept << item;
    }
    query = kept;
}
