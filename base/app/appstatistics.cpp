/*
 * Keeps usage counters in the settings store: starts, stops, running instances and their peak, and
 * the time used. A start or a stop reads the stored values, changes them and writes the whole set
 * back, so that updates made by other instances are taken in. A short-lived UsageGroup opens the
 * store for each read or write. With developer options on, the latest start and stop times are
 * kept too.
 */
#include "base/app/appstatistics.h"

#include "base/app/cprogrversion.h"
#include "base/app/impostazionibase.h"
#include "base/app/toolmgr.h"

#include <QDateTime>
#include <QSettings>

namespace {

const int kMaxTimes = 10;

bool developerOptionsOn()
{
    return ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->EnableDeveloperOptions;
}

// The program settings' own store, group "AppUsage" under the program version.
class UsageGroup
{
public:
    // The group stays open for the life of the object, so keys used on store() are relative to it.
    UsageGroup()
        : m_store(QSettings::NativeFormat, QSettings::UserScope,
            CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName())
    {
        m_store.beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::AppUsage));
    }
    QSettings& store() { return m_store; }

private:
    QSettings m_store;
};

// An absent key and a text that is no number both give 0, so the counters of a first run begin at
// zero.
qint32 readInt(QSettings& store, const char* key)
{
    bool ok = false;
    const int value = store.value(QLatin1String(key)).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

void AppStatistics::ReadStatisticsFromProfile()
{
    UsageGroup group;
    QSettings& store = group.store();
    instanceCount = readInt(store, "instanceCount");
    instanceCountMax = readInt(store, "instanceCountMax");
    usageTimeMax = readInt(store, "usageTimeMax");
    usageTimeTotal = readInt(store, "usageTimeTotal");
    appStartCount = readInt(store, "appStartCount");
    appStopCount = readInt(store, "appStopCount");
    // Read whether or not new times are added, so that writing keeps them.
    appStartStopTimes = store.value(QStringLiteral("appStartStopTimes")).toStringList();
}

void AppStatistics::WriteStatisticsToProfile()
{
    UsageGroup group;
    QSettings& store = group.store();
    store.setValue(QStringLiteral("instanceCount"), instanceCount);
    store.setValue(QStringLiteral("instanceCountMax"), instanceCountMax);
    store.setValue(QStringLiteral("usageTimeMax"), usageTimeMax);
    store.setValue(QStringLiteral("usageTimeTotal"), usageTimeTotal);
    store.setValue(QStringLiteral("appStartCount"), appStartCount);
    store.setValue(QStringLiteral("appStopCount"), appStopCount);
    // The store writes an empty list as an invalid value; an absent key reads
    // back as the empty list.
    if (appStartStopTimes.isEmpty())
        store.remove(QStringLiteral("appStartStopTimes"));
    else
        store.setValue(QStringLiteral("appStartStopTimes"), appStartStopTimes);
}

void AppStatistics::AddApplicationStart()
{
    ReadStatisticsFromProfile();
    ++instanceCount;
    // With a stored count of 1 and a peak of 1, a second instance gives 2 and 2; a later stop
    // lowers the count but not the peak.
    instanceCountMax = qMax(instanceCountMax, instanceCount);
    ++appStartCount;
    if (developerOptionsOn())
        prependTime("Start@");
    WriteStatisticsToProfile();
}

void AppStatistics::AddApplicationStop()
{
    ReadStatisticsFromProfile();
    --instanceCount;
    ++appStopCount;
    const qint32 seconds = ToolMgr::GetSecondsFromStart();
    usageTimeTotal += seconds;
    usageTimeMax = qMax(usageTimeMax, seconds);
    if (developerOptionsOn())
        prependTime("Stop@");
    WriteStatisticsToProfile();
}

void AppStatistics::Reset()
{
    instanceCountMax = usageTimeMax = usageTimeTotal = appStartCount = appStopCount = 0;
    appStartStopTimes.clear();
    // The running program counts as one, so its own stop, if nothing else changes the count,
    // brings it to 0.
    instanceCount = 1;
    WriteStatisticsToProfile();
}

void AppStatistics::prependTime(const char* prefix)
{
    // The newest time is in front, so the oldest drop off the end. Cutting to nine before adding
    // keeps ten at most, and the loop also shortens a longer stored list.
    while (appStartStopTimes.size() >= kMaxTimes)
        appStartStopTimes.removeLast();
    appStartStopTimes.prepend(
        QLatin1String(prefix) + QDateTime::currentDateTime().toString(Qt::ISODate));
}
