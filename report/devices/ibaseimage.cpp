/*
 * Gives the image interface's virtual destructor its one out-of-line definition.
 */
#include "report/devices/ibaseimage.h"

namespace Report {

IBaseImage::~IBaseImage() = default;

} // namespace Report
