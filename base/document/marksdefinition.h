#pragma once

#include "base/document/marksdetails.h"

#include <QMap>
#include <QObject>
#include <QString>

// The row marks of a document: mark id to colours. Rows carry only the id;
// marks are shared by colour, so one pair of colours has one id. Id 0 is
// always defined, without colours, and stands for a row without mark.
// Copies carry the marks and the highest id, not the connections.
class MarksDefinition : public QObject
{
    Q_OBJECT

public:
    // Keeps a damaged or hostile text from filling memory.
    static constexpr int MaxMarks = 100000;

    MarksDefinition();
    MarksDefinition(const MarksDefinition& other);
    MarksDefinition& operator=(const MarksDefinition& other);

    // Only id 0, without colours; the highest id back to 0.
    void reset();

    // The id of the mark with the same colours (its description stays), else
    // a new mark under the next id; 0 for details without a valid colour, or
    // when no id is left.
    int findOrAdd(MarksDetails details);
    // Empty, invalid details for an id that is not defined.
    MarksDetails getMarkDetails(int id) const;
    bool exists(int id) const;
    // An id that is not defined changes nothing.
    void editMark(int id, const QColor& fore, const QColor& background, const QString& description);
    // The highest id is not lowered, so the id is not handed out again while
    // the list lives. An id that is not defined changes nothing and tells
    // nobody.
    void deleteMark(int id);
    // Adds the marks of the other list whose colours are not here yet, under
    // new ids of this list.
    void merge(const MarksDefinition& other);

    // The indented JSON text: {"tags": [mark objects with "id", ascending]}.
    QString toString() const;
    // Resets, then reads a text written by toString; an empty text is an empty
    // list. False when the text is not such a list (not JSON, no "tags" array,
    // more than MaxMarks marks): the list then stays reset. Colours read for
    // id 0 are dropped.
    bool fromString(const QString& text);

signals:
    void markDeleted(int id);

private:
    QMap<int, MarksDetails> m_marks;
    int m_highestId = 0;
};
