#pragma once

#include <QObject>
#include <QScriptValue>
#include <QString>
#include <QStringList>

class KDTabDati;
class QScriptEngine;

namespace ScriptObjects {

// One row of a table as scripts read it, by its index in a row list: it
// shows whatever row has that index at each call. Cells come in their
// exchange form: internal texts, but dates and times in ISO 8601. Its Qt
// parent is the engine; the table must outlive it.
class Row : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEmpty READ isEmpty)
    Q_PROPERTY(bool isValid READ isValid)
    Q_PROPERTY(int rowNr READ rowNr)
    Q_PROPERTY(int uniqueId READ uniqueId)

public:
    Row(KDTabDati* table, int rowNr, QScriptEngine* engine);
    Row(KDTabDati* table, int listId, int rowNr, QScriptEngine* engine);

    // Also when the row cannot be read.
    bool isEmpty() const;
    bool isValid() const { return true; }
    int rowNr() const { return m_rowNr; }
    // -1 when the row cannot be read.
    int uniqueId() const;

public slots:
    // The cell of the column with that XML name; undefined when the row or
    // the column does not exist.
    QScriptValue value(const QString& colName) const;
    // Empty for an empty row.
    QString toJSON(const QStringList& colXmlNames = QStringList()) const;
    void addMessage(
        const QString& msg, const QString& colName = QString(), const QString& idMsg = QString());

private:
    KDTabDati* m_table;
    int m_listId;
    int m_rowNr;
};

} // namespace ScriptObjects
