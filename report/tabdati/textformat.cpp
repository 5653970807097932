/*
 * Parses a column's format text into flags and a clip width, then applies them to cell texts.
 * SetFormat starts from a cleared state and Format only reads it, so one parsed object can serve a
 * whole column. Format first chooses what to show, the link symbol, the file name or the text
 * itself, and then clips that choice.
 */
#include "report/tabdati/textformat.h"

#include <QStringList>

#include <algorithm>

namespace Report {

const QString& TextFormat::FORMAT_LINK()
{
    static const QString text = QStringLiteral("link");
    return text;
}

const QString& TextFormat::FORMAT_FILE()
{
    static const QString text = QStringLiteral("file");
    return text;
}

const QString& TextFormat::FORMAT_ELLIPSIS()
{
    static const QString text = QStringLiteral("ellipsis");
    return text;
}

const QString& TextFormat::FORMAT_SYMBOL()
{
    static const QString text = QStringLiteral("symbol");
    return text;
}

const QString& TextFormat::STR_LINK_SYMBOL()
{
    static const QString text = QStringLiteral(">>");
    return text;
}

const QString& TextFormat::STR_ELLIPSIS()
{
    static const QString text = QStringLiteral("...");
    return text;
}

TextFormat::TextFormat(const QString& format)
{
    SetFormat(format);
}

void TextFormat::Reset()
{
    *this = TextFormat();
}

// Parts may come in any order. Of several widths the last one counts: "20:link:-8" clips to 8
// units from the right. The result is true for any input.
bool TextFormat::SetFormat(const QString& format)
{
    Reset();
    if (format.isEmpty())
        return true;
    for (const QString& raw : format.split(QLatin1Char(':'))) {
        const QString part = raw.trimmed();
        if (part == FORMAT_LINK()) {
            link = true;
        } else if (part == FORMAT_FILE()) {
            file = true;
        } else if (part == FORMAT_ELLIPSIS()) {
            ellipsis = true;
        } else if (part == FORMAT_SYMBOL()) {
            symbol = true;
        } else {
            // A width beyond the integer range is not a number: ignored.
            bool ok = false;
            const int value = part.toInt(&ok, 10);
            // A zero is skipped like an unknown word and does not cancel a width given earlier.
            if (ok && value != 0) {
                clip = true;
                width = value;
            }
        }
    }
    return true;
}

// The symbol needs the link flag too and takes precedence over the file name. A text without a
// slash counts as a file name in full, since lastIndexOf then gives -1 and mid starts at 0.
QString TextFormat::Format(const QString& text) const
{
    QString result = text;
    if (link && symbol)
        result = STR_LINK_SYMBOL();
    else if (file)
        result = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    if (!clip || width == 0)
        return result;
    // In 64 bits, so that the lowest integer has an absolute value.
    const qint64 absolute = width < 0 ? -qint64(width) : qint64(width);
    const int n = int(std::min<qint64>(absolute, result.size()));
    // The dots count towards the width: 10 units for a 14-unit text leave 7 plus "...". Below a
    // width of 3 nothing of the text is kept, but the dots still appear whole.
    const int kept = std::max(n - STR_ELLIPSIS().size(), 0);
    if (width > 0) {
        if (result.size() > n && ellipsis)
            return result.left(kept) + STR_ELLIPSIS();
        return result.left(n);
    }
    // The input's length decides, not the file name's.
    if (ellipsis && n < text.size())
        return STR_ELLIPSIS() + result.right(kept);
    return result.right(n);
}

} // namespace Report
