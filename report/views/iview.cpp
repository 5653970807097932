#include "report/views/iview.h"

namespace Report {

IView::~IView() = default;

} // namespace Report
