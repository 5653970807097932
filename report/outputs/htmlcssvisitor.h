// Writes the rules of a style sheet for an HTML style element: the selector
// and brace, one declaration a line, the closing brace, indented by level.
#pragma once

#include "report/outputs/htmlstylevisitor.h"

namespace Report {

class HtmlCssVisitor : public HtmlStyleVisitor
{
public:
    HtmlCssVisitor(QTextStream& stream, StyleClass requested);

    void Visit(const QString& name, const QString& value) override;
    void VisitEnter(const ICssStyle& style) override;
    void VisitLeave(const ICssStyle& style) override;
    StyleClass GetRequestedStyles() const override { return requested; }

    void OpenHtmlCss(bool indent);
    void CloseHtmlCss();
    void InsertIdent();

private:
    int indentLevel = 0;
    bool indent = false;
    StyleClass requested;
};

} // namespace Report
