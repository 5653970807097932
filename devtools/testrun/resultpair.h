#pragma once

#include <QString>

// The reference value and the value of the run of one result key. A value
// that is missing is null; one that is present is never null, even empty.
struct ResultPair
{
    QString referenceValue;
    QString testValue;
    bool doubleKey = false;
};
