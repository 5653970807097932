#pragma once

#include <QString>

class TestParam;

// The developer test runs: the registered self-tests run into a run folder,
// two folders of result files compared into a differences file, and an
// add-on applied to every document of a folder. Nothing here shows a window;
// questions go through the program's user prompt. GUI thread only.
class TestRunner
{
public:
    struct Outcome
    {
        // False when the run could not start or a file could not be written.
        bool ok = false;
        QString error;
        // The run folder, or the differences file, or the script's result file.
        QString path;
        bool allPassed = true;
        int differences = 0;
        bool cancelled = false;
    };

    // Result files larger than this are not read: an error entry stands for them.
    static constexpr qint64 MaxResultFileSize = 64LL * 1024 * 1024;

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

    // One result per ".ac2" document of the folder, in "<folder>/<script
    // name>_results.txt": the add-on's output, or its error.
    static Outcome ApplyScript(const QString& scriptPath, const QString& folder);
};
