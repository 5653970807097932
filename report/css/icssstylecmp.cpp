/*
 * Compares weights after the null tests, so no null is dereferenced; two nulls compare equal.
 */
#include "report/css/icssstylecmp.h"

#include "report/css/icssstyle.h"

namespace Report {

bool ICssStyleCmp::operator()(const ICssStyle* a, const ICssStyle* b) const
{
    if (!b)
        return false;
    if (!a)
        return true;
    return a->GetWeight() < b->GetWeight();
}

} // namespace Report
