#pragma once

#include "devtools/testrun/testrunner.h"

class QWidget;

// The developer commands of the test runs, each asking for its parameters
// in its dialog (remembered in the test settings) and telling the outcome in
// a message box. A cancelled dialog runs nothing and gives an outcome that
// is not ok with an empty error.
class TestRunCommands
{
public:
    static TestRunner::Outcome RunTests(QWidget* parent);
    static TestRunner::Outcome CompareResults(QWidget* parent);
    static TestRunner::Outcome ApplyScript(QWidget* parent);
};
