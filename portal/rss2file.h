#pragma once

#include <QByteArray>
#include <QDate>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QTime>

// One "item" of an RSS 2.0 channel. Every field is empty when its element is
// missing; the publication date and time are invalid without a readable
// "pubDate".
class Rss2Item
{
public:
    Rss2Item() = default;
    explicit Rss2Item(const QDomElement& element);

    QString GetTitle() const;
    QString GetLink() const;
    QString GetDescription() const;
    // The date and the wall-clock time as the feed writes them (RFC 822),
    // not converted to the local time zone.
    QDate GetPubDate() const;
    QTime GetPubTime() const;

private:
    QString childText(const char* name) const;

    QDomElement m_element;
};

// The "channel" element of an RSS 2.0 document.
class Rss2Channel
{
public:
    Rss2Channel() = default;
    explicit Rss2Channel(const QDomElement& element);

    // Every "item" child, in document order.
    QList<Rss2Item> GetItemList() const;

private:
    QDomElement m_element;
};

// An RSS 2.0 document read from outside data (the portal's channel caches).
// Input larger than MaxBytes, not well-formed, or carrying a document type
// declaration (entities are not needed by a feed and can blow up) gives an
// invalid document. Any thread, one object per thread.
class Rss2File
{
public:
    static constexpr qint64 MaxBytes = 2 * 1024 * 1024;

    Rss2File() = default;
    static Rss2File FromData(const QByteArray& data);
    // An unreadable, missing or oversized file gives an invalid document.
    static Rss2File FromFile(const QString& path);

    // True when the root element is named "rss".
    bool IsValid() const;
    // The first "channel" child; an empty channel when there is none or the
    // document is not valid.
    Rss2Channel GetChannel() const;

private:
    QDomDocument m_document;
};
