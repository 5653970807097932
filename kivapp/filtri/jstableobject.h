#pragma once

#include <QString>
#include <QStringList>

class KDTabDati;

namespace JsScripts {

// The text forms of a table's row list that scripts, the HTTP API and the
// example checker share, so that all of them give the same text for the
// same table. Stateless; main thread.
class JsTableObject
{
public:
    JsTableObject() = delete;

    // A LaTeX tabular of the list: a column line, the XML names, one line
    // per row, every cell escaped and each row ended by two backslashes.
    // The named columns that exist, in that order, or all columns of the
    // field list for an empty list; with skipEmptyRows rows without data
    // and formulas are left out. Empty for a null table or a missing list.
    static QString tableToLatex(
        KDTabDati* table, int listId, const QStringList& columns, bool skipEmptyRows);
    // The same on the main row list.
    static QString tableToLatex(KDTabDati* table, const QStringList& columns, bool skipEmptyRows);
};

} // namespace JsScripts
