#include "base/services/appstatistics.h"

#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"

#include <QDateTime>
#include <QSettings>

#include <limits>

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

qint32 readInt(QSettings& store, const char* key)
{
    // Read wide: a narrowing read would wrap a huge stored number round.
    bool ok = false;
    const qlonglong value = store.value(QLatin1String(key)).toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min()
        || value > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(value);
}

// Stored counts come from a file anyone can edit: a sum stops at the int
// range instead of wrapping round.
qint32 boundedSum(qint32 value, qint64 add)
{
    return qint32(qBound(qint64(std::numeric_limits<qint32>::min()), qint64(value) + add,
        qint64(std::numeric_limits<qint32>::max())));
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
    // The times are kept only while the developer options are on: otherwise
    // the next write stores the list held here.
    if (developerOptionsOn())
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
    store.setValue(QStringLiteral("appStartStopTimes"), appStartStopTimes);
}

void AppStatistics::AddApplicationStart()
{
    ReadStatisticsFromProfile();
    instanceCount = boundedSum(instanceCount, 1);
    instanceCountMax = qMax(instanceCountMax, instanceCount);
    appStartCount = boundedSum(appStartCount, 1);
    if (developerOptionsOn())
        prependTime("Start@");
    WriteStatisticsToProfile();
}

void AppStatistics::AddApplicationStop()
{
    ReadStatisticsFromProfile();
    instanceCount = boundedSum(instanceCount, -1);
    appStopCount = boundedSum(appStopCount, 1);
    const qint32 seconds = ToolMgr::GetSecondsFromStart();
    usageTimeTotal = boundedSum(usageTimeTotal, seconds);
    usageTimeMax = qMax(usageTimeMax, seconds);
    if (developerOptionsOn())
        prependTime("Stop@");
    WriteStatisticsToProfile();
}

void AppStatistics::Reset()
{
    instanceCountMax = usageTimeMax = usageTimeTotal = appStartCount = appStopCount = 0;
    appStartStopTimes.clear();
    instanceCount = 1;
    WriteStatisticsToProfile();
}

void AppStatistics::prependTime(const char* prefix)
{
    // One entry goes per record: a longer list written by another version
    // keeps its length.
    if (appStartStopTimes.size() >= kMaxTimes)
        appStartStopTimes.removeLast();
    appStartStopTimes.prepend(
        QLatin1String(prefix) + QDateTime::currentDateTime().toString(Qt::ISODate));
}
