#pragma once

#include <QList>
#include <QObject>
#include <QScriptValue>
#include <QString>
#include <QStringList>

class ColonnaList;
class KDTabDati;
class KivCartella;
class QScriptEngine;
class RigaList;
class TipoRiga;

namespace ScriptObjects {

// A table as scripts read it: one row list of a table of the document, or
// a temporary table of its own (the rows of a query or of a budget build)
// that it deletes with itself. Scripts only read, but for `extractRows`,
// which fills the document's extract table; `setRow` serves the code that
// fills a temporary table. Its Qt parent is the engine; a table it does not
// own must outlive it. GUI thread.
class Table : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QStringList columnNames READ columnNames)
    Q_PROPERTY(QStringList headers READ columnNames)
    Q_PROPERTY(QString listName READ listName)
    Q_PROPERTY(QStringList listNames READ listNames)
    Q_PROPERTY(bool isValid READ isValid)
    Q_PROPERTY(int rowCount READ rowCount)
    Q_PROPERTY(QScriptValue rows READ rows)

public:
    Table(KDTabDati* table, QScriptEngine* engine);
    Table(KDTabDati* table, int listId, QScriptEngine* engine);
    // A temporary table with that XML name, columns and a copy of the rows.
    Table(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
        const RigaList& rows, QScriptEngine* engine);
    // A temporary table over the rows of an existing list, read where they
    // are: they move into the table for its life and back into the list,
    // unchanged, when it is deleted, so that a long list is not copied. The
    // list reads empty meanwhile, so its owner must not look at it until
    // then; scripts have no call that changes rows.
    Table(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
        RigaList* rowsInPlace, QScriptEngine* engine);
    ~Table() override;

    KDTabDati* getTable() const { return m_table; }
    int getListId() const { return m_listId; }

    QString name() const;
    QStringList columnNames() const;
    QString listName() const;
    QStringList listNames() const;
    bool isValid() const { return true; }
    int rowCount() const;
    QScriptValue rows();

    // Replaces row n (no undo, no view told); false out of range.
    bool setRow(int rowNr, const TipoRiga& row);
    // The indexes, ascending, of the rows for which the callback returned
    // the boolean true; a throwing call selects nothing.
    QList<int> findRowIndexs(QScriptValue callback);

public slots:
    // The row object of row n; undefined past the end.
    QScriptValue row(int rowNr);
    QScriptValue value(int rowNr, const QString& colName) const;
    QScriptValue findRowByValue(const QString& colName, const QString& findValue);
    QScriptValue findRows(QScriptValue callback);
    void extractRows(QScriptValue callback, const QString& tableHeader = QString());
    QScriptValue list(const QString& listName);
    void addMessage(const QString& msg, int rowNr, const QString& colName = QString(),
        const QString& idMsg = QString());
    QString toLatex(const QStringList& colXmlNames = QStringList());
    QString toHtml(const QStringList& colXmlNames = QStringList(), bool formatValues = false);
    QString toTsv(const QStringList& colXmlNames = QStringList());
    QString toJSON(const QStringList& colXmlNames = QStringList(), bool includeEmptyValues = true);

private:
    bool hasList() const;
    QScriptValue wrapRow(int index);

    QScriptEngine* m_engine;
    KDTabDati* m_table;
    int m_listId;
    bool m_owning;
    RigaList* m_lent = nullptr;
    int m_lentType = 0;
};

} // namespace ScriptObjects
