#pragma once

#include "kivapp/filtri/core/scriptrowobject.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class ColonnaList;
class KDTabDati;
class KivCartella;
class RigaList;
class TipoRiga;

// One row list of a table as scripts of either engine see it: its names,
// columns, row count, cells, look-ups by value, messages and text forms.
// Each engine's table object derives from it and adds what needs its
// engine's values (row objects, arrays, callbacks) and what differs between
// the engines' tables, passed here as its rules. Nothing is cached: every
// call reads the table as it is. A table it does not own must outlive it.
// GUI thread, but for messages, which any thread adds.
class ScriptTableObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QStringList headers READ columnNames)
    Q_PROPERTY(QStringList columnNames READ columnNames)
    Q_PROPERTY(QString listName READ listName)
    Q_PROPERTY(QStringList listNames READ listNames)
    Q_PROPERTY(int rowCount READ rowCount)

public:
    // EveryList: every list of the table in its own order. StandardLists:
    // the base, templates and archive lists, those the table has.
    enum class ListNames { EveryList, StandardLists };
    struct Rules
    {
        ListNames listNames;
        ScriptRowObject::CellForm cellForm;
    };

    ~ScriptTableObject() override;

    KDTabDati* getTable() const { return m_table; }
    int getListId() const { return m_listId; }

    QString name() const;
    QStringList columnNames() const;
    QString listName() const;
    QStringList listNames() const;
    int rowCount() const;

    // Replaces row n with a copy (no undo, no view told); false without the
    // table or the list, or out of range.
    bool setRow(int rowNr, const TipoRiga& row);

public slots:
    // The cell in the engine's form; undefined when the read fails.
    QVariant value(int rowNr, const QString& colName) const;
    void addMessage(const QString& msg, int rowNr, const QString& colName = QString(),
        const QString& idMsg = QString());
    QString toHtml(const QStringList& colXmlNames = QStringList(), bool formatValues = false);
    QString toJSON(const QStringList& colXmlNames = QStringList(), bool includeEmptyValues = true);
    // Empty rows included.
    QString toLatex(const QStringList& colXmlNames = QStringList());
    QString toTsv(const QStringList& colXmlNames = QStringList());

protected:
    ScriptTableObject(KDTabDati* table, int listId, Rules rules, QObject* parent);
    // Over a table of its own, not added to the document, deleted with the
    // object: named as the caller says (a card keeps the account query as
    // passed), with these columns as its field list and view, and no rows.
    ScriptTableObject(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
        Rules rules, QObject* parent);

    // Only on a table of its own: a copy of the rows as its base rows.
    void copyRows(const RigaList& rows);
    // Only on a table of its own: the rows of the list move into the table
    // for the object's life and back into the list, unchanged, when it is
    // deleted, so that a long list is not copied. The list reads empty
    // meanwhile.
    void lendRows(RigaList* rows);

    bool hasList() const;
    // The index of the row whose cell in that column equals the value (in
    // ISO form for a date or time column); -1 when none or no such column.
    int findRowIndexByValue(const QString& colName, const QString& findValue) const;
    // The id of the list of that name when the table has it, else 0.
    int existingListId(const QString& listName) const;
    // Shows the rows of those indexes in the document's extract table.
    void showExtract(const QList<int>& kept, const QString& tableHeader) const;

private:
    KDTabDati* m_table;
    int m_listId;
    bool m_ownsTable;
    Rules m_rules;
    RigaList* m_lent = nullptr;
    int m_lentType = 0;
};
