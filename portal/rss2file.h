#pragma once

#include <QByteArray>
#include <QDate>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// Read-only wrappers over an RSS 2.0 document in a DOM tree. Each holds one
// element and reads its children on demand (direct children, exact names);
// a missing element gives an empty value. Every wrapper keeps its document
// alive, so items outlive the file they came from. Any thread, one document
// per thread.

// An RFC 822 date of a feed ("Tue, 3 Aug 2007 11:32:54 -0200"), moved to
// universal time. An offset that crosses midnight moves the date as well.
class Rss2Date
{
public:
    Rss2Date() = default;
    explicit Rss2Date(const QString& text);
    virtual ~Rss2Date() = default;

    // Always true; an unreadable text leaves an invalid date.
    bool Parse(const QString& text);
    QDate GetDate() const { return m_date; }
    QTime GetTime() const { return m_time; }

private:
    QDate m_date;
    QTime m_time;
};

class Rss2Enclosure
{
public:
    Rss2Enclosure() = default;
    explicit Rss2Enclosure(const QDomElement& element);
    virtual ~Rss2Enclosure() = default;

    QString GetUrl() const;
    QString GetType() const;
    // 0 when missing or not a number.
    int GetLength() const;

private:
    QDomDocument m_owner;
    QDomElement m_element;
};

// One "item" of a channel.
class Rss2Item
{
public:
    Rss2Item() = default;
    explicit Rss2Item(const QDomElement& element);
    virtual ~Rss2Item() = default;

    QString GetTitle() const;
    QString GetLink() const;
    QString GetDescription() const;
    QString GetGuid() const;
    // Universal time; invalid without a "pubDate".
    QDate GetPubDate() const;
    QTime GetPubTime() const;
    QDate GetExpDate() const;
    QStringList GetCategoryList() const;
    // Exact and case-sensitive: "Cat1/Sub2" is not "Sub2".
    bool BelongToCategory(const QString& category) const;
    QList<Rss2Enclosure> GetEnclosureList() const;
    QDomElement GetElement() const { return m_element; }

private:
    QString childText(const char* name) const;

    QDomDocument m_owner;
    QDomElement m_element;
};

// The "channel" element of an RSS 2.0 document.
class Rss2Channel
{
public:
    Rss2Channel() = default;
    explicit Rss2Channel(const QDomElement& element);
    virtual ~Rss2Channel() = default;

    QString GetTitle() const;
    QString GetLink() const;
    QString GetDescription() const;
    QString GetLanguage() const;
    QDate GetPubDate() const;
    QTime GetPubTime() const;
    // Every "item" child, in document order; nested items are not the
    // channel's.
    QList<Rss2Item> GetItemList() const;

private:
    QString childText(const char* name) const;

    QDomDocument m_owner;
    QDomElement m_element;
};

// An RSS 2.0 document. Outside data is read through FromData and FromFile:
// input larger than MaxBytes, not well-formed, or carrying a document type
// declaration (entities are not needed by a feed and can blow up) gives an
// invalid document.
class Rss2File
{
public:
    static constexpr qint64 MaxBytes = 2 * 1024 * 1024;

    Rss2File() = default;
    explicit Rss2File(const QDomElement& root);
    virtual ~Rss2File() = default;
    void SetDocument(const QDomElement& root);

    static Rss2File FromData(const QByteArray& data, bool namespaces = false);
    // An unreadable, missing or oversized file gives an invalid document.
    static Rss2File FromFile(const QString& path);

    // True when the root element is named "rss".
    virtual bool IsValid() const;
    QString GetVersion() const;
    QString GetBase() const;
    // The first "channel" child; an empty channel when there is none or the
    // document is not valid.
    Rss2Channel GetChannel() const;

private:
    QDomDocument m_owner;
    QDomElement m_root;
};
