/*
 * Adds the framing of a rule around the declarations the base visitor writes: VisitEnter puts out
 * selector and brace, Visit one declaration, VisitLeave the closing brace. They share the indent
 * flag and the level, which OpenHtmlCss sets up before the first rule.
 */
#include "report/outputs/htmlcssvisitor.h"

#include "report/css/icssstyle.h"

#include <QTextStream>

namespace Report {

HtmlCssVisitor::HtmlCssVisitor(QTextStream& stream, StyleClass requested)
    : HtmlStyleVisitor(stream)
    , requested(requested)
{
}

void HtmlCssVisitor::OpenHtmlCss(bool withIndent)
{
    indent = withIndent;
    ++indentLevel;
}

void HtmlCssVisitor::CloseHtmlCss()
{
    --indentLevel;
    if (indent)
        *stream << '\n';
}

void HtmlCssVisitor::InsertIdent()
{
    if (indent)
        *stream << QString(indentLevel * 3, QLatin1Char(' '));
}

void HtmlCssVisitor::VisitEnter(const ICssStyle& style)
{
    InsertIdent();
    *stream << style.GetSelector() << '{';
    if (indent)
        *stream << '\n';
    ++indentLevel;
}

void HtmlCssVisitor::Visit(const QString& name, const QString& value)
{
    InsertIdent();
    HtmlStyleVisitor::Visit(name, value);
    if (indent)
        *stream << '\n';
}

void HtmlCssVisitor::VisitLeave(const ICssStyle&)
{
    // After OpenHtmlCss the level is 2 inside a rule: declarations get six spaces, the closing
    // brace three.
    const int before = indentLevel--;
    if (indent && before > 1)
        *stream << QString(indentLevel * 3, QLatin1Char(' '));
    *stream << '}';
    if (indent)
        *stream << '\n';
}

} // namespace Report
