#pragma once

#include "system/textdef.h"

// The texts of the developer test runs.
class TestRunText : public TextDef
{
public:
    enum TextId {
        // The title of the box shown after a failed test, a fatal error or a
        // double key.
        TEST_FATAL_ERROR = 0,
        // %1 the test's name.
        TEST_FAILED = 1,
    };

    TestRunText(TextId id, int count);
};
