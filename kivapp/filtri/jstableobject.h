#pragma once

#include "base/tables/colonnalist.h"

#include <QString>
#include <QStringList>

class KDTabDati;

namespace JsScripts {

// The text forms and row-list names of a table as scripts see them; they
// forward to KDTAdapter and TableConverters, which the HTTP API and the
// example checker share, so that every reader gives the same text.
class JsTableObject
{
public:
    JsTableObject() = delete;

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
};

} // namespace JsScripts
