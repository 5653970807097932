/*
 * Keeps the row marks as a map from id to details and turns it into JSON text and back. findOrAdd
 * is the way in for new marks: it reuses an id with equal colours or takes the one after
 * m_highestId. merge passes the marks of the other list through it, while fromString inserts ids
 * as read and must therefore keep m_highestId up to date itself.
 */
#include "base/document/marksdefinition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {
// The id of a mark object: an integral number within the int range, else 0.
int markId(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // The range is tested before the cast, because converting a double outside the int range is
    // undefined. So 7.0 gives 7, while 7.5 and 3000000000 give 0.
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}
} // namespace

MarksDefinition::MarksDefinition()
{
    reset();
}

MarksDefinition::MarksDefinition(const MarksDefinition& other)
    : QObject()
    , m_marks(other.m_marks)
    , m_highestId(other.m_highestId)
{
}

MarksDefinition& MarksDefinition::operator=(const MarksDefinition& other)
{
    m_marks = other.m_marks;
    m_highestId = other.m_highestId;
    return *this;
}

void MarksDefinition::reset()
{
    m_highestId = 0;
    m_marks.clear();
    m_marks.insert(0, MarksDetails());
}

int MarksDefinition::findOrAdd(MarksDetails details)
{
    if (!details.isValid())
        return 0;
    // The ids ascend, so when two marks share their colours, as can happen after editMark, the
    // lowest id is returned.
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it) {
        if (it.value() == details)
            return it.key();
    }
    if (m_highestId == std::numeric_limits<int>::max())
        return 0;
    ++m_highestId;
    m_marks.insert(m_highestId, details);
    return m_highestId;
}

MarksDetails MarksDefinition::getMarkDetails(int id) const
{
    return m_marks.value(id);
}

bool MarksDefinition::exists(int id) const
{
    return m_marks.contains(id);
}

void MarksDefinition::editMark(
    int id, const QColor& fore, const QColor& background, const QString& description)
{
    auto it = m_marks.find(id);
    if (it == m_marks.end())
        return;
    it->colors.insert(MarksDetails::foreColor, fore);
    it->colors.insert(MarksDetails::backgroundColor, background);
    it->description = description;
}

void MarksDefinition::deleteMark(int id)
{
    // Emitted after the removal, so a directly connected slot already gets false from exists(id).
    if (m_marks.remove(id) > 0)
        emit markDeleted(id);
}

void MarksDefinition::merge(const MarksDefinition& other)
{
    // A copy, so that merging a list with itself walks a stable map.
    const QMap<int, MarksDetails> marks = other.m_marks;
    // Ids are not kept: mark 3 of the other list may become 8 here. An entry without a valid
    // colour is ignored by findOrAdd.
    for (const MarksDetails& details : marks)
        findOrAdd(details);
}

QString MarksDefinition::toString() const
{
    QJsonArray tags;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it) {
        QJsonObject object = it.value().toJsonObject();
        object.insert(QLatin1String("id"), it.key());
        tags.append(object);
    }
    QJsonObject root;
    root.insert(QLatin1String("tags"), tags);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

bool MarksDefinition::fromString(const QString& text)
{
    // Comes before the checks, so a failure return leaves the empty list, not the old marks.
    reset();
    if (text.isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonValue tagsValue = document.object().value(QLatin1String("tags"));
    if (!tagsValue.isArray())
        return false;
    const QJsonArray tags = tagsValue.toArray();
    if (tags.size() > MaxMarks)
        return false;
    for (const QJsonValue& element : tags) {
        const QJsonObject object = element.toObject();
        MarksDetails details;
        details.fromQJsonObject(object);
        const int id = markId(object.value(QLatin1String("id")));
        // Id 0 is the row without mark: colours there would paint every
        // unmarked row and make findOrAdd answer "no mark" for them.
        if (id == 0)
            details.colors.clear();
        // When an id is repeated, the last entry read wins.
        m_marks.insert(id, details);
        // Ids 2 and 9 leave the highest at 9, so the next new mark gets 10 and cannot overwrite
        // one just read.
        if (id > m_highestId)
            m_highestId = id;
    }
    return true;
}
