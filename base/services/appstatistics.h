#pragma once

#include <QStringList>

// Counts of the program's runs kept in the settings store: instances running
// now and at most, starts, stops, total and longest usage time and, while the
// developer options are on, the latest start and stop times. Every operation
// reads the stored values first, so instances running side by side add up.
class AppStatistics
{
public:
    AppStatistics() = default;

    void AddApplicationStart();
    void AddApplicationStop();
    // Clears everything but the running instance.
    void Reset();

    void ReadStatisticsFromProfile();
    void WriteStatisticsToProfile();

    qint32 instanceCount = 0;
    qint32 instanceCountMax = 0;
    qint32 usageTimeMax = 0;
    qint32 usageTimeTotal = 0;
    qint32 appStartCount = 0;
    qint32 appStopCount = 0;
    // Newest first, 10 kept by each record: "Start@" or "Stop@" and the
    // local ISO time.
    QStringList appStartStopTimes;

private:
    void prependTime(const char* prefix);
};
