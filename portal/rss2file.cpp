#include "portal/rss2file.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// True when a document type declaration comes before the root element.
bool hasDocumentType(const QByteArray& data)
{
    QXmlStreamReader reader(data);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD)
            return true;
        if (token == QXmlStreamReader::StartElement)
            return false;
    }
    return false;
}

} // namespace

Rss2Item::Rss2Item(const QDomElement& element)
    : m_element(element)
{
}

QString Rss2Item::childText(const char* name) const
{
    return m_element.firstChildElement(QLatin1String(name)).text();
}

QString Rss2Item::GetTitle() const
{
    return childText("title");
}

QString Rss2Item::GetLink() const
{
    return childText("link").trimmed();
}

QString Rss2Item::GetDescription() const
{
    return childText("description");
}

QDate Rss2Item::GetPubDate() const
{
    const QDateTime when = QDateTime::fromString(childText("pubDate").trimmed(), Qt::RFC2822Date);
    return when.isValid() ? when.date() : QDate();
}

QTime Rss2Item::GetPubTime() const
{
    const QDateTime when = QDateTime::fromString(childText("pubDate").trimmed(), Qt::RFC2822Date);
    return when.isValid() ? when.time() : QTime();
}

Rss2Channel::Rss2Channel(const QDomElement& element)
    : m_element(element)
{
}

QList<Rss2Item> Rss2Channel::GetItemList() const
{
    QList<Rss2Item> items;
    for (QDomElement item = m_element.firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("item")))
        items.append(Rss2Item(item));
    return items;
}

Rss2File Rss2File::FromData(const QByteArray& data)
{
    Rss2File file;
    if (data.size() > MaxBytes || hasDocumentType(data))
        return file;
    QDomDocument document;
    if (document.setContent(data, false))
        file.m_document = document;
    return file;
}

Rss2File Rss2File::FromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxBytes)
        return Rss2File();
    // Read one byte past the limit: a file that grows meanwhile is refused too.
    return FromData(file.read(MaxBytes + 1));
}

bool Rss2File::IsValid() const
{
    return m_document.documentElement().tagName() == QLatin1String("rss");
}

Rss2Channel Rss2File::GetChannel() const
{
    if (!IsValid())
        return Rss2Channel();
    return Rss2Channel(m_document.documentElement().firstChildElement(QStringLiteral("channel")));
}
