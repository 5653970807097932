// The visitor through which styles and style sheets are written out (the
// HTML writers implement it).
#pragma once

class QString;

namespace Report {

class ICssStyle;
class ICssStyleSheet;

class ICssVisitor
{
public:
    // Which lists of a sheet the visitor wants.
    enum StyleClass {
        STYLES_DEFAULT = 0,
        STYLES_ADDED = 1,
        STYLES_CURRENT = 2,
        STYLES_NONE = 3,
        STYLES_ALL = 4,
    };

    virtual ~ICssVisitor();

    virtual void Visit(const QString& name, const QString& value) = 0;
    virtual void VisitEnter(const ICssStyleSheet& sheet) = 0;
    virtual void VisitLeave(const ICssStyleSheet& sheet) = 0;
    virtual void VisitEnter(const ICssStyle& style) = 0;
    virtual void VisitLeave(const ICssStyle& style) = 0;
    virtual StyleClass GetRequestedStyles() const = 0;
};

} // namespace Report
