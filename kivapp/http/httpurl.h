#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A link target of the API pages without its version prefix: decoded path
// parts ("doc" first) and query items. Written back percent-encoded, so a
// text of a request or a document never changes what a link names; "$"
// stays as it is, the place holder of the menus' link patterns.
struct HttpUrl
{
    QStringList parts;
    QList<QPair<QString, QString>> query;

    static HttpUrl fromString(const QString& url);
    QString toString() const;
    // An empty value removes the item; a new item goes last.
    void setQueryItem(const QString& name, const QString& value);
    // The access token stays on links that drop the rest of the query.
    void keepOnlyToken();

    // One path part, as a link pattern's "$1" takes it.
    static QString encodePart(const QString& part);
};
