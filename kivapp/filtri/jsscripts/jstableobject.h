#pragma once

#include "base/tables/colonnalist.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class KDTabDati;
class KivCartella;
class QJSEngine;
class RigaList;
class TipoRiga;

namespace JsScripts {

// One row list of a table as a script sees it: names, columns, rows,
// look-ups by value or by a script function, extraction into the table the
// user sees, messages and the text forms. Nothing is cached: every call
// reads the table as it is. Its Qt parent is the engine; a table it did not
// make must outlive the engine. Main thread.
//
// The statics are the text forms and row-list names that the other readers
// of tables share (KDTAdapter, TableConverters).
class JsTableObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QStringList headers READ columnNames)
    Q_PROPERTY(QStringList columnNames READ columnNames)
    Q_PROPERTY(QString listName READ listName)
    Q_PROPERTY(QStringList listNames READ listNames)
    Q_PROPERTY(int rowCount READ rowCount)
    Q_PROPERTY(QJSValue rows READ rows)

public:
    JsTableObject(KDTabDati* table, QJSEngine* engine);
    JsTableObject(KDTabDati* table, int listId, QJSEngine* engine);
    // Over a table of its own, not added to the document: these columns,
    // a copy of these rows as its main rows.
    JsTableObject(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
        const RigaList& rows, QJSEngine* engine);
    ~JsTableObject() override;

    KDTabDati* getTable() const { return m_table; }
    int getListId() const { return m_listId; }

    QString name() const;
    QStringList columnNames() const;
    QString listName() const;
    QStringList listNames() const;
    int rowCount() const;
    QJSValue rows();

    // The indexes, ascending, of the rows for which the callback returned
    // the boolean true; a throwing call selects nothing.
    QList<int> findRowIndexs(const QJSValue& callback);
    ColonnaList getColumns(const QStringList& colXmlNames) const;
    // A copy into the row at that index; no undo, no notification.
    bool setRow(int index, const TipoRiga& row);

    static QString getRowListName(KDTabDati* table, int listId);
    static int getRowListId(KDTabDati* table, const QString& name);
    static ColonnaList getTableColumns(KDTabDati* table, const QStringList& columns);

    static QString tableToHtml(
        KDTabDati* table, int listId, const QStringList& columns, bool formatValues);
    static QString tableToHtml(KDTabDati* table, const QStringList& columns, bool formatValues);
    static QString tableToJSon(
        KDTabDati* table, int listId, const QStringList& columns, bool includeEmptyValues);
    static QString tableToJSon(
        KDTabDati* table, const QStringList& columns, bool includeEmptyValues);
    static QString tableToLatex(
        KDTabDati* table, int listId, const QStringList& columns, bool skipEmptyRows);
    static QString tableToLatex(KDTabDati* table, const QStringList& columns, bool skipEmptyRows);
    static QString tableToTsv(KDTabDati* table, int listId, const QStringList& columns);
    static QString tableToTsv(KDTabDati* table, const QStringList& columns);
    static QString tableRowToJSon(
        KDTabDati* table, int listId, int row, const QStringList& columns, bool includeEmptyValues);
    static QString tableRowToJSon(
        KDTabDati* table, int row, const QStringList& columns, bool includeEmptyValues);

signals:
    void dataChanged();

public slots:
    // Plain values, not QJSValue: each QJSValue a call hands back costs
    // the engine a persistent slot, which a loop over many rows pays for.
    QVariant row(int rowNr);
    QVariant value(int rowNr, const QString& colName) const;
    QJSValue findRowByValue(const QString& colName, const QString& findValue);
    QJSValue findRows(const QJSValue& callback);
    void extractRows(const QJSValue& callback, const QString& tableHeader = QString());
    QJSValue list(const QString& listName);
    void addMessage(const QString& msg, int rowNr, const QString& colName = QString(),
        const QString& idMsg = QString());
    QString toHtml(const QStringList& colXmlNames = QStringList(), bool formatValues = false);
    QString toJSON(const QStringList& colXmlNames = QStringList(), bool includeEmptyValues = true);
    QString toLatex(const QStringList& colXmlNames = QStringList());
    QString toTsv(const QStringList& colXmlNames = QStringList());

private:
    bool hasList() const;
    QJSValue wrapRow(int index);

    QJSEngine* m_engine;
    KDTabDati* m_table;
    int m_listId;
    bool m_ownsTable;
};

} // namespace JsScripts
