/*
 * Defines the virtual destructor of the font interface.
 */
#include "report/devices/ibasefont.h"

namespace Report {

IBaseFont::~IBaseFont() = default;

} // namespace Report
