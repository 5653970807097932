/*
 * Walks the main rows of the table once and adds to the sheet one class rule for each distinct
 * style-mark id, so rows sharing an id share a rule. Font attributes come from the row's style
 * number through StileRiga, colours from the marks the table's document defines. The set of ids
 * already handled lives for one call, so each ApplyStyle starts afresh.
 */
#include "kivapp/contbase/report/styletable.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/document/marksdetails.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/stileriga.h"
#include "base/tables/tiporiga.h"
#include "report/css/cssattr.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"

#include <QSet>

using Report::CssAttr;

StyleTable::StyleTable(KDTabDati* table)
    : table(table)
{
}

void StyleTable::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    if (!table)
        return;
    const KivCartella* cartella = table->GetCartella();
    QSet<int> done;
    const int count = table->GetNrRighe(KDTabDati::ListaBase);
    for (int i = 0; i < count; ++i) {
        TipoRiga row;
        if (!table->RigaGet(i, row))
            continue;
        // The first row met with an id decides its rule; later rows with the same id are passed
        // over, and id 0 gets no rule.
        const int id = row.GetStileMarkID();
        if (id == 0 || done.contains(id))
            continue;
        auto* style = new Report::CssStyle(QStringLiteral(".rs") + QString::number(id));
        const int styleNr = row.stileNr;
        // Sizes are relative, with 10 points as 100%: a point size of 12 gives "120%".
        style->SetAttribute(CssAttr::AttrFontSize,
            QString::number(StileRiga::StileGetPointSize(styleNr) * 10) + QLatin1Char('%'));
        if (StileRiga::IsStileNrBold(styleNr))
            style->SetAttribute(CssAttr::AttrFontWeight, QStringLiteral("bold"));
        if (StileRiga::IsStileNrItalic(styleNr))
            style->SetAttribute(CssAttr::AttrFontStyle, QStringLiteral("italic"));
        // A mark the document does not define gives no colours.
        const MarksDetails details = cartella
            ? cartella->GetDatiBase().marksDefinition.getMarkDetails(row.GetMarkID())
            : MarksDetails();
        const QColor background = details.getColor(MarksDetails::backgroundColor);
        if (background.isValid())
            style->SetAttribute(CssAttr::AttrBackgroundColor, background.name());
        const QColor text = details.getColor(MarksDetails::foreColor);
        if (text.isValid())
            style->SetAttribute(CssAttr::AttrColor, text.name());
        sheet.AddStyle(static_cast<const Report::ICssStyle*>(style));
        done.insert(id);
    }
}
