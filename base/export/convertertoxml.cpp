/*
 * Writes tables as XML text into a stream, front to back. Add_FileBegin opens the root element,
 * Add_Tabella adds one table and Add_FileEnd closes the root, so they must be called in that
 * order. Within a table the row range is settled first, then come the head with its optional lists
 * and the rows. The options in param steer each step, and fixRowRange also changes them.
 * GetColonnaList supplies the columns of both the field list and the rows, so the two agree in
 * order. A cancel in the row loop travels up to Add_Tabella as false.
 */
#include "base/export/convertertoxml.h"

#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "system/cstringconversione.h"
#include "system/csystem.h"

#include <QTextStream>

#include <algorithm>

namespace {

// Add_StyleList combines each of these five sizes with bold and italic on or off, which gives 5 x
// 4 = 20 Style elements.
const int sizeCodes[] = { 0, 80, 100, 120, 140 };

// An unset date stays an empty string and skips the conversion, so the caller's Add_Element sees
// it as empty.
QString xmlDate(const QString& internal)
{
    return internal.isEmpty() ? QString()
                              : TipoDefCampo(TVC_DATA).ConvertiPerOutputXML(internal, nullptr);
}

// These words are part of the file format, so changing one changes what a reader of the file finds
// in Datatype. A type without a case here is written as "Error" and does not stop the export.
QString dataTypeName(int tipo)
{
    switch (tipo) {
    case TVC_TESTO:
        return QStringLiteral("String");
    case TVC_NUMERO:
        return QStringLiteral("Number");
    case TVC_IMPORTO:
        return QStringLiteral("Amount");
    case TVC_DATA:
        return QStringLiteral("Date");
    case TVC_ORA:
        return QStringLiteral("Time");
    case TVC_BOOL:
        return QStringLiteral("Bool");
    default:
        return QStringLiteral("Error");
    }
}

} // namespace

ConverterToXml::ConverterToXml(const ConvertTo_Parametri& param)
    : ConverterToBase(param)
{
}

// The leading space is written here, so a caller can put attributes directly after the tag name,
// one after another. An empty value with scriviVuoto gives ID="", without it the attribute is left
// out.
void ConverterToXml::AppendAttribute(
    QTextStream& out, const QString& nome, const QString& valore, bool scriviVuoto)
{
    if (nome.isEmpty() || (valore.isEmpty() && !scriviVuoto))
        return;
    out << ' ' << nome << "=\"" << CStringConversione::StringToXMLValidText(valore) << '"';
}

// Leaves the AC2 element open for the tables that follow. The stylesheet instruction has to stand
// before that element, because XML readers look for it ahead of the root.
bool ConverterToXml::Add_FileBegin(QTextStream& out, KivCartella* cartella)
{
    out << "<?xml version=\"1.0\"?>\n";
    if (!param.csFileNameStyleSheet.isEmpty())
        out << "<?xml-stylesheet type=\"text/xsl\" href="
            << ConvFileName_Stylesheet(param.csFileNameStyleSheet) << "?>\n";
    out << "<AC2 version=\"1.0\">\n";
    // An export as data carries neither document properties nor styles, whatever the two include
    // options say.
    if (!param.esportaComeDati) {
        // Add_FileInfo uses the document without testing it, so the null test has to stay here.
        // Add_StyleList ignores its document and can do without.
        if (param.includiFileInfo && cartella)
            Add_FileInfo(out, cartella);
        if (param.includiStyleList)
            Add_StyleList(out, cartella);
    }
    return true;
}

bool ConverterToXml::Add_FileEnd(QTextStream& out)
{
    out << "</AC2>";
    return true;
}

bool ConverterToXml::Add_FileInfo(QTextStream& out, KivCartella* cartella)
{
    out << "<DocumentProperties>";
    Add_Element(out, QStringLiteral("Version"), CProgrVersion::GetCurrentVersionString(), true);
    Add_Element(out, QStringLiteral("VersionCreated"), cartella->GetVersioneCreazione(), true);
    out << "\n</DocumentProperties>\n";
    return true;
}

bool ConverterToXml::Add_StyleList(QTextStream& out, KivCartella*)
{
    out << "<Styles>\n";
    // Per size: plain, bold, italic, bold italic.
    for (const int size : sizeCodes) {
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, false, false));
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, true, false));
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, false, true));
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, true, true));
    }
    out << "</Styles>\n";
    return true;
}

// The ID is the same StileGetTipoStile code that fields and rows put in their Style element, which
// is how they refer to an entry of this list. A style whose code is empty is listed as "Default",
// since an ID must hold something to be referred to.
bool ConverterToXml::Add_StyleList_Style(QTextStream& out, int stileNr)
{
    QString codice = StileRiga::StileGetTipoStile(stileNr);
    if (codice.isEmpty())
        codice = QStringLiteral("Default");
    out << "<Style ";
    AppendAttribute(out, QStringLiteral("ID"), codice, true);
    out << ">\n";
    Add_Element(out, QStringLiteral("Size"), StileRiga::StileGetPointSize(stileNr), true);
    Add_Element(out, QStringLiteral("Bold"), StileRiga::IsStileNrBold(stileNr) ? 1 : 0, false);
    Add_Element(out, QStringLiteral("Italic"), StileRiga::IsStileNrItalic(stileNr) ? 1 : 0, false);
    out << "</Style>\n";
    return true;
}

// With soloColonneVisibili the columns and their order come from the view asked for. Otherwise
// vista is ignored: the table's full field list is taken and view 0 lends it the display
// attributes. A null table gives an empty list.
ColonnaList ConverterToXml::GetColonnaList(KDTabDati* tabella, int vista) const
{
    if (!tabella)
        return ColonnaList();
    const ColonneVisteContainer& viste = tabella->GetVisteList();
    if (param.soloColonneVisibili) {
        ColonnaList colonne = viste.GetVista(vista);
        colonne.TogliColonneNonVisibili();
        return colonne;
    }
    ColonnaList colonne = viste.GetListaCampi();
    colonne.CopiaAttributiDa(viste.GetVista(0));
    return colonne;
}

// Attribute 1 is appended before attribute 10, each after a field separator and just when it is
// not empty. With the name Budget, attribute 1 "Q1" and attribute 10 "North", the result is
// Budget, separator, Q1, separator, North. The finished name passes through ConvertiPerNomeCampo,
// so a derived format can adapt it.
QString ConverterToXml::GetNomeTabellaCompleto(KDTabDati* tabella, bool useXmlName)
{
    if (!tabella)
        return QString();
    QString nome = useXmlName ? tabella->GetNameXML() : tabella->GetName();
    for (const int attributo : { 1, 10 }) {
        const QString valore = tabella->GetAttribute(attributo);
        if (!valore.isEmpty())
            nome += CSystem::GetFieldSeparator() + valore;
    }
    return ConvertiPerNomeCampo(nome);
}

QString ConverterToXml::ConvertiPerNomeCampo(const QString& nome)
{
    return nome;
}

// The range lives in param, which outlasts the table, so it must be set anew for each one or the
// previous table's last row would apply. A table without rows gets 0 to -1, which the row loop
// takes as nothing to write.
void ConverterToXml::fixRowRange(KDTabDati* tabella)
{
    if (param.selectionOnly)
        return;
    param.selFirstRow = 0;
    param.selLastRow = tabella->GetNrRighe() - 1;
}

// Counts the rows of the range that lie after maxRowIndex. With rows 0 to 99 and a limit of 59 it
// is 99 - 59 = 40. If a selection covers 70 to 99, the lower bound becomes 69 and all 30 selected
// rows count, not the 40 after the limit. A negative first row means nothing is exported, so there
// is no warning.
void ConverterToXml::warnRowsBeyond(KDTabDati* tabella, int maxRowIndex)
{
    const int ultima = std::min(param.selLastRow, tabella->GetNrRighe() - 1);
    const int tolte = ultima - std::max(maxRowIndex, param.selFirstRow - 1);
    if (param.selFirstRow >= 0 && tolte > 0)
        Avviso(AppMsg(AppMsg::WRN_ESPORTA_RIGHEOLTRELIMITE, -1)
                   .addArg(tabella->GetName())
                   .addArg(tolte),
            tabella);
}

// A null table counts as nothing to do and returns true, so it does not fail the export.
bool ConverterToXml::Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return true;
    tabella->Index_SetAll(GetNomeTabellaCompleto(tabella, param.usaNomiXML));
    // Must come before the rows: with selFirstRow still at its default of -1, addRows would write
    // none.
    fixRowRange(tabella);
    addTableHead(out, tabella, vista);
    // The result is kept and not returned at once, so that the row indexes are removed after a
    // cancel too.
    const bool completo = Add_Row_All(out, tabella, vista);
    out << "</Table>\n";
    tabella->Index_RemoveAll();
    return completo;
}

// Attribute 10 becomes Unit and attribute 1 Period, the same two that GetNomeTabellaCompleto adds
// to the name. The result of the list step is not looked at here, so a table with fewer than two
// columns still gets its rows.
void ConverterToXml::addTableHead(QTextStream& out, KDTabDati* tabella, int vista)
{
    out << "<Table";
    AppendAttribute(out, QStringLiteral("ID"), tabella->GetNameXML(), true);
    AppendAttribute(out, QStringLiteral("Unit"), tabella->GetAttribute(10), false);
    AppendAttribute(out, QStringLiteral("Period"), tabella->GetAttribute(1), false);
    out << ">\n";
    if (!param.esportaComeDati) {
        Add_Element(out, QStringLiteral("Name"), tabella->GetName(), true);
        Add_Element(out, QStringLiteral("IDNumber"), tabella->GetId(), true);
        Add_Element(out, QStringLiteral("Header"), tabella->GetHeader(), false);
        Add_Element(out, QStringLiteral("Description"), tabella->GetHeader2(), false);
        Add_Element(out, QStringLiteral("PeriodBegin"), xmlDate(tabella->GetAttribute(4)), false);
        Add_Element(out, QStringLiteral("PeriodEnd"), xmlDate(tabella->GetAttribute(5)), false);
        Add_Element(out, QStringLiteral("PeriodTxt"), tabella->GetAttribute(8), false);
        Add_Element(out, QStringLiteral("PeriodFreq"), tabella->GetAttribute(6), false);
        // A table written again and again carries its lists once only.
        if (!param.tabellaRipetuta)
            Add_ColonnaAndViewList(out, tabella, vista);
    }
}

// The field list carries definitions and display settings. If it cannot be written, the view list
// is left out as well.
bool ConverterToXml::Add_ColonnaAndViewList(QTextStream& out, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return true;
    if (param.includiFieldList && !Add_ColonnaList(out, GetColonnaList(tabella, vista), true, true))
        return false;
    if (param.includiViewList)
        Add_ViewList(out, tabella);
    return true;
}

// The column count is tested before the first tag, so a refusal leaves no half-written list
// behind. Sequence is the position in this list counted from 1, while Number is the data field the
// cells are read from; the two can differ.
bool ConverterToXml::Add_ColonnaList(
    QTextStream& out, const ColonnaList& colonne, bool conDefinizioni, bool conVisualizzazione)
{
    if (colonne.length() < 2)
        return false;
    out << "<FieldList>\n";
    for (int i = 0; i < colonne.length(); ++i) {
        const TipoColonna c = colonne.GetColonnaAtPosition(i);
        out << "<Field";
        AppendAttribute(out, QStringLiteral("ID"), c.GetNomeCampoXML(), true);
        AppendAttribute(out, QStringLiteral("Period"), c.GetAttribute(101), false);
        out << ">\n";
        Add_Element(out, QStringLiteral("Sequence"), i + 1, true);
        Add_Element(out, QStringLiteral("Number"), c.GetNrCampoDati(), true);
        Add_Element(out, QStringLiteral("Name"), c.GetNomeCampo(), true);
        if (conDefinizioni) {
            const TipoDefCampo& def = c.GetDefCampo();
            Add_Element(out, QStringLiteral("Datatype"), dataTypeName(def.tipo), true);
            Add_Element(out, QStringLiteral("MaxLength"), def.lunMax, false);
            Add_Element(out, QStringLiteral("MinLength"), def.lunMinControllo, false);
            Add_Element(out, QStringLiteral("MaxValue"), def.valMax, false);
            Add_Element(out, QStringLiteral("MinValue"), def.valMin, false);
            Add_Element(out, QStringLiteral("Decimals"), def.arrotonda.decimals(), false);
            Add_Element(out, QStringLiteral("System"), c.IsDiSistema() ? 1 : 0, false);
            Add_Element(
                out, QStringLiteral("SystemProtected"), c.IsDiSistemaProtetto() ? 1 : 0, false);
            // Protected sums up three kinds of protection, so a column with system protection
            // shows 1 both here and in SystemProtected.
            const bool protetta
                = c.IsUserProtetto() || c.IsVersionProtetto() || c.IsDiSistemaProtetto();
            Add_Element(out, QStringLiteral("Protected"), protetta ? 1 : 0, false);
        }
        if (conVisualizzazione) {
            Add_Element(out, QStringLiteral("Header1"), c.GetIntestazione1(), true);
            Add_Element(out, QStringLiteral("Header2"), c.GetIntestazione2(), false);
            Add_Element(out, QStringLiteral("Description"), c.GetDescrizione(), true);
            Add_Element(out, QStringLiteral("Format"), c.GetFormato(), false);
            Add_Element(out, QStringLiteral("Width"), c.GetLargUnit(), false);
            Add_Element(
                out, QStringLiteral("Style"), StileRiga::StileGetTipoStile(c.GetStileNr()), false);
            Add_Element(out, QStringLiteral("Alignment"), c.GetAllineamento(), false);
            Add_Element(out, QStringLiteral("Visible"), c.IsVisible() ? 1 : 0, false);
            Add_Element(
                out, QStringLiteral("ExcludeFromPrint"), c.IsExcludeFromPrint() ? 1 : 0, false);
            Add_Element(out, QStringLiteral("WrapText"), c.IsWordWrap() ? 1 : 0, false);
            Add_Element(out, QStringLiteral("PeriodBegin"), xmlDate(c.GetAttribute(103)), false);
            Add_Element(out, QStringLiteral("PeriodEnd"), xmlDate(c.GetAttribute(104)), false);
            Add_Element(out, QStringLiteral("PeriodFreq"), c.GetAttribute(105), false);
        }
        out << "</Field>\n";
    }
    out << "</FieldList>\n";
    return true;
}

// Hidden views are written too and marked by Visible. Their columns come without data definitions,
// which belong to the table's own field list. A view with fewer than two columns stays in the
// list, without a FieldList of its own.
bool ConverterToXml::Add_ViewList(QTextStream& out, KDTabDati* tabella)
{
    if (!tabella)
        return true;
    const ColonneVisteContainer& viste = tabella->GetVisteList();
    out << "<ViewList>\n";
    for (int i = 0; i < viste.CountViste(); ++i) {
        const ColonnaList vista = viste.GetVistaAt(i);
        out << "<View";
        AppendAttribute(out, QStringLiteral("ID"), vista.GetNomeVistaXML(), true);
        out << '>';
        Add_Element(out, QStringLiteral("Sequence"), i + 1, true);
        Add_Element(out, QStringLiteral("Name"), vista.GetNomeVista(), true);
        Add_Element(out, QStringLiteral("Number"), vista.GetNrVista(), true);
        Add_Element(out, QStringLiteral("Visible"), vista.IsVisibile() ? 1 : 0, true);
        Add_Element(out, QStringLiteral("System"), vista.IsDiSistema() ? 1 : 0, true);
        out << '\n';
        Add_ColonnaList(out, vista, false, true);
        out << "</View>\n";
    }
    out << "</ViewList>\n";
    return true;
}

// The columns are settled once before the loop, so an unusable name is reported once for the table
// and not again for each row. After a cancel RowList stays open: the text written so far is not
// well-formed and the caller has to discard it.
bool ConverterToXml::Add_Row_All(QTextStream& out, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return false;
    const QVector<TipoColonna> colonne = rowColumns(tabella, vista);
    out << "<RowList>\n";
    if (!addRows(out, tabella, colonne, 0))
        return false;
    out << "</RowList>\n";
    return true;
}

QVector<TipoColonna> ConverterToXml::rowColumns(KDTabDati* tabella, int vista)
{
    // A cell becomes an element named after its column: a stored name that
    // is no XML name would make the whole file unreadable.
    QVector<TipoColonna> colonne;
    const ColonnaList lista = GetColonnaList(tabella, vista);
    for (int c = 0; c < lista.length(); ++c) {
        TipoColonna colonna = lista.GetColonnaAtPosition(c);
        // A name with a space, such as "Unit Price", cannot be an element name. The column still
        // appears in the field list, where its name is an escaped attribute value; just its cells
        // are left out.
        if (CStringConversione::IsXMLName(colonna.GetNomeCampoXML()))
            colonne.append(std::move(colonna));
        else
            Avviso(AppMsg(AppMsg::WRN_ESPORTA_NOMEXMLNONVALIDO, -1)
                       .addArg(tabella->GetName())
                       .addArg(colonna.GetNomeCampo())
                       .addArg(colonna.GetNomeCampoXML()),
                tabella);
    }
    return colonne;
}

// Selection rows count from the start of the whole table, r from the start of this list, and primo
// is the distance between them. With primo 100 and a selection of 120 to 129, r runs from 20 to 29
// and the row IDs from 121 to 130.
bool ConverterToXml::addRows(
    QTextStream& out, KDTabDati* tabella, const QVector<TipoColonna>& colonne, int primo)
{
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess progresso(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), righe->count());
    // A negative first row moves the start past the end, so no row is written. A selection that
    // begins before primo would give a negative index, hence the lower bound of 0.
    const int prima
        = param.selFirstRow < 0 ? righe->count() : std::max(param.selFirstRow - primo, 0);
    const int ultima = param.selLastRow - primo;
    // The test against count also covers a last row beyond the end of the list.
    for (int r = prima; r <= ultima && r < righe->count(); ++r) {
        // The cancel is checked between rows, so no Row element is left half written.
        if (!progresso.Step())
            return false;
        const TipoRiga* riga = righe->at(r);
        out << "<Row";
        AppendAttribute(out, QStringLiteral("ID"), QString::number(primo + r + 1), true);
        out << ">\n";
        Add_Element(out, QStringLiteral("Unique"), riga->nrUnico, false);
        if (riga->posizioneOrigine().nrRiga >= 0)
            Add_Element(out, QStringLiteral("BaseRow"), riga->posizioneOrigine().nrRiga, true);
        Add_Element(out, QStringLiteral("NewPage"), riga->nuovaPagina ? 1 : 0, false);
        Add_Element(out, QStringLiteral("Error"), int(riga->tipoErrore), false);
        Add_Element(
            out, QStringLiteral("Style"), StileRiga::StileGetTipoStile(riga->stileNr), false);
        if (riga->CampoDatiGetString(3) == QLatin1String("SECTION_HEADER"))
            Add_Element(out, QStringLiteral("SectionHeader"), 1, true);
        for (const TipoColonna& colonna : colonne) {
            const QString valore = riga->CampoDatiGetString(colonna.GetNrCampoDati());
            // An empty cell gets no element at all, so a reader must take a missing element as an
            // empty value.
            if (valore.isEmpty())
                continue;
            const QString testo
                = colonna.GetDefCampo().ConvertiPerOutputXML(valore, param.language);
            const QString periodo = colonna.GetAttribute(101);
            if (periodo.isEmpty()) {
                Add_Element(out, colonna.GetNomeCampoXML(), testo, false);
                continue;
            }
            // A column with a period needs an attribute on the cell's element, so the tag is built
            // by hand here, and the text has to be escaped here too.
            out << '<' << colonna.GetNomeCampoXML();
            AppendAttribute(out, QStringLiteral("Period"), periodo, true);
            out << '>' << CStringConversione::StringToXMLValidText(testo) << "</"
                << colonna.GetNomeCampoXML() << ">\n";
        }
        out << "</Row>\n";
    }
    return true;
}
