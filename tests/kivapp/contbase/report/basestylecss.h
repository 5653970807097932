// The base rules of every accounting report as style-sheet text, in the
// order the base style adds them, for the given parameter values.
#pragma once

#include <QString>

// Holds the parameter values that vary the base sheet. A default-constructed object stands for a
// style with untouched parameters, so a caller sets just the fields that differ.
struct BaseStyleValues
{
    QString font = QStringLiteral("arial, helvetica, sans-serif");
    QString alignment = QStringLiteral("left");
    // An empty colour leaves its declaration out, but the .group-header rule itself is still
    // written, as ".group-header {  }" when both are empty.
    QString groupHeaderColor;
    QString groupHeaderBackground;
    // Inserted as it stands, so it must be complete rules and not bare declarations.
    QString inlineStyle;
    bool noBackground = false;
};

// Gives one declaration ended by a semicolon, or nothing for an empty value, so results can be
// joined directly: "color" with "red" gives "color: red;".
inline QString declaration(const char* name, const QString& value)
{
    return value.isEmpty() ? QString()
                           : QLatin1String(name) + QStringLiteral(": ") + value + QLatin1Char(';');
}

// The order of the pieces matters, because callers compare rule lists position by position. With
// default values the text holds 46 rules.
inline QString baseStyleCss(const BaseStyleValues& v = BaseStyleValues())
{
    // Each arg() binds to the literal right before it, not to the whole sum. The font therefore
    // fills just the body rule and the alignment all four header rules, and a "%1" inside a
    // parameter value is not replaced by a later arg().
    QString css = QStringLiteral("body { font-family: %1; font-size: 10pt }").arg(v.font)
        + QStringLiteral(R"(
.watermark { font-size: 16; font-weight: bold; color: #DDDDDD; text-align: center; display: inline }
div.cover-page { page-classes: cover-page }
@page.cover-page phead { display: none }
@page.cover-page pfoot { display: none }
phead { border-bottom: 1pt solid black }
pfoot .leftbox { width: 33%; text-align: left; display: inline }
pfoot .printdate { width: 34%; text-align: center; display: inline }
pfoot .pagenr { width: 33%; text-align: right; display: inline }
@page div.title { margin-top: 20em }
div.title .header1 { font-size: 18pt; font-weight: bold }
div.title .header2 { font-size: 16pt; font-weight: bold }
div.title .header3 { font-size: 14pt; font-weight: normal }
div.title .header4 { font-size: 14pt; font-weight: normal }
)")
        + QStringLiteral(R"(
.header1 { font-size: 16pt; font-weight: bold; text-align: %1 }
.header2 { font-size: 14pt; font-weight: bold; text-align: %1 }
.header3 { font-size: 12pt; font-weight: normal; text-align: %1 }
.header4 { font-size: 12pt; font-weight: normal; text-align: %1 }
)")
              .arg(v.alignment)
        + QStringLiteral(R"(
.sec-header { page-break-after: avoid }
div .sectionAddSpaces { margin-top: 5em }
div.section-title { margin-top: 5em; margin-left: 2em }
div.section-title p { margin-top: 0.6em }
div.section-note { margin-top: 2em }
div.section-note .header { margin-bottom: 0.5em }
div.section-note p { margin-top: 0.5em }
p.empty { margin-bottom: 1em }
table { margin-top: 2em; width: 100% }
table.sectionBalance { layout-sym: layout-sym-bil }
table.sectionProfitLoss { layout-sym: layout-sym-ce }
.theader1 { font-size: 16pt; font-weight: bold }
.theader2 { font-size: 16pt; font-weight: bold }
.theader3 { font-size: 16pt; font-weight: bold }
thead td { text-align: right; vertical-align: top }
thead td.description { text-align: left }
thead td.percentage { }
td { padding-right: 0.5em; padding-bottom: 0.1em }
td.accountnr { vertical-align: baseline }
td.amount { padding-left: 0.5em; text-align: right; vertical-align: baseline-lower }
div.foreign { text-align: right }
td.percentage { padding-left: 0.5em; text-align: right; vertical-align: baseline-lower }
td.red { color: red }
)") + QStringLiteral(".group-header { ")
        + declaration("color", v.groupHeaderColor)
        + declaration("background-color", v.groupHeaderBackground) + QStringLiteral(" }\n")
        + v.inlineStyle
        + (v.noBackground ? QStringLiteral("\n* !important { background-color: transparent }\n")
                          : QStringLiteral("\n"))
        + QStringLiteral(R"(
.page-break { page-break-before: always }
col.amount { }
thead td.period { line-break-inside: avoid }
col.description { flexible-width: always }
)");
    // The page-break and column rules close the sheet, after the inline style and the optional
    // transparent background, so neither of those can be appended at the end.
    return css;
}
