// A list of words split at blanks ("counter-reset", "clear-content" and other
// attributes whose value the layout collects over a subtree). Tabs and line
// breaks stay inside words.
#pragma once

#include "report/css/cssbasevalue.h"

#include <QStringList>

namespace Report {

class CssStringListValue : public CssBaseValue
{
public:
    CssStringListValue() = default;
    explicit CssStringListValue(const QString* text);

    CssStringListValue& Parse(const QString* text) override;
    void Reset() override;

    bool Contains(const QString* name) const;
    // Saturates at 65535 words.
    quint16 Count() const;
    bool IsEmpty() const { return values.isEmpty(); }
    const QStringList& Values() const { return values; }

private:
    QStringList values;
};

} // namespace Report
