// Reads the rules added to a report style sheet back, one text per rule in
// the sheet's order: the selector, then each declaration in attribute order
// with its value quoted as stored. Expected rules are written as style-sheet
// text and read back from a sheet of their own, so both sides are ordered
// and expanded by the same sheet.
#pragma once

#include "report/css/cssstylesheet.h"
#include "report/css/icssstyle.h"
#include "report/css/icssvisitor.h"

#include <QString>
#include <QStringList>

class SheetRuleReader : public Report::ICssVisitor
{
public:
    void Visit(const QString& name, const QString& value) override
    {
        rules.last() += QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
    }
    void VisitEnter(const Report::ICssStyleSheet&) override { }
    void VisitLeave(const Report::ICssStyleSheet&) override { }
    void VisitEnter(const Report::ICssStyle& style) override
    {
        rules << style.GetSelector().trimmed() + QStringLiteral(" {");
    }
    void VisitLeave(const Report::ICssStyle&) override { rules.last() += QStringLiteral(" }"); }
    StyleClass GetRequestedStyles() const override { return STYLES_ADDED; }

    QStringList rules;
};

inline QStringList addedRules(const Report::CssStyleSheet& sheet)
{
    SheetRuleReader reader;
    sheet.Accept(reader);
    return reader.rules;
}

inline QStringList rulesOf(const QString& css)
{
    Report::CssStyleSheet sheet;
    sheet.Parse(css);
    return addedRules(sheet);
}

// Lists the first difference, so that a failure names the rule.
inline QString firstDifference(const QStringList& actual, const QStringList& expected)
{
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i) {
        if (actual.at(i) != expected.at(i))
            return QStringLiteral("rule %1:\n actual   %2\n expected %3")
                .arg(i)
                .arg(actual.at(i), expected.at(i));
    }
    return QStringLiteral("%1 rules, %2 expected").arg(actual.size()).arg(expected.size());
}

#define COMPARE_RULES(actual, expected)                                                            \
    do {                                                                                           \
        const QStringList a_ = (actual);                                                           \
        const QStringList e_ = (expected);                                                         \
        QVERIFY2(a_ == e_, qPrintable(firstDifference(a_, e_)));                                   \
    } while (false)
