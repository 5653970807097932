#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// What one developer test run is: input folder, test set, filter, options,
// run name and the comparison with reference results, with the histories of
// filters and reference folders. Reads and writes itself in whatever
// settings group the caller has opened.
class TestParam
{
public:
    static constexpr const char* OPTION_DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS
        = "DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS";
    static constexpr const char* OPTION_LEAVE_FILES_WITH_ERRORS_OPEN
        = "LEAVE_FILES_WITH_ERRORS_OPEN";
    static constexpr int HistoryLength = 8;

    TestParam() = default;

    // The text goes first, once; a history keeps at most eight entries.
    void AddToHistory(QStringList& history, const QString& text);
    void AppendToHistory(QStringList& history, const QString& text);
    void AppendToUsedFilters(const QStringList& filters);

    // Options are names joined by ";"; empty parts are kept as they are.
    bool IsOptionEnabled(const QString& name) const;
    void SetOptionEnabled(const QString& name, bool enabled);
    QString GetCustomOptions() const;
    void SetCustomOptions(const QString& custom);
    void ResetOptions();

    QStringList GetLastUsedFilters() const { return testFilterHistory; }
    QStringList GetLastUsedCompareFiles() const { return compareFilesHistory; }

    void ReadSettingsFrom(QSettings& settings);
    // Also enters the filter and the reference folder into their histories.
    void SaveSettingsTo(QSettings& settings);

    QStringList compareFilesHistory;
    QStringList testFilterHistory;
    QString testDir;
    QString testSubdir;
    QString testFilter;
    QString testOptions;
    QString testName;
    bool compareResults = false;
    QString compareFile;
    bool compareOnlyTestedKeys = false;
    bool compareGroupMainKeys = false;
};
