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
    case RUN_FINISHED:
        setRow("RUN_FINISHED", "Test run finished");
        break;
    case COMPARE_FINISHED:
        setRow("COMPARE_FINISHED", "Comparison finished");
        break;
    case SCRIPT_FINISHED:
        setRow("SCRIPT_FINISHED", "Script applied");
        break;
    }
}
