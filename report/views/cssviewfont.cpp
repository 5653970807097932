/*
 * Picks a device font from a view's style in the constructor and then forwards questions to it.
 * The pointer stays null when the view or its style is missing or the device returns no font, so
 * the getters test it before each use.
 */
#include "report/views/cssviewfont.h"

#include "report/css/cssattr.h"
#include "report/css/cssfontsize.h"
#include "report/css/icssstyle.h"
#include "report/devices/ibasedevice.h"
#include "report/views/iview.h"

#include <QString>

namespace Report {

CssViewFont::CssViewFont(IBaseDevice& device, const IView* view)
{
    const ICssStyle* style = view ? view->GetStyle() : nullptr;
    if (!style)
        return;
    const QString* weight = style->GetAttribute(CssAttr::AttrFontWeight);
    const QString* slant = style->GetAttribute(CssAttr::AttrFontStyle);
    // A substring test, so "bolder" counts as bold too.
    const bool bold = weight && weight->contains(QLatin1String("bold"));
    const bool italic = slant && slant->contains(QLatin1String("italic"));
    const double size = style->GetFontSize().Value();
    if (const QString* families = style->GetAttribute(CssAttr::AttrFontFamily)) {
        // The names one by one, without a list: the first usually serves.
        for (int from = 0; from < families->size();) {
            int comma = families->indexOf(QLatin1Char(','), from);
            if (comma < 0)
                comma = families->size();
            const int length = comma - from;
            from = comma + 1;
            if (length == 0)
                continue;
            // The start is counted back from the comma because `from` has already moved on. In
            // "Serif,,Sans" the second entry has length 0 and is skipped, and the third is read
            // from index 7 with length 4.
            const QString family = families->mid(comma - length, length);
            font = device.GetFont(family, size, bold, italic);
            if (!font)
                continue;
            // A prefix match either way accepts the face, so "Sans" is served by "Sans Mono" and
            // the reverse; otherwise the next name is tried.
            const QString given = font->GetFamilyName();
            if (given.startsWith(family, Qt::CaseInsensitive)
                || family.startsWith(given, Qt::CaseInsensitive))
                break;
        }
    }
    if (!font)
        font = device.GetFont(QString(), size, bold, italic);
}

QString CssViewFont::GetFamilyName() const
{
    return font ? font->GetFamilyName() : QString();
}

void* CssViewFont::GetHandle() const
{
    return font ? font->GetHandle() : nullptr;
}

double CssViewFont::GetSize() const
{
    return font ? font->GetSize() : 0;
}

bool CssViewFont::IsBold() const
{
    return font && font->IsBold();
}

bool CssViewFont::IsItalic() const
{
    return font && font->IsItalic();
}

bool CssViewFont::Valid() const
{
    return font && font->Valid();
}

} // namespace Report
