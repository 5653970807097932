// A style visitor for tests that writes every call as one line of text.
#pragma once

#include "report/css/icssstyle.h"
#include "report/css/icssvisitor.h"

#include <QString>
#include <QStringList>

// Lines collect in call order and are not cleared here, so a visitor used twice still holds the
// output of the first run.
class RecordingCssVisitor : public Report::ICssVisitor
{
public:
    explicit RecordingCssVisitor(StyleClass requested = STYLES_ALL)
        : requested(requested)
    {
    }

    void Visit(const QString& name, const QString& value) override
    {
        lines << QStringLiteral("  ") + name + QStringLiteral(": ") + value;
    }
    void VisitEnter(const Report::ICssStyleSheet&) override { lines << QStringLiteral("sheet {"); }
    void VisitLeave(const Report::ICssStyleSheet&) override { lines << QStringLiteral("sheet }"); }
    void VisitEnter(const Report::ICssStyle& style) override
    {
        // A style with the selector td gives "style td{", and leaving it gives "}".
        lines << QStringLiteral("style ") + style.GetSelector() + QLatin1Char('{');
    }
    void VisitLeave(const Report::ICssStyle&) override { lines << QStringLiteral("}"); }
    // Only reported to the caller; the visitor itself filters nothing and records whatever it is
    // handed.
    StyleClass GetRequestedStyles() const override { return requested; }

    QStringList lines;

private:
    StyleClass requested;
};
