/*
 * Writes tables as an Excel XML workbook, one worksheet per table. Add_Tabella renders a sheet and
 * also collects cell names in namedRanges; Add_FileBegin puts those names ahead of the sheets, so
 * the tables have to be rendered before the file begin is written. Every sheet reserves eleven
 * header rows and five leading columns for descriptive data, and the label tables, Add_FileInfo,
 * CreateNamedRange and Add_Row_Header all rely on the same row and column numbers. The current
 * sheet name, the names already taken and the row range in param are state shared between these
 * steps.
 */
#include "base/export/convertertoexcel.h"

#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "system/cdate.h"
#include "system/cstringconversione.h"
#include "system/csystem.h"
#include "system/langmodule.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextStream>

#include <algorithm>

namespace {

// Worksheet layout: the header rows, the first data row and column.
constexpr int HeaderRows = 11;
// Sheet rows and columns count from 1, table rows from 0: table row r lands on sheet row r -
// selFirstRow + 12, and the column at position p on sheet column p + 6.
constexpr int FirstDataRow = 12;
constexpr int FirstDataColumn = 6;
// Highest table row index that is written, counted from 0; lastRowWritten applies it to the names
// and the rows alike.
constexpr int MaxRowIndex = 65535;
constexpr int MaxNamedRanges = 64000;
// Excel accepts no sheet name longer than 31 characters.
constexpr int MaxSheetName = 31;

// The first characters of a name, at most `length` of them, never half a
// surrogate pair.
QString shortened(const QString& name, int length)
{
    if (name.size() <= length)
        return name;
    QString result = name.left(length);
    // A surrogate pair cut in the middle leaves its first half at the end; dropping it makes the
    // result one unit shorter than asked.
    if (!result.isEmpty() && result.at(result.size() - 1).isHighSurrogate())
        result.chop(1);
    return result;
}

// Entry 0 belongs to sheet row 2 and entry 8 to row 10. The macro only marks the texts for
// translation, so the array keeps the source texts, and its context has to match the one used in
// translated().
const char* const headerRowLabels[] = { QT_TRANSLATE_NOOP("ConverterToExcel", "Description"),
    QT_TRANSLATE_NOOP("ConverterToExcel", "Header1"),
    QT_TRANSLATE_NOOP("ConverterToExcel", "Header2"),
    QT_TRANSLATE_NOOP("ConverterToExcel", "FieldName"),
    QT_TRANSLATE_NOOP("ConverterToExcel", "FieldNameXml"),
    QT_TRANSLATE_NOOP("ConverterToExcel", "PeriodNumber"),
    QT_TRANSLATE_NOOP("ConverterToExcel", "PeriodBegin"),
    QT_TRANSLATE_NOOP("ConverterToExcel", "PeriodEnd"),
    QT_TRANSLATE_NOOP("ConverterToExcel", "PeriodFrequency") };

// Entry 0 belongs to sheet column 2. The order follows the four cells that Add_Row_All writes in
// columns 2 to 5.
const char* const headerColumnLabels[] = { QT_TRANSLATE_NOOP("ConverterToExcel", "Row"),
    QT_TRANSLATE_NOOP("ConverterToExcel", "Error"), QT_TRANSLATE_NOOP("ConverterToExcel", "Unique"),
    QT_TRANSLATE_NOOP("ConverterToExcel", "Base Row") };

// Without a language module the translators installed in the application decide the language.
QString translated(const char* source, const LangModule* lingua)
{
    return lingua ? lingua->translate("ConverterToExcel", source, nullptr)
                  : QCoreApplication::translate("ConverterToExcel", source);
}

const char* headerRowSource(int riga)
{
    // Rows 1 and 11 have no label; for them and any row outside the table the result is null,
    // which the public getters turn into an empty text.
    return riga >= 2 && riga <= 10 ? headerRowLabels[riga - 2] : nullptr;
}

const char* headerColumnSource(int colonna)
{
    return colonna >= 2 && colonna <= 5 ? headerColumnLabels[colonna - 2] : nullptr;
}

// Attributes 101, 103 and 104 fill header rows 7, 8 and 9, so one of them is enough to make those
// rows visible. Attribute 105 goes into row 10, which stays hidden, and does not count.
bool isPeriodColumn(const TipoColonna& colonna)
{
    return !colonna.GetAttribute(101).isEmpty() || !colonna.GetAttribute(103).isEmpty()
        || !colonna.GetAttribute(104).isEmpty();
}

// A width times 0.3 with two decimals, exactly.
QString columnWidth(int larg)
{
    // Works in whole hundredths, in 64 bits, so that neither rounding nor overflow creeps in: 7
    // gives 210 and the text 2.10. The sign is put in front separately because -1 gives -30
    // hundredths, whose whole part is 0 and would lose the minus.
    const qint64 hundredths = qint64(larg) * 30;
    const qint64 whole = qAbs(hundredths);
    return (hundredths < 0 ? QStringLiteral("-") : QString()) + QString::number(whole / 100)
        + QLatin1Char('.') + QStringLiteral("%1").arg(whole % 100, 2, 10, QLatin1Char('0'));
}

// Builds an absolute reference in R1C1 notation: row 12, column 6 gives R12C6.
QString cellReference(int riga, int colonna)
{
    return QStringLiteral("R") + QString::number(riga) + QLatin1Char('C')
        + QString::number(colonna);
}

} // namespace

ConverterToExcel::ConverterToExcel(const ConvertTo_Parametri& param)
    : ConverterToXml(param)
{
}

QString ConverterToExcel::GetHeaderRow(int riga, const LangModule* lingua)
{
    const char* source = headerRowSource(riga);
    return source ? translated(source, lingua) : QString();
}

QString ConverterToExcel::GetHeaderColumn(int colonna, const LangModule* lingua)
{
    const char* source = headerColumnSource(colonna);
    return source ? translated(source, lingua) : QString();
}

// The untranslated label stays the same in every program language, which is what names and rows
// meant for XML use need.
QString ConverterToExcel::GetHeaderRowSource(int riga)
{
    return QLatin1String(headerRowSource(riga));
}

QString ConverterToExcel::GetHeaderColumnSource(int colonna)
{
    return QLatin1String(headerColumnSource(colonna));
}

QString ConverterToExcel::ConvertiPerNomeCampo(const QString& nome)
{
    // A control character would otherwise change the case of what follows.
    QString testo = CStringConversione::XMLCharsOnly(nome);
    // Names that differ only after a separator stay different.
    testo.replace(QLatin1String("_."), QLatin1String("_CC1_"));
    // These markers have to be set before '=' is replaced: a_,b becomes a_CC2_b, while a=,b only
    // turns into a_,b on the way to the general conversion and gets no marker.
    testo.replace(QLatin1String("_,"), QLatin1String("_CC2_"));
    testo.replace(QLatin1String("_;"), QLatin1String("_CC3_"));
    testo.replace(QLatin1Char('='), QLatin1Char('_'));
    return CStringConversione::ConvertiPerNomeCampo(testo);
}

QString ConverterToExcel::GetNomeCampo(const TipoColonna& colonna, bool useXmlName)
{
    return ConvertiPerNomeCampo(useXmlName ? colonna.GetNomeCampoXML() : colonna.GetNomeCampo());
}

// Every call reserves a new name: a second call for the same table would return one with a suffix.
// Add_Tabella therefore calls it once per table and keeps the result in the member sheet.
QString ConverterToExcel::GetNomeFoglio(KDTabDati* tabella)
{
    QString base = GetNomeTabellaCompleto(tabella, param.usaNomiXML);
    for (QChar& ch : base) {
        // Excel refuses these characters in a sheet name, so each becomes an underscore before the
        // name is tested for duplicates.
        if (QStringLiteral(":\\/?*[]").contains(ch))
            ch = QLatin1Char('_');
    }
    if (base.isEmpty())
        base = QStringLiteral("Sheet");
    QString nome = shortened(base, MaxSheetName);
    // Excel compares sheet names without regard to case, hence the upper-case key. Each try
    // shortens the full base again, so suffixes don't pile up: for a base of 35 characters that is
    // taken, the suffix (2) with its leading blank needs 4, the base is cut to 27, and the result
    // is again 31 long.
    for (int n = 2; sheetNames.contains(nome.toUpper()); ++n) {
        const QString suffisso = QStringLiteral(" (%1)").arg(n);
        nome = shortened(base, MaxSheetName - suffisso.size()) + suffisso;
    }
    sheetNames.insert(nome.toUpper());
    return nome;
}

// The result is used twice, as the ss:Type of the data cells and as the text of header row 11, so
// the two agree. Times count as DateTime, which is why Add_Row_All gives them a day.
QString ConverterToExcel::GetCellType(const TipoColonna& colonna)
{
    switch (colonna.GetDefCampo().tipo) {
    case TVC_NUMERO:
    case TVC_IMPORTO:
        return QStringLiteral("Number");
    case TVC_DATA:
    case TVC_ORA:
        return QStringLiteral("DateTime");
    case TVC_BOOL:
        return QStringLiteral("Boolean");
    default:
        return QStringLiteral("String");
    }
}

// Expects year, month and day as eight digits: 20240315 becomes 2024-03-15T00:00:00.000. Excel's
// calendar starts in 1900, so an earlier year gives an empty text, and the callers then write no
// cell.
QString ConverterToExcel::ConvertiPerDataExcel(const QString& data)
{
    if (data.isEmpty() || CDate::GetAnno(data) < 1900)
        return QString();
    return data.left(4) + QLatin1Char('-') + data.mid(4, 2) + QLatin1Char('-') + data.mid(6, 2)
        + QLatin1String("T00:00:00.000");
}

bool ConverterToExcel::Add_FileBegin(QTextStream& out, KivCartella* cartella)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" \n"
           "xmlns:o=\"urn:schemas-microsoft-com:office:office\" \n"
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" \n"
           "xmlns:dt=\"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882\" \n"
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" \n"
           "xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n";
    if (param.includiFileInfo)
        Add_FileInfo(out, cartella);
    if (param.includiStyleList)
        Add_StyleList(out, cartella);
    // The names come from the tables rendered so far, so a table added after this point would have
    // none in the file. A false result, after a cancelled progress, makes WriteAll stop before the
    // sheets.
    return Add_NamedRange(out);
}

// Closes the root element that Add_FileBegin opened; the sheets lie between the two.
bool ConverterToExcel::Add_FileEnd(QTextStream& out)
{
    out << "</Workbook>";
    return true;
}

// Besides the program version, the custom properties tell a reader of the workbook in which row or
// column each kind of information stands. They have to change together with Add_Row_Header and the
// label tables.
bool ConverterToExcel::Add_FileInfo(QTextStream& out, KivCartella*)
{
    out << "<DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\n"
           "<Author></Author>\n<Created></Created>\n<Company></Company>\n<Version></Version>\n"
           "</DocumentProperties>\n"
           "<CustomDocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\n"
           "<ProgramVersion dt:dt=\"string\">"
        << CStringConversione::StringToXMLValidText(CProgrVersion::GetCurrentVersionString())
        << "</ProgramVersion>\n";
    const struct
    {
        const char* name;
        int value;
    } layout[] = { { "RowFieldName", 5 }, { "RowFieldNameXml", 6 }, { "RowFieldHeader1", 3 },
        { "RowFieldHeader2", 4 }, { "RowFieldDescription", 2 }, { "RowPeriodId", 7 },
        { "RowPeriodBegin", 8 }, { "RowPeriodEnd", 9 }, { "RowPeriodFrequence", 10 },
        { "RowFieldDataType", 11 }, { "RowDataBegin", FirstDataRow },
        { "ColumnDataBegin", FirstDataColumn }, { "ColumnTableInfo", 1 } };
    for (const auto& property : layout) {
        out << '<' << property.name << " dt:dt=\"float\">" << property.value << "</"
            << property.name << '>';
        // Only the line break is left out here, so ColumnDataBegin and ColumnTableInfo share a
        // line; to an XML reader this makes no difference.
        if (qstrcmp(property.name, "ColumnDataBegin") != 0)
            out << '\n';
    }
    out << "<UseNameXml dt:dt=\"boolean\">" << (param.usaNomiXML ? '1' : '0')
        << "</UseNameXml>\n</CustomDocumentProperties>\n";
    return true;
}

bool ConverterToExcel::Add_StyleList_Style(QTextStream& out, int stileNr)
{
    // The code doubles as the style's ID. Without one no row could refer to the style, so nothing
    // is written and the result is false, which Add_StyleList passes over.
    const QString codice = StileRiga::StileGetTipoStile(stileNr);
    if (codice.isEmpty())
        return false;
    out << "<Style ";
    AppendAttribute(out, QStringLiteral("ss:ID"), codice, true);
    out << "><Font ";
    AppendAttribute(out, QStringLiteral("ss:Size"),
        QString::number(StileRiga::StileGetPointSize(stileNr)), true);
    AppendAttribute(out, QStringLiteral("ss:Bold"),
        StileRiga::IsStileNrBold(stileNr) ? QStringLiteral("1") : QString(), false);
    AppendAttribute(out, QStringLiteral("ss:Italic"),
        StileRiga::IsStileNrItalic(stileNr) ? QStringLiteral("1") : QString(), false);
    out << " /></Style>\n";
    return true;
}

bool ConverterToExcel::Add_StyleList(QTextStream& out, KivCartella*)
{
    out << "<Styles>\n";
    // Four styles for each size: plain, bold, italic and both. Rows refer to them through the same
    // StileGetTipoStile code, so a new size used by rows needs an entry here too.
    for (const int size : { 0, 80, 100, 120, 140 }) {
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, false, false));
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, true, false));
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, false, true));
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, true, true));
    }
    // The common tail of the two header styles. It also closes the Style element, so it may only
    // follow a style that is still open and already has its alignment.
    const char* const borders
        = "<Borders>"
          "<Border ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\" "
          "ss:Color=\"#FFFFFF\" />"
          "<Border ss:Position=\"Left\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\" "
          "ss:Color=\"#FFFFFF\" />"
          "<Border ss:Position=\"Right\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\" "
          "ss:Color=\"#FFFFFF\" />"
          "</Borders>\n"
          "<Font ss:Size=\"10\" ss:Italic=\"1\" /><Interior ss:Color=\"#CCCCCC\" "
          "ss:Pattern=\"Solid\" /></Style>\n";
    out << "<Style ss:ID=\"Default\" ss:Name=\"Normal\"><Alignment ss:Vertical=\"Bottom\" />"
           "<Borders /> <Interior /> <NumberFormat /><Protection /><Font ss:Size=\"10\" />"
           "</Style>\n"
           "<Style ss:ID=\"sAmount\"><NumberFormat ss:Format=\"Standard\" /></Style>\n"
           "<Style ss:ID=\"sDate\"><NumberFormat ss:Format=\"Short Date\" /></Style>\n"
           "<Style ss:ID=\"sNumber\"><NumberFormat ss:Format=\"0.00000\" /></Style>\n"
           "<Style ss:ID=\"sHeader\"><Alignment ss:Vertical=\"Bottom\" ss:WrapText=\"1\" />\n"
        << borders
        << "<Style ss:ID=\"sHeaderDate\"><NumberFormat ss:Format=\"Short Date\" />"
           "<Alignment ss:Vertical=\"Bottom\" ss:WrapText=\"1\" />\n"
        << borders << "</Styles>\n";
    return true;
}

// Writes the collected names, each once. Without either naming option the whole Names element is
// left out.
bool ConverterToExcel::Add_NamedRange(QTextStream& out)
{
    if (!param.creaNomiCelle && !param.creaNomiTabelle)
        return true;
    out << "<Names>\n";
    // The message appears as soon as the limit is reached: at exactly 64000 entries nothing is
    // left out yet, from 64001 on the later ones are.
    if (namedRanges.count() >= MaxNamedRanges && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(
            AppMsg(AppMsg::CONVTOEXCEL_RAGGIUNTOLIMITENAMEDRANGE, -1), nullptr);
    }
    const int quanti = std::min(namedRanges.count(), MaxNamedRanges);
    WaitToolAccess progresso(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), quanti);
    // Different tables or fields can end in the same name after conversion; the first entry wins
    // and later ones are skipped. Skipped entries still count towards the limit, because it is
    // applied to the list index.
    QSet<QString> scritti;
    for (int i = 0; i < quanti; ++i) {
        if (!progresso.Step())
            return false;
        ContCampo voce;
        namedRanges.GetContCampoAtIndex(i, voce);
        const QString nome = voce.CampoDatiGetString(1);
        if (scritti.contains(nome))
            continue;
        scritti.insert(nome);
        out << "<NamedRange ";
        AppendAttribute(out, QStringLiteral("ss:Name"), nome, true);
        AppendAttribute(out, QStringLiteral("ss:RefersTo"), voce.CampoDatiGetString(2), true);
        out << "/>\n";
    }
    out << "</Names>\n";
    return true;
}

// Takes the first and the last corner of the area, both included, as sheet rows and columns.
bool ConverterToExcel::CreateNamedRange_AddRangeZona(KDTabDati* tabella, int primaRiga,
    int primaColonna, int ultimaRiga, int ultimaColonna, const QString& nome)
{
    return addNamedRange(tabella, nome,
        cellReference(primaRiga, primaColonna) + QLatin1Char(':')
            + cellReference(ultimaRiga, ultimaColonna));
}

bool ConverterToExcel::CreateNamedRange_AddRangeCella(
    KDTabDati* tabella, int riga, int colonna, const QString& nome)
{
    return addNamedRange(tabella, nome, cellReference(riga, colonna));
}

bool ConverterToExcel::addNamedRange(KDTabDati* tabella, const QString& nome, const QString& celle)
{
    if (!tabella)
        return true;
    // While Add_Tabella runs, sheet holds the worksheet's real name, possibly shortened or with a
    // suffix, and the reference has to point to that one. Outside of it the table's full name
    // stands in.
    QString foglio = sheet.isEmpty() ? GetNomeTabellaCompleto(tabella, param.usaNomiXML) : sheet;
    // The sheet name stands between single quotes in the reference, so a quote inside it is
    // doubled: a sheet L'A gives 'L''A'!R12C6.
    foglio.replace(QLatin1Char('\''), QLatin1String("''"));
    ContCampo voce;
    // Field 1 holds the name and field 2 the reference; Add_NamedRange reads them back by these
    // numbers.
    voce.CampoDatiSet(1, ConvertiPerNomeCampo(nome));
    voce.CampoDatiSet(2, QLatin1Char('\'') + foglio + QStringLiteral("'!") + celle);
    namedRanges.AddContCampo(voce);
    return true;
}

int ConverterToExcel::lastRowWritten(KDTabDati* tabella) const
{
    // Of the selection's end, the sheet limit and the table's end, the smallest counts: ten rows
    // with a selection up to 99 give 9. An empty table gives -1, so the loops over the rows don't
    // run at all. The table must not be null.
    return std::min({ param.selLastRow, MaxRowIndex, tabella->GetNrRighe() - 1 });
}

// Collects the names of one table without writing anything. It has to use the same columns, row
// range and offsets as Add_Row_Header and Add_Row_All, or the names would point to the wrong
// cells.
bool ConverterToExcel::CreateNamedRange(KDTabDati* tabella, int vista)
{
    if (!tabella)
        return true;
    const ColonnaList colonne = GetColonnaList(tabella, vista);
    const QString foglio
        = sheet.isEmpty() ? GetNomeTabellaCompleto(tabella, param.usaNomiXML) : sheet;
    const QString separatore(CSystem::GetFieldSeparator());
    // The area begins in column 2, so the row labels belong to it while the table information in
    // column 1 does not.
    if (param.creaNomiTabelle)
        CreateNamedRange_AddRangeZona(tabella, 1, 2, tabella->GetNrRighe() + FirstDataRow,
            colonne.length() + FirstDataColumn, QStringLiteral("DB") + separatore + foglio);
    if (!param.creaNomiCelle)
        return true;
    for (int p = 0; p < colonne.length(); ++p) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(p);
        const QString nomeColonna = GetNomeCampo(colonna, param.usaNomiXML);
        // Every column gets nine names, one for each labelled header row, made of sheet, field and
        // label. Row 11 with the data type has no label and so no name. With usaNomiXML the label
        // is the untranslated one, so the names don't depend on the program language.
        for (int riga = 2; riga <= 10; ++riga) {
            const QString etichetta
                = param.usaNomiXML ? GetHeaderRowSource(riga) : GetHeaderRow(riga, nullptr);
            CreateNamedRange_AddRangeCella(tabella, riga, p + FirstDataColumn,
                foglio + separatore + nomeColonna + separatore + etichetta);
        }
    }
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess progresso(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), righe->count());
    const int ultima = lastRowWritten(tabella);
    // A negative first row ends the loop at once. With selFirstRow 5, table row 5 is named on
    // sheet row 12 and table row 7 on sheet row 14, just as Add_Row_All places them.
    for (int r = param.selFirstRow; r >= 0 && r <= ultima; ++r) {
        if (!progresso.Step())
            return false;
        // Only rows with a text in field 1 get names. The name carries no sheet part, so equal row
        // and field names in two tables collide, and Add_NamedRange keeps the one collected first.
        const QString nomeRiga = ConvertiPerNomeCampo(righe->at(r)->CampoDatiGetString(1));
        if (nomeRiga.isEmpty())
            continue;
        for (int p = 0; p < colonne.length(); ++p)
            CreateNamedRange_AddRangeCella(tabella, r - param.selFirstRow + FirstDataRow,
                p + FirstDataColumn,
                nomeRiga + separatore
                    + GetNomeCampo(colonne.GetColonnaAtPosition(p), param.usaNomiXML));
    }
    return true;
}

// Renders one worksheet into the stream. A null table counts as done. The view passed by the
// caller is not used, and the order of the steps matters, since each one reads what the one before
// it has set.
bool ConverterToExcel::Add_Tabella(QTextStream& out, KDTabDati* tabella, int)
{
    if (!tabella)
        return true;
    // The column list is always the default view's.
    const int vista = 0;
    // Comes before the names and the rows, because both read selFirstRow and selLastRow from
    // param.
    fixRowRange(tabella);
    sheet = GetNomeFoglio(tabella);
    tabella->Index_SetAll(sheet);
    // The names are made before the first tag, so a cancelled progress at this stage leaves no
    // half-written worksheet in the stream.
    bool completo = CreateNamedRange(tabella, vista);
    if (completo) {
        out << "<Worksheet ";
        if (param.proteggiTabelle)
            AppendAttribute(out, QStringLiteral("ss:Protected"), QStringLiteral("1"), true);
        AppendAttribute(out, QStringLiteral("ss:Name"), sheet, true);
        out << ">\n<Table>\n\n";
        if (param.includiFieldList)
            Add_ColonnaList(out, GetColonnaList(tabella, vista));
        Add_Row_Header(out, tabella, vista);
        // When the rows are cancelled the closing tags still follow, so the text stays
        // well-formed; the caller learns of it from the false result.
        completo = Add_Row_All(out, tabella, vista);
        out << "</Table>\n\n";
        Add_Tabella_WorksheetOptions(out, tabella);
        out << "</Worksheet>\n\n";
        if (completo)
            warnRowsBeyond(tabella, MaxRowIndex);
    }
    // Reached on success and on cancellation alike, so neither the sheet name nor the index set on
    // the table outlives this call.
    sheet.clear();
    tabella->Index_RemoveAll();
    return completo;
}

bool ConverterToExcel::Add_ColonnaList(QTextStream& out, const ColonnaList& colonne)
{
    // With fewer than two columns no column definitions are written and the sheet keeps Excel's
    // defaults; Add_Tabella ignores the result and goes on.
    if (colonne.length() < 2)
        return false;
    // Hides the five leading columns, which hold the table information and the row data rather
    // than fields of the table.
    for (int k = 1; k < FirstDataColumn; ++k)
        out << "<Column ss:Index=\"" << k << "\" ss:Hidden=\"1\"/>";
    for (int p = 0; p < colonne.length(); ++p) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(p);
        out << "<Column";
        AppendAttribute(
            out, QStringLiteral("ss:Index"), QString::number(p + FirstDataColumn), true);
        const int ncd = colonna.GetNrCampoDati();
        // Fields 1 and 2 are hidden in any case; for the others attribute 200 decides, and its
        // text is passed on unchanged.
        AppendAttribute(out, QStringLiteral("ss:Hidden"),
            ncd == 1 || ncd == 2 ? QStringLiteral("1") : colonna.GetAttribute(200), false);
        QString stile;
        switch (colonna.GetDefCampo().tipo) {
        case TVC_NUMERO:
        case TVC_IMPORTO:
            stile = QStringLiteral("sAmount");
            break;
        case TVC_DATA:
        case TVC_ORA:
            stile = QStringLiteral("sDate");
            break;
        default:
            break;
        }
        // Only numbers, amounts, dates and times have a column style; for the other types stile is
        // still empty here.
        AppendAttribute(out, QStringLiteral("ss:StyleID"), stile, false);
        AppendAttribute(out, QStringLiteral("ss:Width"), columnWidth(colonna.GetLargUnit()), true);
        out << "/>\n";
    }
    return true;
}

bool ConverterToExcel::Add_Cella(QTextStream& out, int colonna, const QString& valore,
    const QString& tipo, const QString& styleId)
{
    out << "<Cell";
    // The explicit index lets callers skip empty cells without shifting the rest. Within a row
    // they have to write the cells from left to right, because Excel expects rising indexes.
    AppendAttribute(out, QStringLiteral("ss:Index"), QString::number(colonna), true);
    AppendAttribute(out, QStringLiteral("ss:StyleID"), styleId, false);
    out << "><Data";
    AppendAttribute(out, QStringLiteral("ss:Type"), tipo, false);
    out << '>' << CStringConversione::StringToXMLValidText(valore) << "</Data>\n</Cell>\n";
    return true;
}

bool ConverterToExcel::Add_Row_Header(QTextStream& out, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return true;
    const ColonnaList colonne = GetColonnaList(tabella, vista);
    // One period column is enough to show rows 7 to 9 for the whole table, so this is settled
    // before the first row is written.
    bool periodi = false;
    for (int p = 0; p < colonne.length() && !periodi; ++p)
        periodi = isPeriodColumn(colonne.GetColonnaAtPosition(p));
    const QString stringa = QStringLiteral("String");
    const QString numero = QStringLiteral("Number");
    const QString dataOra = QStringLiteral("DateTime");
    const QString stileData = QStringLiteral("sHeaderDate");
    // Writes a cell only for a non-empty text. This also leaves out dates that
    // ConvertiPerDataExcel turned down, which would otherwise give a DateTime cell without a
    // value.
    const auto optional
        = [&out, this](int col, const QString& valore, const QString& tipo, const QString& stile) {
              if (!valore.isEmpty())
                  Add_Cella(out, col, valore, tipo, stile);
          };
    for (int r = 1; r <= HeaderRows; ++r) {
        // Rows 2, 5, 10 and 11 are always hidden: they serve programs that read the workbook, as
        // do rows 7 to 9 when no column has a period.
        const bool visibile = r == 1 || r == 3 || r == 4 || r == 6 || (r >= 7 && r <= 9 && periodi);
        out << "<Row";
        AppendAttribute(out, QStringLiteral("ss:Index"), QString::number(r), true);
        AppendAttribute(
            out, QStringLiteral("ss:Hidden"), visibile ? QString() : QStringLiteral("1"), false);
        AppendAttribute(out, QStringLiteral("ss:StyleID"), QStringLiteral("sHeader"), true);
        AppendAttribute(out, QStringLiteral("ss:AutoFitHeight"), QStringLiteral("0"), true);
        out << ">\n";
        switch (r) {
        case 1:
            Add_Cella(out, 1, QStringLiteral("TableInfo"), stringa, QString());
            for (int c = 2; c <= 5; ++c)
                Add_Cella(out, c, GetHeaderColumn(c, nullptr), stringa, QString());
            break;
        case 3:
            // Number of the last data column: four columns take up 6 to 9, and 4 + 5 is 9.
            Add_Cella(out, 1, QString::number(colonne.length() + 5), numero, QString());
            break;
        case 4:
            // Number of the last data row when the whole table is written: ten rows take up 12 to
            // 21, and 10 + 11 is 21.
            Add_Cella(
                out, 1, QString::number(tabella->GetNrRighe() + HeaderRows), numero, QString());
            break;
        case 5:
            Add_Cella(out, 1, GetNomeTabellaCompleto(tabella, false), stringa, QString());
            for (int c = 2; c <= 5; ++c)
                Add_Cella(out, c, GetHeaderColumn(c, nullptr), stringa, QString());
            break;
        case 6:
            // Rows 5 and 6 carry the normal and the XML names side by side, whatever usaNomiXML
            // says; only row 1 follows that option.
            Add_Cella(out, 1, GetNomeTabellaCompleto(tabella, true), stringa, QString());
            for (int c = 2; c <= 5; ++c)
                Add_Cella(out, c, GetHeaderColumnSource(c), stringa, QString());
            break;
        case 7:
            optional(1, tabella->GetAttribute(1), numero, QString());
            break;
        case 8:
            optional(1, ConvertiPerDataExcel(tabella->GetAttribute(4)), dataOra, stileData);
            break;
        case 9:
            optional(1, ConvertiPerDataExcel(tabella->GetAttribute(5)), dataOra, stileData);
            break;
        default:
            break;
        }
        for (int p = 0; p < colonne.length(); ++p) {
            const TipoColonna colonna = colonne.GetColonnaAtPosition(p);
            const int col = p + FirstDataColumn;
            switch (r) {
            case 1:
                optional(col, GetNomeCampo(colonna, param.usaNomiXML), stringa, QString());
                break;
            case 2:
                optional(col, colonna.GetDescrizione(), stringa, QString());
                break;
            case 3:
                optional(col, colonna.GetIntestazione1(), stringa, QString());
                break;
            case 4:
                optional(col, colonna.GetIntestazione2(), stringa, QString());
                break;
            case 5:
                optional(col, GetNomeCampo(colonna, false), stringa, QString());
                break;
            case 6:
                optional(col, GetNomeCampo(colonna, true), stringa, QString());
                break;
            case 7:
                optional(col, colonna.GetAttribute(101), stringa, QString());
                break;
            case 8:
                optional(col, ConvertiPerDataExcel(colonna.GetAttribute(103)), dataOra, stileData);
                break;
            case 9:
                optional(col, ConvertiPerDataExcel(colonna.GetAttribute(104)), dataOra, stileData);
                break;
            case 10:
                optional(col, colonna.GetAttribute(105), stringa, QString());
                break;
            default:
                // Only row 11 gets here, since the cases above cover 1 to 10; it receives the cell
                // type as text.
                optional(col, GetCellType(colonna), stringa, QString());
                break;
            }
        }
        out << "</Row>\n";
    }
    return true;
}

// Writes the selected rows, four cells of row data first and then the fields. A false result means
// that the progress was cancelled.
bool ConverterToExcel::Add_Row_All(QTextStream& out, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return true;
    const ColonnaList colonne = GetColonnaList(tabella, vista);
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess progresso(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), righe->count());
    const QString numero = QStringLiteral("Number");
    const int ultima = lastRowWritten(tabella);
    for (int r = param.selFirstRow; r >= 0 && r <= ultima; ++r) {
        // Asked before the row is opened, so a cancellation never leaves an open Row element and
        // Add_Tabella can close the table.
        if (!progresso.Step())
            return false;
        const TipoRiga* riga = righe->at(r);
        out << "<Row";
        AppendAttribute(out, QStringLiteral("ss:Index"),
            QString::number(r - param.selFirstRow + FirstDataRow), true);
        AppendAttribute(
            out, QStringLiteral("ss:StyleID"), StileRiga::StileGetTipoStile(riga->stileNr), true);
        out << ">\n";
        // The table's own row number, counted from 1. It does not depend on the selection: with
        // selFirstRow 5 the first row written shows 6.
        Add_Cella(out, 2, QString::number(r + 1), numero, QString());
        Add_Cella(out, 3, QString::number(int(riga->tipoErrore)), numero, QString());
        Add_Cella(out, 4, QString::number(riga->nrUnico), numero, QString());
        // Row numbers of the origin count from 0 and any negative one means none: -1 or less gives
        // 0, row 0 gives 1.
        Add_Cella(out, 5, QString::number(std::max(riga->posizioneOrigine().nrRiga, -1) + 1), numero,
            QString());
        for (int p = 0; p < colonne.length(); ++p) {
            const TipoColonna colonna = colonne.GetColonnaAtPosition(p);
            const QString valore = riga->CampoDatiGetString(colonna.GetNrCampoDati());
            // An empty field gets no cell; the next one still lands in its column thanks to the
            // index.
            if (valore.isEmpty())
                continue;
            const TipoDefCampo& def = colonna.GetDefCampo();
            QString testo;
            if (def.tipo == TVC_DATA) {
                testo = ConvertiPerDataExcel(valore);
            } else {
                testo = def.ConvertiPerOutputXML(valore, param.language);
                // A DateTime cell needs a day as well as a time, so every time is placed on the
                // same fixed day.
                if (def.tipo == TVC_ORA && !testo.isEmpty())
                    testo.prepend(QLatin1String("1899-12-31T"));
            }
            // Tested again because the conversion itself can empty a value: a date in 1899 is
            // filled in the table but gives no cell.
            if (!testo.isEmpty())
                Add_Cella(out, p + FirstDataColumn, testo, GetCellType(colonna), QString());
        }
        out << "</Row>\n";
    }
    return true;
}

// Freezes the header. The 11 in the text is the number of header rows, and also the first row of
// the lower pane counted from 0, which is sheet row 12. These numbers are plain text, so a change
// of HeaderRows or FirstDataRow has to be repeated here.
bool ConverterToExcel::Add_Tabella_WorksheetOptions(QTextStream& out, KDTabDati* tabella)
{
    if (!tabella)
        return true;
    out << "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">"
           "<Selected/>\n<FreezePanes/>\n<FrozenNoSplit/>\n"
           "<SplitHorizontal>11</SplitHorizontal>\n<TopRowBottomPane>11</TopRowBottomPane>\n"
           "<ActivePane>2</ActivePane>\n<Panes>\n<Pane>\n<Number>3</Number>\n"
           "<ActiveCol>2</ActiveCol>\n</Pane>\n<Pane>\n<Number>2</Number>\n"
           "<ActiveRow>12</ActiveRow>\n<ActiveCol>2</ActiveCol>\n</Pane>\n</Panes>\n"
           "<ProtectObjects>True</ProtectObjects>\n<ProtectScenarios>True</ProtectScenarios>\n"
           "<AllowFormatCells/>\n<AllowSizeCols/>\n<AllowSizeRows/>\n<AllowFilter/>\n"
           "<AllowUsePivotTables/>\n</WorksheetOptions>\n";
    return true;
}
