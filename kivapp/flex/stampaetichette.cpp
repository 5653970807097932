#include "kivapp/flex/stampaetichette.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/flex/flextext.h"
#include "report/css/cssdefaultstyles.h"
#include "report/css/cssselector.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/linebreaknode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/outputs/qtmarginsf.h"

#include <QCoreApplication>

namespace {

// Millimetres per point.
constexpr double MmPerPt = 0.35277777777777775;

QString numero(double valore)
{
    return QString::number(valore, 'g', 6);
}

QString numeroFloat(double valore)
{
    return QString::number(double(float(valore)), 'g', 6);
}

QString mm(double decimiDiMm)
{
    return numero(decimiDiMm / 10) + QStringLiteral("mm");
}

} // namespace

const QString StampaEtichette::CLASS_LABEL = QStringLiteral("label");
const QString StampaEtichette::CLASS_LABEL_TEXT = QStringLiteral("labeltext");
const QString StampaEtichette::CLASS_TOP_PRINT_MARGIN = QStringLiteral("top-printer-margin");
const QString StampaEtichette::CLASS_BOTTOM_PRINT_MARGIN = QStringLiteral("bottom-printer-margin");
const QString StampaEtichette::CLASS_LEFT_PRINT_MARGIN = QStringLiteral("left-printer-margin");
const QString StampaEtichette::CLASS_RIGHT_PRINT_MARGIN = QStringLiteral("right-printer-margin");

StampaEtichette::StampaEtichette(
    KivAction* application, KDTabDati* table, const TabDatiSelection& selection)
    : application(application)
    , table(table)
    , selection(selection)
{
}

bool StampaEtichette::SetParametri(const StruStampaEtichette& p)
{
    if (!application)
        return false;
    parametri = p;
    IPreferiti formati = application->EtichetteFormati_Preferiti();
    parametri.ImpostaFormatoEtichette(formati);
    KDTabDati* sorgente = table;
    if (p.tabDatiIdEtichette > 0) {
        KivCartella* cartella = application->GetCartella();
        sorgente = cartella ? cartella->GetTabDati(p.tabDatiIdEtichette) : nullptr;
    }
    if (!sorgente)
        return false;
    const QString errore = VerificaFormato(parametri);
    if (!errore.isEmpty()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(errore, application->GetCartella());
        return false;
    }
    return parametri.CreaListaEtichette(*sorgente, listaEtichette, &origini);
}

QString StampaEtichette::VerificaFormato(const StruStampaEtichette& p)
{
    // Each row of the grid is padded with empty cells up to the count across,
    // so a count no sheet can hold (from a stored favourite) would fill
    // memory with empty cells.
    if (p.nrLabelOriz > MaxLabelPerLato)
        return QCoreApplication::translate("StampaEtichette",
            "A label format has at most %1 labels across; this one has %2")
            .arg(MaxLabelPerLato)
            .arg(p.nrLabelOriz);
    return QString();
}

bool StampaEtichette::CreaDocumento(Report::DocumentNode* document, Report::CssStyleSheet* sheet,
    const QSizeF& page, const QtMarginsF& margins)
{
    if (!document || !sheet || !application)
        return false;
    const QString errore = VerificaFormato(parametri);
    if (!errore.isEmpty()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(errore, application->GetCartella());
        return false;
    }
    KivCartella* cartella = application->GetCartella();
    const QString nomeFile
        = cartella ? TipoFile::EstraiFileName(cartella->GetNomeFile(), true) : QString();
    document->SetTitle(nomeFile + QLatin1Char(' ')
        + FlexText(FlexText::APP_NOME, -1).translate(cartella ? cartella->LangCurrent() : nullptr));
    StampaDocumento(*document);
    StampaStili(*sheet, page, margins);
    return true;
}

void StampaEtichette::StampaDocumento(Report::DocumentNode& document)
{
    const int cols = parametri.nrLabelOriz;
    const int rows = parametri.nrLabelVert;
    auto* tabella = new Report::TableNode();
    document.AddChild(tabella);
    QList<Report::TableCellNode*> pendenti;
    int r = 0;
    int c = 0;
    auto vuota = []() { return new Report::TableCellNode(1); };
    if (parametri.inizioRiga > 0 && parametri.inizioRiga < rows) {
        for (int i = 0; i < parametri.inizioRiga; ++i) {
            Report::TableRowNode* riga = tabella->AddRow(QString());
            for (int k = 0; k < cols; ++k)
                riga->AddChild(vuota());
        }
        r = parametri.inizioRiga;
        c = cols;
    }
    Report::TableRowNode* riga = tabella->AddRow(QString());
    if (parametri.inizioColonna < cols) {
        c = 0;
        for (int k = 0; k < parametri.inizioColonna; ++k)
            pendenti.append(vuota());
        if (parametri.inizioColonna > 0)
            c = parametri.inizioColonna;
    }
    const bool rovescia = parametri.direzioneDiStampa == 1;
    auto sposta = [&]() {
        if (rovescia) {
            for (int k = pendenti.size() - 1; k >= 0; --k)
                riga->AddChild(pendenti.at(k));
        } else {
            for (Report::TableCellNode* cella : pendenti)
                riga->AddChild(cella);
        }
        pendenti.clear();
    };
    riferimentiDoc.clear();
    for (int i = 0; i < listaEtichette.count(); ++i) {
        ContCampo etichetta;
        listaEtichette.GetContCampoAtIndex(i, etichetta);
        if (c >= cols) {
            sposta();
            riga = new Report::TableRowNode();
            ++r;
            if (r >= rows) {
                tabella
                    = new Report::TableNode(Report::CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE());
                document.AddChild(tabella);
                r = 0;
            }
            tabella->AddChild(riga);
            c = 0;
        }
        Report::TableCellNode* cella = vuota();
        pendenti.append(cella);
        StampaEtichetta(cella, etichetta);
        if (r == 0)
            cella->AddClass(CLASS_TOP_PRINT_MARGIN);
        if (r + 1 == rows)
            cella->AddClass(CLASS_BOTTOM_PRINT_MARGIN);
        if (c == 0)
            cella->AddClass(CLASS_LEFT_PRINT_MARGIN);
        ++c;
        if (c == cols)
            cella->AddClass(CLASS_RIGHT_PRINT_MARGIN);
        // The reference names the row the label came from, so the preview's
        // warnings land on it.
        const TabDatiPosition origine = origini.value(i,
            TabDatiPosition(table ? table->GetId() : 0, 1, etichetta.CampoDatiGetInt(1), 0,
                TabDatiPosition::SourceNone));
        KivCartella* cartella = application ? application->GetCartella() : nullptr;
        KDTabDati* sorgente = cartella ? cartella->GetTabDati(origine.nrTabella) : nullptr;
        TipoMessaggio riferimento(
            QString(), QString(), cartella, sorgente ? sorgente : table, origine.nrRiga, 0);
        cella->SetDataRef(riferimentiDoc.size());
        riferimentiDoc.append(riferimento);
    }
    while (c < cols) {
        pendenti.append(vuota());
        ++c;
    }
    sposta();
}

void StampaEtichette::StampaEtichetta(Report::INode* cell, const ContCampo& label)
{
    auto* sezione = new Report::SectionNode(CLASS_LABEL);
    cell->AddChild(sezione);
    auto* paragrafo = new Report::ParagraphNode();
    paragrafo->AddClass(CLASS_LABEL_TEXT);
    sezione->AddChild(paragrafo);
    const int ultimo = label.QueryMaxNcdUsed();
    for (int ncd = StruStampaEtichette::NCD_BEGIN_TEXT; ncd <= ultimo; ++ncd) {
        if (ncd > StruStampaEtichette::NCD_BEGIN_TEXT)
            paragrafo->AddLineBreak(QString());
        paragrafo->AddText(label.CampoDatiGetString(ncd), QString());
    }
}

void StampaEtichette::StampaStili(
    Report::CssStyleSheet& sheet, const QSizeF& page, const QtMarginsF& margins)
{
    const StruStampaEtichette& p = parametri;
    const double w = page.width() * MmPerPt - p.margineFoglioSx / 10 - p.margineFoglioDx / 10;
    const double h = page.height() * MmPerPt - p.margineFoglioAlto / 10 - p.margineFoglioBasso / 10;
    Report::CssStyle* pagina = sheet.AddStyle(QStringLiteral("@page"));
    pagina->SetAttribute(QStringLiteral("margin-left"), mm(p.margineFoglioSx));
    pagina->SetAttribute(QStringLiteral("margin-top"), mm(p.margineFoglioAlto));
    Report::CssStyle* tabella = sheet.AddStyle(QStringLiteral("table"));
    tabella->SetAttribute(QStringLiteral("width"), numeroFloat(w) + QStringLiteral("mm"));
    tabella->SetAttribute(QStringLiteral("page-break-inside"), QStringLiteral("avoid"));
    const QString larghezzaCella
        = numeroFloat(double(float(w)) / p.nrLabelOriz) + QStringLiteral("mm");
    sheet.AddStyle(QStringLiteral("td"))->SetAttribute(QStringLiteral("width"), larghezzaCella);
    sheet.AddStyle(QStringLiteral("col"))->SetAttribute(QStringLiteral("width"), larghezzaCella);
    sheet.AddStyle(QStringLiteral("tr"))
        ->SetAttribute(QStringLiteral("height"),
            numeroFloat(double(float(h)) / p.nrLabelVert) + QStringLiteral("mm"));
    sheet.AddStyle(QStringLiteral("span"))
        ->SetAttribute(QStringLiteral("margin-top"), QStringLiteral("0.1 em"));
    Report::CssStyle* cella = sheet.AddStyle(QStringLiteral("td"));
    cella->SetAttribute(QStringLiteral("vertical-align"),
        p.isCenterTextVert ? QStringLiteral("middle") : QStringLiteral("top"));
    cella->SetAttribute(QStringLiteral("text-align"),
        p.isCenterTextOriz ? QStringLiteral("center") : QStringLiteral("left"));
    Report::CssSelector selettoreLabel;
    selettoreLabel.Class(CLASS_LABEL);
    sheet.AddStyle(selettoreLabel)
        ->SetAttribute(QStringLiteral("margin"),
            mm(p.margineLabelAlto) + QLatin1Char(' ') + mm(p.margineLabelDx) + QLatin1Char(' ')
                + mm(p.margineLabelBasso) + QLatin1Char(' ') + mm(p.margineLabelSx)
                + QLatin1Char(' '));
    // The printer's margins come in points; where the unprintable area is
    // wider than page and label margin together, the outer labels move in.
    const struct
    {
        const QString& classe;
        const char* attributo;
        double stampante;
        double foglio;
        double label;
    } lati[] = {
        { CLASS_LEFT_PRINT_MARGIN, "padding-left", margins.left, p.margineFoglioSx,
            p.margineLabelSx },
        { CLASS_TOP_PRINT_MARGIN, "padding-top", margins.top, p.margineFoglioAlto,
            p.margineLabelAlto },
        { CLASS_RIGHT_PRINT_MARGIN, "padding-right", margins.right, p.margineFoglioDx,
            p.margineLabelDx },
        { CLASS_BOTTOM_PRINT_MARGIN, "padding-bottom", margins.bottom, p.margineFoglioBasso,
            p.margineLabelBasso },
    };
    for (const auto& lato : lati) {
        const double v = lato.stampante * MmPerPt - (lato.foglio + lato.label) / 10;
        if (v <= 0)
            continue;
        Report::CssSelector selettore;
        selettore.El(QStringLiteral("td")).Class(lato.classe);
        sheet.AddStyle(selettore)->SetAttribute(
            QString::fromLatin1(lato.attributo), numeroFloat(v) + QStringLiteral("mm"));
    }
    Report::CssSelector selettoreTesto;
    selettoreTesto.Class(CLASS_LABEL_TEXT);
    Report::CssStyle* testo = sheet.AddStyle(selettoreTesto);
    testo->SetAttribute(QStringLiteral("text-align"), QStringLiteral("left"));
    testo->SetAttribute(
        QStringLiteral("font-size"), QString::number(p.defaultFontSize) + QStringLiteral("pt"));
    if (p.isCenterTextOriz)
        testo->SetAttribute(QStringLiteral("display"), QStringLiteral("inline"));
    testo->SetAttribute(QStringLiteral("overflow-shrink-max"),
        numeroFloat(double(float(p.minFontSize) / float(p.defaultFontSize))));
    testo->SetAttribute(QStringLiteral("overflow"),
        p.isCorpoAuto ? QStringLiteral("shrink") : QStringLiteral("hidden"));
}
