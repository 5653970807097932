/*
 * Stores the requested values unchanged, for the getters to return.
 */
#include "report/devices/devicefont.h"

namespace Report {

DeviceFont::DeviceFont(const QString& family, double size, bool bold, bool italic)
    : family(family)
    , size(size)
    , bold(bold)
    , italic(italic)
{
}

} // namespace Report
