/*
 * Checks how version strings are parsed, compared and printed, and what the program states about
 * its own version. CProgrVersionNum turns a text into four numbers, on which its order, its string
 * and its single integer rest. The functions of CProgrVersion are then tested on fixed facts, on
 * the choice of the higher of two versions, and on names that change with the active language.
 * Most tests are tables, where each row shows one rule or limit.
 */
#include "base/services/cprogrversion.h"
#include "base/services/cprogrversionnum.h"
#include "devtools/testregistry.h"
#include "system/languagedll.h"
#include "tests/support/translationfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <climits>

class CProgrVersionParsingTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void parse_data();
    void parse();
    void reparseResets();
    void compare_data();
    void compare();
    void buildFacts();
    void compatibility_data();
    void compatibility();
    void versionMax_data();
    void versionMax();
    void versionMaxFileChanged_data();
    void versionMaxFileChanged();
    void localisedNames();
};

void CProgrVersionParsingTest::cleanup()
{
    // Italian made active by localisedNames would otherwise remain in the shared language object
    // for whatever test runs next.
    LanguageDll::ReleaseInstance();
}

void CProgrVersionParsingTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("build");
    QTest::addColumn<QString>("string");
    QTest::addColumn<int>("versionInt");

    QTest::newRow("empty") << "" << 0 << 0 << 0 << 0 << "" << 0;
    QTest::newRow("blanks only") << "  " << 0 << 0 << 0 << 0 << "" << 0;
    QTest::newRow("dots only") << "..." << 0 << 0 << 0 << 0 << "" << 0;
    QTest::newRow("major only") << "8" << 8 << 0 << 0 << 0 << "8.0.0" << 80000;
    QTest::newRow("blanks around") << " 8.0.7 " << 8 << 0 << 7 << 0 << "8.0.7" << 80007;
    // The empty piece is removed before the parts are counted, so 7 moves up to sub and the
    // integer is 80700.
    QTest::newRow("empty part dropped") << "8..7" << 8 << 7 << 0 << 0 << "8.7.0" << 80700;
    QTest::newRow("leading zeros") << "4.90.07.122" << 4 << 90 << 7 << 122 << "4.90.7.122" << 49007;
    // The build is printed only when it is above 0, which also hides the -4 in the row with
    // negative parts.
    QTest::newRow("build 0 left out") << "8.0.7.0" << 8 << 0 << 7 << 0 << "8.0.7" << 80007;
    QTest::newRow("fifth part ignored") << "1.2.3.4.5" << 1 << 2 << 3 << 4 << "1.2.3.4" << 10203;
    QTest::newRow("letters") << "a.b.c" << 0 << 0 << 0 << 0 << "" << 0;
    // The third part is "7 beta", which is not a number as a whole and counts as 0; the leading 7
    // is not rescued.
    QTest::newRow("word after number") << "8.0.7 beta" << 8 << 0 << 0 << 0 << "8.0.0" << 80000;
    // Unlike an empty part, a part with letters keeps its place as 0, so 7 remains the minor
    // number.
    QTest::newRow("letters after major") << "8.x.7" << 8 << 0 << 7 << 0 << "8.0.7" << 80007;
    // Signs are kept in the sum: -10000 + 200 - 3 = -9803.
    QTest::newRow("negative parts") << "-1.2.-3.-4" << -1 << 2 << -3 << -4 << "-1.2.-3" << -9803;
    // The first part does not fit an int and becomes 0. With major 0 the version is not valid and
    // its string is empty, yet the integer still counts the other parts: 100 + 2 = 102.
    QTest::newRow("beyond int") << "99999999999.1.2" << 0 << 1 << 2 << 0 << "" << 102;
    // The product with 10000 would overflow, so the integer stops at the largest int, and at the
    // smallest one in the next row.
    QTest::newRow("largest int") << "2147483647.99.99.2147483647" << INT_MAX << 99 << 99 << INT_MAX
                                 << "2147483647.99.99.2147483647" << INT_MAX;
    QTest::newRow("smallest int") << "-2147483648.0.0" << INT_MIN << 0 << 0 << 0
                                  << "-2147483648.0.0" << INT_MIN;
}

void CProgrVersionParsingTest::parse()
{
    QFETCH(QString, text);
    QFETCH(int, major);
    QFETCH(int, sub);
    QFETCH(int, minor);
    QFETCH(int, build);
    QFETCH(QString, string);
    QFETCH(int, versionInt);

    const CProgrVersionNum version(text);
    QCOMPARE(version.major, major);
    QCOMPARE(version.sub, sub);
    QCOMPARE(version.minor, minor);
    QCOMPARE(version.build, build);
    // Only the major number decides about validity, so a negative major is valid while 0.1.2 is
    // not.
    QCOMPARE(version.IsValid(), major != 0);
    QCOMPARE(version.GetVersionString(), string);
    QCOMPARE(version.GetVersionInt(), versionInt);
}

void CProgrVersionParsingTest::reparseResets()
{
    CProgrVersionNum version(QStringLiteral("4.90.07.122"));
    // Parsing again must clear the parts that the new text does not mention. Otherwise 7 would
    // keep the old 90, 7 and 122.
    version.CreateFromString(QStringLiteral("7"));
    QCOMPARE(version.GetVersionString(), QStringLiteral("7.0.0"));
    QCOMPARE(version.build, 0);
    version.ResetValues();
    QVERIFY(!version.IsValid());
    QCOMPARE(version.GetVersionString(), QString());
}

void CProgrVersionParsingTest::compare_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // The exact result of left.Compare(right): -1, 0 or 1, not just a number of the right sign.
    QTest::addColumn<int>("order");

    QTest::newRow("equal") << "8.0.7"
                           << "8.0.7" << 0;
    QTest::newRow("equal written apart") << "08.0.07.0"
                                         << " 8.0.7" << 0;
    // A text with no numbers parses to four zeros, just as an empty one does, so the two are
    // equal.
    QTest::newRow("both empty") << ""
                                << "a.b" << 0;
    QTest::newRow("major decides") << "9.0.0"
                                   << "8.99.99.99" << 1;
    QTest::newRow("sub decides") << "8.1"
                                 << "8.0.99" << 1;
    // The parts are compared from left to right and the first difference decides: minor 6 is below
    // 7, and the build of 99 is no longer looked at.
    QTest::newRow("minor decides") << "8.0.6.99"
                                   << "8.0.7" << -1;
    QTest::newRow("build decides") << "8.0.7.1"
                                   << "8.0.7" << 1;
    // As text "8.10" would sort before "8.9"; as numbers 10 is above 9.
    QTest::newRow("numbers not text") << "8.10"
                                      << "8.9" << 1;
    // Both versions have major 0 and are not valid, but they are still ordered by their parts.
    QTest::newRow("empty lowest") << ""
                                  << "0.0.1" << -1;
    QTest::newRow("negative below empty") << "-1"
                                          << "" << -1;
    // A comparison by subtraction would overflow here and could return the wrong sign.
    QTest::newRow("int extremes") << "2147483647"
                                  << "-2147483648" << 1;
}

void CProgrVersionParsingTest::compare()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);

    const CProgrVersionNum a(left);
    const CProgrVersionNum b(right);
    QCOMPARE(a.Compare(b), order);
    // Swapping the sides must turn the sign around, and the operators below must agree with
    // Compare in each row.
    QCOMPARE(b.Compare(a), -order);
    QCOMPARE(a > b, order > 0);
    QCOMPARE(a < b, order < 0);
    QCOMPARE(a >= b, order >= 0);
    QCOMPARE(a == b, order == 0);
    QCOMPARE(a != b, order != 0);
}

// These values are written out in full, so a change of the program version has to be carried into
// this test by hand.
void CProgrVersionParsingTest::buildFacts()
{
    QCOMPARE(CProgrVersion::GetAppName(), QStringLiteral("Kivara"));
    QCOMPARE(CProgrVersion::GetAppFullName(), QStringLiteral("Kivara80"));
    QCOMPARE(CProgrVersion::GetClassNameMainWindow(), QStringLiteral("Kivara"));
    QCOMPARE(CProgrVersion::GetAppMainVersion(), QStringLiteral("8.0"));
    QCOMPARE(CProgrVersion::GetCurrentVersion(), CProgrVersionNum(QStringLiteral("8.0.7")));
    QCOMPARE(CProgrVersion::GetCurrentVersionString(), QStringLiteral("8.0.7"));
    QCOMPARE(CProgrVersion::GetCurrentVersionDisplay(), QStringLiteral("8.0.7"));
    QCOMPARE(CProgrVersion::GetCurrentVersionInt(), 80007);
    QCOMPARE(CProgrVersion::GetCurrentVersionExtension(), QString());
    QCOMPARE(CProgrVersion::GetPackageString(), QString());
    // A path that cannot be read gives the version of the program itself, not an empty string.
    QCOMPARE(
        CProgrVersion::GetFileVersion(QStringLiteral("/no/such/file")), QStringLiteral("8.0.7"));
    // The part before the dash is the version integer checked above.
    QCOMPARE(CProgrVersion::GetSerialNumber(), QStringLiteral("80007-170530"));
    QCOMPARE(CProgrVersion::GetFileExtention(), QStringLiteral("ac2"));
    QCOMPARE(CProgrVersion::GetFileExtentionApps(), QStringLiteral("sqpa"));
    QCOMPARE(CProgrVersion::GetFileExtentionQuorlex(), QStringLiteral("sqp"));
    QCOMPARE(CProgrVersion::GetFileExtentionAutoSave(), QStringLiteral("autosave"));
    QCOMPARE(CProgrVersion::GetFileExtentionBak(), QStringLiteral("bak"));
    QCOMPARE(CProgrVersion::GetAllAcceptedExtensions(),
        QStringList({ QStringLiteral("ac2"), QStringLiteral("bak"), QStringLiteral("sqp"),
            QStringLiteral("xml"), QStringLiteral("csv") }));
    // The pattern has to match the names of the translation files, such as the kiv8000it compiled
    // in localisedNames.
    QCOMPARE(CProgrVersion::GetLangFileFilter(), QStringLiteral("kiv8000*.qm"));
    QVERIFY(!CProgrVersion::GetOrganizationName().isEmpty());
    QVERIFY(CProgrVersion::GetOrganizationDomain().contains(QLatin1Char('.')));
    QVERIFY(!CProgrVersion::IsBeta());
    QVERIFY(!CProgrVersion::IsExperimental());
    QVERIFY(!CProgrVersion::IsTestVersion());
    QVERIFY(CProgrVersion::CheckNumbers());
}

void CProgrVersionParsingTest::compatibility_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("version");

    // Only kinds 2 and 3 have a version of their own. The other kinds tried, a negative one
    // included, get 5.0.11.
    QTest::newRow("0") << 0 << "5.0.11";
    QTest::newRow("ordinary") << 1 << "5.0.11";
    QTest::newRow("2") << 2 << "7.0.6";
    QTest::newRow("3") << 3 << "8.0.0";
    QTest::newRow("4") << 4 << "5.0.11";
    QTest::newRow("negative") << -1 << "5.0.11";
}

void CProgrVersionParsingTest::compatibility()
{
    QFETCH(int, kind);
    QFETCH(QString, version);
    QCOMPARE(CProgrVersion::GetVersionCompatibility(kind), version);
}

void CProgrVersionParsingTest::versionMax_data()
{
    // The given text comes back when it is at least the current version 8.0.7; otherwise the
    // current version does.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("result");

    QTest::newRow("higher kept") << "9.1"
                                 << "9.1";
    QTest::newRow("lower") << "7.0.6"
                           << "8.0.7";
    QTest::newRow("equal kept") << "8.0.7"
                                << "8.0.7";
    // On a tie the given text is returned untouched, with its blank and its zeros, and not in the
    // normal form.
    QTest::newRow("equal kept as written") << " 08.0.07.0"
                                           << " 08.0.07.0";
    QTest::newRow("higher build kept") << "8.0.7.3"
                                       << "8.0.7.3";
    // Read as a major number 5000 would beat 8.0.7, but a plain number this high is not taken as a
    // newer version.
    QTest::newRow("old plain number") << "5000"
                                      << "8.0.7";
    // The limit lies between this row and the next: 4901 gives way to the current version, while
    // 4900 is still read as major 4900 and is kept.
    QTest::newRow("plain number limit") << "4901"
                                        << "8.0.7";
    QTest::newRow("plain number as major") << "4900"
                                           << "4900";
    // The number does not fit an int, so it cannot win as a high major version either.
    QTest::newRow("plain number beyond int") << "99999999999"
                                             << "8.0.7";
    QTest::newRow("empty") << ""
                           << "8.0.7";
    QTest::newRow("letters") << "a.b.c"
                             << "8.0.7";
}

void CProgrVersionParsingTest::versionMax()
{
    QFETCH(QString, given);
    QFETCH(QString, result);
    QCOMPARE(CProgrVersion::GetVersionMax(given), result);
}

void CProgrVersionParsingTest::versionMaxFileChanged_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("result");

    // On a tie the second text is returned as it was written, here with its trailing zero.
    QTest::newRow("equal gives second") << "7.0.6"
                                        << "7.0.6.0"
                                        << "7.0.6.0";
    QTest::newRow("second higher") << "5.0.11"
                                   << "8.0"
                                   << "8.0";
    QTest::newRow("first higher") << "8.0"
                                  << "7.0.6"
                                  << "8.0";
    // An empty text counts as the lowest version here, so the first one wins. The result of 5.0.11
    // also shows that the current version 8.0.7 plays no part in this function.
    QTest::newRow("second empty") << "5.0.11"
                                  << ""
                                  << "5.0.11";
    // Neither text holds a number, so both parse to zeros and the rule for a tie gives the second.
    QTest::newRow("both unreadable") << "x"
                                     << "y"
                                     << "y";
}

void CProgrVersionParsingTest::versionMaxFileChanged()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, result);
    QCOMPARE(CProgrVersion::GetVersionMaxFileChanged(first, second), result);
}

void CProgrVersionParsingTest::localisedNames()
{
    // No translation is loaded yet, so these four names are the English sources.
    QCOMPARE(CProgrVersion::GetAppLocalisedName(), QStringLiteral("Kivara Accounting"));
    QCOMPARE(CProgrVersion::GetAppLocalisedFullName(), QStringLiteral("Kivara Accounting 8.0"));
    QCOMPARE(CProgrVersion::GetCaptionName(), QStringLiteral("Kivara"));
    QCOMPARE(CProgrVersion::GetCaptionNameStampa(), QStringLiteral("Kivara"));

    // The folder is deleted when this object goes, so it has to stay until the names have been
    // compared.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVector<TsMessage> it = tsModuleInfo(QStringLiteral("it_IT"), QString());
    it.append({ QStringLiteral("SystemText"), QStringLiteral("Kivara Accounting"),
        QStringLiteral("Localised application name"), { QStringLiteral("Kivara Contabilità") } });
    // This entry and the next have the same context and source. Only the comment tells the window
    // caption from the print preview caption, so a changed comment would lose the translation.
    it.append({ QStringLiteral("SystemText"), QStringLiteral("Kivara"),
        QStringLiteral("Main windows caption"), { QStringLiteral("Kivara Finestra") } });
    it.append({ QStringLiteral("SystemText"), QStringLiteral("Kivara"),
        QStringLiteral("Print preview caption"), { QStringLiteral("Kivara Stampa") } });
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("kiv8000it"), QStringLiteral("it_IT"), it);
    QVERIFY(!qm.isEmpty());
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(qm));
    // Loading alone does not switch the names; the language has to be made active as well.
    dll->SetActiveLanguage(QStringLiteral("it"));

    QCOMPARE(CProgrVersion::GetAppLocalisedName(), QStringLiteral("Kivara Contabilità"));
    // The file has no entry for the full name. It is put together from the translated name and the
    // main version 8.0.
    QCOMPARE(CProgrVersion::GetAppLocalisedFullName(), QStringLiteral("Kivara Contabilità 8.0"));
    QCOMPARE(CProgrVersion::GetCaptionName(), QStringLiteral("Kivara Finestra"));
    QCOMPARE(CProgrVersion::GetCaptionNameStampa(), QStringLiteral("Kivara Stampa"));
}

KIVARA_REGISTER_TEST(CProgrVersionParsingTest)

#include "tst_cprogrversion.moc"
