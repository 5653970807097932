#pragma once

#include "base/tables/colonnalist.h"

#include <QList>
#include <QString>
#include <QStringList>

class KDTabDati;

namespace JsScripts {

// Cells, row-list names and column choices as scripts, the HTTP API and the
// example checker see them, so that all of them read a table alike.
//
// The exchange form of a cell is its internal text, except that dates and
// times come out in ISO form and an attachment holding text comes out as
// that text. Row lists are named by their own XML name, else "Base",
// "Templates", "Archive" or "_" and the id.
//
// Stateless and lock-free: a caller off the GUI thread must keep the table
// from changing while it reads.
class KDTAdapter
{
public:
    KDTAdapter() = delete;

    // False, with an empty text, for a null table, a row list the table
    // lacks, a negative row or one past the end of the list; a field the
    // row does not hold reads as an empty text with true.
    static bool CampoDatiGet(KDTabDati* table, int listId, int row, int ncd, QString& out);
    // By XML name, exact; false as well when no column has that name.
    static bool CampoDatiGet(
        KDTabDati* table, int listId, int row, const QString& column, QString& out);
    // On the main row list.
    static bool CampoDatiGet(KDTabDati* table, int row, const QString& column, QString& out);
    static bool CampoDatiGet(KDTabDati* table, int row, int ncd, QString& out);

    // The legacy engine's form of the cell, by XML name: dates and times as
    // in the exchange form, every other type (attachments too) as stored.
    static bool CampoDatiGetLegacy(
        KDTabDati* table, int listId, int row, const QString& column, QString& out);

    // The exchange form of an internal cell text of a column of that value type.
    static QString exchangeValue(const QString& internal, int valueType);

    // The list's own XML name when it has one, else the standard name of the id.
    static QString getRowListName(KDTabDati* table, int listId);
    // 0 when the name means nothing; a standard name or "_n" gives its id
    // whether or not the table has that list, so callers check the id.
    static int getRowListId(KDTabDati* table, const QString& name);
    // The named columns that exist, in the order of the names and each
    // once, or every column of the field list for an empty list.
    static ColonnaList getTableColumns(KDTabDati* table, const QStringList& columns);
    // A selection table of the row list holding only the rows at `kept`,
    // headed by `header` when given, shown in the document's window.
    static void showExtract(
        KDTabDati* table, int listId, const QList<int>& kept, const QString& header);
};

} // namespace JsScripts
