/*
 * Collects line segments through Add, orders them in Layout and paints them in Draw. Layout has to
 * run after the last Add and before Draw, because Draw follows the list as it stands.
 */
#include "report/views/cssviewbordergrid.h"

#include <algorithm>

namespace Report {

CssViewBorderGrid::BorderLine::BorderLine(
    const CssBorder& border, const QPointF& from, const QPointF& to)
    : border(border)
    , from(from)
    , to(to)
{
}

void CssViewBorderGrid::BorderLine::Draw(IBaseDevice& device) const
{
    border.Draw(device, from, to, CssBorder::Center);
}

// Weight alone decides and position plays no part, so segments at different places can be
// equivalent to the sort.
bool CssViewBorderGrid::BorderLine::operator<(const BorderLine& other) const
{
    return border.CmpWeigth(other.border) < 0;
}

bool CssViewBorderGrid::BorderLine::operator>(const BorderLine& other) const
{
    return border.CmpWeigth(other.border) > 0;
}

void CssViewBorderGrid::Add(const CssBorder& border, const QPointF& from, const QPointF& to)
{
    lines.append(BorderLine(border, from, to));
}

void CssViewBorderGrid::Layout()
{
    std::stable_sort(lines.begin(), lines.end());
}

void CssViewBorderGrid::Draw(IBaseDevice& device) const
{
    for (const BorderLine& line : lines)
        line.Draw(device);
}

void CssViewBorderGrid::Clear()
{
    lines.clear();
}

} // namespace Report
