#include "devtools/testrun/testruntext.h"

TestRunText::TestRunText(TextId id, int count)
    : TextDef("TestRunText", count)
{
    switch (id) {
    case TEST_FATAL_ERROR:
        setRow("TEST_FATAL_ERROR", "Test fatal error");
        break;
    case TEST_FAILED:
        setRow("TEST_FAILED", "Test failed: %1");
        break;
    }
}
