/*
 * Makes one QFont and lends it out as an untyped handle.
 */
#include "report/devices/qtfont.h"

#include <QFont>

namespace Report {

QtFont::QtFont(const QString& family, double size, bool bold, bool italic)
    : DeviceFont(family, size, bold, italic)
    // Qt refuses point sizes below 1.
    , font(std::make_unique<QFont>(
          family, qMax(1, int(size)), bold ? QFont::Bold : QFont::Normal, italic))
{
}

// Defined here because the header only declares QFont.
QtFont::~QtFont() = default;

void* QtFont::GetHandle() const
{
    return font.get();
}

} // namespace Report
