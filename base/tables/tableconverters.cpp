/*
 * Turns a table's row list into HTML, JSON, LaTeX or tab-separated text. Each conversion first
 * checks the table and the list id, then resolves the column names through KDTAdapter and walks
 * the rows in list order. HTML, LaTeX and tab-separated text are put together here, while JSON is
 * left to TableJsonWriter. Except in formatted HTML, cell values pass through
 * KDTAdapter::exchangeValue. The overloads without a list id forward to the full ones with
 * KDTabDati::ListaBase.
 */
#include "base/tables/tableconverters.h"

#include "base/document/kivcartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tablejsonwriter.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"

#include <QVector>

#include <limits>

namespace {

// The chosen columns, copied once: a conversion reads every cell of them.
QVector<TipoColonna> chosenColumns(KDTabDati* table, const QStringList& names)
{
    const ColonnaList scelte = JsScripts::KDTAdapter::getTableColumns(table, names);
    QVector<TipoColonna> colonne;
    colonne.reserve(scelte.length());
    for (int i = 0; i < scelte.length(); ++i)
        colonne.append(scelte.GetColonnaAtPosition(i));
    return colonne;
}

QString exchangeValue(const TipoRiga& riga, const TipoColonna& colonna)
{
    return JsScripts::KDTAdapter::exchangeValue(
        riga.CampoDatiGetString(colonna.GetNrCampoDati()), colonna.GetDefCampo().tipo);
}

QString html(const QString& text)
{
    return CStringConversione::StringToHTMLText(text, false);
}

// Numbers and amounts leave the switch by break to reach the sign test; the other types return at
// once. An amount of -5 gets "amount negative", an amount of 5 just "amount". The sign is read
// from the raw value, so the display format has no influence on it. Types not listed get an empty
// class.
QString htmlClasses(int tipo, const QString& raw)
{
    QString classi;
    switch (tipo) {
    case TVC_TESTO:
        return QStringLiteral("text");
    case TVC_NUMERO:
        classi = QStringLiteral("number");
        break;
    case TVC_IMPORTO:
        classi = QStringLiteral("amount");
        break;
    case TVC_DATA:
        return QStringLiteral("date");
    case TVC_ORA:
        return QStringLiteral("time");
    case TVC_BOOL:
        return QStringLiteral("boolean");
    default:
        return QString();
    }
    if (CStringNumero::ImportoGetSign(raw) < 0)
        classi += QLatin1String(" negative");
    return classi;
}

// Codes other than 1 and 2 fall back to left.
QString htmlAlignment(int allineamento)
{
    switch (allineamento) {
    case 1:
        return QStringLiteral("right");
    case 2:
        return QStringLiteral("center");
    default:
        return QStringLiteral("left");
    }
}

bool printAllBlackWhite()
{
    // While the settings object does not exist the answer is false, so negative values keep their
    // colour.
    return ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->PrintAllBW;
}

} // namespace

namespace JsScripts {

QString TableConverters::tableToHtml(
    KDTabDati* table, int listId, const QStringList& columns, bool formatValues)
{
    // The row list is dereferenced further down without a test of its own, so this check has to
    // come first. The order inside it matters too, as the second half uses the table.
    if (!table || !table->ContainsListId(listId))
        return QString();
    const QVector<TipoColonna> colonne = chosenColumns(table, columns);
    // Stays null for a table without a Cartella and is used for display values only.
    const LangModule* lingua = table->GetCartella() ? table->GetCartella()->LangCurrent() : nullptr;

    // The red style is asked for only with formatValues, because the exchange form writes cells
    // without classes and the rule would match nothing.
    QString testo = htmlPageStart(formatValues ? table->GetHeader() : table->GetNameXML(),
        formatValues && !printAllBlackWhite());
    testo += QLatin1String("<table>\n<thead><tr>");
    for (const TipoColonna& colonna : colonne) {
        testo += QLatin1String("<th>");
        // Header texts are written as they are: a header may carry markup.
        if (formatValues) {
            testo += colonna.GetIntestazione1();
            if (!colonna.GetIntestazione2().isEmpty())
                testo += QLatin1String("<br />") + colonna.GetIntestazione2();
        } else {
            testo += colonna.GetNomeCampoXML();
        }
        testo += QLatin1String("</th>");
    }
    testo += QLatin1String("</tr>");
    // TableHtmlWriter writes the same two header rows for the exchange form, so a change to this
    // layout has to be made there as well.
    if (!formatValues) {
        testo += QLatin1String("<tr>");
        for (const TipoColonna& colonna : colonne)
            testo
                += QLatin1String("<th>") + colonna.GetAttribute(102) + QLatin1String("</th>");
        testo += QLatin1String("</tr>");
    }
    testo += QLatin1String("</thead>\n<tbody>");

    const RigaList& righe = *table->GetRigheMap(listId);
    WaitToolAccess progress(righe.count());
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga& riga = *righe.at(i);
        testo += QLatin1String("<tr>");
        for (const TipoColonna& colonna : colonne) {
            // Exchange cells carry no class or alignment, which keeps them identical to those of
            // TableHtmlWriter.
            if (!formatValues) {
                testo += QLatin1String("<td>") + html(exchangeValue(riga, colonna))
                    + QLatin1String("</td>");
                continue;
            }
            const QString raw = riga.CampoDatiGetString(colonna.GetNrCampoDati());
            const TipoDefCampo& def = colonna.GetDefCampo();
            // The two-argument arg() fills by number, not by place in the text: alignment goes to
            // %1 and the classes to %2. The cell text is appended afterwards, outside the
            // template, so a "%1" inside the data stays as it is.
            testo += QStringLiteral("<td class=\"%2\" align=\"%1\">")
                         .arg(htmlAlignment(colonna.GetAllineamento()), htmlClasses(def.tipo, raw));
            testo += html(def.ConvertiPerOutput(raw, colonna.GetFormato(), lingua));
            testo += QLatin1String("</td>");
        }
        testo += QLatin1String("</tr>\n");
        // A cancelled conversion ends the page after the rows written so far.
        if (!progress.Step())
            break;
    }
    testo += QLatin1String("</tbody></table>") + htmlPageEnd();
    return testo;
}

QString TableConverters::htmlPageStart(const QString& title, bool negativeInRed)
{
    QString testo = QStringLiteral("<html>\n<head>\n<title>") + title
        + QLatin1String("</title>\n<style>\ntd {padding-right:5px;}\n");
    // The selector has to match the class name that htmlClasses adds for values below zero.
    if (negativeInRed)
        testo += QLatin1String(".negative {color:red;}\n");
    return testo + QLatin1String("</style>\n</head>\n<body>\n");
}

QString TableConverters::htmlPageEnd()
{
    return QStringLiteral("\n</body>\n</html>\n");
}

QString TableConverters::tableToHtml(
    KDTabDati* table, const QStringList& columns, bool formatValues)
{
    return tableToHtml(table, KDTabDati::ListaBase, columns, formatValues);
}

QString TableConverters::tableToJSon(
    KDTabDati* table, int listId, const QStringList& columns, bool includeEmptyValues)
{
    if (!table || !table->ContainsListId(listId))
        return QString();
    TableJsonWriter writer(table, columns, table->GetRigheMap(listId), includeEmptyValues);
    QString testo;
    // With this limit one call writes the whole array and returns false, having already filled the
    // text, so the empty loop body is no oversight. An empty row list gives an opening and a
    // closing bracket on two lines.
    while (writer.next(testo, std::numeric_limits<int>::max())) { }
    return testo;
}

QString TableConverters::tableToJSon(
    KDTabDati* table, const QStringList& columns, bool includeEmptyValues)
{
    return tableToJSon(table, KDTabDati::ListaBase, columns, includeEmptyValues);
}

QString TableConverters::tableToLatex(
    KDTabDati* table, int listId, const QStringList& columns, bool skipEmptyRows)
{
    if (!table || !table->ContainsListId(listId))
        return QString();
    const QVector<TipoColonna> colonne = chosenColumns(table, columns);
    QString testo = QStringLiteral("\\begin{tabular}{");
    QStringList celle;
    // One pass builds both the column specification and the header cells, so their counts agree:
    // two columns give "{ l  l }" and two names.
    for (const TipoColonna& colonna : colonne) {
        testo += QLatin1String(" l ");
        celle.append(CStringConversione::StringToLatexText(colonna.GetNomeCampoXML()));
    }
    testo += QLatin1String("}\n");
    // Cells are escaped one by one before the join; escaping the finished line would also change
    // the " & " separators. The four backslashes in the literal are two in the text.
    testo += celle.join(QLatin1String(" & ")) + QLatin1String("\\\\\n");
    const RigaList& righe = *table->GetRigheMap(listId);
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga& riga = *righe.at(i);
        // The test looks at the whole row, not at the chosen columns: a row with data only in
        // other columns still gives a line, with blank cells.
        if (skipEmptyRows && riga.IsRigaVuota())
            continue;
        celle.clear();
        for (const TipoColonna& colonna : colonne)
            celle.append(CStringConversione::StringToLatexText(exchangeValue(riga, colonna)));
        testo += celle.join(QLatin1String(" & ")) + QLatin1String("\\\\\n");
    }
    testo += QLatin1String("\\end{tabular}\n");
    return testo;
}

QString TableConverters::tableToLatex(
    KDTabDati* table, const QStringList& columns, bool skipEmptyRows)
{
    return tableToLatex(table, KDTabDati::ListaBase, columns, skipEmptyRows);
}

QString TableConverters::tableToTsv(KDTabDati* table, int listId, const QStringList& columns)
{
    if (!table || !table->ContainsListId(listId))
        return QString();
    const QVector<TipoColonna> colonne = chosenColumns(table, columns);
    const QChar tab(9);
    QStringList celle;
    for (const TipoColonna& colonna : colonne)
        celle.append(colonna.GetNomeCampoXML());
    QString testo = celle.join(tab) + QLatin1Char('\n');
    const RigaList& righe = *table->GetRigheMap(listId);
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga& riga = *righe.at(i);
        celle.clear();
        // A tab inside a value would shift the cells after it into the wrong columns. The
        // replacement works on the returned copy, so the row keeps its tab.
        for (const TipoColonna& colonna : colonne)
            celle.append(exchangeValue(riga, colonna).replace(tab, QLatin1Char(' ')));
        testo += celle.join(tab) + QLatin1Char('\n');
    }
    return testo;
}

QString TableConverters::tableToTsv(KDTabDati* table, const QStringList& columns)
{
    return tableToTsv(table, KDTabDati::ListaBase, columns);
}

QString TableConverters::tableRowToJSon(
    KDTabDati* table, int listId, int row, const QStringList& columns, bool includeEmptyValues)
{
    // The row is a position in this list, counted from 0. Its upper bound is asked for only after
    // the list is known to exist.
    if (!table || !table->ContainsListId(listId) || row < 0 || row >= table->GetNrRighe(listId))
        return QString();
    // Just the column setup of the writer is needed: appendRow takes its row as an argument and
    // never reads the row list, so null will do.
    const TableJsonWriter writer(table, columns, nullptr, includeEmptyValues);
    QString testo;
    // Depth 0 puts the closing brace at the left margin and the members four blanks in; inside the
    // array of tableToJSon the members stand at eight.
    writer.appendRow(testo, *table->GetRigheMap(listId)->at(row), 0);
    // appendRow ends at the closing brace, without a line feed.
    testo += QLatin1Char('\n');
    return testo;
}

QString TableConverters::tableRowToJSon(
    KDTabDati* table, int row, const QStringList& columns, bool includeEmptyValues)
{
    return tableRowToJSon(table, KDTabDati::ListaBase, row, columns, includeEmptyValues);
}

} // namespace JsScripts
