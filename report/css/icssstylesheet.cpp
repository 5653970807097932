/*
 * Defines the virtual destructor through which a sheet can be deleted.
 */
#include "report/css/icssstylesheet.h"

namespace Report {

ICssStyleSheet::~ICssStyleSheet() { }

} // namespace Report
