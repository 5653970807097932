/*
 * Holds a style's parameters by id and turns requests to hide, orient or scale into changes of a
 * style sheet. Parameters enter through AddParam or from XML and are then edited by id or through
 * the pointers of GetParamList. The rule helpers all end in addFilledRule, which fills a new rule
 * and gives it to the sheet, so the builder keeps nothing of it. Reading XML replaces whole
 * parameters, so pointers taken earlier must be fetched again.
 */
#include "kivapp/contbase/report/istylebuilder.h"

#include "report/css/cssattr.h"
#include "report/css/cssdefaultstyles.h"
#include "report/css/cssselector.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

using Report::CssAttr;

namespace {

const QString& builderTag()
{
    static const QString tag = QStringLiteral("styleBuilder");
    return tag;
}

} // namespace

IStyleBuilder::Declaration::Declaration(int id, const char* value)
    : id(id)
    , value(QLatin1String(value))
{
}

IStyleBuilder::Declaration::Declaration(int id, const QString& value)
    : id(id)
    , value(value)
{
}

IStyleBuilder::IStyleBuilder() = default;

IStyleBuilder::~IStyleBuilder() = default;

void IStyleBuilder::AddParam(
    int id, StyleText::TextId label, ParamStyle::ParamType type, const QString& defaultValue)
{
    // Adding an id again deletes its former parameter, and pointers handed out for it become
    // invalid. The label is turned into text here, so a later change of language does not reach
    // it.
    parameters[id] = std::make_unique<ParamStyle>(
        QString(StyleText(label, -1)), defaultValue, type, defaultValue);
}

QMap<int, ParamStyle*> IStyleBuilder::GetParamList() const
{
    QMap<int, ParamStyle*> list;
    // The map is new on each call, but its pointers lead to the builder's own objects: removing an
    // entry changes nothing here, editing a parameter does.
    for (const auto& entry : parameters)
        list.insert(entry.first, entry.second.get());
    return list;
}

QString IStyleBuilder::GetParamValue(int id) const
{
    const auto it = parameters.find(id);
    // An existing parameter may hold an empty value too, so an empty answer does not prove that
    // the id is unknown.
    return it == parameters.end() ? QString() : it->second->value;
}

bool IStyleBuilder::SetParamValue(int id, const QString& value)
{
    const auto it = parameters.find(id);
    if (it == parameters.end())
        return false;
    it->second->value = value;
    return true;
}

void IStyleBuilder::addFilledRule(Report::CssStyleSheet& sheet, Report::CssStyle* style,
    std::initializer_list<Declaration> declarations)
{
    // The declarations go in before the hand-over, because the sheet receives the rule as a const
    // ICssStyle.
    for (const Declaration& declaration : declarations)
        style->SetAttribute(declaration.id, declaration.value);
    sheet.AddStyle(static_cast<const Report::ICssStyle*>(style));
}

void IStyleBuilder::AddRule(Report::CssStyleSheet& sheet, const char* selector,
    std::initializer_list<Declaration> declarations)
{
    addFilledRule(sheet, new Report::CssStyle(selector), declarations);
}

void IStyleBuilder::AddRule(Report::CssStyleSheet& sheet, const Report::CssSelector& selector,
    std::initializer_list<Declaration> declarations)
{
    addFilledRule(sheet, new Report::CssStyle(selector), declarations);
}

void IStyleBuilder::HideEmptyRows(Report::CssStyleSheet& sheet) const
{
    AddRule(sheet, Report::CssSelector().Class(Report::CssDefaultStyles::CLASS_EMPTY()),
        { { CssAttr::AttrDisplay, "none" } });
}

void IStyleBuilder::HideHeader(Report::CssStyleSheet& sheet) const
{
    AddRule(sheet, "phead", { { CssAttr::AttrDisplay, "none" } });
}

void IStyleBuilder::HideFooter(Report::CssStyleSheet& sheet) const
{
    AddRule(sheet, "pfoot", { { CssAttr::AttrDisplay, "none" } });
}

void IStyleBuilder::HideColumn(Report::CssStyleSheet& sheet, const QString& column) const
{
    if (column.isEmpty())
        return;
    // Column "saldo" gives the selector "col.saldo"; an empty name would leave "col." without a
    // class.
    addFilledRule(sheet, new Report::CssStyle(QString(QLatin1String("col.") + column)),
        { { CssAttr::AttrDisplay, "none" } });
}

void IStyleBuilder::HideSectionTitle(Report::CssStyleSheet& sheet) const
{
    AddRule(sheet, ".theader1", { { CssAttr::AttrDisplay, "none" } });
    AddRule(sheet, ".theader2", { { CssAttr::AttrDisplay, "none" } });
    AddRule(sheet, ".theader3", { { CssAttr::AttrDisplay, "none" } });
}

void IStyleBuilder::SetPageLandscape(Report::CssStyleSheet& sheet) const
{
    AddRule(sheet, "@page", { { CssAttr::AttrPageSize, "landscape" } });
}

void IStyleBuilder::SetPagePortrait(Report::CssStyleSheet& sheet) const
{
    AddRule(sheet, "@page", { { CssAttr::AttrPageSize, "portrait" } });
}

void IStyleBuilder::SetZoom(Report::CssStyleSheet& sheet, int zoom) const
{
    if (zoom < 1 || zoom > 999)
        return;
    // Divided in single precision, as stored option sets expect: zoom 10
    // gives a factor just above 0.1, which the sheet accepts.
    const float factor = float(zoom) / 100.0f;
    // Widening keeps the single-precision value: zoom 10 arrives as about 0.1000000015, whereas a
    // division in double would give 0.1 itself, which the sheet refuses.
    sheet.SetFontScaling(double(factor));
}

QDomNode IStyleBuilder::ToXml() const
{
    QDomDocument doc(builderTag());
    QDomElement root = doc.createElement(builderTag());
    doc.appendChild(root);
    for (const auto& entry : parameters) {
        QDomElement style = doc.createElement(QStringLiteral("style"));
        XmlSerialiser::liToXml(QStringLiteral("id"), entry.first, style);
        QDomElement parameter = doc.createElement(QStringLiteral("parameter"));
        parameter.appendChild(doc.importNode(entry.second->ToXml(), true));
        style.appendChild(parameter);
        root.appendChild(style);
    }
    return root;
}

void IStyleBuilder::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    const QDomElement own = node.firstChildElement(builderTag());
    const QDomNode builder = own.isNull() ? node : QDomNode(own);
    for (QDomNode style = builder.firstChildElement(QStringLiteral("style")); !style.isNull();
         style = style.nextSibling()) {
        const QDomElement parameter = style.firstChildElement(QStringLiteral("parameter"));
        // Siblings of other names are visited too and drop out here.
        if (style.firstChildElement(QStringLiteral("id")).isNull() || parameter.isNull())
            continue;
        int id = 0;
        XmlSerialiser::XmlToi(style, QStringLiteral("id"), id);
        // A fresh object is read instead of the existing one, so nothing of the old label or value
        // survives. If an id occurs twice, the last entry stays.
        auto read = std::make_unique<ParamStyle>();
        read->FromXml(parameter);
        parameters[id] = std::move(read);
    }
}
