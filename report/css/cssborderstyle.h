// A border style word: "solid", "dashed", "dotted", "double" or
// "double-strong" is valid, any other text is not. The border itself reads
// the word, so no code is kept.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssBorderStyle : public CssBaseValue
{
public:
    static const QString& STR_SOLID();
    static const QString& STR_DASHED();
    static const QString& STR_DOTTED();
    static const QString& STR_DOUBLE();
    static const QString& STR_DOUBLE_STRONG();

    CssBorderStyle() = default;
    explicit CssBorderStyle(const QString* text);

    CssBorderStyle& Parse(const QString* text) override;
};

} // namespace Report
