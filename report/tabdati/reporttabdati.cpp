/*
 * Turns a range of rows and columns of a table into a document tree: page header sections, three
 * footer paragraphs and one table node for each section that has rows to show. CreaDocumento
 * drives the run, and StampaTabella walks the rows, opens tables and hands each row to StampaRiga.
 * SetParametri has to come first, since its settings decide which parts are filled. The active row
 * and column ranges are shared state: the column range feeds a cached column list that header and
 * body cells both read. A long table can be printed in parts, and when a store of measured cells
 * is set, rows whose cells have all been measured before get no nodes.
 */
#include "report/tabdati/reporttabdati.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "report/css/cssdefaultstyles.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/ctime.h"

#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>

namespace Report {

namespace {

// Field 3 tells the kind of a row; a section-header row carries its title,
// its column-header choice and the section's minimum lines in 903 to 905.
constexpr int NcdTipoRiga = 3;
constexpr int NcdTitoloSezione = 903;
constexpr int NcdIntestazioneSezione = 904;
constexpr int NcdLineeMinSezione = 905;

const QString& sectionHeader()
{
    static const QString text = QStringLiteral("SECTION_HEADER");
    return text;
}

// Read in place: a pass over every row of a long table copies no text.
bool isSectionHeader(const TipoRiga& row)
{
    const QString* kind = row.contDati.find(NcdTipoRiga);
    return kind && *kind == sectionHeader();
}

// An lvalue for rows without a kind: StampaTabella can bind a reference to either this or the
// stored text, so neither case makes a copy.
const QString& noKind()
{
    static const QString text;
    return text;
}

const QString& noPrint()
{
    static const QString text = QStringLiteral("NOPRINT");
    return text;
}

const QString& noColumnHeader()
{
    static const QString text = QStringLiteral("NO_INTCOLSEZ");
    return text;
}

// The class list of the row-number cells, built at the first call and handed to each of them, so
// no row builds its own.
const QStringList& classiNumeroRiga()
{
    static const QStringList classes { ReportTabDati::CLASS_COL_ROW_NR() };
    return classes;
}

// A section of the page header: the first line whenever either text is
// given, also empty, the second only when given; empty texts leave it empty.
SectionNode* headerSection(const QString& classes, const QString& first, const QString& firstClass,
    const QString& second, const QString& secondClass)
{
    // With both texts empty the section still comes back, without paragraphs, so a switched-on
    // header keeps its place. With only the second text given, the first paragraph is added empty
    // and the second stays on the second line.
    auto* section = new SectionNode(classes);
    if (!first.isEmpty() || !second.isEmpty()) {
        section->AddParagraph(first, firstClass);
        if (!second.isEmpty())
            section->AddParagraph(second, secondClass);
    }
    return section;
}

} // namespace

// Each use defines one accessor whose text is made at its first call and then lives on, so callers
// may keep the reference. The macro is undefined after the list.
#define REPORT_TABDATI_CLASS(name, text)                                                           \
    const QString& ReportTabDati::name()                                                           \
    {                                                                                              \
        static const QString value = QStringLiteral(text);                                         \
        return value;                                                                              \
    }

REPORT_TABDATI_CLASS(CLASS_FILE_HEADER, "hfile")
REPORT_TABDATI_CLASS(CLASS_FILE_HEADER_1, "hfile1")
REPORT_TABDATI_CLASS(CLASS_FILE_HEADER_2, "hfile2")
REPORT_TABDATI_CLASS(CLASS_CART_HEADER, "hcart")
REPORT_TABDATI_CLASS(CLASS_CART_HEADER_1, "hcart1")
REPORT_TABDATI_CLASS(CLASS_CART_HEADER_2, "hcart2")
REPORT_TABDATI_CLASS(CLASS_TAB_HEADER, "htab")
REPORT_TABDATI_CLASS(CLASS_TAB_HEADER_1, "htab1")
REPORT_TABDATI_CLASS(CLASS_TAB_HEADER_2, "htab2")
REPORT_TABDATI_CLASS(CLASS_COL_HEADER_ROWR, "colheader")
REPORT_TABDATI_CLASS(CLASS_COL_HEADER_1, "hcol1")
REPORT_TABDATI_CLASS(CLASS_COL_HEADER_2, "hcol2")
REPORT_TABDATI_CLASS(CLASS_COL_ROW_NR, "rownr")
REPORT_TABDATI_CLASS(CLASS_NEG_AMOUNT, "negative")
REPORT_TABDATI_CLASS(CLASS_URL_LINK, "urllink")
REPORT_TABDATI_CLASS(CLASS_PAGE_BREAK, "tablepagebreak")
REPORT_TABDATI_CLASS(CLASS_TABLE_CAPTION, "tablecaption")
REPORT_TABDATI_CLASS(CLASS_TABLE_CAPTION_1, "tablecaption1")
REPORT_TABDATI_CLASS(CLASS_TABLE_CAPTION_2, "tablecaption2")
REPORT_TABDATI_CLASS(CLASS_PFOOT_PAGENR, "pagenr")
REPORT_TABDATI_CLASS(CLASS_PFOOT_DATETIME, "printdate")
REPORT_TABDATI_CLASS(CLASS_PFOOT_LEFTBOX, "leftbox")
REPORT_TABDATI_CLASS(CLASS_TABLE_LAY_SYM, "card")

#undef REPORT_TABDATI_CLASS

ReportTabDati::ReportTabDati(KDTabDati& table, const TabDatiSelection& selection,
    const QString& title1, const QString& title2, const LangModule* language)
    : table(table)
    , vista(selection.vista)
    , selPrimaRiga(selection.primaRiga)
    , selUltimaRiga(selection.ultimaRiga)
    , selPrimaColonna(selection.primaColonna)
    , selUltimaColonna(selection.ultimaColonna)
    , tuttaTabella(selection.tuttaTabella)
    , language(language)
    , titolo1(title1)
    , titolo2(title2)
{
}

// A null document only skips the title and makes the print steps return at once; the styles are
// still prepared and the result is still true. The result of StampaTabella is not passed on.
bool ReportTabDati::CreaDocumento(
    DocumentNode* document, CssStyleSheet* sheet, const QSizeF&, const QtMarginsF& printerMargins)
{
    if (document)
        document->SetTitle(TitoloReport());
    StampaIntestazionePag(document);
    StampaPiePagina(document);
    StampaTabella(document, soloSelezione);
    PreparaStili(sheet, printerMargins);
    return true;
}

int ReportTabDati::OrientamentoPagina() const
{
    return parametri.stOrizzontale ? 1 : 2;
}

// The caption set here holds only for rows before the first section: StampaTabella overwrites
// testoTabella with the title of each section header it meets.
void ReportTabDati::SetParametri(const DefStruTabStampa& settings)
{
    parametri = settings;
    testoTabella = parametri.csTestoProgr1.isEmpty() ? table.GetHeader() : parametri.csTestoProgr1;
}

QString ReportTabDati::TitoloReport() const
{
    QStringList parts;
    const QString header = table.GetHeader();
    if (!header.isEmpty())
        parts << header;
    const QString period = table.GetAttribute(8);
    if (!period.isEmpty())
        parts << QStringLiteral(" [") << period << QStringLiteral("]");
    // The joining blank comes on top of the one in " [", so header "Sales" and period "2024" give
    // "Sales  [ 2024 ]", with two blanks before the bracket. Without a period the header stands
    // alone.
    return parts.join(QLatin1Char(' '));
}

void ReportTabDati::StampaIntestazionePag(DocumentNode* document)
{
    if (!document)
        return;
    // The three header sections are independent of each other, and their order here is their order
    // on the page.
    if (parametri.stIntApp)
        document->AddHeaderChild(headerSection(
            CLASS_FILE_HEADER(), titolo1, CLASS_FILE_HEADER_1(), titolo2, CLASS_FILE_HEADER_2()));
    if (parametri.stIntTestoTab)
        document->AddHeaderChild(headerSection(CLASS_CART_HEADER(), parametri.csIntestCartella1,
            CLASS_CART_HEADER_1(), parametri.csIntestCartella2, CLASS_CART_HEADER_2()));
    if (parametri.stIntTab)
        document->AddHeaderChild(headerSection(CLASS_TAB_HEADER(), parametri.csIntestTab1,
            CLASS_TAB_HEADER_1(), parametri.csIntestTab2, CLASS_TAB_HEADER_2()));
}

// Adds the same three paragraphs in the same order whatever the settings: left box, date and time,
// page number. A switched-off item leaves its paragraph empty instead of removing it, so the
// styles find all three.
void ReportTabDati::StampaPiePagina(DocumentNode* document)
{
    if (!document)
        return;
    document->AddFooterChild(new ParagraphNode(QString(), CLASS_PFOOT_LEFTBOX()));
    QString when;
    // The blank parts the date from the time. It stays at the end when only the date is printed,
    // and the time alone has none before it.
    if (parametri.stIntData)
        when = CStringNumero::ConvSNumToIntDate_YearThousand(CDate::DataOggi(), QString())
            + QLatin1Char(' ');
    if (parametri.stIntOra)
        when += CStringNumero::ConvSNumToIntTime(CTime::OraAdesso(), QString());
    document->AddFooterChild(new ParagraphNode(when, CLASS_PFOOT_DATETIME()));
    auto* pageNr = new ParagraphNode(QString(), CLASS_PFOOT_PAGENR());
    if (parametri.stIntNumPagina) {
        // The page number is not known while the tree is built, so a field stands for it between
        // the dashes; page 3 reads "-3-".
        pageNr->AddChild(new TextNode(QStringLiteral("-")));
        pageNr->AddChild(new FieldNode(DocumentFields::PAGE_NR()));
        pageNr->AddChild(new TextNode(QStringLiteral("-")));
    }
    document->AddFooterChild(pageNr);
}

// Walks the rows once and keeps the state of the section in force: caption, column-header choice,
// page break. A section header prints nothing itself; it takes effect when a later row opens a
// table, so a section without rows makes no table, and of two headers in a row the second wins.
// Returns false only for a null parent; a table without rows still gives true.
bool ReportTabDati::StampaTabella(INode* parent, bool onlySelection)
{
    if (!parent)
        return false;
    // Both ranges are set on each call, since they are members and would otherwise keep the values
    // of the call before. A selection that covers the whole table counts as none.
    if (onlySelection && !tuttaTabella) {
        SetRangeRighe(selPrimaRiga, selUltimaRiga);
        SetRangeColonne(selPrimaColonna, selUltimaColonna);
    } else {
        ResetRangeRighe();
        ResetRangeColonne();
    }
    int first = primaRigaAttiva;
    int last = ultimaRigaAttiva;
    // Of the rows before a part only the section in force there counts.
    int from = 0;
    // A part is set only when parteA is not below parteDa; both ends are included. With part 100
    // to 199 and its section header at row 80, reading starts at 80, takes the header, passes over
    // 81 to 99 and prints from 100. Without a known section row it starts at 100.
    if (parteA >= parteDa) {
        first = std::max(first, parteDa);
        last = std::min(last, parteA);
        from = parteSezione >= 0 ? std::min(parteSezione, first) : first;
    }

    TableNode* current = nullptr;
    bool firstTable = true;
    bool newSection = false;
    int sectionRow = -1;
    bool columnHeaderWanted = true;
    bool pageBreakWanted = false;
    const RigaList* rows = table.GetRigheMap(KDTabDati::ListaBase);
    const int count = rows ? rows->count() : 0;
    for (int i = from; i < count; ++i) {
        const TipoRiga& row = *rows->at(i);
        const QString* stored = row.contDati.find(NcdTipoRiga);
        const QString& kind = stored ? *stored : noKind();
        // Whatever the range, so that a range starting inside a section
        // still gets that section's caption.
        if (kind == sectionHeader()) {
            testoTabella = row.CampoDatiGetString(NcdTitoloSezione);
            // Assigned anew for each section, so one that declines column headers does not affect
            // the next. Rows before any section start with the header wanted.
            columnHeaderWanted = row.CampoDatiGetString(NcdIntestazioneSezione) != noColumnHeader();
            pageBreakWanted = row.nuovaPagina;
            newSection = true;
            sectionRow = i;
            continue;
        }
        if (i < first)
            continue;
        // Section headers past the end have already been read by the branch above, which does no
        // harm: they only set state, and the next ordinary row ends the loop before a table is
        // opened.
        if (i > last)
            break;
        // One that begins a part going on from the part before belongs to
        // the table before, as in the whole table: it opens none here.
        if (kind == noPrint() && !current && parteSeguente)
            continue;
        // The first row in range opens a table, and so does the first row after a section header.
        // A NOPRINT row can do it too: caption and column header then appear although the row
        // itself does not.
        if (!current || newSection) {
            current = CreaNuovaTabella();
            parent->AddChild(current);
            // The first table takes no break, as nothing of this run stands before it.
            if (pageBreakWanted && !firstTable)
                current->AddClass(CLASS_PAGE_BREAK());
            // A part that goes on with a section of the part before it: the
            // caption shows again, as on every page, but is no new entry.
            const bool continued
                = parteSeguente && firstTable && !(newSection && sectionRow >= first);
            // Inside a section the table goes on from the part before.
            current->SetContinuation(continued && sectionRow >= 0);
            if (parametri.stIntTestoTab) {
                auto* caption = new SectionNode(CLASS_TABLE_CAPTION());
                if (!testoTabella.isEmpty())
                    caption->AddParagraph(testoTabella, CLASS_TABLE_CAPTION_1());
                const QString second = table.GetAttribute(17);
                if (!second.isEmpty())
                    caption->AddParagraph(second, CLASS_TABLE_CAPTION_2());
                // Only a table begun by a section header of its own gets an outline entry; a
                // continued one would otherwise list the same section once for each part.
                if (newSection && !continued)
                    caption->SetOutline(1);
                current->SetCaption(caption);
            }
            firstTable = false;
            newSection = false;
        }
        // The flag is cleared after printing, so the column header comes once per section and not
        // before each row.
        if (columnHeaderWanted && parametri.stIntCol) {
            StampaIntestazioneCol(current);
            columnHeaderWanted = false;
        }
        // The index i counts all rows of the table, section headers and NOPRINT rows included, so
        // the printed numbers show gaps where such rows stand.
        if (kind != noPrint())
            StampaRiga(current, row, i, false);
    }
    return true;
}

// Builds the list of columns to print once and returns it until SetRangeColonne drops it. The
// entries also carry the caches of converted values that StampaRiga fills, so a new column range
// empties those too. A reference to the list must not be held across a change of range.
const std::vector<ReportTabDati::PrintedColumn>& ReportTabDati::printedColumns()
{
    if (colonneStampateValide)
        return colonneStampate;
    colonneStampate.clear();
    // The range is cut to the view: 0 to 9 over five columns gives positions 0 to 4. An empty view
    // gives an upper end of -1 and so no columns.
    const int first = std::max(primaColonnaAttiva, 0);
    const int last = std::min(ultimaColonnaAttiva, vista.length() - 1);
    for (int c = first; c <= last; ++c) {
        PrintedColumn printed;
        printed.colonna = vista.GetColonnaAtPosition(c);
        // Only a text column with a format goes through the format object; the other columns are
        // converted by their field definition.
        printed.formatted = printed.colonna.GetDefCampo().tipo == TVC_TESTO
            && !printed.colonna.GetFormato().isEmpty();
        if (printed.formatted)
            printed.format.SetFormat(printed.colonna.GetFormato());
        // Both class lists are made here once, so that StampaRiga picks one for each cell without
        // building a list.
        printed.classi = QStringList { printed.colonna.GetNomeCampoXML() };
        printed.classiNegativo
            = QStringList { CLASS_NEG_AMOUNT(), printed.colonna.GetNomeCampoXML() };
        colonneStampate.push_back(printed);
    }
    colonneStampateValide = true;
    return colonneStampate;
}

// The row number is always the first column, so data column c stands at table column c + 1.
// StampaIntestazioneCol and StampaRiga have to add their cells in this same order.
TableNode* ReportTabDati::CreaNuovaTabella()
{
    auto* tabella = new TableNode();
    tabella->AddColumn(CLASS_COL_ROW_NR());
    for (const PrintedColumn& printed : printedColumns())
        tabella->AddColumn(printed.colonna.GetNomeCampoXML());
    return tabella;
}

void ReportTabDati::StampaIntestazioneCol(TableNode* tabella)
{
    if (!tabella)
        return;
    auto* header = new TableRowNode(CLASS_COL_HEADER_ROWR());
    tabella->AddHeaderRow(header);
    // An empty cell above the row numbers keeps the headings over their own columns.
    header->AddCell(QString(), CLASS_COL_ROW_NR(), 1);
    for (const PrintedColumn& printed : printedColumns()) {
        auto* cell = new TableCellNode(1);
        if (!printed.colonna.GetIntestazione1().isEmpty())
            cell->AddText(printed.colonna.GetIntestazione1(), CLASS_COL_HEADER_1());
        if (!printed.colonna.GetIntestazione2().isEmpty())
            cell->AddText(printed.colonna.GetIntestazione2(), CLASS_COL_HEADER_2());
        cell->AddClass(printed.colonna.GetNomeCampoXML());
        header->AddChild(cell);
    }
}

// Works in two steps: first the texts of all cells, then the nodes. The check between them can
// then drop a row before any node is made for it.
void ReportTabDati::StampaRiga(TableNode* tabella, const TipoRiga& row, int rowIndex, bool)
{
    if (!tabella)
        return;
    const int styleMark = row.GetStileMarkID();
    // An inverted column range means a row without data cells: it prints its number only and takes
    // the empty class.
    const bool noColumns = primaColonnaAttiva > ultimaColonnaAttiva;
    const std::vector<PrintedColumn>& columns = printedColumns();
    QVarLengthArray<CellText, 16> cells;
    bool content = false;
    for (size_t c = 0; !noColumns && c < columns.size(); ++c) {
        const PrintedColumn& printed = columns[c];
        const TipoColonna& colonna = printed.colonna;
        CellText cell;
        // Read in place: each cell of a long table would copy its text.
        const QString* stored = row.contDati.find(colonna.GetNrCampoDati());
        // A stored but empty text counts the same as no value: the cell stays without text and
        // does not count as content.
        if (stored && !stored->isEmpty()) {
            const QString& value = *stored;
            cell.given = true;
            if (printed.formatted) {
                cell.text = printed.format.Format(value);
                // Points into the row's own data and is used before this call ends, so the row
                // must not change in between.
                if (printed.format.IsLink())
                    cell.link = stored;
            } else if (value == printed.ultimoValore) {
                // Repeated values in a column are converted once. The remembered value starts
                // empty, and an empty value never gets here, so the first row cannot match by
                // accident.
                cell.text = printed.ultimoTesto;
            } else {
                // Dates recur in no fixed order, so a map keeps each one converted, beyond the
                // single last value. For other types the end iterator stands for "not found" and
                // leads to the conversion.
                const bool date = colonna.GetDefCampo().tipo == TVC_DATA;
                const auto known = date ? printed.testiDate.constFind(value)
                                        : printed.testiDate.cend();
                if (known != printed.testiDate.cend()) {
                    cell.text = known.value();
                } else {
                    cell.text = colonna.GetDefCampo().ConvertiPerOutput(
                        value, colonna.GetFormato(), language);
                    if (date)
                        printed.testiDate.insert(value, cell.text);
                }
                printed.ultimoValore = value;
                printed.ultimoTesto = cell.text;
            }
            const TipoValoreCampo type = colonna.GetDefCampo().tipo;
            // The sign is taken from the stored value and not from the shown text, whose format
            // may write a minus in another way. Text and date cells never count as negative.
            cell.negative = (type == TVC_NUMERO || type == TVC_IMPORTO)
                && CStringNumero::ImportoGetSign(value) < 0;
            content = true;
        }
        cells.append(std::move(cell));
    }
    // Widened before the addition, so the highest int index gives 2147483648 and does not
    // overflow.
    const QString number = QString::number(qint64(rowIndex) + 1);
    if (measuredCells) {
        // Packs what sets the row's classes into one number: four flag bits below, the style mark
        // above. Mark 3 with a page break and content gives 48 + 2 + 4 = 54. The cast to 32 bits
        // keeps a negative mark from filling the upper bits, which measureNeeded uses for the
        // table.
        const quint64 rowClasses = (quint64(quint32(styleMark)) << 4) | (row.IsRigaVuota() ? 1 : 0)
            | (row.nuovaPagina ? 2 : 0) | (content ? 4 : 0) | (noColumns ? 8 : 0);
        // Each cell of this row is like one already measured, so the row ends here without a node
        // and RigaDelNodo will not know it.
        if (!measureNeeded(*tabella, rowClasses, number, cells.constData(), cells.size()))
            return;
    }

    auto* report = new TableRowNode();
    tabella->AddChild(report);
    // Kept only while a part is printed, for RigaDelNodo to lead from a node back to its table
    // row.
    if (parteA >= parteDa)
        righeDeiNodi.emplace_back(report, rowIndex);
    if (styleMark != 0) {
        const QString name = QStringLiteral("rs") + QString::number(styleMark);
        // Rows with the same mark share one stored name, such as "rs3" for mark 3. Mark 0 takes no
        // class.
        auto stored = classiStileRiga.constFind(name);
        if (stored == classiStileRiga.cend())
            stored = classiStileRiga.insert(name);
        report->AddClass(*stored);
    }
    if (row.IsRigaVuota())
        report->AddClass(CssDefaultStyles::CLASS_EMPTY());
    if (row.nuovaPagina)
        report->AddClass(CLASS_PAGE_BREAK());
    report->ReserveChilds(1 + int(columns.size()));
    auto* numberCell = new TableCellNode(number, 1);
    numberCell->AddClass(classiNumeroRiga());
    report->AddChild(numberCell);
    if (noColumns) {
        report->AddClass(CssDefaultStyles::CLASS_EMPTY());
        return;
    }

    // Holds one entry in cells for each column, since the case without columns has returned above.
    for (size_t c = 0; c < columns.size(); ++c) {
        const PrintedColumn& printed = columns[c];
        const CellText& text = cells[int(c)];
        TableCellNode* cell = report->AddCell();
        if (text.given) {
            TextNode* node = cell->SetText(text.text);
            if (text.link) {
                node->SetUrlLink(*text.link);
                node->AddClass(CLASS_URL_LINK());
            }
        }
        cell->AddClass(text.negative ? printed.classiNegativo : printed.classi);
    }
    // An empty row takes the class here too, as each step gives it.
    if (!content)
        report->AddClass(CssDefaultStyles::CLASS_EMPTY());
}

// Tells whether the row has to be built: it does if it is the first of its table or if any cell is
// not yet measured in the same context. A row to be built also records its cells. Contains looks
// only at finished parts, so two like rows in one part are both built.
bool ReportTabDati::measureNeeded(const TableNode& tabella, quint64 rowClasses,
    const QString& number, const CellText* cells, int count)
{
    // The first row of each table keeps the table's body, whose own style
    // takes part in the measure as well.
    bool needed = measuredTable != &tabella;
    if (needed) {
        measuredTable = &tabella;
        const QString classes = tabella.GetClasses().join(QLatin1Char(' '));
        // Each distinct set of table classes gets a number in order of appearance, from 0, so
        // tables with the same classes share their measured cells.
        auto known = tableClasses.constFind(classes);
        if (known == tableClasses.cend())
            known = tableClasses.insert(classes, quint64(tableClasses.size()));
        measuredTableClasses = known.value();
    }
    // The row value takes at most 36 bits, 32 of the mark and 4 flags, so the table number from
    // bit 40 up never mixes with it.
    const quint64 context = (measuredTableClasses << 40) ^ rowClasses;
    const auto kindOf = [](const CellText& cell) {
        // The order of the tests matters: a link counts as a link even if it is negative, and
        // digitsCount relies on that kind.
        return !cell.given ? 'e' : cell.link ? 'l' : cell.negative ? 'n' : 't';
    };
    // Column -1 stands for the row number, stored as column 0; data cells follow from 1. The loop
    // ends at the first unknown cell.
    for (int c = -1; !needed && c < count; ++c) {
        needed = c < 0 ? !measuredCells->Contains(context, 0, 't', number)
                       : !measuredCells->Contains(context, c + 1, kindOf(cells[c]), cells[c].text);
    }
    if (needed) {
        measuredCells->Add(context, 0, 't', number);
        for (int c = 0; c < count; ++c)
            measuredCells->Add(context, c + 1, kindOf(cells[c]), cells[c].text);
    }
    return needed;
}

// As the table layout compares the texts it measures: digits count alike
// only in ASCII texts without a link, where the fonts give them one width.
bool ReportTabDati::MeasuredCells::digitsCount(char kind, const QString& text) const
{
    if (!digitsAlike || kind == 'l')
        return false;
    for (const QChar c : text)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

// Has to agree with alike: cells that are alike must get the same hash, or holds would not find
// them. Where digits count alike each is hashed as 0, so "12,50" and "98,31" both go in as
// "00,00". Different cells may share a hash, as alike compares them in full.
quint64 ReportTabDati::MeasuredCells::hashOf(
    quint64 context, int column, char kind, const QString& text) const
{
    const bool digits = digitsCount(kind, text);
    quint64 h = (context * 0x9E3779B97F4A7C15ull) ^ (quint64(column) << 8) ^ quint64(kind);
    for (const QChar c : text) {
        const bool digit = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        h = (h ^ (digit ? ushort('0') : c.unicode())) * 0x100000001B3ull;
    }
    return h;
}

bool ReportTabDati::MeasuredCells::alike(
    const Cell& cell, quint64 context, int column, char kind, const QString& text) const
{
    if (cell.context != context || cell.column != column || cell.kind != kind
        || cell.text.size() != text.size())
        return false;
    // If the digit rule fails for either text, only equal texts match.
    if (!digitsCount(kind, text) || !digitsCount(kind, cell.text))
        return cell.text == text;
    for (int i = 0; i < text.size(); ++i) {
        const QChar a = text.at(i);
        const QChar b = cell.text.at(i);
        // A digit matches any digit in the same place, and other characters must be equal: "1.234"
        // is like "9.876" but not like "12.34", where a point meets a digit.
        const bool digitA = a >= QLatin1Char('0') && a <= QLatin1Char('9');
        const bool digitB = b >= QLatin1Char('0') && b <= QLatin1Char('9');
        if (digitA != digitB || (!digitA && a != b))
            return false;
    }
    return true;
}

// Several cells can stand under one hash, so each is compared. The rule comes from the object
// passed in, as the same search serves both the measured and the added cells.
bool ReportTabDati::MeasuredCells::holds(const Cells& cells, quint64 hash,
    const MeasuredCells& rule, quint64 context, int column, char kind, const QString& text)
{
    const auto range = cells.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
        if (rule.alike(it->second, context, column, kind, text))
            return true;
    return false;
}

bool ReportTabDati::MeasuredCells::Contains(
    quint64 context, int column, char kind, const QString& text) const
{
    // Cells of the part still in work are left out on purpose: they are in added and have no
    // measure until PartMeasured moves them.
    return holds(measured, hashOf(context, column, kind, text), *this, context, column, kind, text);
}

void ReportTabDati::MeasuredCells::Add(quint64 context, int column, char kind, const QString& text)
{
    const quint64 hash = hashOf(context, column, kind, text);
    // Checked against both stores, so a cell like one already held is not kept twice.
    if (!holds(measured, hash, *this, context, column, kind, text)
        && !holds(added, hash, *this, context, column, kind, text))
        added.emplace(hash, Cell { context, column, kind, text });
}

// Closes a part: its added cells become measured ones. If the digit rule changes, all cells are
// stored again under the new one, because their hashes depend on it.
void ReportTabDati::MeasuredCells::PartMeasured(bool alikeNow)
{
    if (alikeNow == digitsAlike) {
        measured.insert(added.cbegin(), added.cend());
        added.clear();
        return;
    }
    // The cells hash and compare by the other rule from now on.
    Cells all;
    all.swap(measured);
    all.insert(added.cbegin(), added.cend());
    added.clear();
    // Must change before the loop, since Add hashes and compares by this member. When digits begin
    // to count alike, "12" and "34" in one column and context fall together into one entry.
    digitsAlike = alikeNow;
    for (const auto& entry : all)
        Add(entry.second.context, entry.second.column, entry.second.kind, entry.second.text);
    // Add has filled only added, while measured was emptied above, so the swap moves the whole set
    // over and leaves added empty for the next part.
    measured.swap(added);
}

// Compares addresses only and gives -1 for a node not recorded, such as a column-header row or any
// row printed without a part set.
int ReportTabDati::RigaDelNodo(const INode* row) const
{
    // From the end: the row asked for is the last one a page took.
    const auto found = std::find_if(righeDeiNodi.crbegin(), righeDeiNodi.crend(),
        [row](const auto& printed) { return printed.first == row; });
    return found == righeDeiNodi.crend() ? -1 : found->second;
}

// The result points into the table's own row list and lasts only as long as that row does; null if
// there are no rows or no section header.
const TipoRiga* ReportTabDati::primaSezione(KDTabDati& table)
{
    const RigaList* rows = table.GetRigheMap(KDTabDati::ListaBase);
    const int count = rows ? rows->count() : 0;
    for (int i = 0; i < count; ++i)
        if (isSectionHeader(*rows->at(i)))
            return rows->at(i);
    return nullptr;
}

// Only the first section counts. Without a list of section rows the table is searched; an empty
// list means there are no sections and gives 0 without a search. A first index beyond the present
// rows also gives 0.
int ReportTabDati::GetLineeMinSezione() const
{
    const TipoRiga* sezione = nullptr;
    if (!righeSezione) {
        sezione = primaSezione(table);
    } else if (!righeSezione->empty()) {
        const RigaList* rows = table.GetRigheMap(KDTabDati::ListaBase);
        if (rows && righeSezione->front() < rows->count())
            sezione = rows->at(righeSezione->front());
    }
    return sezione ? CStringNumero::ConvToi(sezione->CampoDatiGetString(NcdLineeMinSezione)) : 0;
}

// The indexes come in ascending order, and GetLineeMinSezione relies on the first being the first
// section.
std::vector<int> ReportTabDati::RigheSezione(KDTabDati& table)
{
    std::vector<int> sezioni;
    const RigaList* rows = table.GetRigheMap(KDTabDati::ListaBase);
    const int count = rows ? rows->count() : 0;
    for (int i = 0; i < count; ++i)
        if (isSectionHeader(*rows->at(i)))
            sezioni.push_back(i);
    return sezioni;
}

void ReportTabDati::SetRangeRighe(int first, int last)
{
    primaRigaAttiva = first;
    ultimaRigaAttiva = last;
}

void ReportTabDati::SetRangeColonne(int first, int last)
{
    primaColonnaAttiva = first;
    ultimaColonnaAttiva = last;
    // The column list was built for the old range. The row range needs no such step, as nothing is
    // cached from it.
    colonneStampateValide = false;
}

void ReportTabDati::ResetRangeRighe()
{
    SetRangeRighe(0, TabDatiSelection::Fine);
}

void ReportTabDati::ResetRangeColonne()
{
    SetRangeColonne(0, TabDatiSelection::Fine);
}

// Numbers the links from 1 in the order they are first asked for, and gives a repeated address its
// earlier number: a, b, a yields 1, 2, 1. An empty address gets an empty text and uses up no
// number.
QString ReportTabDati::GetUrlLinkNumber(const QString& url)
{
    if (url.isEmpty())
        return QString();
    auto it = linkNumbers.find(url);
    if (it == linkNumbers.end())
        it = linkNumbers.insert(url, linkNumbers.size() + 1);
    return QString::number(it.value());
}

} // namespace Report
