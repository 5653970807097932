// The display format of a Text column in printouts, as stored in the column's
// format text: ':'-separated parts "link", "file", "ellipsis", "symbol" and a
// signed clip width (positive keeps the left part, negative the right part).
// Keywords are case-sensitive and may carry blanks around them; any other
// part that is not a non-zero integer is ignored, so every format is usable.
// A small value; lengths count UTF-16 code units.
#pragma once

#include <QString>

namespace Report {

class TextFormat
{
public:
    static const QString& FORMAT_LINK();
    static const QString& FORMAT_FILE();
    static const QString& FORMAT_ELLIPSIS();
    static const QString& FORMAT_SYMBOL();
    static const QString& STR_LINK_SYMBOL();
    static const QString& STR_ELLIPSIS();

    TextFormat() = default;
    explicit TextFormat(const QString& format);

    void Reset();
    bool SetFormat(const QString& format);
    // The text shown for a cell's raw value.
    QString Format(const QString& text) const;

    bool IsLink() const { return link; }
    bool ShowSymbol() const { return symbol; }
    bool IsValid() const { return true; }

private:
    bool link = false;
    bool file = false;
    bool clip = false;
    int width = 0;
    bool ellipsis = false;
    bool symbol = false;
};

} // namespace Report
