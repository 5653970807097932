// The base of every report style: it owns the style's parameters and writes
// CSS rules into a report's style sheet. The concrete styles give the
// margins, their own rules and their name; hiding page furniture and
// columns, the page orientation, the zoom and the XML form "styleBuilder"
// are the same for all. Applying changes the sheet only, never the builder.
// GUI thread; the sheet belongs to the caller.
#pragma once

#include "base/tables/marginistampa.h"
#include "kivapp/contbase/report/paramstyle.h"
#include "kivapp/contbase/report/styletext.h"

#include <QDomNode>
#include <QMap>
#include <QString>

#include <initializer_list>
#include <map>
#include <memory>

namespace Report {
class CssSelector;
class CssStyle;
class CssStyleSheet;
} // namespace Report

class IStyleBuilder
{
public:
    // The values that style parameters hold and the style page offers.
    static constexpr const char* ALIGNMENT_LEFT = "left";
    static constexpr const char* ALIGNMENT_RIGHT = "right";
    static constexpr const char* ALIGNMENT_CENTER = "center";
    static constexpr const char* FONTFAMILY_ARIAL = "arial, helvetica, sans-serif";
    static constexpr const char* FONTFAMILY_TIMES = "times, serif";
    // The width comes first here, unlike in the display texts.
    static constexpr const char* BORDERSTYLE_SOLID_1PX = "1px solid";
    static constexpr const char* BORDERSTYLE_SOLID_2PX = "2px solid";
    static constexpr const char* BORDERSTYLE_DASHED = "dashed";
    static constexpr const char* BORDERSTYLE_DOTTED = "dotted";
    static constexpr const char* BORDERSTYLE_DOUBLE = "double";
    static constexpr const char* BORDERSTYLE_DOUBLE_STRONG = "double-strong";
    static constexpr const char* BORDERSTYLE_NONE = "none";
    // The formats of negative numbers of the saved style options.
    static constexpr const char* NEGATIVENUMBER_FORMAT1 = "-100.00";
    static constexpr const char* NEGATIVENUMBER_FORMAT2 = "(100.00)";
    static constexpr const char* NEGATIVENUMBER_FORMAT3 = "100.00-";

    IStyleBuilder(const IStyleBuilder&) = delete;
    IStyleBuilder& operator=(const IStyleBuilder&) = delete;
    virtual ~IStyleBuilder();

    virtual void ApplyMargins(Report::CssStyleSheet& sheet, MarginiStampa margins) const = 0;
    virtual void ApplyStyle(Report::CssStyleSheet& sheet) const = 0;
    // Translated into the active language.
    virtual QString GetName() const = 0;

    // The builder's own parameters, by ascending id: callers may change them
    // in place but never delete them. A pointer stays valid while the builder
    // lives, until FromXml replaces its entry.
    QMap<int, ParamStyle*> GetParamList() const;
    // Empty for an id the builder lacks; never adds one.
    QString GetParamValue(int id) const;
    // Only the value of an existing parameter; false, and nothing changed,
    // for an id the builder lacks.
    bool SetParamValue(int id, const QString& value);

    void HideEmptyRows(Report::CssStyleSheet& sheet) const;
    void HideHeader(Report::CssStyleSheet& sheet) const;
    void HideFooter(Report::CssStyleSheet& sheet) const;
    // The report column with that class; nothing for an empty name.
    void HideColumn(Report::CssStyleSheet& sheet, const QString& column) const;
    // The title cells of title levels 1 to 3.
    void HideSectionTitle(Report::CssStyleSheet& sheet) const;
    void SetPageLandscape(Report::CssStyleSheet& sheet) const;
    void SetPagePortrait(Report::CssStyleSheet& sheet) const;
    // Zoom in percent, 1 to 999, as the factor of absolute font sizes; any
    // other zoom changes nothing. The sheet itself refuses factors of 0.1
    // and below, so zooms under 10 have no effect.
    void SetZoom(Report::CssStyleSheet& sheet, int zoom) const;

    // The element "styleBuilder", in a document of its own: one "style" per
    // parameter by ascending id, each with "id" and "parameter".
    QDomNode ToXml() const;
    // Reads the child "styleBuilder" of the node, or the node itself. Every
    // "style" with an "id" and a "parameter" replaces the parameter of that
    // id whole, or adds it when the style has no such id; parameters not
    // mentioned keep their values. Nothing is validated.
    void FromXml(QDomNode node);

protected:
    // One declaration of a rule: an attribute id and its text. An empty text
    // leaves the attribute unset.
    struct Declaration
    {
        Declaration(int id, const char* value);
        Declaration(int id, const QString& value);

        int id;
        QString value;
    };

    IStyleBuilder();

    // A parameter whose value starts at its default, labelled in the active
    // language.
    void AddParam(
        int id, StyleText::TextId label, ParamStyle::ParamType type, const QString& defaultValue);

    // A new rule with the declarations set in the order given, handed to the
    // sheet, which owns it from then on.
    static void AddRule(Report::CssStyleSheet& sheet, const char* selector,
        std::initializer_list<Declaration> declarations);
    static void AddRule(Report::CssStyleSheet& sheet, const Report::CssSelector& selector,
        std::initializer_list<Declaration> declarations);

private:
    static void addFilledRule(Report::CssStyleSheet& sheet, Report::CssStyle* style,
        std::initializer_list<Declaration> declarations);

    std::map<int, std::unique_ptr<ParamStyle>> parameters;
};
