/*
 * Turns tables into the XML of a spreadsheet content document. The first table given to
 * Add_Tabella opens the document and writes the styles, later ones add their sheet, and
 * Add_FileEnd closes the open elements and copies the result out. The stream writer appends to the
 * string text, which flushText moves into the memory buffer after each data row. Data rows are
 * offered to PlainRowWriter, which appends to the same string; those it refuses go cell by cell
 * through Add_Cella. Both paths must give the same markup, and the style names in cells must match
 * those Add_StyleList defines.
 */
#include "base/export/convertertoods.h"

#include "base/document/kivcartella.h"
#include "base/export/convertertoexcel.h"
#include "base/services/apptext.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"

#include <QTextStream>

#include <algorithm>

namespace {

// Rows before the first data row; Add_Row_Header also adds this number to the row count it writes.
constexpr int HeaderRows = 11;
// Cells before the first column of the table. In data rows the first is void and the other four
// hold numbers, hence the InfoColumns - 1 in several places.
constexpr int InfoColumns = 5;
// Highest zero-based data row written, so at most 65536 data rows; the header rows are not counted
// in it.
constexpr int MaxRowIndex = 65535;

// Every text and name goes through here: XML cannot hold some characters a
// cell may, and the stream writer would put them out as they are.
QString xmlText(const QString& text)
{
    return CStringConversione::XMLCharsOnly(text);
}

// A paragraph's text; the stream writer would put a CR out as it is, which
// every reader turns into a line feed.
void writeParagraph(QXmlStreamWriter& xml, const QString& text)
{
    if (!text.contains(QLatin1Char('\r'))) {
        xml.writeTextElement(QStringLiteral("text:p"), text);
        return;
    }
    xml.writeStartElement(QStringLiteral("text:p"));
    // The split keeps empty parts, so no CR is lost: "a\rb" gives a, the reference, b, and "\r\r"
    // gives three empty parts with two references between them.
    const QStringList parts = text.split(QLatin1Char('\r'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!parts.at(i).isEmpty())
            xml.writeCharacters(parts.at(i));
    }
    xml.writeEndElement();
}

// The cell style of a column: table and column XML names as they are.
QString cellStyleName(KDTabDati* tabella, const TipoColonna& colonna)
{
    // Style definitions, column elements and data cells build the name here, so they agree. Table
    // "A" with column "B" gives "A_B", and its column style is "TS_A_B". The name is still
    // unfiltered; it passes xmlText where it is written.
    return tabella->GetNameXML() + QLatin1Char('_') + colonna.GetNomeCampoXML();
}

// The attribute that holds a typed cell's value; none for texts.
QString valueAttribute(const QString& tipo)
{
    // The type names are those of GetCellType. For "string" the result is empty, and the value
    // then stands in the paragraph alone.
    if (tipo == QLatin1String("float"))
        return QStringLiteral("office:value");
    if (tipo == QLatin1String("date"))
        return QStringLiteral("office:date-value");
    if (tipo == QLatin1String("time"))
        return QStringLiteral("office:time-value");
    if (tipo == QLatin1String("boolean"))
        return QStringLiteral("office:boolean-value");
    return QString();
}

QString headerDate(const QString& internal)
{
    return CStringNumero::ConvSNumToXMLDate(internal);
}

// Leaves the element open: the caller adds further attributes first, then child elements, and
// closes it with writeEndElement.
void styleElement(QXmlStreamWriter& xml, const QString& name, const char* family)
{
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), xmlText(name));
    xml.writeAttribute(QStringLiteral("style:family"), QLatin1String(family));
}

void columnProperties(QXmlStreamWriter& xml, const QString& width)
{
    xml.writeStartElement(QStringLiteral("style:table-column-properties"));
    xml.writeAttribute(QStringLiteral("fo:break-before"), QStringLiteral("auto"));
    xml.writeAttribute(QStringLiteral("style:column-width"), width);
    xml.writeEndElement();
}

// The names are defined once in the fixed styles of Add_StyleList and must be spelled the same
// there. An empty result means that the cell style refers to no data style.
QString dataStyleName(int tipo)
{
    switch (tipo) {
    case TVC_NUMERO:
        return QStringLiteral("data-style-numero");
    case TVC_IMPORTO:
        return QStringLiteral("data-style-importo");
    case TVC_DATA:
        return QStringLiteral("data-style-data");
    case TVC_ORA:
        return QStringLiteral("data-style-ora");
    case TVC_BOOL:
        return QStringLiteral("data-style-boolean");
    default:
        return QString();
    }
}

// Writes a data row byte for byte as the stream writer would, with its
// indentation at the rows' depth (document, body, spreadsheet, table), when
// no text of the row needs escaping: nearly every row, at a fraction of the
// writer's cost. The writer takes the rows refused here.
class PlainRowWriter
{
public:
    // Prepares the markup around the values once per table, so that a row costs little more than
    // appending strings. Both lists are in column order and of the same length.
    PlainRowWriter(const QStringList& stili, const QStringList& tipi)
    {
        // These stand before the column cells, so a cell's index here is the index of its text in
        // Write: 0 to 3 for the numbers, 4 for the first column.
        for (int k = 0; k < InfoColumns - 1; ++k)
            cells.append(cell(QString(), QStringLiteral("float")));
        for (int p = 0; p < stili.size(); ++p) {
            const QString stile = xmlText(stili.at(p));
            // One style name that needs escaping shuts this path for the whole table, as the name
            // would recur in each row.
            usable = usable && isPlain(stile);
            cells.append(cell(stile, tipi.at(p)));
        }
    }

    // Texts: the four numbers of the information columns, then the cells.
    bool Write(const QStringList& testi, QString& out) const
    {
        // Checked before anything is appended: a refused row leaves out untouched, and the caller
        // can write the same row through the stream writer.
        if (!usable || !std::all_of(testi.cbegin(), testi.cend(), isPlain))
            return false;
        // The line break comes before the element, not after it, as the stream writer's automatic
        // formatting does it. The first information cell has no text in testi and is written here.
        out += QLatin1String("\n        <table:table-row>"
                             "\n          <table:table-cell office:value-type=\"void\"/>");
        for (int i = 0; i < cells.size(); ++i) {
            const Cell& c = cells.at(i);
            const QString& testo = testi.at(i);
            if (testo.isEmpty()) {
                out += c.empty;
                continue;
            }
            out += c.open;
            // A typed value appears twice, in its attribute and in the paragraph: "12" as float
            // gives office:value="12" and then <text:p>12</text:p>. Here c.open ends inside the
            // attribute's quotes, which the next lines fill and close.
            if (c.valueAttribute) {
                out += testo;
                out += QLatin1String("\">");
            }
            out += QLatin1String("\n            <text:p>");
            out += testo;
            out += QLatin1String("</text:p>\n          </table:table-cell>");
        }
        out += QLatin1String("\n        </table:table-row>");
        return true;
    }

private:
    struct Cell
    {
        QString empty;
        QString open;
        bool valueAttribute = false;
    };

    // Nothing the writer would escape or refuse.
    static bool isPlain(const QString& text)
    {
        // Refuses control characters, tab and line breaks included, the four characters that are
        // escaped, surrogates and the two code units from 0xFFFE. Thus U+00E0 passes, while a
        // character beyond 0xFFFF, held as two surrogates, sends its row to the stream writer. The
        // quotation mark matters because a value may stand in an attribute. An empty text passes.
        return std::all_of(text.cbegin(), text.cend(), [](QChar ch) {
            const ushort u = ch.unicode();
            return u >= 0x20 && u != '"' && u != '&' && u != '<' && u != '>'
                && (u < 0xD800 || (u >= 0xE000 && u < 0xFFFE));
        });
    }

    static Cell cell(const QString& stile, const QString& tipo)
    {
        Cell c;
        QString start = QStringLiteral("\n          <table:table-cell");
        if (!stile.isEmpty())
            start += QStringLiteral(" table:style-name=\"") + stile + QLatin1Char('"');
        // Mirrors Add_Cella for an empty value: without a style the cell is marked void, with a
        // style it carries the style name and no value type.
        c.empty = start
            + (stile.isEmpty() ? QStringLiteral(" office:value-type=\"void\"/>")
                               : QStringLiteral("/>"));
        // For a type with a value attribute the text ends just after the opening quote of that
        // attribute; for "string" it ends with the closing bracket of the start tag.
        c.open = start + QStringLiteral(" office:value-type=\"") + tipo + QLatin1Char('"');
        const QString attributo = valueAttribute(tipo);
        c.valueAttribute = !attributo.isEmpty();
        c.open += c.valueAttribute ? QLatin1Char(' ') + attributo + QStringLiteral("=\"")
                                   : QStringLiteral(">");
        return c;
    }

    // In the order of the texts given to Write, which must hold at least as many entries.
    QVector<Cell> cells;
    bool usable = true;
};

} // namespace

ConverterToOds::ConverterToOds(const ConvertTo_Parametri& param)
    : ConverterToXml(param)
    , writer(&text)
{
    buffer.open(QIODevice::ReadWrite);
    // PlainRowWriter spells out this line breaking and the two-space steps in its literals, so a
    // change here needs the same change there.
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
}

bool ConverterToOds::Add_FileBegin(QTextStream&, KivCartella*)
{
    return true;
}

bool ConverterToOds::Add_FileEnd(QTextStream& out)
{
    // No table opened the document, so there are no elements to close and out stays untouched.
    if (!documentStarted)
        return true;
    writer.writeEndElement(); // office:spreadsheet
    writer.writeEndElement(); // office:body
    writer.writeEndElement(); // office:document-content
    writer.writeEndDocument();
    // Has to follow writeEndDocument, or the closing tags would stay in text and be absent from
    // the buffer.
    flushText();
    // The buffer holds UTF-8 already: the bytes go to the device as they
    // are, and a refused write is told through the stream, as a write
    // through it would be.
    out.flush();
    // Writing to the device bypasses the stream's own buffer, which is why the stream is flushed
    // first: earlier text keeps its place before the document. A stream over a string has no
    // device and gets the document as decoded text below.
    if (QIODevice* device = out.device()) {
        // After a writer error the device is not written to at all. A write that takes fewer bytes
        // than the buffer holds counts as failed, like one that returns -1.
        if (writer.hasError() || device->write(buffer.data()) != buffer.size())
            out.setStatus(QTextStream::WriteFailed);
        return true;
    }
    out << QString::fromUtf8(buffer.data());
    if (writer.hasError())
        out.setStatus(QTextStream::WriteFailed);
    return true;
}

void ConverterToOds::flushText()
{
    // Called between complete rows or at the document's end, so a surrogate pair is not cut in two
    // by the encoding.
    buffer.write(text.toUtf8());
    // The writer keeps a pointer to this string and goes on appending to it. Truncating keeps the
    // allocated memory for the next row.
    text.truncate(0);
}

bool ConverterToOds::Add_Tabella(QTextStream&, KDTabDati* tabella, int)
{
    if (!tabella)
        return true;
    // The styles come before the body in the document, so they are written for the tables of the
    // whole document now, before the first sheet. Body and spreadsheet stay open for the sheets
    // that follow, until Add_FileEnd.
    if (!documentStarted) {
        Add_FileBegin(writer, tabella->GetCartella());
        Add_StyleList(writer, tabella->GetCartella());
        writer.writeStartElement(QStringLiteral("office:body"));
        writer.writeStartElement(QStringLiteral("office:spreadsheet"));
        documentStarted = true;
    }
    // Every sheet shows the default view's columns.
    return Add_Tabella(writer, tabella, 0);
}

QString ConverterToOds::ConvertiPerNomeCampo(const QString& nome)
{
    // Filtered first, so that the conversion does not see characters that XML cannot hold.
    return CStringConversione::ConvertiPerNomeCampo(xmlText(nome));
}

bool ConverterToOds::Add_FileBegin(QXmlStreamWriter& xml, KivCartella*)
{
    // Declared on the root; the elements and attributes below are written
    // by their qualified names, which saves a lookup per cell.
    const char* const namespaces[][2]
        = { { "office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0" },
              { "text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0" },
              { "style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0" },
              { "fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" },
              { "table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0" },
              { "draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" },
              { "xlink", "http://www.w3.org/1999/xlink" },
              { "svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" },
              { "number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" } };
    // With no element open yet, the declarations wait for the next start element, so this must
    // come before the root is started. The pairs hold the prefix first, while writeNamespace takes
    // the URI first.
    for (const auto& ns : namespaces)
        xml.writeNamespace(QLatin1String(ns[1]), QLatin1String(ns[0]));
    // Our own writer works on text, for which it declares no encoding.
    if (&xml == &writer)
        text += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    else
        xml.writeStartDocument(QStringLiteral("1.0"));
    // Stays open on return; Add_FileEnd closes it after the body.
    xml.writeStartElement(QStringLiteral("office:document-content"));
    xml.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
    return true;
}

bool ConverterToOds::Add_StyleList(QXmlStreamWriter& xml, KivCartella* cartella)
{
    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    // Parent of the column cell styles and default cell style of the column elements.
    styleElement(xml, QStringLiteral("Default1"), "table-cell");
    xml.writeStartElement(QStringLiteral("style:table-cell-properties"));
    xml.writeAttribute(QStringLiteral("style:text-align-source"), QStringLiteral("fix"));
    xml.writeAttribute(QStringLiteral("style:repeat-content"), QStringLiteral("false"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("style:paragraph-properties"));
    xml.writeAttribute(QStringLiteral("fo:margin-left"), QStringLiteral("0cm"));
    xml.writeEndElement();
    xml.writeEndElement();

    // The width of the information columns; the table's own columns get their styles from the
    // overload below.
    styleElement(xml, QStringLiteral("stileColonna1"), "table-column");
    columnProperties(xml, QStringLiteral("1cm"));
    xml.writeEndElement();

    styleElement(xml, QStringLiteral("stileTabella1"), "table");
    xml.writeAttribute(QStringLiteral("style:master-page-name"), QStringLiteral("Default1"));
    xml.writeStartElement(QStringLiteral("style:table-properties"));
    xml.writeAttribute(QStringLiteral("table:display"), QStringLiteral("true"));
    xml.writeAttribute(QStringLiteral("style:writing-mode"), QStringLiteral("lr-tb"));
    xml.writeEndElement();
    xml.writeEndElement();

    // Groups the digits and sets no number of decimals, unlike the plain number style that
    // follows, which has no decimals and no grouping.
    xml.writeStartElement(QStringLiteral("number:number-style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("data-style-importo"));
    xml.writeStartElement(QStringLiteral("number:number"));
    xml.writeAttribute(QStringLiteral("number:min-integer-digits"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("number:grouping"), QStringLiteral("true"));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("number:number-style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("data-style-numero"));
    xml.writeStartElement(QStringLiteral("number:number"));
    xml.writeAttribute(QStringLiteral("number:decimal-places"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("number:min-integer-digits"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("number:grouping"), QStringLiteral("false"));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("number:boolean-style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("data-style-boolean"));
    xml.writeEmptyElement(QStringLiteral("number:boolean"));
    xml.writeEndElement();

    // The header dates of every sheet refer to it.
    for (const char* name : { "data-style-data", "sHeaderDate" }) {
        // The same format under two names: dataStyleName gives the first to date columns.
        xml.writeStartElement(QStringLiteral("number:date-style"));
        xml.writeAttribute(QStringLiteral("style:name"), QLatin1String(name));
        xml.writeAttribute(QStringLiteral("number:automatic-order"), QStringLiteral("true"));
        for (const char* part : { "day", "month", "year" }) {
            xml.writeStartElement(QLatin1String("number:") + QLatin1String(part));
            xml.writeAttribute(QStringLiteral("number:style"), QStringLiteral("long"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    xml.writeStartElement(QStringLiteral("number:time-style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("data-style-ora"));
    xml.writeAttribute(QStringLiteral("number:automatic-order"), QStringLiteral("true"));
    const char* const parts[] = { "hours", "minutes", "seconds" };
    for (const char* part : parts) {
        // Compares pointers, which is enough to tell the array's first entry: a colon goes before
        // minutes and seconds, giving hours:minutes:seconds.
        if (part != parts[0])
            xml.writeTextElement(QStringLiteral("number:text"), QStringLiteral(":"));
        xml.writeStartElement(QLatin1String("number:") + QLatin1String(part));
        xml.writeAttribute(QStringLiteral("number:style"), QStringLiteral("long"));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    // Without a document the fixed styles are still written, but the sheets' columns would refer
    // to undefined styles.
    if (cartella) {
        for (KDTabDati* tabella : cartella->GetTabDatiList(false, false))
            Add_StyleList(xml, tabella);
    }
    xml.writeEndElement();
    return true;
}

bool ConverterToOds::Add_StyleList(QXmlStreamWriter& xml, KDTabDati* tabella)
{
    // View 0, the same as the sheets are written with. A sheet showing columns outside this view
    // would name styles that are not defined.
    const ColonnaList colonne = GetColonnaList(tabella, 0);
    for (int p = 0; p < colonne.length(); ++p) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(p);
        styleElement(xml, cellStyleName(tabella, colonna), "table-cell");
        xml.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Default1"));
        const QString dataStyle = dataStyleName(colonna.GetDefCampo().tipo);
        // Attributes have to be written before the paragraph properties below, since a child
        // element closes the start tag.
        if (!dataStyle.isEmpty())
            xml.writeAttribute(QStringLiteral("style:data-style-name"), dataStyle);
        const char* const alignments[] = { "left", "right", "center" };
        const int allineamento = colonna.GetAllineamento();
        // The value indexes the array: 0 left, 1 right, 2 center. With another value the style
        // states no alignment.
        if (allineamento >= 0 && allineamento <= 2) {
            xml.writeStartElement(QStringLiteral("style:paragraph-properties"));
            xml.writeAttribute(
                QStringLiteral("fo:text-align"), QLatin1String(alignments[allineamento]));
            xml.writeEndElement();
        }
        xml.writeEndElement();

        styleElement(xml, QStringLiteral("TS_") + cellStyleName(tabella, colonna), "table-column");
        // The width is divided by 100 to give centimetres: 250 becomes "2.5cm". QString::number
        // uses a decimal point whatever the locale.
        columnProperties(
            xml, QString::number(colonna.GetLargUnit() / 100.0, 'g', 6) + QStringLiteral("cm"));
        xml.writeEndElement();
    }
    return true;
}

bool ConverterToOds::Add_Tabella(QXmlStreamWriter& xml, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return true;
    fixRowRange(tabella);
    const QString foglio = GetNomeTabellaCompleto(tabella, param.usaNomiXML);
    tabella->Index_SetAll(foglio);
    xml.writeStartElement(QStringLiteral("table:table"));
    xml.writeAttribute(QStringLiteral("table:name"), xmlText(foglio));
    if (param.proteggiTabelle)
        xml.writeAttribute(QStringLiteral("table:protected"), QStringLiteral("true"));
    xml.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("stileTabella1"));
    if (param.includiFieldList)
        Add_ColonnaList(xml, tabella, GetColonnaList(tabella, vista));
    Add_Row_Header(xml, tabella, vista);
    // The result is kept instead of returned at once: after a cancel the sheet element is still
    // closed and Index_RemoveAll still runs.
    const bool completo = Add_Row_All(xml, tabella, vista);
    xml.writeEndElement();
    tabella->Index_RemoveAll();
    return completo;
}

bool ConverterToOds::Add_ColonnaList(
    QXmlStreamWriter& xml, KDTabDati* tabella, const ColonnaList& colonne)
{
    // The caller ignores this result; the sheet then simply has no column elements before its
    // rows.
    if (colonne.length() < 2)
        return false;
    // Attributes may still follow writeEmptyElement until something else is written, so they
    // belong to the column just begun.
    const auto column = [&xml](const QString& style) {
        xml.writeEmptyElement(QStringLiteral("table:table-column"));
        xml.writeAttribute(QStringLiteral("table:style-name"), xmlText(style));
        xml.writeAttribute(
            QStringLiteral("table:default-cell-style-name"), QStringLiteral("Default1"));
    };
    // Information columns first, then the table's columns in view order, the same sequence as the
    // cells of each row.
    for (int k = 0; k < InfoColumns; ++k)
        column(QStringLiteral("stileColonna1"));
    for (int p = 0; p < colonne.length(); ++p)
        column(QStringLiteral("TS_") + cellStyleName(tabella, colonne.GetColonnaAtPosition(p)));
    return true;
}

bool ConverterToOds::Add_Cella(
    QXmlStreamWriter& xml, const QString& valore, const QString& tipo, const QString& stile)
{
    xml.writeStartElement(QStringLiteral("table:table-cell"));
    // PlainRowWriter::cell builds the same cases from strings, so a change to the markup here must
    // be made there too. The type is not looked at when the value is empty.
    if (valore.isEmpty() && stile.isEmpty()) {
        xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("void"));
        xml.writeEndElement();
        return true;
    }
    if (!stile.isEmpty())
        xml.writeAttribute(QStringLiteral("table:style-name"), xmlText(stile));
    if (!valore.isEmpty()) {
        // Filtered once, so the value attribute and the paragraph hold the same text.
        const QString testo = xmlText(valore);
        xml.writeAttribute(QStringLiteral("office:value-type"), tipo);
        const QString attributo = valueAttribute(tipo);
        if (!attributo.isEmpty())
            xml.writeAttribute(attributo, testo);
        writeParagraph(xml, testo);
    }
    xml.writeEndElement();
    return true;
}

QString ConverterToOds::GetCellType(const TipoColonna& colonna)
{
    // Beside typing the cells, these names choose the attribute in valueAttribute and are written
    // out in the last header row.
    switch (colonna.GetDefCampo().tipo) {
    case TVC_NUMERO:
    case TVC_IMPORTO:
        return QStringLiteral("float");
    case TVC_DATA:
        return QStringLiteral("date");
    case TVC_ORA:
        return QStringLiteral("time");
    case TVC_BOOL:
        return QStringLiteral("boolean");
    default:
        return QStringLiteral("string");
    }
}

QString ConverterToOds::GetNomeCampo(const TipoColonna& colonna, bool useXmlName)
{
    return ConvertiPerNomeCampo(useXmlName ? colonna.GetNomeCampoXML() : colonna.GetNomeCampo());
}

bool ConverterToOds::Add_Row_Header(QXmlStreamWriter& xml, KDTabDati* tabella, int vista)
{
    const ColonnaList colonne = GetColonnaList(tabella, vista);
    const QString stringa = QStringLiteral("string");
    const QString numero = QStringLiteral("float");
    const QString data = QStringLiteral("date");
    const QString stileData = QStringLiteral("sHeaderDate");
    // Each row has the five information cells, then one cell per column. The first switch collects
    // the information cells in testa, the second picks what the columns show in that row.
    for (int r = 1; r <= HeaderRows; ++r) {
        xml.writeStartElement(QStringLiteral("table:table-row"));
        QStringList testa;
        QString tipoTesta = stringa;
        QString stileTesta;
        switch (r) {
        case 1:
        case 5:
        case 6:
            // Row 1 starts with a fixed word, row 5 with the table name and row 6 with its XML
            // name. Four headings follow in columns 2 to 5, shared with the Excel export.
            testa << (r == 1 ? QStringLiteral("TableInfo")
                             : GetNomeTabellaCompleto(tabella, r == 6));
            for (int c = 2; c <= InfoColumns; ++c)
                testa << (r == 6 ? ConverterToExcel::GetHeaderColumnSource(c)
                                 : ConverterToExcel::GetHeaderColumn(c, nullptr));
            break;
        case 3:
            // Counts the information columns as well: 3 table columns give 8.
            testa << QString::number(colonne.length() + InfoColumns);
            tipoTesta = numero;
            break;
        case 4:
            // Counts the header rows as well: 20 table rows give 31.
            testa << QString::number(tabella->GetNrRighe() + HeaderRows);
            tipoTesta = numero;
            break;
        case 7:
            testa << tabella->GetAttribute(1);
            tipoTesta = numero;
            break;
        case 8:
        case 9:
            testa << headerDate(tabella->GetAttribute(r == 8 ? 4 : 5));
            tipoTesta = data;
            if (!testa.first().isEmpty())
                stileTesta = stileData;
            break;
        default:
            break;
        }
        for (int c = 0; c < InfoColumns; ++c) {
            // value gives an empty text past the end of the list, so rows that fill one cell get
            // four void ones, and rows 2, 10 and 11 get five.
            const QString valore = testa.value(c);
            Add_Cella(xml, valore, valore.isEmpty() ? QString() : tipoTesta,
                valore.isEmpty() ? QString() : stileTesta);
        }
        for (int p = 0; p < colonne.length(); ++p) {
            const TipoColonna colonna = colonne.GetColonnaAtPosition(p);
            switch (r) {
            case 1:
                Add_Cella(xml, GetNomeCampo(colonna, param.usaNomiXML), stringa, QString());
                break;
            case 2:
                Add_Cella(xml, colonna.GetDescrizione(), stringa, QString());
                break;
            case 3:
                Add_Cella(xml, colonna.GetIntestazione1(), stringa, QString());
                break;
            case 4:
                Add_Cella(xml, colonna.GetIntestazione2(), stringa, QString());
                break;
            case 5:
                Add_Cella(xml, GetNomeCampo(colonna, false), stringa, QString());
                break;
            case 6:
                Add_Cella(xml, GetNomeCampo(colonna, true), stringa, QString());
                break;
            case 7:
                Add_Cella(xml, colonna.GetAttribute(101), stringa, QString());
                break;
            case 8:
            case 9:
                // The style is passed even when the date is empty; such a cell is then styled but
                // has no value type, unlike the information cells above.
                Add_Cella(
                    xml, headerDate(colonna.GetAttribute(r == 8 ? 103 : 104)), data, stileData);
                break;
            case 10:
                Add_Cella(xml, colonna.GetAttribute(105), stringa, QString());
                break;
            // Row 11 alone comes here and names the cell type of the column, such as "float" or
            // "date".
            default:
                Add_Cella(xml, GetCellType(colonna), stringa, QString());
                break;
            }
        }
        xml.writeEndElement();
    }
    return true;
}

bool ConverterToOds::Add_Row_All(QXmlStreamWriter& xml, KDTabDati* tabella, int vista)
{
    QVector<TipoColonna> colonne;
    const ColonnaList lista = GetColonnaList(tabella, vista);
    // Columns, style names and types are looked up once here instead of for each row; the three
    // lists share one index.
    for (int p = 0; p < lista.length(); ++p)
        colonne.append(lista.GetColonnaAtPosition(p));
    QStringList stili;
    QStringList tipi;
    for (const TipoColonna& colonna : qAsConst(colonne)) {
        stili << cellStyleName(tabella, colonna);
        tipi << GetCellType(colonna);
    }
    PlainRowWriter plain(stili, tipi);
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess progresso(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), righe->count());
    const QString numero = QStringLiteral("float");
    // The smallest limit wins: a selection ending at 99 in a table of 40 rows stops at 39.
    const int ultima = std::min({ param.selLastRow, righe->count() - 1, MaxRowIndex });
    QStringList testi;
    // A negative first row writes no rows, as the condition fails at once.
    for (int r = param.selFirstRow; r >= 0 && r <= ultima; ++r) {
        // A cancel leaves the sheet incomplete and skips the warning below; Add_Tabella passes the
        // false on.
        if (!progresso.Step())
            return false;
        const TipoRiga* riga = righe->at(r);
        testi.clear();
        // Row number counted from 1, error type, unique number and origin row, also counted from
        // 1. An origin of -1 or less gives 0, an origin of 6 gives 7. The order must stay that of
        // the header's columns 2 to 5.
        for (const int n : { r + 1, int(riga->tipoErrore), riga->nrUnico,
                 std::max(riga->posizioneOrigine().nrRiga, -1) + 1 })
            testi << CStringNumero::ConvFromInt(n, false);
        for (int p = 0; p < colonne.size(); ++p)
            testi << cellText(colonne.at(p), riga->CampoDatiGetString(colonne.at(p).GetNrCampoDati()));
        // The plain path appends to text, so it serves our own writer alone. It can bypass the
        // writer because the header rows have already closed the sheet's start tag and no element
        // is half written between rows.
        if (&xml == &writer && plain.Write(testi, text)) {
            flushText();
            continue;
        }
        xml.writeStartElement(QStringLiteral("table:table-row"));
        Add_Cella(xml, QString(), QString(), QString());
        for (int k = 0; k < InfoColumns - 1; ++k)
            Add_Cella(xml, testi.at(k), numero, QString());
        // Column texts follow the four numbers, so column 0 is at index 4.
        for (int p = 0; p < colonne.size(); ++p)
            Add_Cella(xml, testi.at(p + InfoColumns - 1), tipi.at(p), stili.at(p));
        xml.writeEndElement();
        flushText();
    }
    warnRowsBeyond(tabella, MaxRowIndex);
    return true;
}

QString ConverterToOds::cellText(const TipoColonna& colonna, const QString& valore) const
{
    switch (colonna.GetDefCampo().tipo) {
    // Goes out as stored, without conversion or grouping; the look comes from the column's data
    // style.
    case TVC_NUMERO:
    case TVC_IMPORTO:
        return valore;
    case TVC_DATA:
        return CStringNumero::ConvSNumToXMLDate(valore);
    case TVC_ORA: {
        if (valore.isEmpty())
            return QString();
        // "H" would be read as the hours of the format.
        QString testo
            = CStringNumero::ConvSNumToIntTime(valore, QStringLiteral("PThhXmmMss,zzzS"));
        // X holds the place of the hour mark during formatting: a text such as PT10X05M00,000S
        // becomes PT10H05M00,000S.
        const int x = testo.indexOf(QLatin1Char('X'));
        if (x >= 0)
            testo[x] = QLatin1Char('H');
        return testo;
    }
    case TVC_BOOL:
        // An empty value means false and any other text true, so a boolean cell always has a
        // value.
        return valore.isEmpty() ? QStringLiteral("false") : QStringLiteral("true");
    default:
        return colonna.GetDefCampo().ConvertiPerOutputXML(valore, param.language);
    }
}
