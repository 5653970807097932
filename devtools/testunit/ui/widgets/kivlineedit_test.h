#pragma once

#include <QObject>

// A pseudo-random number from low to high, both included.
int randInt(int low, int high);

// Built-in self-test that types dates into the transactions of a document
// window, key by key with random pauses, moving on with Tab and Return row
// after row until its passes are done or the user cancels the progress.
class TestKivLineEdit : public QObject
{
    Q_OBJECT

public:
    // Opens the editor, asks for a smart fill and types into it; not run by
    // the test runner.
    void testInsertLine();

private slots:
    void testInsertDateAndTab();
};
