/*
 * Shows one row list of a KDTabDati to a script, handing out rows as JsRowObject wrappers made on
 * demand. Searches by callback all go through findRowIndexs, which collects plain indexes;
 * findRows then wraps them and extractRows passes them on to be shown. An object is bound to a
 * table and a list id, and other lists of the same table are reached through further objects made
 * by list. The static functions need no object and forward to KDTAdapter and TableConverters.
 */
#include "kivapp/filtri/jsscripts/jstableobject.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/tableconverters.h"
#include "kivapp/filtri/jsscripts/jsrowobject.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace JsScripts {

namespace {

// Only the boolean true selects; a call that throws selects nothing and the
// walk goes on. Catching inside the script keeps a thrown value from
// passing for a result.
const char* const selectorSource = "(function (callback, row, index, table) {"
                                   " try { return callback(row, index, table) === true; }"
                                   " catch (e) { return false; } })";

// Each constructor path hands these same rules to the base class, so list names and cell form do
// not depend on how the object was made.
constexpr ScriptTableObject::Rules jsRules { ScriptTableObject::ListNames::StandardLists,
    ScriptRowObject::CellForm::Exchange };

} // namespace

JsTableObject::JsTableObject(KDTabDati* table, QJSEngine* engine)
    : JsTableObject(table, KDTabDati::ListaBase, engine)
{
}

JsTableObject::JsTableObject(KDTabDati* table, int listId, QJSEngine* engine)
    : ScriptTableObject(table, listId, jsRules, engine)
    , m_engine(engine)
{
    // One signal is chained to the other, so a change in the table reaches the script without a
    // slot between. A null table is accepted and simply has nothing to connect.
    if (table)
        connect(table, &KivDataUnit::DataModified, this, &JsTableObject::dataChanged);
}

JsTableObject::JsTableObject(KivCartella* document, const QString& xmlName,
    const ColonnaList& columns, const RigaList& rows, QJSEngine* engine)
    : ScriptTableObject(document, xmlName, columns, jsRules, engine)
    , m_engine(engine)
{
    // The base constructor has to set up the new table with its columns first; the rows are then
    // copied into it.
    copyRows(rows);
}

// Every call makes a new wrapper, so asking twice for row 3 gives two different script objects for
// the same row.
QJSValue JsTableObject::wrapRow(int index)
{
    // Without a parent the engine owns the row and collects it when unused.
    return m_engine->newQObject(new JsRowObject(getTable(), getListId(), index, m_engine));
}

QJSValue JsTableObject::rows()
{
    const int n = rowCount();
    QJSValue array = m_engine->newArray(uint(n));
    for (int i = 0; i < n; ++i)
        array.setProperty(quint32(i), wrapRow(i));
    return array;
}

QList<int> JsTableObject::findRowIndexs(const QJSValue& callback)
{
    QList<int> scelti;
    // A missing list or something that is not a function gives the same empty list as a search
    // without matches.
    if (!hasList() || !callback.isCallable())
        return scelti;
    // Evaluating the source yields the wrapping function itself, which is then called once for
    // each row.
    QJSValue selector = m_engine->evaluate(QLatin1String(selectorSource));
    const QJSValue self = m_engine->newQObject(this);
    // The count is taken once, so rows that the callback adds during the walk are not visited.
    const int n = rowCount();
    for (int i = 0; i < n; ++i) {
        // A stopped script stops the walk as well.
        if (m_engine->isInterrupted())
            break;
        // If the callback returns true, then 1, then throws, then returns true for rows 0 to 3,
        // the result is 0 and 3.
        const QJSValue esito = selector.call({ callback, wrapRow(i), QJSValue(i), self });
        // The type test matters: a call cut short can give back an error object, which would
        // convert to true.
        if (esito.isBool() && esito.toBool())
            scelti.append(i);
    }
    return scelti;
}

ColonnaList JsTableObject::getColumns(const QStringList& colXmlNames) const
{
    return getTableColumns(getTable(), colXmlNames);
}

QVariant JsTableObject::row(int rowNr)
{
    // With 5 rows the valid numbers are 0 to 4; others give an invalid variant instead of a row
    // object.
    if (!hasList() || rowNr < 0 || rowNr >= rowCount())
        return QVariant();
    auto* riga = new JsRowObject(getTable(), getListId(), rowNr, m_engine);
    // The row leaves in a QVariant and not through newQObject, so its ownership is set by hand to
    // let the collector delete it.
    QQmlEngine::setObjectOwnership(riga, QQmlEngine::JavaScriptOwnership);
    return QVariant::fromValue(static_cast<QObject*>(riga));
}

QJSValue JsTableObject::findRowByValue(const QString& colName, const QString& findValue)
{
    const int trovata = findRowIndexByValue(colName, findValue);
    return trovata < 0 ? QJSValue() : wrapRow(trovata);
}

QJSValue JsTableObject::findRows(const QJSValue& callback)
{
    // The search ends before the result is built, so the returned rows are new objects, not those
    // the callback received. Indexes 2 and 5 land at array positions 0 and 1.
    const QList<int> scelti = findRowIndexs(callback);
    QJSValue array = m_engine->newArray(uint(scelti.size()));
    for (int k = 0; k < scelti.size(); ++k)
        array.setProperty(quint32(k), wrapRow(scelti.at(k)));
    return array;
}

void JsTableObject::extractRows(const QJSValue& callback, const QString& tableHeader)
{
    // Without a table or a function nothing is shown, but a function that selects no row still
    // reaches showExtract, with an empty list.
    if (!getTable() || !callback.isCallable())
        return;
    showExtract(findRowIndexs(callback), tableHeader);
}

QJSValue JsTableObject::list(const QString& listName)
{
    const int id = existingListId(listName);
    // Zero stands for a name without a list, and the script gets undefined.
    if (id == 0)
        return QJSValue();
    return m_engine->newQObject(new JsTableObject(getTable(), id, m_engine));
}

QString JsTableObject::getRowListName(KDTabDati* table, int listId)
{
    return KDTAdapter::getRowListName(table, listId);
}

int JsTableObject::getRowListId(KDTabDati* table, const QString& name)
{
    return KDTAdapter::getRowListId(table, name);
}

ColonnaList JsTableObject::getTableColumns(KDTabDati* table, const QStringList& columns)
{
    return KDTAdapter::getTableColumns(table, columns);
}

QString JsTableObject::tableToHtml(
    KDTabDati* table, int listId, const QStringList& columns, bool formatValues)
{
    return TableConverters::tableToHtml(table, listId, columns, formatValues);
}

// In this and the other overloads without a list id, the choice of the list is left to the
// converter.
QString JsTableObject::tableToHtml(KDTabDati* table, const QStringList& columns, bool formatValues)
{
    return TableConverters::tableToHtml(table, columns, formatValues);
}

QString JsTableObject::tableToJSon(
    KDTabDati* table, int listId, const QStringList& columns, bool includeEmptyValues)
{
    return TableConverters::tableToJSon(table, listId, columns, includeEmptyValues);
}

QString JsTableObject::tableToJSon(
    KDTabDati* table, const QStringList& columns, bool includeEmptyValues)
{
    return TableConverters::tableToJSon(table, columns, includeEmptyValues);
}

QString JsTableObject::tableToLatex(
    KDTabDati* table, int listId, const QStringList& columns, bool skipEmptyRows)
{
    return TableConverters::tableToLatex(table, listId, columns, skipEmptyRows);
}

QString JsTableObject::tableToLatex(
    KDTabDati* table, const QStringList& columns, bool skipEmptyRows)
{
    return TableConverters::tableToLatex(table, columns, skipEmptyRows);
}

QString JsTableObject::tableToTsv(KDTabDati* table, int listId, const QStringList& columns)
{
    return TableConverters::tableToTsv(table, listId, columns);
}

QString JsTableObject::tableToTsv(KDTabDati* table, const QStringList& columns)
{
    return TableConverters::tableToTsv(table, columns);
}

QString JsTableObject::tableRowToJSon(
    KDTabDati* table, int listId, int row, const QStringList& columns, bool includeEmptyValues)
{
    return TableConverters::tableRowToJSon(table, listId, row, columns, includeEmptyValues);
}

QString JsTableObject::tableRowToJSon(
    KDTabDati* table, int row, const QStringList& columns, bool includeEmptyValues)
{
    return TableConverters::tableRowToJSon(table, row, columns, includeEmptyValues);
}

} // namespace JsScripts
