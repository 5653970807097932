#pragma once

#include "system/cdecimal.h"

#include <QByteArray>

// How QCOMPARE shows a decimal in a failure message: its unrounded text, so
// zero, NaN and infinity show as the empty text. A free function found by
// argument lookup, not a specialisation of QTest::toString: a file that
// compares decimals without this header would instantiate the generic
// template under the same symbol, and the linker could keep that one.
inline char* toString(const CDecimal& value)
{
    return qstrdup(value.GetAsQString(false).toUtf8().constData());
}
