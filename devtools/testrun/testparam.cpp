#include "devtools/testrun/testparam.h"

#include <QSettings>

namespace {

QStringList optionParts(const QString& options)
{
    return options.split(QLatin1Char(';'));
}

QString dontAsk()
{
    return QString::fromLatin1(TestParam::OPTION_DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS);
}

QString leaveOpen()
{
    return QString::fromLatin1(TestParam::OPTION_LEAVE_FILES_WITH_ERRORS_OPEN);
}

} // namespace

void TestParam::AddToHistory(QStringList& history, const QString& text)
{
    if (text.isEmpty())
        return;
    history.removeAll(text);
    history.prepend(text);
    if (history.size() > HistoryLength)
        history.removeLast();
}

void TestParam::AppendToHistory(QStringList& history, const QString& text)
{
    if (!text.isEmpty() && !history.contains(text))
        history.append(text);
}

void TestParam::AppendToUsedFilters(const QStringList& filters)
{
    for (const QString& filter : filters)
        AppendToHistory(testFilterHistory, filter);
}

bool TestParam::IsOptionEnabled(const QString& name) const
{
    return optionParts(testOptions).contains(name, Qt::CaseInsensitive);
}

void TestParam::SetOptionEnabled(const QString& name, bool enabled)
{
    QStringList parts = optionParts(testOptions);
    parts.removeAll(name);
    if (enabled)
        parts.append(name);
    testOptions = parts.join(QLatin1Char(';'));
}

QString TestParam::GetCustomOptions() const
{
    QStringList parts = optionParts(testOptions);
    parts.removeAll(dontAsk());
    parts.removeAll(leaveOpen());
    return parts.join(QLatin1Char(';'));
}

void TestParam::SetCustomOptions(const QString& custom)
{
    QStringList parts;
    if (IsOptionEnabled(dontAsk()))
        parts << dontAsk();
    if (IsOptionEnabled(leaveOpen()))
        parts << leaveOpen();
    parts << optionParts(custom);
    testOptions = parts.join(QLatin1Char(';'));
}

void TestParam::ResetOptions()
{
    testOptions.clear();
    SetOptionEnabled(dontAsk(), true);
}

void TestParam::ReadSettingsFrom(QSettings& settings)
{
    const auto flag = [&settings](const char* key, bool& field) {
        const QString name = QString::fromLatin1(key);
        if (settings.contains(name))
            field = settings.value(name).toBool();
    };
    testDir = settings.value(QStringLiteral("TestDir")).toString();
    testSubdir = settings.value(QStringLiteral("TestSubdir")).toString();
    testFilter = settings.value(QStringLiteral("TestFilter")).toString();
    testFilterHistory = settings.value(QStringLiteral("TestFilterHistory")).toStringList();
    testOptions = settings.value(QStringLiteral("TestOptions")).toString();
    testName = settings.value(QStringLiteral("TestName")).toString();
    flag("CompareResults", compareResults);
    compareFile = settings.value(QStringLiteral("CompareFile")).toString();
    compareFilesHistory = settings.value(QStringLiteral("CompareFilesHistory")).toStringList();
    flag("CompareOnlyTestedKeys", compareOnlyTestedKeys);
    flag("CompareGroupMainKeys", compareGroupMainKeys);
}

void TestParam::SaveSettingsTo(QSettings& settings)
{
    settings.setValue(QStringLiteral("TestDir"), testDir);
    settings.setValue(QStringLiteral("TestSubdir"), testSubdir);
    settings.setValue(QStringLiteral("TestFilter"), testFilter);
    AddToHistory(testFilterHistory, testFilter);
    settings.setValue(QStringLiteral("TestFilterHistory"), testFilterHistory);
    settings.setValue(QStringLiteral("TestOptions"), testOptions);
    settings.setValue(QStringLiteral("TestName"), testName);
    settings.setValue(QStringLiteral("CompareResults"), compareResults);
    settings.setValue(QStringLiteral("CompareFile"), compareFile);
    AddToHistory(compareFilesHistory, compareFile);
    settings.setValue(QStringLiteral("CompareFilesHistory"), compareFilesHistory);
    settings.setValue(QStringLiteral("CompareOnlyTestedKeys"), compareOnlyTestedKeys);
    settings.setValue(QStringLiteral("CompareGroupMainKeys"), compareGroupMainKeys);
}
