#pragma once

#include <QObject>
#include <QScriptValue>
#include <QString>

class KDTabDati;
class QScriptEngine;

namespace ScriptObjects {

// One row of a table as scripts read it, by its index in a row list. Cells
// come in their exchange form: internal texts, but dates and times in ISO
// 8601 and attachments of text as their text. Its Qt parent is the engine;
// the table must outlive it.
class Row : public QObject
{
    Q_OBJECT

public:
    Row(QScriptEngine* engine, KDTabDati* table, int listId, int rowNr);

public slots:
    // The cell of the column with that XML name; undefined when the row or
    // the column does not exist.
    QScriptValue value(const QString& columnName) const;

private:
    KDTabDati* m_table;
    int m_listId;
    int m_rowNr;
};

} // namespace ScriptObjects
