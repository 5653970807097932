#include "report/devices/ibasedevice.h"

namespace Report {

IBaseDevice::~IBaseDevice() { }

} // namespace Report
