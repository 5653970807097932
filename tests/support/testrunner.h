#pragma once

#include <QString>

class ITestLogger;
class TestParam;

// The driver of a developer test run, for the tests of the run's loggers
// and comparison: the registered self-tests run into a run folder through
// a main test logger, and two folders of result files compared into a
// differences file. Nothing here shows a window; questions go through the
// program's user prompt. GUI thread only.
class TestRunner
{
public:
    struct Outcome
    {
        // False when the run could not start or a file could not be written.
        bool ok = false;
        QString error;
        // The run folder, or the differences file.
        QString path;
        bool allPassed = true;
        int differences = 0;
        bool cancelled = false;
    };

    // Result files larger than this are not read: an error entry stands for them.
    static constexpr qint64 MaxResultFileSize = 64LL * 1024 * 1024;

    // Runs, one after the other in this process, every registered self-test
    // class whose name the filter takes; each class gets a logger of its
    // own from `logger` (NewLogger) with one result per test function (key1
    // the class, key2 the function, "pass" or "fail: " and the message) and
    // reports the end of each function with its time. Stops between classes
    // when the progress service was cancelled. True when every function
    // passed; false, with a fatal error logged, when run from inside a
    // running QtTest function, which cannot nest another.
    static bool RunSelfTests(const QString& filter, ITestLogger* logger);
    // The filter: parts separated by ";" or blanks, wildcards allowed, a part
    // beginning with "!" excludes; empty or "*" takes every name. Case is
    // ignored.
    static bool matchesFilter(const QString& className, const QString& filter);

    // "<test dir>/<test set>/<run name>"; empty, with the reason, when the
    // test set or the run name would lead outside the input folder.
    static QString RunFolder(const TestParam& param, QString* error);
    static Outcome RunTests(const TestParam& param);

    // A relative differences file is taken inside the folder that holds the
    // results folder. No differences: nothing is written.
    static Outcome CompareResults(const QString& resultsDir, const QString& referenceDir,
        const QString& diffFile, bool onlyTestedKeys, bool groupMainKeys);
    // The file beside the differences file that lists the tests that differ.
    static QString TestNamesFileName(const QString& diffFile);
};
