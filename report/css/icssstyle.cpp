/*
 * Numbers each style from one atomic counter, so styles made on different threads get distinct
 * serials, starting at 1.
 */
#include "report/css/icssstyle.h"

#include <atomic>

namespace Report {

namespace {

quint64 nextSerial()
{
    static std::atomic<quint64> counter { 0 };
    return ++counter;
}

} // namespace

ICssStyle::ICssStyle()
    : serial(nextSerial())
{
}

ICssStyle::~ICssStyle() { }

} // namespace Report
