#include "devtools/testregistry.h"
#include "platform/objcbridge.h"
#include "system/cstart.h"
#include "system/csystem.h"
#include "system/setupinternazionale.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>

namespace {

// Points the process-wide regional set-up at a local one for one scope.
class SetupOverride
{
public:
    explicit SetupOverride(SetupInternazionale* setup)
        : m_saved(CStart::setupInt)
    {
        CStart::setupInt = setup;
    }
    ~SetupOverride() { CStart::setupInt = m_saved; }

private:
    SetupInternazionale* m_saved;
};

} // namespace

class CSystemTest : public QObject
{
    Q_OBJECT

private slots:
    void startOwnsOneSetupPerProcess();
    void setupFromLocale_data();
    void setupFromLocale();
    void setupBackToSystemLocale();
    void fieldSeparator();
    void shortDateFormat_data();
    void shortDateFormat();
    void systemQueries();
    void systemDetailsFollowDefaultLocale();
};

// Runs first: nothing in this process has made a CStart before.
void CSystemTest::startOwnsOneSetupPerProcess()
{
    QVERIFY(!CStart::setupInt);
    {
        CStart start;
        QVERIFY(CStart::setupInt);
        const QLocale system = QLocale::system();
        QCOMPARE(CStart::setupInt->decimalPoint, system.decimalPoint());
        QCOMPARE(CStart::setupInt->shortDateFormat, system.dateFormat(QLocale::ShortFormat));
        SetupInternazionale* const first = CStart::setupInt;
        {
            CStart second;
            QCOMPARE(CStart::setupInt, first);
        }
        // Any CStart that goes releases the set-up.
        QVERIFY(!CStart::setupInt);
    }
    QVERIFY(!CStart::setupInt);
    CStart again;
    QVERIFY(!CStart::setupInt);
    QCOMPARE(CSystem::GetFieldSeparator(), QChar(QLatin1Char('_')));
    QCOMPARE(CSystem::GetFormatShortDateW(false), QStringLiteral("dd.mm.yy"));
}

void CSystemTest::setupFromLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QChar>("decimalPoint");
    QTest::addColumn<QChar>("groupSeparator");

    // The locale's own group mark: the typographic apostrophe of the Swiss
    // locale data.
    QTest::newRow("de_CH") << QStringLiteral("de_CH") << QStringLiteral("dd.MM.yy")
                           << QChar(QLatin1Char('.')) << QChar(0x2019);
    QTest::newRow("it_CH") << QStringLiteral("it_CH") << QStringLiteral("dd.MM.yy")
                           << QChar(QLatin1Char('.')) << QChar(0x2019);
    QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("dd.MM.yy")
                           << QChar(QLatin1Char(',')) << QChar(QLatin1Char('.'));
    QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("M/d/yy")
                           << QChar(QLatin1Char('.')) << QChar(QLatin1Char(','));
    QTest::newRow("fr_FR") << QStringLiteral("fr_FR") << QStringLiteral("dd/MM/yyyy")
                           << QChar(QLatin1Char(',')) << QChar(0x202F);
}

void CSystemTest::setupFromLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, shortDate);
    QFETCH(QChar, decimalPoint);
    QFETCH(QChar, groupSeparator);

    SetupInternazionale setup;
    setup.listSeparator = QLatin1Char(',');
    setup.fieldSeparator = QLatin1Char('-');
    setup.defaultDecimals = 5;
    const QString defaultName = QLocale().name();
    const QString systemName = QLocale::system().name();

    setup.AggiornaDati(QLocale(locale));
    QCOMPARE(setup.shortDateFormat, shortDate);
    QCOMPARE(setup.decimalPoint, decimalPoint);
    QCOMPARE(setup.groupSeparator, groupSeparator);
    // The fixed members are set again on every update.
    QCOMPARE(setup.listSeparator, QChar(QLatin1Char(';')));
    QCOMPARE(setup.fieldSeparator, QChar(QLatin1Char('_')));
    QCOMPARE(setup.defaultDecimals, 2);
    // Neither the default nor the system locale moves.
    QCOMPARE(QLocale().name(), defaultName);
    QCOMPARE(QLocale::system().name(), systemName);
}

void CSystemTest::setupBackToSystemLocale()
{
    SetupInternazionale setup;
    const SetupInternazionale fromSystem;
    setup.AggiornaDati(QLocale(QStringLiteral("de_DE")));
    setup.AggiornaDati();
    QCOMPARE(setup.shortDateFormat, fromSystem.shortDateFormat);
    QCOMPARE(setup.decimalPoint, fromSystem.decimalPoint);
    QCOMPARE(setup.groupSeparator, fromSystem.groupSeparator);
    QCOMPARE(setup.listSeparator, QChar(QLatin1Char(';')));
    QCOMPARE(setup.fieldSeparator, QChar(QLatin1Char('_')));
    QCOMPARE(setup.defaultDecimals, 2);
}

void CSystemTest::fieldSeparator()
{
    QCOMPARE(CSystem::GetFieldSeparator(), QChar(QLatin1Char('_')));
    SetupInternazionale setup;
    SetupOverride override(&setup);
    QCOMPARE(CSystem::GetFieldSeparator(), QChar(QLatin1Char('_')));
    setup.fieldSeparator = QLatin1Char('-');
    QCOMPARE(CSystem::GetFieldSeparator(), QChar(QLatin1Char('-')));
}

void CSystemTest::shortDateFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("twoLetters");

    QTest::newRow("swiss") << QStringLiteral("dd.MM.yy") << QStringLiteral("dd.mm.yy")
                           << QStringLiteral("dd.mm.yy");
    QTest::newRow("month name between blanks")
        << QStringLiteral("d MMM yyyy") << QStringLiteral("d mmm yyyy")
        << QStringLiteral("d mm yyyy");
    QTest::newRow("day name first")
        << QStringLiteral("ddd d MMM") << QStringLiteral("ddd d mmm") << QStringLiteral("dd d mm");
    // Only a part followed by a blank or the end is a whole word here.
    QTest::newRow("month name between points")
        << QStringLiteral("dd.MMM.yyyy") << QStringLiteral("dd.mmm.yyyy")
        << QStringLiteral("dd.mmm.yyyy");
    QTest::newRow("four-letter parts stay")
        << QStringLiteral("dddd, d MMMM yyyy") << QStringLiteral("dddd, d mmmm yyyy")
        << QStringLiteral("dddd, d mmmm yyyy");
}

void CSystemTest::shortDateFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, plain);
    QFETCH(QString, twoLetters);

    QCOMPARE(CSystem::GetFormatShortDateW(false), QStringLiteral("dd.mm.yy"));
    QCOMPARE(CSystem::GetFormatShortDateW(true), QStringLiteral("dd.mm.yy"));

    SetupInternazionale setup;
    SetupOverride override(&setup);
    setup.shortDateFormat = format;
    QCOMPARE(CSystem::GetFormatShortDateW(false), plain);
    QCOMPARE(CSystem::GetFormatShortDateW(true), twoLetters);
    QCOMPARE(setup.shortDateFormat, format);
}

void CSystemTest::systemQueries()
{
    const QString osName = CSystem::GetOsName();
    QVERIFY(!osName.isEmpty());
    QCOMPARE(osName, QSysInfo::prettyProductName());
    QVERIFY(!osName.contains(QLatin1String("Mac")));

    // Stored in file headers: must not vary between machines or runs.
    QCOMPARE(CSystem::GetWindowVersion(), 0xFFFF);
    QCOMPARE(CSystem::GetCodePageInUse(), static_cast<int>(QLocale::system().language()));
    QCOMPARE(CSystem::GetHomePath(), QDir::homePath());

    const QString kernel = QSysInfo::kernelVersion();
    const QString version = QStringLiteral("%1.%2")
                                .arg(ObjCBridge::getSystemMajorVersion())
                                .arg(ObjCBridge::getSystemMinorVersion());
    QVERIFY2(kernel.startsWith(version), qPrintable(kernel + QLatin1String(" / ") + version));
    QVERIFY(ObjCBridge::getSystemPatchVersion() >= 0);

    // No sound device offscreen; the call must simply return.
    CSystem::MessageBeep(0);
    CSystem::CompactMemory();
}

void CSystemTest::systemDetailsFollowDefaultLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("de_CH")));
    const QString details = CSystem::GetSystemDetails();
    QLocale::setDefault(saved);

    const QRegularExpression form(
        QStringLiteral("^X11; Linux (\\S+) (\\d+)_(\\d+)_(\\d+); de_CH$"));
    const QRegularExpressionMatch match = form.match(details);
    QVERIFY2(match.hasMatch(), qPrintable(details));
    QCOMPARE(match.captured(1), QSysInfo::currentCpuArchitecture());
    QCOMPARE(match.captured(2).toInt(), ObjCBridge::getSystemMajorVersion());
    QCOMPARE(match.captured(3).toInt(), ObjCBridge::getSystemMinorVersion());
    QCOMPARE(match.captured(4).toInt(), ObjCBridge::getSystemPatchVersion());

    QVERIFY(CSystem::GetSystemDetails().endsWith(QLatin1String("; ") + saved.name()));
}

KIVARA_REGISTER_TEST(CSystemTest)

#include "tst_csystem.moc"
