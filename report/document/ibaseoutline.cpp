/*
 * Defines the virtual destructor through which entries are deleted by interface pointer.
 */
#include "report/document/ibaseoutline.h"

namespace Report {

IBaseOutline::~IBaseOutline() { }

} // namespace Report
