#pragma once

#include <QString>
#include <QStringList>

class KDTabDati;

namespace JsScripts {

// One row list of a table as an HTML page, a JSON array, a LaTeX tabular or
// tab-separated text, and one row as a JSON object: the texts that both
// script engines and the example checker give for a table. Cells are in the
// exchange form of KDTAdapter; the columns are chosen as
// KDTAdapter::getTableColumns does. Every function gives the empty text for
// a null table or a row list the table lacks. The forms without a list id
// work on the main rows. Stateless; main thread.
class TableConverters
{
public:
    TableConverters() = delete;

    // With formatValues the cells are in display form with classes for the
    // value type and the sign, the title is the table's header; otherwise the
    // exchange values, the XML names and a second header row of column
    // attribute 102. Reports progress, one step per row; a cancelled
    // conversion gives the empty text.
    static QString tableToHtml(
        KDTabDati* table, int listId, const QStringList& columns, bool formatValues);
    static QString tableToHtml(KDTabDati* table, const QStringList& columns, bool formatValues);
    // The page of tableToHtml around its table element: the head with the
    // title and the style, then the body's start; and the body's end.
    static QString htmlPageStart(const QString& title, bool negativeInRed);
    static QString htmlPageEnd();

    // An array of one object per row, keyed by XML name (keys sorted), values
    // as strings; empty values only with includeEmptyValues.
    static QString tableToJSon(
        KDTabDati* table, int listId, const QStringList& columns, bool includeEmptyValues);
    static QString tableToJSon(
        KDTabDati* table, const QStringList& columns, bool includeEmptyValues);

    // A column line, the XML names, one line per row, every cell escaped and
    // each line ended by two backslashes; with skipEmptyRows rows without
    // data and formulas are left out.
    static QString tableToLatex(
        KDTabDati* table, int listId, const QStringList& columns, bool skipEmptyRows);
    static QString tableToLatex(KDTabDati* table, const QStringList& columns, bool skipEmptyRows);

    // A header line of XML names, then one line per row; tabs inside values
    // become blanks, line feeds stay.
    static QString tableToTsv(KDTabDati* table, int listId, const QStringList& columns);
    static QString tableToTsv(KDTabDati* table, const QStringList& columns);

    // One row as the object tableToJSon makes; empty also for a row outside
    // the list.
    static QString tableRowToJSon(
        KDTabDati* table, int listId, int row, const QStringList& columns, bool includeEmptyValues);
    static QString tableRowToJSon(
        KDTabDati* table, int row, const QStringList& columns, bool includeEmptyValues);
};

} // namespace JsScripts
