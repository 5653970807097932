#pragma once

#include "base/tables/tipocolonna.h"

#include <QString>
#include <QStringList>
#include <QVector>

class KDTabDati;
class RigaList;
class TipoRiga;

namespace JsScripts {

// A row list as the JSON array that TableConverters::tableToJSon gives,
// made a few rows at a time, so that the text of a long list can be sent
// while it is made instead of being held whole. One object per row, keyed
// by XML name in key order, values as strings in the exchange form, empty
// values only when asked for; written exactly as the Qt JSON document
// writes indented. The rows are read where they are, not copied: they must
// stay alive and unchanged while the writer is used. Not thread-safe; the
// columns are taken in the constructor, on the table's thread.
class TableJsonWriter
{
public:
    // The columns are chosen from `columnsOf` as KDTAdapter::getTableColumns
    // does; the rows follow that table's field numbers.
    TableJsonWriter(KDTabDati* columnsOf, const QStringList& columns, const RigaList* rows,
        bool includeEmptyValues);

    // Appends the next rows to `out`, at least one and then up to about
    // `maxChars` characters; false once the array, closing bracket
    // included, has been written whole.
    bool next(QString& out, int maxChars);

    // One row as an object at the given depth of indentation, with the
    // columns the writer chose.
    void appendRow(QString& out, const TipoRiga& row, int depth) const;

private:
    QVector<TipoColonna> keyed;
    const RigaList* rows;
    bool includeEmpty;
    int nextRow = -1;
};

} // namespace JsScripts
