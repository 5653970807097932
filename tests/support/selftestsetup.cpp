/*
 * Sets up what a self-test run needs around it and folds the findings of that set-up into the
 * run's exit code. The name given at construction decides which helper object exists, and the
 * later methods test those pointers instead of the name. The options from arguments() must reach
 * the run, because finish() reads the log file they create in the temporary folder.
 */
#include "tests/support/selftestsetup.h"

#include "tests/support/contactsservice.h"
#include "tests/support/programtranslations.h"

#include <QFile>

#include <cstdio>

SelfTestSetup::SelfTestSetup(const QString& name)
{
    if (name == QLatin1String("contacts-service"))
        contacts = std::make_unique<ContactsTestAccount>();
    else if (name == QLatin1String("program-translations"))
        translations = std::make_unique<ProgramTranslations>();
    else
        known = name.isEmpty();
}

// Defaulted here because the unique_ptr members need the complete types, which the header only
// declares.
SelfTestSetup::~SelfTestSetup() = default;

QStringList SelfTestSetup::arguments() const
{
    if (!contacts)
        return {};
    // The option "-o" is given twice, so one run writes both the file that logLines() reads and,
    // through "-", the standard output.
    return { QStringLiteral("-o"),
        folder.filePath(QStringLiteral("log.txt")) + QStringLiteral(",txt"), QStringLiteral("-o"),
        QStringLiteral("-,txt") };
}

QStringList SelfTestSetup::logLines() const
{
    QFile log(folder.filePath(QStringLiteral("log.txt")));
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
}

int SelfTestSetup::finish(int result) const
{
    QStringList found;
    if (translations) {
        if (!translations->isLoaded())
            found << QStringLiteral("the program's translation files could not be loaded");
        else if (!translations->missingModules().isEmpty())
            found << translations->missingModules();
    }
    if (!contacts) {
        for (const QString& problem : found)
            std::fprintf(stderr, "FAIL!  : set-up of the run: %s\n", qPrintable(problem));
        return found.isEmpty() ? result : (result ? result : 1);
    }
    const QStringList lines = logLines();
    if (lines.isEmpty())
        found << QStringLiteral("the run wrote no log");
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("SKIP ")))
            found << QStringLiteral("skipped although set up: ") + line;
    }
    const QString problem = contacts->afterConnectivityRun();
    if (!problem.isEmpty())
        found << QStringLiteral("the contacts stand-in: ") + problem;
    for (const QString& problem : found)
        std::fprintf(stderr, "FAIL!  : set-up of the run: %s\n", qPrintable(problem));
    // A failing result keeps its own number and findings turn only a 0 into 1: with one finding, 3
    // stays 3 and 0 becomes 1.
    return found.isEmpty() ? result : (result ? result : 1);
}
