// Writes one style's declarations in the form of an inline style:
// "name:value;" each, without spaces. Selects no list of a sheet.
#pragma once

#include "report/css/icssvisitor.h"

class QTextStream;

namespace Report {

class HtmlStyleVisitor : public ICssVisitor
{
public:
    explicit HtmlStyleVisitor(QTextStream& stream);

    void Visit(const QString& name, const QString& value) override;
    void VisitEnter(const ICssStyleSheet&) override { }
    void VisitLeave(const ICssStyleSheet&) override { }
    void VisitEnter(const ICssStyle&) override { }
    void VisitLeave(const ICssStyle&) override { }
    StyleClass GetRequestedStyles() const override { return STYLES_NONE; }

protected:
    QTextStream* stream;
};

} // namespace Report
