#pragma once

#include "base/tables/colonnalist.h"
#include "kivapp/filtri/core/scripttableobject.h"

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
// reads the table as it is. Cells come in their exchange form; "listNames"
// names only the base, templates and archive lists; a table it did not make
// tells its changes through `dataChanged`. Its Qt parent is the engine; a
// table it did not make must outlive the engine. Main thread.
//
// The statics are the text forms and row-list names that the other readers
// of tables share (KDTAdapter, TableConverters).
class JsTableObject : public ScriptTableObject
{
    Q_OBJECT
    Q_PROPERTY(QJSValue rows READ rows)

public:
    JsTableObject(KDTabDati* table, QJSEngine* engine);
    JsTableObject(KDTabDati* table, int listId, QJSEngine* engine);
    // Over a table of its own, not added to the document: these columns,
    // a copy of these rows as its main rows.
    JsTableObject(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
        const RigaList& rows, QJSEngine* engine);

    QJSValue rows();

    // The indexes, ascending, of the rows for which the callback returned
    // the boolean true; a throwing call selects nothing.
    QList<int> findRowIndexs(const QJSValue& callback);
    ColonnaList getColumns(const QStringList& colXmlNames) const;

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
    QJSValue findRowByValue(const QString& colName, const QString& findValue);
    QJSValue findRows(const QJSValue& callback);
    void extractRows(const QJSValue& callback, const QString& tableHeader = QString());
    QJSValue list(const QString& listName);

private:
    QJSValue wrapRow(int index);

    QJSEngine* m_engine;
};

} // namespace JsScripts
