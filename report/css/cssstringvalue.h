// A free text value ("content", "move-to", "copy-to"), kept exactly as written.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssStringValue : public CssBaseValue
{
public:
    CssStringValue() = default;
    explicit CssStringValue(const QString* text);

    CssStringValue& Parse(const QString* text) override;
    void Reset() override;

    bool Empty() const { return !valid || text.isEmpty(); }
    bool Equal(const QString& other) const { return text == other; }
    QString Value() const { return text; }

private:
    QString text;
};

} // namespace Report
