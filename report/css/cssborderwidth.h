// A border width: "thin" 0.25, "medium" 0.5 and "thick" 1 point, or a length.
#pragma once

#include "report/css/csslength.h"

namespace Report {

class CssBorderWidth : public CssLength
{
public:
    static const QString& STR_THIN();
    static const QString& STR_MEDIUM();
    static const QString& STR_THICK();

    CssBorderWidth() = default;
    explicit CssBorderWidth(const QString& text);
    explicit CssBorderWidth(const QString* text);

    CssBorderWidth& Parse(const QString* text) override;
};

} // namespace Report
