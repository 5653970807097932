#pragma once

#include "system/cdecimal.h"

#include <QTest>

// How QCOMPARE shows a decimal in a failure message: its unrounded text, so
// zero, NaN and infinity show as the empty text.
namespace QTest {
template <> inline char* toString(const CDecimal& value)
{
    return qstrdup(value.GetAsQString(false).toUtf8().constData());
}
} // namespace QTest
