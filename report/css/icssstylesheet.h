// The interface of a style sheet: writing it out and the computed style of
// any node.
#pragma once

namespace Report {

class ICssNode;
class ICssStyle;
class ICssVisitor;

class ICssStyleSheet
{
public:
    virtual ~ICssStyleSheet();

    virtual void Accept(ICssVisitor& visitor) const = 0;
    virtual const ICssStyle* GetCurrentStyle(const ICssNode* node) const = 0;
};

} // namespace Report
