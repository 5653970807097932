#pragma once

#include "system/setupinternazionale.h"

// While it lives, the fixed regional set-up test logs are written in
// (whatever the user's locale) and no message boxes; both come back as they
// were when it goes, also after a failed run. Used by the test runners of
// both script engines. Main thread.
class TestRunEnvironment
{
public:
    TestRunEnvironment();
    ~TestRunEnvironment();
    TestRunEnvironment(const TestRunEnvironment&) = delete;
    TestRunEnvironment& operator=(const TestRunEnvironment&) = delete;

private:
    SetupInternazionale m_savedSetup;
    bool m_setupSaved = false;
    bool m_savedMsgDisplay = true;
    bool m_msgDisplaySaved = false;
};
