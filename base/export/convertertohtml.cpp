/*
 * Builds the page in three steps: Add_FileBegin writes the head and opens the body and the main
 * content division, Add_Tabella writes one table at a time inside it, and Add_FileEnd closes what
 * is still open. The steps share the options and the list of index entries, which
 * Open_Gruppo_Tabelle and Add_Tabella fill and Add_FileBegin prints through writeIndex. The index
 * therefore holds just the entries recorded before Add_FileBegin runs. Stored text passes through
 * the local escaping helper on its way into the stream, while class names come from small mapping
 * functions. With esportaComeDati set, the style sheet, page header, index and captions are left
 * out and the tables remain.
 */
#include "base/export/convertertohtml.h"

#include "base/document/kivcartella.h"
#include "base/import/tipofileimporta.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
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
#include "system/cstringconversione.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "system/systemmsg.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>

namespace {

// Field 3 of a row that opens a section of a printed table.
const QString& sectionHeaderMark()
{
    static const QString mark = QStringLiteral("SECTION_HEADER");
    return mark;
}

// Stored text made safe for element text and attribute values alike. The
// page must parse as XML without its DTD, which alone defines "&nbsp;".
QString escaped(const QString& text)
{
    return CStringConversione::StringToHTMLText(CStringConversione::XMLCharsOnly(text), true)
        .replace(QLatin1String("&nbsp;"), QLatin1String("&#160;"));
}

// The name is followed by attribute 10 and then attribute 1, each only when filled: name Conti
// with attributes A and 2024 gives Conti_A_2024 before the final conversion. The result serves
// both as the id of the table's division and as the target of its index link.
QString anchorName(const KDTabDati* tabella)
{
    QString nome = tabella->GetNameXML();
    for (const int attributo : { 10, 1 }) {
        const QString valore = tabella->GetAttribute(attributo);
        if (!valore.isEmpty())
            nome += QLatin1Char('_') + valore;
    }
    return CStringConversione::ConvertiPerNomeCampo(nome);
}

// The built-in style sheet has no rules for these names; they are there for an outside style sheet
// to use. A type not listed gives no class, and the cell is still written.
QString typeClass(int tipo)
{
    switch (tipo) {
    case TVC_TESTO:
        return QStringLiteral("STText");
    case TVC_NUMERO:
        return QStringLiteral("STNumeric");
    case TVC_IMPORTO:
        return QStringLiteral("STAmount");
    case TVC_DATA:
        return QStringLiteral("STDate");
    case TVC_ORA:
        return QStringLiteral("STTime");
    case TVC_BOOL:
        return QStringLiteral("STBool");
    default:
        return QString();
    }
}

// Unlike the type classes, these have rules in the built-in style sheet. An alignment outside 0 to
// 2 gives no class, so the cell takes whatever alignment it inherits.
QString alignmentClass(int allineamento)
{
    switch (allineamento) {
    case 0:
        return QStringLiteral("SALeft");
    case 1:
        return QStringLiteral("SARight");
    case 2:
        return QStringLiteral("SACenter");
    default:
        return QString();
    }
}

// Empty texts stay in the list because the callers number the heading classes by position: with
// only the first and third text filled, the page has heading1 and heading3, not heading1 and
// heading2.
QStringList headerTexts(const ConvertTo_Parametri& param)
{
    QStringList testi;
    for (const QString* testo :
        { &param.csIntestazione1, &param.csIntestazione2, &param.csIntestazione3 })
        testi << *testo;
    return testi;
}

// Outside files are read within the one limit of the readers of outside files.
constexpr qint64 MaxStyleSheetBytes = TipoFileImporta::MaxFileBytes;

// The page goes on without the style sheet; the user is told why.
void styleSheetNotRead(const TextDef& testo, const QString& nome)
{
    // Without a message manager the failure passes silently; the caller still returns false.
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(testo, nome, nullptr);
}

} // namespace

ConverterToHtml::ConverterToHtml(const ConvertTo_Parametri& param)
    : ConverterToBase(param)
{
}

// Sizes 80, 100, 120 and 140 have a class of their own, and 120 and 140 go without SDefault. So
// size 100 in bold gives "Style100 SDefault SBold", size 140 in italic "Style140 SItalic", and a
// size such as 90 only " SDefault". The leading space does no harm, since class names are split at
// blanks.
QString ConverterToHtml::GetClassStyle(int stileNr)
{
    const int size = StileRiga::StileNrGetTipoStile(stileNr);
    QString classi;
    if (size == 80 || size == 100 || size == 120 || size == 140)
        classi = QStringLiteral("Style") + QString::number(size);
    if (size != 120 && size != 140)
        classi += QLatin1String(" SDefault");
    if (StileRiga::IsStileNrBold(stileNr))
        classi += QLatin1String(" SBold");
    if (StileRiga::IsStileNrItalic(stileNr))
        classi += QLatin1String(" SItalic");
    return classi;
}

// Nothing is escaped here, so the caller must pass text, anchor and address ready for markup. An
// anchor without an address gives a link within the page: anchor gototop becomes the target
// #gototop.
QString ConverterToHtml::GetLink(const QString& testo, const QString& anchor, QString address)
{
    if (!anchor.isEmpty())
        address += QLatin1Char('#') + anchor;
    if (address.isEmpty())
        return testo;
    return QStringLiteral("<a href=\"") + address + QStringLiteral("\">") + testo
        + QStringLiteral("</a>");
}

bool ConverterToHtml::Add_FileBegin(QTextStream& out, KivCartella* cartella)
{
    out << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n";
    // The lang attribute takes the first two letters of the default language's abbreviation in
    // lower case, so ITA would give it. Without a language library, a default language or an
    // abbreviation the attribute is left out.
    QString lingua;
    if (LanguageDll* dll = LanguageDll::GetInstance()) {
        if (const LangModule* modulo = dll->GetDefaultLanguage())
            lingua = modulo->LanguageAbbreviation().toLower().left(2);
    }
    out << "<html";
    if (!lingua.isEmpty())
        out << " lang=\"" << escaped(lingua) << '"';
    out << ">\n<head>\n";
    // This only declares the charset. The codec of the stream is not set here, so whoever opens
    // the stream must make the two agree.
    if (param.utf8Charset)
        out << "<meta content=\"text/html; charset=UTF-8\" http-equiv=\"content-type\"/>\n";
    else
        out << "<meta content=\"text/html; \" http-equiv=\"content-type\"/>\n";
    // The title option wins. Otherwise the first two header texts are joined, with the dash only
    // between two filled ones: Bilancio and 2024 give "Bilancio - 2024", while either one alone
    // stands without a dash. The third text is not used.
    QString titolo = param.title;
    if (titolo.isEmpty()) {
        titolo = param.csIntestazione1;
        if (!param.csIntestazione1.isEmpty() && !param.csIntestazione2.isEmpty())
            titolo += QLatin1String(" - ");
        titolo += param.csIntestazione2;
    }
    out << "<title>" << escaped(titolo) << "</title>\n";
    // Has to come before the head is closed, as both the embedded and the linked style sheet
    // belong inside it.
    if (!param.esportaComeDati && param.useStyleSheet)
        Add_StyleSheet(out);
    out << "</head>\n<body>\n";
    if (!param.esportaComeDati) {
        // The gototop anchor is the target of the "^" links that writeTableHeader puts above the
        // tables. Those links need the same esportaComeDati test, or they would point nowhere.
        out << "<div id=\"header\">\n<a id=\"gototop\"></a>\n<h1>\n";
        const QStringList testi = headerTexts(param);
        for (int i = 0; i < testi.size(); ++i) {
            if (!testi.at(i).isEmpty())
                out << "<span class=\"heading" << i + 1 << "\">" << escaped(testi.at(i))
                    << "</span>\n";
        }
        out << "</h1>\n</div>\n";
    }
    Add_MainContent_Begin(out);
    if (!param.esportaComeDati && param.tableIndex)
        writeIndex(out, cartella);
    return true;
}

// One list is open at any time: a heading entry closes it, writes the heading and opens the next,
// so the closing tag at the end always has a list to match.
void ConverterToHtml::writeIndex(QTextStream& out, KivCartella* cartella)
{
    const AppText heading(AppText::EXPORT_HTML_INDEX, -1);
    // Without a document the heading is translated with no language module given.
    const QString titolo
        = cartella ? cartella->GetLocalizedString(heading) : heading.translate(nullptr);
    out << "<h2>" << escaped(titolo) << "</h2><ul>";
    for (int i = 0; i < indexEntries.count(); ++i) {
        ContCampo voce;
        indexEntries.GetContCampoAtIndex(i, voce);
        const QString testo = escaped(voce.CampoDatiGetString(1));
        // An entry made by Open_Gruppo_Tabelle has no field 2, which reads back as empty and marks
        // it as a heading. A table's anchor was already converted by anchorName and is converted
        // again below, so the link meets the table's id only as long as converting a converted
        // name leaves it unchanged.
        const QString anchor = voce.CampoDatiGetString(2);
        if (anchor.isEmpty())
            out << "</ul><h2>" << testo << "</h2><ul>\n";
        else
            out << "<li>"
                << GetLink(
                       testo, escaped(CStringConversione::ConvertiPerNomeCampo(anchor)), QString())
                << "</li>\n";
    }
    out << "</ul>\n";
}

// The order matters: the main content division is closed first, so that the footer stands beside
// it and not inside it, and the body is closed last.
bool ConverterToHtml::Add_FileEnd(QTextStream& out)
{
    Add_MainContent_End(out);
    Add_DocFooter(out);
    Add_FileBottom(out);
    return true;
}

void ConverterToHtml::Add_DocFooter(QTextStream& out)
{
    out << "<div id=\"footer\">\n</div>\n";
}

void ConverterToHtml::Add_MainContent_Begin(QTextStream& out)
{
    out << "<div id=\"mainContent\">\n";
}

void ConverterToHtml::Add_MainContent_End(QTextStream& out)
{
    out << "<!-- end mainContent -->\n</div>\n";
}

void ConverterToHtml::Add_FileBottom(QTextStream& out)
{
    out << "</body></html>";
}

// Add_Tabella already writes these closing tags itself, together with the end of the table body.
// Calling this after it would close the main content division too early.
void ConverterToHtml::Add_Tabella_Footer(QTextStream& out)
{
    out << "</table>\n</div>\n";
}

// The result of reading an outside file is dropped on purpose of the flow: a style sheet that
// cannot be read does not stop the page.
void ConverterToHtml::Add_StyleSheet(QTextStream& out)
{
    if (param.useInternalStyleSheet)
        CreateStyleSheetDefault(out);
    else
        LoadExternalStyleSheet(out);
}

bool ConverterToHtml::Open_Gruppo_Tabelle(const QString& nome)
{
    ContCampo voce;
    voce.CampoDatiSet(1, nome);
    indexEntries.AddContCampo(voce);
    return true;
}

// Leaves the division and the table open. The caller opens the table body and later closes body,
// table and division, in that order. Add_Tabella calls this once at the start and again after each
// page break, so the heading is repeated on the new page.
void ConverterToHtml::writeTableHeader(
    QTextStream& out, KDTabDati* tabella, const QString& id, const QList<TipoColonna>& colonne)
{
    if (!param.esportaComeDati && param.tableIndex)
        out << "<div class=\"top\">"
            << GetLink(QStringLiteral("^"), QStringLiteral("gototop"), QString()) << "</div>";
    out << "<div id=\"" << escaped(id) << "\">\n\n\n";
    const QStringList testi = headerTexts(param);
    const QString header = tabella->GetHeader();
    // The caption appears only when at least one header text is filled. The table's own header is
    // part of that caption, so without header texts it shows up only in the summary attribute
    // further down.
    const bool conTesti
        = std::any_of(testi.cbegin(), testi.cend(), [](const QString& t) { return !t.isEmpty(); });
    if (!param.esportaComeDati && conTesti) {
        out << "<p class=\"STable_caption\">\n";
        for (int i = 0; i < testi.size(); ++i) {
            if (!testi.at(i).isEmpty())
                out << "<span class=\"heading" << i + 1 << "\">" << escaped(testi.at(i))
                    << "</span>\n";
        }
        if (!header.isEmpty())
            out << "<span class=\"h_tableheader\">" << escaped(header) << "</span>\n";
        out << "</p>\n";
    }
    // The pieces are escaped before they are joined, so the joined summary must not be escaped
    // again when it is written.
    QStringList sommario;
    for (const QString& testo : testi) {
        if (!testo.isEmpty())
            sommario << escaped(testo);
    }
    out << "<table id=\"Table_" << escaped(id) << "\" summary=\"" << sommario.join(QLatin1Char(' '))
        << ' ' << escaped(header) << "\" class=\"STable\"";
    if (param.conTableBorder)
        out << " border=\"1\"";
    out << ">\n<colgroup>\n";
    // The columns' class is their XML field name, which lets a style sheet address one column.
    // Widths go out as whole percentages, so they need SetLargPercenutaleColonne to have run on
    // the list first.
    for (const TipoColonna& colonna : colonne) {
        out << "<col class=\"" << escaped(colonna.GetNomeCampoXML())
            << (colonna.IsWordWrap() ? "" : " SNoWrap") << "\" width=\""
            << qint64(colonna.GetLargPercentuale()) << "%\"/>\n";
    }
    out << "</colgroup>\n";
    if (param.conTitoliColonne) {
        out << "<thead>\n<tr class=\"SHeading\">";
        for (const TipoColonna& colonna : colonne) {
            // Attribute 101 follows the first heading directly, with no blank between them; the
            // second heading goes on a line of its own.
            out << "<th scope=\"col\" class=\"" << escaped(colonna.GetNomeCampoXML()) << "\">"
                << escaped(colonna.GetIntestazione1()) << escaped(colonna.GetAttribute(101));
            if (!colonna.GetIntestazione2().isEmpty())
                out << "<br/>" << escaped(colonna.GetIntestazione2());
            out << "</th>\n";
        }
        out << "</tr>\n</thead>\n";
    }
}

// No table counts as success and leaves neither markup nor an index entry.
bool ConverterToHtml::Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return true;
    const QString id = anchorName(tabella);
    // Recorded before any row is looked at, so a table without rows is still listed in the index.
    ContCampo voce;
    voce.CampoDatiSet(1, tabella->GetHeader());
    voce.CampoDatiSet(2, id);
    indexEntries.AddContCampo(voce);

    ColonnaList copia = tabella->GetVisteList().GetVista(vista);
    // Limiting the export to selected columns also drops the hidden ones, whatever
    // soloColonneVisibili says, because the selected positions are applied to the list after
    // hidden columns are gone.
    const bool selezioneColonne = param.selectionOnly && param.selectionColumns;
    if (param.soloColonneVisibili || selezioneColonne)
        copia.TogliColonneNonVisibili();
    // Computed over the whole remaining view, before the column selection is applied. A selection
    // of some columns keeps these shares, so its widths can add up to less than 100.
    copia.SetLargPercenutaleColonne();
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    int primaRiga = 0;
    // Without a row list the last row is -1 and the table comes out with its heading and an empty
    // body.
    int ultimaRiga = righe ? righe->count() - 1 : -1;
    int primaColonna = 0;
    int ultimaColonna = copia.length() - 1;
    // Both selection bounds are inclusive: rows 3 to 5 give three rows. A last row or column
    // beyond the end is stopped by the loops. A negative first column is raised to 0, but a
    // negative first row means that no rows are written.
    if (param.selectionOnly) {
        primaRiga = param.selFirstRow;
        ultimaRiga = param.selLastRow;
        if (selezioneColonne) {
            primaColonna = param.selFirstColumn;
            ultimaColonna = param.selLastColumn;
        }
    }
    QList<TipoColonna> colonne;
    for (int c = std::max(0, primaColonna); c <= ultimaColonna && copia.IsValidIndex(c); ++c)
        colonne.append(copia.GetColonnaAtPosition(c));

    writeTableHeader(out, tabella, id, colonne);
    out << "<tbody>\n";
    if (righe && primaRiga >= 0) {
        WaitToolAccess progresso(
            AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), std::max(0, ultimaRiga - primaRiga));
        // Tells whether a section has already been met. The first section stays on the current
        // page and each later one starts a new page: with rows section, data, section, the break
        // comes before the third row. Sections count only when conSaltoPagina is set.
        bool sezioneVista = false;
        for (int r = primaRiga; r <= ultimaRiga && r < righe->count(); ++r) {
            progresso.Step();
            const TipoRiga* riga = righe->at(r);
            const bool sezione = riga->CampoDatiGetString(3) == sectionHeaderMark();
            if (param.conSaltoPagina && (riga->nuovaPagina || (sezione && sezioneVista))) {
                // <hr/>: the page stays well-formed XHTML.
                out << "</tbody>\n</table>\n</div>\n<hr/>";
                writeTableHeader(out, tabella, id, colonne);
                out << "<tbody>\n";
            }
            // Updated after the break test; set earlier, the first section would already cause a
            // break.
            sezioneVista = sezioneVista || sezione;
            out << "<tr class=\"" << GetClassStyle(riga->GetStileMarkID()) << "\">\n";
            for (const TipoColonna& colonna : qAsConst(colonne)) {
                const QString nome = escaped(colonna.GetNomeCampoXML());
                const QString valore = riga->CampoDatiGetString(colonna.GetNrCampoDati());
                // An empty cell gets a no-break space so that it is not left without content. The
                // entity is written as it stands, since escaping would show it as text.
                if (valore.isEmpty()) {
                    out << "<td class=\"" << nome << "\">&#160;</td>\n";
                    continue;
                }
                const TipoDefCampo& def = colonna.GetDefCampo();
                const QString testo
                    = def.ConvertiPerOutput(valore, colonna.GetFormato(), param.language);
                // A negative, right-aligned amount in column Saldo without a style of its own ends
                // up with the classes Saldo, STAmount, SARight and SMinus. Extra blanks between
                // them have no meaning.
                QString classi = nome + QLatin1String("  ");
                if (colonna.GetStileNr() > 0)
                    classi += GetClassStyle(colonna.GetStileNr());
                classi += QLatin1Char(' ') + typeClass(def.tipo) + QLatin1Char(' ')
                    + alignmentClass(colonna.GetAllineamento());
                // The sign is looked for in the formatted text, not in the stored value. A format
                // that shows negative figures without a leading minus gets no SMinus.
                if ((def.tipo == TVC_NUMERO || def.tipo == TVC_IMPORTO)
                    && testo.startsWith(QLatin1Char('-')))
                    classi += QLatin1String(" SMinus");
                if (def.tipo == TVC_TESTO && !colonna.IsWordWrap())
                    classi += QLatin1String(" SNoWrap");
                out << "<td> <div class=\"" << classi << "\">" << escaped(testo) << "</div></td>\n";
            }
            out << "</tr>\n";
        }
    }
    out << "</tbody>\n</table>\n</div>\n";
    return true;
}

// An empty file name is no error: the page simply has no style sheet. For a file to embed, nothing
// reaches the stream until it has been read completely, so a failure leaves no partial style sheet
// behind.
bool ConverterToHtml::LoadExternalStyleSheet(QTextStream& out)
{
    const QString nome = param.csFileNameStyleSheet;
    if (nome.isEmpty())
        return true;
    // No quotes are written around the href value here, so ConvFileName_Stylesheet has to return
    // it already quoted.
    if (!param.embedStyleSheet) {
        out << "<link rel=\"stylesheet\" type=\"text/css\" href=" << ConvFileName_Stylesheet(nome)
            << "/>\n";
        return true;
    }
    QFile file(nome);
    if (!file.open(QIODevice::ReadOnly)) {
        styleSheetNotRead(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1), nome);
        return false;
    }
    // Turns away a large file before any of it is loaded; the message gives the limit in units of
    // 1024 * 1024 bytes.
    if (file.size() > MaxStyleSheetBytes) {
        styleSheetNotRead(AppMsg(AppMsg::ERR_FILETROPPOGRANDE, -1)
                              .addArg(int(MaxStyleSheetBytes / (1024 * 1024))),
            nome);
        return false;
    }
    // One byte more than the limit is asked for, because the size reported before may be out of
    // date or unknown. A file of exactly the limit passes, and a longer one is noticed by the
    // extra byte without reading the rest.
    const QByteArray bytes = file.read(MaxStyleSheetBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxStyleSheetBytes) {
        styleSheetNotRead(AppMsg(AppMsg::ERR_FILENONVALIDO, -1), nome);
        return false;
    }
    // Read as UTF-8 whatever it holds: a byte that is no UTF-8 becomes the
    // replacement character.
    const QString testo = QTextCodec::codecForName("UTF-8")->toUnicode(bytes);
    // Copied as it stands, less what would make the page unreadable as XML.
    QString righe = CStringConversione::XMLCharsOnly(testo);
    // The pairs must go first: replacing single carriage returns first would turn each CR LF into
    // two line ends.
    righe.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    righe.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // No style element is put around the text, so the file has to bring its own, as the first and
    // last lines of the built-in sheet do.
    out << righe;
    if (!righe.isEmpty() && !righe.endsWith(QLatin1Char('\n')))
        out << '\n';
    return true;
}

// The class names must match those given out by GetClassStyle, alignmentClass and the table code.
// The order of the rules counts too: SDefault sets a font size, and the Style80 to Style140 rules
// win over it only because they come later with equal weight. The print block at the end hides the
// "^" links on paper.
void ConverterToHtml::CreateStyleSheetDefault(QTextStream& out)
{
    static const char* const lines[] = { "<style type=\"text/css\">", "@media screen, print{",
        "/* General Structure */", "body {", "font-size: small;",
        "font-family: arial, verdana, sans-serif;", "margin: 0 auto;", "padding: 1em;", "}",
        "h2, h3, h4, h5, h6 {", "border-bottom: 1px solid #ccc;", "margin: 1em 0 0.2em 0;", "}",
        ".top {", "margin: 10px 0 20px 0; /*top right bottom left*/", "}",
        ".heading1, .heading2, .heading3 {", "display:block;", "}", "thead {",
        "display:table-header-Group;", "}", "/* General Table Formatting */", "table {",
        "width: 100%;", "}", ".STable_caption {", "padding: 5px;", "text-align: left;",
        "font-size: 120%;", "font-weight: bold;", "}", ".STable {", "border: 2px solid black;",
        "border-collapse: collapse;", "color: black;", "}", ".SDefault", "{", "font-size: 10pt;",
        "vertical-align: top;", "}", ".SHeading", "{", "background:#808080;", "color:white;",
        "font-weight: bold;", "text-align: center;", "vertical-align: top;", "}", ".SBold", "{",
        "font-weight: bold;", "}", ".SItalic", "{", "font-style: italic;", "}", ".SNoWrap", "{",
        "overflow: hidden;", "}", ".Style80", "{", "font-size: 80%;", "}", ".Style100", "{",
        "font-size: 100%;", "}", ".Style120", "{", "font-size: 120%;", "}", ".Style140", "{",
        "font-size: 140%;", "}", ".SALeft", "{text-align: left;}", ".SARight",
        "{text-align: right;}", ".SACenter", "{text-align: center;}", ".SMinus", "{color: red;}",
        "}", "@media print{", "body {", "font-size: 10pt;",
        "font-family: serif, sans-serif, arial, verdana;", "}", ".top", "{display: none;}",
        ".t1_header", "{margin-top: 5%;}", "}", "</style>" };
    for (const char* line : lines)
        out << line << '\n';
}
