#pragma once

#include "base/tables/tipocolonna.h"

#include <QString>
#include <QStringList>
#include <QVector>

class KDTabDati;
class RigaList;

namespace JsScripts {

// A row list as the table element that TableConverters::tableToHtml gives
// for exchange values (XML names and column attribute 102 as the two header
// rows, cells escaped, what XML cannot hold left out), made a few rows at a
// time so that a long list can be sent while it is made. The rows are read
// where they are, not copied: they must stay alive and unchanged while the
// writer is used. Not thread-safe; the columns are taken in the
// constructor, on the table's thread.
class TableHtmlWriter
{
public:
    // The columns are chosen from `columnsOf` as KDTAdapter::getTableColumns
    // does; the rows follow that table's field numbers.
    TableHtmlWriter(KDTabDati* columnsOf, const QStringList& columns, const RigaList* rows);

    // Appends the next part of the element to `out`: the head first, then
    // rows up to about `maxChars` characters (at least one), then the end;
    // false once the element has been written whole.
    bool next(QString& out, int maxChars);

private:
    QVector<TipoColonna> chosen;
    const RigaList* rows;
    int nextRow = -1;
};

} // namespace JsScripts
