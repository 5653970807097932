#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class KDTabDati;

// One row of a table's row list as scripts of either engine see it, by its
// index: it shows whatever row has that index at each call. Each engine's
// row object derives from it and keeps only what differs between the
// engines: the form in which a cell reaches the script. The table must
// outlive the object. GUI thread, but for messages, which any thread adds.
class ScriptRowObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEmpty READ isEmpty)
    Q_PROPERTY(int rowNr READ rowNr CONSTANT)
    Q_PROPERTY(int uniqueId READ uniqueId)

public:
    // Exchange: internal texts, dates and times in ISO form, a text
    // attachment as its text. Legacy: dates and times as in the exchange
    // form, every other type (attachments too) as stored.
    enum class CellForm { Exchange, Legacy };

    // Also when the row cannot be read.
    bool isEmpty() const;
    int rowNr() const { return m_row; }
    // -1 when the row cannot be read.
    int uniqueId() const;

    // False, with an empty text, when the table, the list, the row or the
    // column is missing; an empty cell reads as an empty text.
    static bool readCell(
        KDTabDati* table, int listId, int row, const QString& colName, CellForm form, QString& out);
    // A message on the cell of that row and column (-1 when the table has
    // no such column), or on the table as a whole for a negative row or no
    // table. The help id is idMsg itself.
    static void addCellMessage(KDTabDati* table, int row, const QString& colName,
        const QString& msg, const QString& idMsg);

public slots:
    // The cell in the engine's form; undefined when the read fails.
    QVariant value(const QString& colName) const;
    // Every chosen column, empty ones too; empty for an empty row.
    QString toJSON(const QStringList& colXmlNames = QStringList()) const;
    void addMessage(
        const QString& msg, const QString& colName = QString(), const QString& idMsg = QString());

protected:
    ScriptRowObject(KDTabDati* table, int listId, int row, CellForm form, QObject* parent);

private:
    KDTabDati* m_table;
    int m_listId;
    int m_row;
    CellForm m_form;
};
