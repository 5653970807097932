/*
 * Defines the virtual destructor, so visitors can be deleted through the interface.
 */
#include "report/document/idocvisitor.h"

namespace Report {

IDocVisitor::~IDocVisitor() { }

} // namespace Report
