/*
 * Passes table requests on to two helpers: row lists and columns go to KDTAdapter, text forms to
 * TableConverters. Each overload calls the one of the same shape there, so arguments arrive as
 * given, a null table or an unknown name included, and nothing is kept between calls.
 */
#include "kivapp/filtri/jstableobject.h"

#include "base/tables/kdtadapter.h"
#include "base/tables/tableconverters.h"

namespace JsScripts {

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

// No list id is filled in here; the TableConverters overload without one decides which rows are
// meant.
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

// By its name this flag runs the other way from the JSON one: true leaves rows out. Both are bool,
// so mixing them up still compiles.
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

// The int after the table is a row here, but a list id in the four-argument tableToJSon().
QString JsTableObject::tableRowToJSon(
    KDTabDati* table, int row, const QStringList& columns, bool includeEmptyValues)
{
    return TableConverters::tableRowToJSon(table, row, columns, includeEmptyValues);
}

} // namespace JsScripts
