/*
 * Writes a row list as an HTML table element in parts, so that a caller can pass on each part
 * before asking for the next. The constructor fixes the columns, and each call of next appends to
 * the caller's text and moves nextRow on. That counter holds the whole progress: -1 before the
 * head, then the next row to write, and one past the row count once the element is closed.
 */
#include "base/tables/tablehtmlwriter.h"

#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "system/cstringconversione.h"

namespace {

// As the table converters write a page: cells escaped, headers as they are.
QString html(const QString& text)
{
    return CStringConversione::StringToHTMLText(text, false);
}

} // namespace

namespace JsScripts {

TableHtmlWriter::TableHtmlWriter(
    KDTabDati* columnsOf, const QStringList& columns, const RigaList* rows)
    : rows(rows)
{
    const ColonnaList scelte = KDTAdapter::getTableColumns(columnsOf, columns);
    chosen.reserve(scelte.length());
    for (int i = 0; i < scelte.length(); ++i)
        chosen.append(scelte.GetColonnaAtPosition(i));
}

bool TableHtmlWriter::next(QString& out, int maxChars)
{
    // A null row list counts as empty and still gives the head and the end.
    const int count = rows ? rows->count() : 0;
    if (nextRow > count)
        return false;
    const int start = out.size();
    if (nextRow < 0) {
        out += QLatin1String("<table>\n<thead><tr>");
        for (const TipoColonna& colonna : qAsConst(chosen))
            out += QLatin1String("<th>") + colonna.GetNomeCampoXML() + QLatin1String("</th>");
        out += QLatin1String("</tr><tr>");
        for (const TipoColonna& colonna : qAsConst(chosen))
            out += QLatin1String("<th>") + colonna.GetAttribute(102) + QLatin1String("</th>");
        out += QLatin1String("</tr></thead>\n<tbody>");
        nextRow = 0;
    }
    // The size is tested before a row, not within it, so a part may exceed maxChars by the rest of
    // its last row.
    while (nextRow < count && out.size() - start < maxChars) {
        const TipoRiga& riga = *rows->at(nextRow++);
        out += QLatin1String("<tr>");
        for (const TipoColonna& colonna : qAsConst(chosen)) {
            out += QLatin1String("<td>")
                + html(KDTAdapter::exchangeValue(
                    riga.CampoDatiGetString(colonna.GetNrCampoDati()), colonna.GetDefCampo().tipo))
                + QLatin1String("</td>");
        }
        out += QLatin1String("</tr>\n");
    }
    if (nextRow < count)
        return true;
    // The closing part comes with the result false, so the caller has to use the text of that call
    // too.
    out += QLatin1String("</tbody></table>");
    // With 3 rows, 3 means that the rows are done and 4 that the end is written; further calls
    // then append nothing.
    nextRow = count + 1;
    return false;
}

} // namespace JsScripts
