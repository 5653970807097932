#include "report/tabdati/reporttabdati.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/outputs/qtmarginsf.h"

#include <QDate>
#include <QLocale>
#include <QSizeF>
#include <QString>

#include <algorithm>

namespace Report {

namespace {

constexpr double PointsPerTenthMm = 72.0 / 254.0;

QString points(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("pt");
}

} // namespace

const QString& ReportTabDati::CLASS_PFOOT_LEFTBOX()
{
    static const QString name = QStringLiteral("leftbox");
    return name;
}

const QString& ReportTabDati::CLASS_PFOOT_DATETIME()
{
    static const QString name = QStringLiteral("printdate");
    return name;
}

const QString& ReportTabDati::CLASS_PFOOT_PAGENR()
{
    static const QString name = QStringLiteral("pagenr");
    return name;
}

ReportTabDati::ReportTabDati(KDTabDati& table, const TabDatiSelection& selection,
    const QString& headerLeft, const QString& headerRight, const LangModule* language)
    : table(table)
    , selection(selection)
    , headerLeft(headerLeft)
    , headerRight(headerRight)
    , language(language)
{
}

bool ReportTabDati::CreaDocumento(DocumentNode* document, CssStyleSheet* styles, const QSizeF& page,
    const QtMarginsF& margins) const
{
    if (!document || !styles || selection.vista.length() == 0)
        return false;
    addPageHeader(*document);
    if (parametri.stIntTab && !parteSeguente) {
        const QString title
            = parametri.csIntestTab1.isEmpty() ? table.GetHeader() : parametri.csIntestTab1;
        document->AddParagraph(title, QStringLiteral("title"));
        if (!parametri.csIntestTab2.isEmpty())
            document->AddParagraph(parametri.csIntestTab2, QStringLiteral("subtitle"));
    }
    addTable(*document);
    addPageFooter(*document);
    addStyles(*styles, page, margins);
    return true;
}

void ReportTabDati::addPageHeader(DocumentNode& document) const
{
    if (!parametri.stIntApp)
        return;
    const QString left
        = parametri.csIntestCartella1.isEmpty() ? headerLeft : parametri.csIntestCartella1;
    const QString right
        = parametri.csIntestCartella2.isEmpty() ? headerRight : parametri.csIntestCartella2;
    if (!left.isEmpty())
        document.AddHeaderChild(new ParagraphNode(left, QStringLiteral("header_left")));
    if (!right.isEmpty())
        document.AddHeaderChild(new ParagraphNode(right, QStringLiteral("header_right")));
}

void ReportTabDati::addPageFooter(DocumentNode& document) const
{
    document.AddFooterChild(new ParagraphNode(QString(), CLASS_PFOOT_LEFTBOX()));
    const QString date = parametri.stIntData
        ? QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)
        : QString();
    document.AddFooterChild(new ParagraphNode(date, CLASS_PFOOT_DATETIME()));
    auto* pageNr = new ParagraphNode(QString(), CLASS_PFOOT_PAGENR());
    if (parametri.stIntNumPagina)
        pageNr->AddChild(new FieldNode(DocumentFields::PAGE_NR()));
    document.AddFooterChild(pageNr);
}

void ReportTabDati::addTable(DocumentNode& document) const
{
    const ColonnaList& vista = selection.vista;
    int firstColumn = 0;
    int lastColumn = vista.length() - 1;
    int firstRow = 0;
    int lastRow = table.GetNrRighe() - 1;
    if (soloSelezione) {
        firstColumn = std::max(firstColumn, selection.primaColonna);
        lastColumn = std::min(lastColumn, selection.ultimaColonna);
        firstRow = std::max(firstRow, selection.primaRiga);
        lastRow = std::min(lastRow, selection.ultimaRiga);
    }
    if (parteA >= parteDa) {
        firstRow = std::max(firstRow, parteDa);
        lastRow = std::min(lastRow, parteA);
    }
    TableNode* report = document.AddTable(QStringLiteral("tabdati"));
    if (parametri.stIntCol) {
        TableRowNode* header = report->AddHeaderRow(QStringLiteral("header"));
        if (parametri.stNumRiga)
            header->AddCell(QString(), QString(), 1);
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const TipoColonna colonna = vista.GetColonnaAtPosition(c);
            QString text = colonna.GetIntestazione1();
            if (!colonna.GetIntestazione2().isEmpty())
                text += QLatin1Char(' ') + colonna.GetIntestazione2();
            header->AddCell(text, QString(), 1);
        }
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        TipoRiga riga;
        if (!table.RigaGet(r, riga))
            continue;
        QString classes = QStringLiteral("row");
        if (riga.nuovaPagina && r > firstRow && parametri.pageBreak)
            classes += QStringLiteral(" pagebreakbefore");
        TableRowNode* row = report->AddRow(classes);
        if (parametri.stNumRiga)
            row->AddCell(QString::number(r + 1), QStringLiteral("rownr"), 1);
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const TipoColonna colonna = vista.GetColonnaAtPosition(c);
            const QString value = riga.CampoDatiGetString(colonna.GetNrCampoDati());
            const QString text = value.isEmpty()
                ? QString()
                : colonna.GetDefCampo().ConvertiPerOutput(value, colonna.GetFormato(), language);
            // Alignment 1 is right, as in the grid.
            row->AddCell(
                text, colonna.GetAllineamento() == 1 ? QStringLiteral("right") : QString(), 1);
        }
    }
}

void ReportTabDati::addStyles(
    CssStyleSheet& styles, const QSizeF& page, const QtMarginsF& margins) const
{
    const double left = std::max(margins.left, parametri.margineSin * PointsPerTenthMm);
    const double right = std::max(margins.right, parametri.margineDes * PointsPerTenthMm);
    const double top = std::max(margins.top, parametri.margineAlto * PointsPerTenthMm);
    const double bottom = std::max(margins.bottom, parametri.margineBasso * PointsPerTenthMm);
    const double fontSize = parametri.largeFont ? 10 : 8;
    const double zoom = parametri.percZoom == 0 ? 100 : std::abs(parametri.percZoom);
    QString css = QStringLiteral("@page { size: %1 %2; margin: %3 %4 %5 %6; }\n")
                      .arg(points(page.width()), points(page.height()), points(top), points(right),
                          points(bottom), points(left));
    css += QStringLiteral("body { font-size: %1; }\n").arg(points(fontSize * zoom / 100.0));
    css += QStringLiteral(".title { font-weight: bold; font-size: 120%; }\n"
                          ".header_right { text-align: right; }\n"
                          "table.tabdati td { padding: 1pt 3pt; vertical-align: top; }\n"
                          ".right { text-align: right; }\n"
                          ".pagenr { text-align: right; }\n");
    if (parametri.stGriglia)
        css += QStringLiteral("table.tabdati td { border: 0.5pt solid black; }\n");
    styles.Parse(css);
}

} // namespace Report
