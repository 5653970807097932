#include "report/css/icssvisitor.h"

namespace Report {

ICssVisitor::~ICssVisitor() { }

} // namespace Report
