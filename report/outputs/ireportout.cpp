/*
 * Defines the interface's destructor out of line, as the default one.
 */
#include "report/outputs/ireportout.h"

namespace Report {

IReportOut::~IReportOut() = default;

} // namespace Report
