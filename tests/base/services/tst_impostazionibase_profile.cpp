/*
 * Checks that ImpostazioniBase carries its settings through the program's QSettings store, and
 * what it makes of stored values it did not write itself. The tests work from both sides:
 * storeValues plants raw keys for the reader, while keysOf and storedValue look at the raw result
 * of the writer. A round trip writes with one object and reads with a fresh one, so that a changed
 * value can only arrive through the store. All tests share that one store, so each depends on init
 * having emptied it first.
 */
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "devtools/testregistry.h"
#include "system/cdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

// Gives a new object on the same store at each call. The caller owns it, and its destruction
// writes pending changes out, so the changes of a helper are complete when the helper returns.
std::unique_ptr<QSettings> openStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
}

// The group is asked from the class under test instead of being spelled out here, so that the raw
// helpers look where its reader and writer look.
QString group(ImpostazioniBase::TipoRegKey key)
{
    return ImpostazioniBase::GetSettingsGroup(key);
}

// Holds only the direct keys of the group, not those of nested groups. The names are sorted, so an
// expected list must be sorted too before it is compared.
QStringList keysOf(ImpostazioniBase::TipoRegKey key)
{
    const auto store = openStore();
    store->beginGroup(group(key));
    QStringList keys = store->childKeys();
    keys.sort();
    return keys;
}

// An absent key gives an invalid variant, whose text is empty like that of a key stored empty.
// Where the difference matters, keysOf tells whether the key is there.
QVariant storedValue(ImpostazioniBase::TipoRegKey key, const QString& name)
{
    const auto store = openStore();
    return store->value(group(key) + QLatin1Char('/') + name);
}

// Adds to the group or overwrites in it, but removes nothing: keys that are not in the map stay as
// they were.
void storeValues(ImpostazioniBase::TipoRegKey key, const QVariantMap& values)
{
    const auto store = openStore();
    store->beginGroup(group(key));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        store->setValue(it.key(), it.value());
}

// The lists hold plain texts, so the tests create no file under these names.
QString path(int n)
{
    return QStringLiteral("/books/file%1.ac2").arg(n);
}

// Both ends count: paths(5, 6) holds file5 and file6. A first number above the last gives an empty
// list.
QStringList paths(int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << path(n);
    return list;
}

// Key numbers start at 1 and follow the position in the list, not the number in the path: for
// paths(5, 6), File1 holds file5 and File2 holds file6.
QVariantMap fileKeys(const QStringList& list)
{
    QVariantMap map;
    for (int i = 0; i < list.size(); ++i)
        map.insert(QStringLiteral("File%1").arg(i + 1), list.at(i));
    return map;
}

// The key names that a stored list of this length must leave in its group, in the same text order
// as keysOf. By text File10 comes before File2, so without the sort a list of ten or more would
// not compare equal.
QStringList fileKeyNames(int count)
{
    QStringList names;
    for (int n = 1; n <= count; ++n)
        names << QStringLiteral("File%1").arg(n);
    names.sort();
    return names;
}

// The member behind a general key, as text, for the table of stored values.
QString memberText(const ImpostazioniBase& s, const QString& key)
{
    if (key == QLatin1String("Zoom"))
        return QString::number(s.Zoom);
    if (key == QLatin1String("SaveInterval"))
        return QString::number(s.SaveInterval);
    if (key == QLatin1String("MaxUndo"))
        return QString::number(s.MaxUndo);
    if (key == QLatin1String("LimitSmartFill"))
        return QString::number(s.LimitSmartFill);
    if (key == QLatin1String("Round05Up"))
        return QString::number(s.Round05Up);
    if (key == QLatin1String("CountryNewFile"))
        return QString::number(s.CountryNewFile);
    if (key == QLatin1String("DecimalAmount"))
        return QString::number(s.DecimalAmount);
    if (key == QLatin1String("CreateBackup"))
        return s.CreateBackup ? QStringLiteral("true") : QStringLiteral("false");
    if (key == QLatin1String("StartWebServer"))
        return s.StartWebServer ? QStringLiteral("true") : QStringLiteral("false");
    if (key == QLatin1String("LangProgram"))
        return s.LangProgram.name();
    if (key == QLatin1String("FontName"))
        return s.FontName;
    if (key == QLatin1String("DateLastAdsUpdate"))
        return s.DateLastAdsUpdate;
    // A key used in storedValues_data needs its own branch above. Without one the row compares its
    // expected text with this one and fails, instead of passing unseen.
    return QStringLiteral("unknown key");
}

// Where the file dialogs start when no stored folder exists: the documents
// folder when it exists, else the home folder.
QString fallbackFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Every stored value of the group "General" as text, so that two objects can
// be compared whole.
QStringList generalValues(const ImpostazioniBase& s)
{
    // Flags become 1 or 0, so that a flag that is off still gives a text.
    // everyValueReadsBackAsWritten relies on this when it refuses empty entries.
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    const QRect& r = s.mainWindowRect;
    QStringList colors;
    for (const QColor& c : s.customColors)
        colors << c.name();
    // The order is free, but it must stay one fixed list, since two results are compared position
    // by position. The splitter sizes, the workplace reference and the two values of the run
    // before are checked by other tests.
    return { s.OpenFileLastDirectory, s.FontName, s.CountryExamples,
        QString::number(s.DecimalAmount), QString::number(s.DecimalAmountCurrency),
        QString::number(s.Round05Up), s.LangProgram.name(), s.LangNewFile.name(),
        QString::number(s.CountryNewFile), flag(s.NewFilesWithAddressInTabAccounts),
        flag(s.NewFilesWithCostCenters), flag(s.NewFilesWithCurrency2), QString::number(s.MaxUndo),
        flag(s.CreateBackup), flag(s.SaveAutomatically), QString::number(s.SaveInterval),
        QString::number(s.Zoom), flag(s.SumSelection), flag(s.NextCellOnEnter),
        flag(s.EditWithSingleClick), QString::number(s.LimitSmartFill), flag(s.AutoCompleteEdit),
        flag(s.PrintAllBW), flag(s.RecentUsedFileList), flag(s.CaretAlwaysOn),
        flag(s.SmartListEnabled), s.LastNotifiedAppVersion, s.DateLastChannelsUpdate,
        s.DateLastVersionUpdate, s.DateLastAdsUpdate, s.DateLastFiltersUpdate,
        flag(s.CheckForProgramUpdate), flag(s.StartWebServer), s.NetworkAgreementVersion,
        flag(s.DownloadNews), flag(s.AllowThirdPartiesExternalTools), s.StartPageSettings,
        flag(s.ShowNegativeNumbersInRed), s.ScriptExecutedLast, flag(s.EnableScreenshot),
        flag(s.PdfEmbedExternalFonts), flag(s.PdfEnableExternalFonts),
        flag(s.EnableDeveloperOptions), s.SecureFileExt,
        QStringLiteral("%1 %2 %3 %4 %5")
            .arg(flag(s.mainWindowMaximized))
            .arg(r.left())
            .arg(r.top())
            .arg(r.right())
            .arg(r.bottom()),
        s.PreviewWindow, s.TextViewerWindow, s.FindAndReplaceWindow, s.HtmlEditorWindow,
        colors.join(QLatin1Char(' ')) };
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test of its
// own: it supplies the rows for the slot with the same name without that ending, so the two must
// be renamed together.
class ImpostazioniBaseProfileTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows this slot by its name and calls it before each test function, and again before
    // each data row.
    void init();

    void unchangedRunWritesOnlyRememberedKeys();
    void changedValuesRoundTrip();
    void everyValueReadsBackAsWritten();
    void lastFolderExists_data();
    void lastFolderExists();
    void optionSetBackToDefaultDisappears();
    void absentKeysKeepValues();
    void storedValues_data();
    void storedValues();
    void mainWindow_data();
    void mainWindow();
    void customColorsTakeEveryStoredName();
    void workplaceReferenceIsKeptOrMade_data();
    void workplaceReferenceIsKeptOrMade();
    void fileListsAreReadSkippingEmptyKeys();
    void recentListFollowsItsFlag();
    void shorterListsReplaceLongerOnes();
    void autoBackupListOnItsOwn();
    void damagedFile_data();
    void damagedFile();
};

void ImpostazioniBaseProfileTest::init()
{
    // Without this a row would find the keys left by the row before, and tests that expect an
    // absent key or an empty group would depend on the order of the run.
    const auto store = openStore();
    store->clear();
    store->sync();
}

void ImpostazioniBaseProfileTest::unchangedRunWritesOnlyRememberedKeys()
{
    // With an empty store the options stay at their defaults, and an option at its default is not
    // written. What remains are the keys that record the state of the run, which are written
    // whatever their value.
    ImpostazioniBase s;
    s.ReadImpostazioniFromProfile();
    QCOMPARE(s.OpenFileLastDirectory, fallbackFolder());
    s.WriteImpostazioniToProfile();

    QStringList expected { "OpenFileLastDirectory", "ProgramVersionStarted", "DateLastRun",
        "SecureFileExt", "MainWindow", "PreviewWindow", "TextViewerWindow", "FindAndReplaceWindow",
        "HtmlEditorWindow", "CustomColors", "Workplace" };
    expected.sort();
    QCOMPARE(keysOf(ImpostazioniBase::General), expected);
    using IB = ImpostazioniBase;
    QCOMPARE(storedValue(IB::General, "ProgramVersionStarted").toString(),
        CProgrVersion::GetCurrentVersionString());
    QCOMPARE(storedValue(IB::General, "DateLastRun").toString(), CDate::DataOggi());
    // The numbers are the maximized flag, then left, top, right and bottom. QRect counts its right
    // and bottom edges as inside, so 100 to 899 is a width of 800 and 100 to 649 a height of 550.
    // No splitter sizes follow, because none were set or read.
    QCOMPARE(
        storedValue(IB::General, "MainWindow").toString(), QStringLiteral("0 100 100 899 649"));
    QCOMPARE(storedValue(IB::General, "OpenFileLastDirectory").toString(), fallbackFolder());
    QCOMPARE(storedValue(IB::General, "CustomColors").toStringList().size(), 16);
    // An empty list leaves no key at all behind, not even an empty File1.
    QVERIFY(keysOf(IB::RecentFileList).isEmpty());
    QVERIFY(keysOf(IB::FavoriteFileList).isEmpty());
}

void ImpostazioniBaseProfileTest::changedValuesRoundTrip()
{
    ImpostazioniBase s;
    s.Zoom = 150;
    // Zero is a real value here and differs from the default of 20, so it must be stored and must
    // not be taken for a missing key.
    s.MaxUndo = 0;
    s.LimitSmartFill = 5;
    s.DecimalAmountCurrency = 4;
    s.Round05Up = 2;
    s.CountryNewFile = 12;
    s.NewFilesWithCurrency2 = true;
    s.SaveAutomatically = false;
    s.StartWebServer = true;
    // The comma matters: the INI form of QSettings separates list entries with commas, so this
    // text must come back as one string and not as two entries.
    s.FontName = QStringLiteral("Arial, Bold");
    s.LangProgram = QLocale(QStringLiteral("de_CH"));
    s.LangNewFile = QLocale(QStringLiteral("it_IT"));
    s.StartPageSettings = QStringLiteral("1 0 1");
    s.NetworkAgreementVersion = QStringLiteral("3");
    s.DateLastAdsUpdate = QStringLiteral("20261201");
    s.ScriptExecutedLast = QStringLiteral("/scripts/check.js");
    s.SecureFileExt = QStringLiteral("pdf");
    s.PdfEmbedExternalFonts = false;
    s.mainWindowMaximized = true;
    s.mainWindowRect = QRect(QPoint(10, 20), QPoint(829, 619));
    // Only the first two sizes have a place in the stored text, so 700 is dropped on writing and
    // the reader gets back 300 and 500.
    s.mainWindowSplitterSizes = { 300, 500, 700 };
    s.PreviewWindow = QStringLiteral("1 2 3 4");
    s.customColors[3] = QColor(QStringLiteral("#123456"));
    s.WriteImpostazioniToProfile();

    QCOMPARE(storedValue(ImpostazioniBase::General, "MainWindow").toString(),
        QStringLiteral("1 10 20 829 619 300 500"));

    ImpostazioniBase r;
    r.ReadImpostazioniFromProfile();
    QCOMPARE(r.Zoom, 150);
    QCOMPARE(r.MaxUndo, 0);
    QCOMPARE(r.LimitSmartFill, 5);
    QCOMPARE(r.DecimalAmountCurrency, 4);
    QCOMPARE(r.Round05Up, 2);
    QCOMPARE(r.CountryNewFile, 12);
    QVERIFY(r.NewFilesWithCurrency2);
    QVERIFY(!r.SaveAutomatically);
    QVERIFY(r.StartWebServer);
    QCOMPARE(r.FontName, s.FontName);
    QCOMPARE(r.LangProgram.name(), QStringLiteral("de_CH"));
    QCOMPARE(r.LangNewFile.name(), QStringLiteral("it_IT"));
    QCOMPARE(r.StartPageSettings, s.StartPageSettings);
    QCOMPARE(r.NetworkAgreementVersion, s.NetworkAgreementVersion);
    QCOMPARE(r.DateLastAdsUpdate, s.DateLastAdsUpdate);
    QCOMPARE(r.ScriptExecutedLast, s.ScriptExecutedLast);
    QCOMPARE(r.SecureFileExt, s.SecureFileExt);
    QVERIFY(!r.PdfEmbedExternalFonts);
    QVERIFY(r.mainWindowMaximized);
    QCOMPARE(r.mainWindowRect, s.mainWindowRect);
    QCOMPARE(r.mainWindowSplitterSizes, QList<int>({ 300, 500 }));
    QCOMPARE(r.PreviewWindow, s.PreviewWindow);
    QCOMPARE(r.customColors[3], QColor(QStringLiteral("#123456")));
    // A slot that was not changed must keep its colour, which shows that writing slot 3 did not
    // shift the others.
    QCOMPARE(r.customColors[0], s.customColors[0]);
    // The values of the run before, not of this one.
    QCOMPARE(r.ProgramVersionStarted, CProgrVersion::GetCurrentVersionString());
    QCOMPARE(r.DateLastRun, CDate::DataOggi());
}

// One value of every key away from its default: the reader and the writer
// must agree on every key, its name and its stored form.
void ImpostazioniBaseProfileTest::everyValueReadsBackAsWritten()
{
    // A real folder is used for the last directory; it is removed when the test ends.
    QTemporaryDir folder;
    ImpostazioniBase s;
    s.OpenFileLastDirectory = folder.path();
    s.FontName = QStringLiteral("Courier");
    s.CountryExamples = QStringLiteral("ch");
    s.DecimalAmount = 3;
    s.DecimalAmountCurrency = 4;
    s.Round05Up = 1;
    s.LangProgram = QLocale(QStringLiteral("fr_CH"));
    s.LangNewFile = QLocale(QStringLiteral("de_DE"));
    s.CountryNewFile = 7;
    s.NewFilesWithAddressInTabAccounts = false;
    s.NewFilesWithCostCenters = false;
    s.NewFilesWithCurrency2 = true;
    s.MaxUndo = 5;
    s.CreateBackup = false;
    s.SaveAutomatically = false;
    s.SaveInterval = 30;
    s.Zoom = 80;
    s.SumSelection = false;
    s.NextCellOnEnter = true;
    s.EditWithSingleClick = true;
    s.LimitSmartFill = 1000;
    s.AutoCompleteEdit = false;
    s.PrintAllBW = true;
    s.RecentUsedFileList = false;
    s.CaretAlwaysOn = true;
    s.SmartListEnabled = false;
    s.LastNotifiedAppVersion = QStringLiteral("8.1");
    s.DateLastChannelsUpdate = QStringLiteral("20250101");
    s.DateLastVersionUpdate = QStringLiteral("20250102");
    s.DateLastAdsUpdate = QStringLiteral("20250103");
    s.DateLastFiltersUpdate = QStringLiteral("20250104");
    s.CheckForProgramUpdate = false;
    s.StartWebServer = true;
    s.NetworkAgreementVersion = QStringLiteral("2");
    s.DownloadNews = false;
    s.AllowThirdPartiesExternalTools = true;
    s.StartPageSettings = QStringLiteral("1 1");
    s.ShowNegativeNumbersInRed = false;
    s.ScriptExecutedLast = QStringLiteral("/scripts/a.js");
    s.EnableScreenshot = true;
    s.PdfEmbedExternalFonts = false;
    s.PdfEnableExternalFonts = false;
    s.EnableDeveloperOptions = true;
    s.SecureFileExt = QStringLiteral("pdf txt");
    s.mainWindowMaximized = true;
    s.mainWindowRect = QRect(QPoint(5, 6), QPoint(605, 406));
    s.PreviewWindow = QStringLiteral("1 2");
    s.TextViewerWindow = QStringLiteral("3 4");
    s.FindAndReplaceWindow = QStringLiteral("5 6");
    s.HtmlEditorWindow = QStringLiteral("7 8");
    s.customColors[15] = QColor(QStringLiteral("#abcdef"));
    const QStringList written = generalValues(s);
    // An empty text would prove nothing: if its key were lost on the way, an empty member in the
    // new object would still compare equal.
    for (const QString& value : written)
        QVERIFY(!value.isEmpty());
    s.WriteImpostazioniToProfile();

    ImpostazioniBase r;
    r.ReadImpostazioniFromProfile();
    const QStringList read = generalValues(r);
    QCOMPARE(read.size(), written.size());
    for (int i = 0; i < read.size(); ++i)
        QCOMPARE(read.at(i), written.at(i));

    // A window state emptied since the last run is empty again after reading.
    r.PreviewWindow.clear();
    // The emptied state has to be stored as an empty text. If the writer left the key out, the
    // reader would keep what the member held before.
    r.WriteImpostazioniToProfile();
    ImpostazioniBase again;
    // Set to a text first, so that the empty result can only come from the stored key and not from
    // a new object being empty anyway.
    again.PreviewWindow = QStringLiteral("held");
    again.ReadImpostazioniFromProfile();
    QVERIFY(again.PreviewWindow.isEmpty());
}

void ImpostazioniBaseProfileTest::lastFolderExists_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");
    // Taken as stored, whether it still exists or not.
    QTest::newRow("existing folder") << "existing" << true;
    // This name is never created under the temporary folder, so the stored path leads nowhere and
    // must still be taken over.
    QTest::newRow("folder gone") << "gone" << true;
    QTest::newRow("a file, not a folder") << "file" << true;
    // The empty text means that nothing is stored at all, not that an empty path is stored.
    QTest::newRow("absent") << "" << false;
}

void ImpostazioniBaseProfileTest::lastFolderExists()
{
    QFETCH(QString, stored);
    QFETCH(bool, kept);
    QTemporaryDir root;
    QDir(root.path()).mkdir(QStringLiteral("existing"));
    // A plain file is created under this name, for the row whose stored path exists but is no
    // folder.
    QFile file(QDir(root.path()).filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString path = QDir(root.path()).filePath(stored);
    if (!stored.isEmpty())
        storeValues(
            ImpostazioniBase::General, { { QStringLiteral("OpenFileLastDirectory"), path } });
    ImpostazioniBase s;
    s.ReadImpostazioniFromProfile();
    QCOMPARE(s.OpenFileLastDirectory, kept ? path : fallbackFolder());
}

void ImpostazioniBaseProfileTest::optionSetBackToDefaultDisappears()
{
    ImpostazioniBase s;
    s.Zoom = 150;
    s.FontName = QStringLiteral("Courier");
    s.WriteImpostazioniToProfile();
    // Both keys must be there first, otherwise their absence after RestoreDefaults would show
    // nothing.
    QVERIFY(keysOf(ImpostazioniBase::General).contains(QStringLiteral("Zoom")));
    QVERIFY(keysOf(ImpostazioniBase::General).contains(QStringLiteral("FontName")));
    // The object is back at its defaults but the store still holds 150 and Courier. Only a writer
    // that removes keys, and does not merely skip default values, passes the checks below.
    s.RestoreDefaults();
    s.WriteImpostazioniToProfile();
    QVERIFY(!keysOf(ImpostazioniBase::General).contains(QStringLiteral("Zoom")));
    QVERIFY(!keysOf(ImpostazioniBase::General).contains(QStringLiteral("FontName")));
    // A hand-written key of the group goes too: the group is rewritten whole.
    storeValues(ImpostazioniBase::General, { { QStringLiteral("Obsolete"), 1 } });
    s.WriteImpostazioniToProfile();
    QVERIFY(!keysOf(ImpostazioniBase::General).contains(QStringLiteral("Obsolete")));
}

void ImpostazioniBaseProfileTest::absentKeysKeepValues()
{
    // The store is empty here, so each value set before reading meets an absent key. The reader
    // must leave such a member alone instead of resetting it to its default.
    ImpostazioniBase s;
    s.Zoom = 90;
    s.StartPageSettings = QStringLiteral("0 1");
    // The exception among the three: this folder is replaced even though no key is stored.
    s.OpenFileLastDirectory = QStringLiteral("/data");
    s.ReadImpostazioniFromProfile();
    QCOMPARE(s.Zoom, 90);
    QCOMPARE(s.StartPageSettings, QStringLiteral("0 1"));
    // Without a stored folder the documents or the home folder serves.
    QCOMPARE(s.OpenFileLastDirectory, fallbackFolder());
    // A new object starts with an empty text, so the value found above came from the assignment
    // and survived the reading.
    QVERIFY(ImpostazioniBase().StartPageSettings.isEmpty());
}

void ImpostazioniBaseProfileTest::storedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected");
    // Taken after the store's conversion, with no range: a text that is no
    // number reads as 0, a flag from its stored form.
    QTest::newRow("zoom") << "Zoom" << QVariant(250) << "250";
    // The number conversion of a text such as abc fails and gives 0. The default does not step in,
    // since the key is present.
    QTest::newRow("zoom text") << "Zoom" << QVariant("abc") << "0";
    QTest::newRow("zoom small") << "Zoom" << QVariant(10) << "10";
    QTest::newRow("zoom large") << "Zoom" << QVariant(5000) << "5000";
    QTest::newRow("interval zero") << "SaveInterval" << QVariant(0) << "0";
    QTest::newRow("undo negative") << "MaxUndo" << QVariant(-1) << "-1";
    QTest::newRow("smart fill") << "LimitSmartFill" << QVariant(qint64(5)) << "5";
    // The stored number is 4294967296 + 7, that is 4294967303. Only its lower 32 bits reach the
    // member, which leaves 7.
    QTest::newRow("smart fill kept in 32 bits")
        << "LimitSmartFill" << QVariant((qint64(1) << 32) + 7) << "7";
    QTest::newRow("round type") << "Round05Up" << QVariant(7) << "7";
    QTest::newRow("country") << "CountryNewFile" << QVariant(300) << "300";
    QTest::newRow("country negative") << "CountryNewFile" << QVariant(-3) << "-3";
    QTest::newRow("decimals") << "DecimalAmount" << QVariant(-2) << "-2";
    QTest::newRow("flag") << "CreateBackup" << QVariant(false) << "false";
    // A text converts to false when it is empty, 0 or false in either case of letters, and to true
    // otherwise. So 1 and yes both switch the flag on, while FALSE switches it off.
    QTest::newRow("flag as number") << "StartWebServer" << QVariant("1") << "true";
    QTest::newRow("flag as zero") << "CreateBackup" << QVariant("0") << "false";
    QTest::newRow("flag as other text") << "StartWebServer" << QVariant("yes") << "true";
    QTest::newRow("flag as upper-case false") << "CreateBackup" << QVariant("FALSE") << "false";
    QTest::newRow("locale") << "LangProgram" << QVariant("fr_CH") << "fr_CH";
    // QLocale falls back to the C locale for a language it does not know, so the stored name is
    // replaced and not kept.
    QTest::newRow("locale unknown") << "LangProgram" << QVariant("xx_garbage") << "C";
    QTest::newRow("font") << "FontName" << QVariant("Courier") << "Courier";
    // A value with a bare comma comes out of an INI store as a list. The plain text conversion of
    // a variant gives nothing for a list of two, so the reader has to join the entries, here a and
    // b, with a comma and a space.
    QTest::newRow("text with commas")
        << "DateLastAdsUpdate" << QVariant(QStringList { "a", "b" }) << "a, b";
}

void ImpostazioniBaseProfileTest::storedValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    // The value is planted raw, so it passes only through the reader and not through the writer's
    // own form.
    storeValues(ImpostazioniBase::General, { { key, stored } });
    ImpostazioniBase s;
    s.ReadImpostazioniFromProfile();
    QCOMPARE(memberText(s, key), expected);
}

void ImpostazioniBaseProfileTest::mainWindow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QList<int>>("splitter");
    // Taken from a new object, so that the empty row expects the rectangle to be left as it was.
    const QRect def = ImpostazioniBase().mainWindowRect;
    const QRect given(QPoint(10, 20), QPoint(829, 619));
    // The sixth and seventh numbers become splitter sizes, missing ones 0.
    QTest::newRow("five numbers") << "1 10 20 829 619" << true << given << QList<int> { 0, 0 };
    QTest::newRow("six numbers") << "1 10 20 829 619 40" << true << given << QList<int> { 40, 0 };
    QTest::newRow("seven numbers")
        << "0 10 20 829 619 40 60" << false << given << QList<int> { 40, 60 };
    // Numbers after the seventh are ignored, so an overlong text shrinks back to seven numbers at
    // the next save.
    QTest::newRow("grown by earlier runs")
        << "0 10 20 829 619 0 0 0 0" << false << given << QList<int> { 0, 0 };
    // The only row without splitter sizes: an empty text is not parsed as zeros but leaves the
    // window members untouched.
    QTest::newRow("empty") << "" << false << def << QList<int>();
    // A number the text does not hold, or that is no number, reads as 0.
    QTest::newRow("not numbers") << "1 ten 20 829 619" << true
                                 << QRect(QPoint(0, 20), QPoint(829, 619)) << QList<int> { 0, 0 };
    // Right and bottom are missing and read as 0, so the rectangle runs from 10, 20 to 0, 0. It is
    // taken as it is, not replaced by the default.
    QTest::newRow("too few numbers")
        << "1 10 20" << true << QRect(QPoint(10, 20), QPoint(0, 0)) << QList<int> { 0, 0 };
    // The edges are neither swapped nor rejected. With left 500 and right 100 the width is 100 -
    // 500 + 1, that is -399.
    QTest::newRow("right of left")
        << "0 500 20 100 619" << false << QRect(QPoint(500, 20), QPoint(100, 619))
        << QList<int> { 0, 0 };
}

void ImpostazioniBaseProfileTest::mainWindow()
{
    QFETCH(QString, stored);
    QFETCH(bool, maximized);
    QFETCH(QRect, rect);
    QFETCH(QList<int>, splitter);
    storeValues(ImpostazioniBase::General, { { QStringLiteral("MainWindow"), stored } });
    ImpostazioniBase s;
    s.ReadImpostazioniFromProfile();
    QCOMPARE(s.mainWindowMaximized, maximized);
    QCOMPARE(s.mainWindowRect, rect);
    QCOMPARE(s.mainWindowSplitterSizes, splitter);

    // Written back and read again: the text does not grow from run to run;
    // a window written without sizes reads two zeros the next time.
    s.WriteImpostazioniToProfile();
    // The second run is needed because the text settles only then. For the empty row the first
    // save writes 0 100 100 899 649; this object reads the missing sizes as 0 and 0 and saves 0
    // 100 100 899 649 0 0.
    ImpostazioniBase again;
    again.ReadImpostazioniFromProfile();
    again.WriteImpostazioniToProfile();
    if (splitter.isEmpty())
        splitter = { 0, 0 };
    QCOMPARE(storedValue(ImpostazioniBase::General, "MainWindow").toString(),
        QStringLiteral("%1 %2 %3 %4 %5")
                .arg(maximized ? 1 : 0)
                .arg(rect.left())
                .arg(rect.top())
                .arg(rect.right())
                .arg(rect.bottom())
            + (splitter.isEmpty()
                    ? QString()
                    : QStringLiteral(" %1 %2").arg(splitter.at(0)).arg(splitter.at(1))));
}

// Stored texts are not checked: one that names no colour still replaces
// the slot's colour, and writes back as the dialog's black.
void ImpostazioniBaseProfileTest::customColorsTakeEveryStoredName()
{
    QStringList colors;
    // Two more names than there are slots, so the reader must drop the last two. Each slot gets a
    // colour of its own to show a shift: slot 15 holds 15, 30, 45. The largest part is 3 * 17 =
    // 51, well within 255.
    for (int i = 0; i < 18; ++i)
        colors << QColor(i, 2 * i, 3 * i).name();
    colors[1] = QStringLiteral("no colour");
    storeValues(ImpostazioniBase::General, { { QStringLiteral("CustomColors"), colors } });
    ImpostazioniBase s;
    // The slot holds a valid colour before reading, so the invalid one found afterwards comes from
    // the stored text.
    QVERIFY(s.customColors[1].isValid());
    s.ReadImpostazioniFromProfile();
    QCOMPARE(s.customColors.size(), 16);
    QCOMPARE(s.customColors[0], QColor(colors[0]));
    QCOMPARE(s.customColors[1], QColor(colors[1]));
    QVERIFY(!s.customColors[1].isValid());
    QCOMPARE(s.customColors[15], QColor(colors[15]));
    s.WriteImpostazioniToProfile();
    const QStringList written = storedValue(ImpostazioniBase::General, "CustomColors").toStringList();
    QCOMPARE(written.size(), 16);
    // The invalid colour is not written back under its old text: the name of an invalid QColor is
    // that of black.
    QCOMPARE(written.at(1), QStringLiteral("#000000"));
    QCOMPARE(written.at(15), colors.at(15));
}

void ImpostazioniBaseProfileTest::workplaceReferenceIsKeptOrMade_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("kept");
    // An invalid variant stands for no key at all, while the next row stores a key with an empty
    // text. Both must lead to a new reference.
    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("no reference") << QVariant("my desk") << false;
    QTest::newRow("reference") << QVariant("0f8fad5b-d9cb-469f-a165-70867728950e") << true;
}

// The reference names the installation: a valid one stays, else one is
// made, and either is stored for the next run.
void ImpostazioniBaseProfileTest::workplaceReferenceIsKeptOrMade()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, kept);
    if (stored.isValid())
        storeValues(ImpostazioniBase::General, { { QStringLiteral("Workplace"), stored } });
    ImpostazioniBase s;
    // The reference is made or taken over by the reading, not by the constructor.
    QVERIFY(s.Workplace.isEmpty());
    s.ReadImpostazioniFromProfile();
    // QUuid is null for a text that is not in the form of a reference, so this holds for a kept
    // text and a new one alike.
    QVERIFY(!QUuid(s.Workplace).isNull());
    // Checked in both directions: a valid reference must be the same text as stored, without
    // braces added, and any other text must have been replaced.
    QCOMPARE(s.Workplace == stored.toString(), kept);
    s.WriteImpostazioniToProfile();
    QCOMPARE(storedValue(ImpostazioniBase::General, "Workplace").toString(), s.Workplace);
    ImpostazioniBase next;
    next.ReadImpostazioniFromProfile();
    QCOMPARE(next.Workplace, s.Workplace);
}

void ImpostazioniBaseProfileTest::fileListsAreReadSkippingEmptyKeys()
{
    // File1 is empty and File2 is not, so the list that is read must close up and hold file2 at
    // its first position.
    storeValues(ImpostazioniBase::RecentFileList,
        { { QStringLiteral("File1"), QString() }, { QStringLiteral("File2"), path(2) } });
    storeValues(ImpostazioniBase::Autobackup, fileKeys(paths(1, 3)));
    // Missing numbers before File3 do not end the reading, but File17 lies beyond the range of
    // keys the reader looks at and is left out.
    storeValues(ImpostazioniBase::FavoriteFileList,
        { { QStringLiteral("File3"), path(3) }, { QStringLiteral("File17"), path(17) } });
    ImpostazioniBase s;
    // The recent list is read also when it is not shown.
    s.RecentUsedFileList = false;
    QSignalSpy spy(&s, &ImpostazioniBase::ListaUltimiFilesChanged);
    s.ReadImpostazioniFromProfile();
    // One signal for each of the three lists: recent files at index 0, automatic backups at 1 and
    // favourites at 2.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(s.ListaFileUltimiUsati_Get(0), QStringList { path(2) });
    QCOMPARE(s.ListaFileUltimiUsati_Get(1), paths(1, 3));
    QCOMPARE(s.ListaFileUltimiUsati_Get(2), QStringList { path(3) });
}

void ImpostazioniBaseProfileTest::recentListFollowsItsFlag()
{
    storeValues(ImpostazioniBase::RecentFileList, fileKeys(paths(1, 2)));
    ImpostazioniBase s;
    s.ListaFileUltimiUsati_Set(0, paths(5, 6));
    s.ListaFileUltimiUsati_Set(2, paths(7, 8));
    s.RecentUsedFileList = false;
    s.WriteImpostazioniToProfile();
    // With the flag off the recent group is emptied, so file1 and file2 from earlier go as well,
    // while the favourites are still written.
    QVERIFY(keysOf(ImpostazioniBase::RecentFileList).isEmpty());
    QCOMPARE(keysOf(ImpostazioniBase::FavoriteFileList), fileKeyNames(2));

    // The list in memory outlived the save with the flag off, so switching the flag on is enough
    // to store file5 and file6.
    s.RecentUsedFileList = true;
    s.WriteImpostazioniToProfile();
    ImpostazioniBase r;
    r.ReadImpostazioniFromProfile();
    QCOMPARE(r.ListaFileUltimiUsati_Get(0), paths(5, 6));
    QCOMPARE(r.ListaFileUltimiUsati_Get(2), paths(7, 8));
}

void ImpostazioniBaseProfileTest::shorterListsReplaceLongerOnes()
{
    storeValues(ImpostazioniBase::RecentFileList, fileKeys(paths(1, 5)));
    storeValues(ImpostazioniBase::FavoriteFileList, fileKeys(paths(1, 5)));
    ImpostazioniBase s;
    s.ListaFileUltimiUsati_Set(0, paths(11, 13));
    s.ListaFileUltimiUsati_Set(2, paths(21, 23));
    // The fourth list is never stored.
    s.ListaFileUltimiUsati_Set(3, paths(31, 33));
    s.WriteImpostazioniToProfile();
    // Five keys were there and three are written. File4 and File5 must be gone, or the next
    // reading would add two old files to the list.
    QCOMPARE(keysOf(ImpostazioniBase::RecentFileList), fileKeyNames(3));
    QCOMPARE(keysOf(ImpostazioniBase::FavoriteFileList), fileKeyNames(3));
    QCOMPARE(storedValue(ImpostazioniBase::FavoriteFileList, "File3").toString(), path(23));

    ImpostazioniBase r;
    r.ReadImpostazioniFromProfile();
    QCOMPARE(r.ListaFileUltimiUsati_Get(0), paths(11, 13));
    QCOMPARE(r.ListaFileUltimiUsati_Get(2), paths(21, 23));
    QVERIFY(r.ListaFileUltimiUsati_Get(3).isEmpty());
}

void ImpostazioniBaseProfileTest::autoBackupListOnItsOwn()
{
    storeValues(ImpostazioniBase::Autobackup, fileKeys(paths(1, 5)));
    ImpostazioniBase s;
    s.ReadFileAutoBackupFromProfile();
    // The list can be read alone, without a full reading of the settings before it.
    QCOMPARE(s.ListaFileUltimiUsati_Get(1), paths(1, 5));
    s.ListaFileUltimiUsati_Set(1, paths(7, 9));
    s.WriteFileAutoBackupToProfile();
    QCOMPARE(keysOf(ImpostazioniBase::Autobackup), fileKeyNames(3));
    // The other groups are left alone.
    QVERIFY(keysOf(ImpostazioniBase::General).isEmpty());

    ImpostazioniBase r;
    QSignalSpy spy(&r, &ImpostazioniBase::ListaUltimiFilesChanged);
    r.ReadFileAutoBackupFromProfile();
    // One list is read, so there is one signal, against three for a full reading.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(r.ListaFileUltimiUsati_Get(1), paths(7, 9));
    QVERIFY(r.ListaFileUltimiUsati_Get(0).isEmpty());
}

void ImpostazioniBaseProfileTest::damagedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // The section and key of this row must match the group that GetSettingsGroup gives for the
    // general settings, otherwise 150 is not found. The backslash is how the INI form writes a
    // nested group inside a section.
    QTest::addColumn<int>("zoom");
    // Read for what the store makes of it.
    QTest::newRow("unclosed section") << QByteArray("[8.0\nGeneral\\Zoom=150\n[[[\n") << 150;
    // The length is given because the data starts with a zero byte, where a plain text constructor
    // would stop. No stored zoom is found, so 120 is the value the member starts with.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe[8.0]\n\x00=\x01\n", 16) << 120;
}

void ImpostazioniBaseProfileTest::damagedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, zoom);
    // Only the name is needed. The settings object is gone at the end of this line, so it cannot
    // write over the damaged content later.
    const QString fileName = openStore()->fileName();
    {
        // The inner block closes the file, so its bytes are on disk before the settings are read.
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    ImpostazioniBase s;
    s.ReadImpostazioniFromProfile();
    QCOMPARE(s.Zoom, zoom);
    // Neither content holds this key, so the default stays.
    QCOMPARE(s.MaxUndo, 20);
    QVERIFY(s.ListaFileUltimiUsati_Get(0).isEmpty());

    // The next save leaves a store that reads back.
    s.MaxUndo = 7;
    s.ListaFileUltimiUsati_Add(2, path(1));
    s.WriteImpostazioniToProfile();
    ImpostazioniBase r;
    r.ReadImpostazioniFromProfile();
    QCOMPARE(r.MaxUndo, 7);
    QCOMPARE(r.ListaFileUltimiUsati_Get(2), QStringList { path(1) });
}

// The test class with Q_OBJECT is declared in this source file, so its moc output has to be
// included below, where the class is already known.
KIVARA_REGISTER_TEST(ImpostazioniBaseProfileTest)

#include "tst_impostazionibase_profile.moc"
