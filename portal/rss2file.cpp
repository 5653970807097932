#include "portal/rss2file.h"

#include "system/cdate.h"

#include <QFile>
#include <QRegularExpression>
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

QString childTextOf(const QDomElement& element, const char* name)
{
    return element.firstChildElement(QLatin1String(name)).text();
}

template <typename T> QList<T> childrenOf(const QDomElement& element, const QString& name)
{
    QList<T> list;
    for (QDomElement child = element.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        list.append(T(child));
    return list;
}

int monthOf(const QString& word)
{
    static const char* const months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    for (int i = 0; i < 12; ++i) {
        if (word == QLatin1String(months[i]))
            return i + 1;
    }
    return 0;
}

bool asciiDigits(const QStringRef& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The hours and minutes to add to reach universal time; none for an unknown
// zone. False for a numeric zone that is not a sign and four digits: read in
// part ("+1x00" as +1:00, "+200" as +20:00) it would give another time.
bool zoneShift(const QString& zone, int& hours, int& minutes)
{
    struct Named
    {
        const char* name;
        int hours;
    };
    static const Named named[] = { { "UT", 0 }, { "GMT", 0 }, { "EST", 5 }, { "EDT", 4 },
        { "CST", 6 }, { "CDT", 5 }, { "MST", 7 }, { "MDT", 6 }, { "PST", 8 }, { "PDT", 7 } };
    hours = 0;
    minutes = 0;
    for (const Named& n : named) {
        if (zone == QLatin1String(n.name)) {
            hours = n.hours;
            return true;
        }
    }
    const bool ahead = zone.startsWith(QLatin1Char('+'));
    if (!ahead && !zone.startsWith(QLatin1Char('-')))
        return true;
    if (zone.size() < 5 || !asciiDigits(zone.midRef(1, 4)))
        return false;
    const int sign = ahead ? -1 : 1;
    hours = sign * zone.midRef(1, 2).toInt();
    minutes = sign * zone.midRef(3, 2).toInt();
    return true;
}

} // namespace

Rss2Date::Rss2Date(const QString& text)
{
    Parse(text);
}

bool Rss2Date::Parse(const QString& text)
{
    const QStringList tokens
        = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    int next = 0;
    auto word = [&tokens, &next]() { return next < tokens.size() ? tokens.at(next++) : QString(); };

    const QString first = word();
    const int day = first.size() < 3 ? first.toInt() : word().toInt();
    const int month = monthOf(word());
    // RFC 822 writes the year in two digits: the program's century window
    // dates it, never in the first century.
    const QString yearWord = word();
    int year = yearWord.toInt();
    if (yearWord.size() <= 2 && year > 0)
        year = CDate::GetAnnoConSecolo(year);
    const QString clock = word();
    int hour = 0, minute = 0, second = 0;
    // "hh:mm" is an RFC 822 time as well as "hh:mm:ss"; whatever separates
    // them, the pairs are the figures. A pair that is no two digits, or a
    // time of another length ("9:15:00"), is no time: read in part it would
    // show another hour. No time written at all reads as midnight.
    bool timeRead = clock.isEmpty();
    if (clock.size() == 8 || clock.size() == 5) {
        timeRead = asciiDigits(clock.midRef(0, 2)) && asciiDigits(clock.midRef(3, 2))
            && (clock.size() == 5 || asciiDigits(clock.midRef(6, 2)));
        hour = clock.midRef(0, 2).toInt();
        minute = clock.midRef(3, 2).toInt();
        second = clock.size() == 8 ? clock.midRef(6, 2).toInt() : 0;
    }
    // A time that is none ("25:00:00") does not become one by its shift.
    if (!QTime::isValid(hour, minute, second))
        timeRead = false;
    int shiftHours = 0, shiftMinutes = 0;
    if (!zoneShift(word(), shiftHours, shiftMinutes))
        timeRead = false;

    // The hours and the minutes are shifted each on its own and the date
    // stays: a shift past either end of its range gives no time, and so does
    // an offset beyond 23 hours or 59 minutes ("+9999").
    hour += shiftHours;
    minute += shiftMinutes;
    m_date = QDate(year, month, day);
    m_time = timeRead ? QTime(hour, minute, second, 0) : QTime();
    return true;
}

Rss2Enclosure::Rss2Enclosure(const QDomElement& element)
    : m_owner(element.ownerDocument())
    , m_element(element)
{
}

QString Rss2Enclosure::GetUrl() const
{
    return m_element.attribute(QStringLiteral("url"));
}

QString Rss2Enclosure::GetType() const
{
    return m_element.attribute(QStringLiteral("type"));
}

int Rss2Enclosure::GetLength() const
{
    return m_element.attribute(QStringLiteral("length")).toInt();
}

Rss2Item::Rss2Item(const QDomElement& element)
    : m_owner(element.ownerDocument())
    , m_element(element)
{
}

QString Rss2Item::childText(const char* name) const
{
    return childTextOf(m_element, name);
}

QString Rss2Item::GetTitle() const
{
    return childText("title");
}

QString Rss2Item::GetLink() const
{
    return childText("link");
}

QString Rss2Item::GetDescription() const
{
    return childText("description");
}

QString Rss2Item::GetGuid() const
{
    return childText("guid");
}

QDate Rss2Item::GetPubDate() const
{
    const QDomElement date = m_element.firstChildElement(QStringLiteral("pubDate"));
    return date.isNull() ? QDate() : Rss2Date(date.text()).GetDate();
}

QTime Rss2Item::GetPubTime() const
{
    const QDomElement date = m_element.firstChildElement(QStringLiteral("pubDate"));
    return date.isNull() ? QTime() : Rss2Date(date.text()).GetTime();
}

QDate Rss2Item::GetExpDate() const
{
    const QDomElement date = m_element.firstChildElement(QStringLiteral("expires"));
    return date.isNull() ? QDate() : Rss2Date(date.text()).GetDate();
}

QStringList Rss2Item::GetCategoryList() const
{
    QStringList list;
    const QString name = QStringLiteral("category");
    for (QDomElement child = m_element.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        list.append(child.text());
    return list;
}

bool Rss2Item::BelongToCategory(const QString& category) const
{
    return GetCategoryList().contains(category, Qt::CaseSensitive);
}

QList<Rss2Enclosure> Rss2Item::GetEnclosureList() const
{
    return childrenOf<Rss2Enclosure>(m_element, QStringLiteral("enclosure"));
}

Rss2Channel::Rss2Channel(const QDomElement& element)
    : m_owner(element.ownerDocument())
    , m_element(element)
{
}

QString Rss2Channel::childText(const char* name) const
{
    return childTextOf(m_element, name);
}

QString Rss2Channel::GetTitle() const
{
    return childText("title");
}

QString Rss2Channel::GetLink() const
{
    return childText("link");
}

QString Rss2Channel::GetDescription() const
{
    return childText("description");
}

QString Rss2Channel::GetLanguage() const
{
    return childText("language");
}

QDate Rss2Channel::GetPubDate() const
{
    const QDomElement date = m_element.firstChildElement(QStringLiteral("pubDate"));
    return date.isNull() ? QDate() : Rss2Date(date.text()).GetDate();
}

QTime Rss2Channel::GetPubTime() const
{
    const QDomElement date = m_element.firstChildElement(QStringLiteral("pubDate"));
    return date.isNull() ? QTime() : Rss2Date(date.text()).GetTime();
}

QList<Rss2Item> Rss2Channel::GetItemList() const
{
    return childrenOf<Rss2Item>(m_element, QStringLiteral("item"));
}

Rss2File::Rss2File(const QDomElement& root)
{
    SetDocument(root);
}

void Rss2File::SetDocument(const QDomElement& root)
{
    m_owner = root.ownerDocument();
    m_root = root;
}

Rss2File Rss2File::FromData(const QByteArray& data, bool namespaces)
{
    if (data.size() > MaxBytes || hasDocumentType(data))
        return Rss2File();
    QDomDocument document(QStringLiteral("xmldata"));
    if (!document.setContent(data, namespaces))
        return Rss2File();
    return Rss2File(document.documentElement());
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
    return !m_root.isNull() && m_root.tagName() == QLatin1String("rss");
}

QString Rss2File::GetVersion() const
{
    return m_root.attribute(QStringLiteral("version"));
}

QString Rss2File::GetBase() const
{
    if (m_root.hasAttribute(QStringLiteral("xml:base")))
        return m_root.attribute(QStringLiteral("xml:base"));
    return m_root.attributeNS(
        QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("base"));
}

Rss2Channel Rss2File::GetChannel() const
{
    if (!IsValid())
        return Rss2Channel();
    return Rss2Channel(m_root.firstChildElement(QStringLiteral("channel")));
}
