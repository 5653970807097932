/*
 * Checks the settings object: its start values, what RestoreDefaults resets and what it keeps, the
 * group names for stored settings, the test of extensions against SecureFileExt, font scaling and
 * the change signals. The tests work on local objects, so they do not affect one another. The
 * exception is the zoom of 0, which looks at the program-wide object in ToolMgr; that slot
 * installs one through ScopedManagers and restores the former state before it compares.
 */
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QFont>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

class ImpostazioniBaseValuesTest : public QObject
{
    Q_OBJECT

private slots:
    void freshObjectHasDefaults();
    void restoreDefaultsResetsOnlyUserOptions();
    void settingsGroup_data();
    void settingsGroup();
    void secureFileExt_data();
    void secureFileExt();
    void secureFileExtListDropsEmptyParts();
    void zoomFont_data();
    void zoomFont();
    void zoomZeroUsesProgramZoom();
    void notifySlotsEmitSignals();
};

void ImpostazioniBaseValuesTest::freshObjectHasDefaults()
{
    const ImpostazioniBase s;
    QCOMPARE(s.Zoom, 120);
    // The zoom as a factor: 120 percent gives 1.2. QCOMPARE allows for rounding when it compares
    // doubles.
    QCOMPARE(s.PercZoomF(), 1.2);
    QCOMPARE(s.MaxUndo, 20);
    QCOMPARE(s.SaveInterval, 10);
    QCOMPARE(s.Round05Up, 3);
    QCOMPARE(s.DecimalAmount, 2);
    QCOMPARE(s.DecimalAmountCurrency, 2);
    QCOMPARE(s.SecureFileExt, QStringLiteral("html pdf txt gif jpg png docx"));
    QCOMPARE(s.mainWindowRect, QRect(100, 100, 800, 550));
    // QRect counts its last pixel as inside, so the right edge is 100 + 800 - 1 = 899 and the
    // bottom is 100 + 550 - 1 = 649.
    QCOMPARE(s.mainWindowRect.right(), 899);
    QCOMPARE(s.mainWindowRect.bottom(), 649);
    QVERIFY(!s.mainWindowMaximized);
    QVERIFY(s.mainWindowSplitterSizes.isEmpty());
    QVERIFY(s.PdfEnableExternalFonts);
    QVERIFY(s.PdfEmbedExternalFonts);
    QCOMPARE(s.FontName, QStringLiteral("Helvetica"));
    QCOMPARE(
        s.ScriptExecutedLast, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // A default-constructed QLocale follows the running program, so this holds on machines with
    // different languages.
    QCOMPARE(s.LangProgram, QLocale());
    QCOMPARE(s.LangNewFile, QLocale());
    QVERIFY(s.OpenFileLastDirectory.isEmpty());
    QVERIFY(s.StartPageSettings.isEmpty());
    QVERIFY(s.RecentUsedFileList);
    QVERIFY(s.CheckForProgramUpdate);
    QVERIFY(s.DownloadNews);
    QVERIFY(!s.StartWebServer);
    QCOMPARE(s.customColors.size(), ImpostazioniBase::CustomColorCount);
    // Valid list ids run from 0 to FileListCount - 1.
    for (int id = 0; id < ImpostazioniBase::FileListCount; ++id)
        QVERIFY(s.ListaFileUltimiUsati_Get(id).isEmpty());
}

void ImpostazioniBaseValuesTest::restoreDefaultsResetsOnlyUserOptions()
{
    ImpostazioniBase s;
    // The options to be reset first get values that differ from their defaults; otherwise a field
    // that RestoreDefaults skipped would go unnoticed.
    s.Zoom = 80;
    s.MaxUndo = 3;
    s.RecentUsedFileList = false;
    s.CheckForProgramUpdate = false;
    s.FontName = QStringLiteral("Courier");
    s.SecureFileExt = QStringLiteral("exe");
    s.NetworkAgreementVersion = QStringLiteral("2");
    s.ScriptExecutedLast = QStringLiteral("/tmp/x.js");
    s.mainWindowMaximized = true;
    s.mainWindowRect = QRect(1, 2, 3, 4);
    s.PdfEmbedExternalFonts = false;
    s.PdfEnableExternalFonts = false;
    s.ProgramVersionStarted = QStringLiteral("7.0");
    s.OpenFileLastDirectory = QStringLiteral("/data");
    s.StartPageSettings = QStringLiteral("1 0");
    s.PreviewWindow = QStringLiteral("0 1 2 3");
    s.mainWindowSplitterSizes = { 200, 300 };
    s.ListaFileUltimiUsati_Add(0, QStringLiteral("/data/a.ac2"));

    s.RestoreDefaults();

    // Comparing with a fresh object keeps this slot valid when a default changes. The actual
    // numbers are fixed in freshObjectHasDefaults().
    const ImpostazioniBase fresh;
    QCOMPARE(s.Zoom, fresh.Zoom);
    QCOMPARE(s.MaxUndo, fresh.MaxUndo);
    QVERIFY(s.RecentUsedFileList);
    QVERIFY(s.CheckForProgramUpdate);
    QCOMPARE(s.FontName, fresh.FontName);
    QCOMPARE(s.SecureFileExt, fresh.SecureFileExt);
    QVERIFY(s.NetworkAgreementVersion.isEmpty());
    QCOMPARE(s.ScriptExecutedLast, fresh.ScriptExecutedLast);
    QVERIFY(!s.mainWindowMaximized);
    QCOMPARE(s.mainWindowRect, fresh.mainWindowRect);
    // Remembered states survive.
    QVERIFY(!s.PdfEmbedExternalFonts);
    // A fresh object has true for both PDF flags, so false here proves that they were left alone.
    QVERIFY(!s.PdfEnableExternalFonts);
    QCOMPARE(s.ProgramVersionStarted, QStringLiteral("7.0"));
    QCOMPARE(s.OpenFileLastDirectory, QStringLiteral("/data"));
    QCOMPARE(s.StartPageSettings, QStringLiteral("1 0"));
    QCOMPARE(s.PreviewWindow, QStringLiteral("0 1 2 3"));
    // The splitter sizes stay, although the window rectangle and the maximized state go back to
    // their defaults.
    QCOMPARE(s.mainWindowSplitterSizes, QList<int>({ 200, 300 }));
    QCOMPARE(s.ListaFileUltimiUsati_Get(0), QStringList { QStringLiteral("/data/a.ac2") });
}

void ImpostazioniBaseValuesTest::settingsGroup_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("group");
    QTest::newRow("general") << 1 << "8.0/General";
    QTest::newRow("autobackup") << 2 << "8.0/Autobackup";
    QTest::newRow("recent") << 3 << "8.0/RecentFileList";
    QTest::newRow("data") << 4 << "8.0/Data";
    QTest::newRow("favourite") << 5 << "8.0/FavoriteFileList";
    QTest::newRow("test") << 6 << "8.0/Test";
    QTest::newRow("google") << 7 << "8.0/Google";
    // Key 8 lies inside the range but has no group of its own. It gives the bare prefix with its
    // slash, just like 0, 11 and -1 outside the range.
    QTest::newRow("no group") << 8 << "8.0/";
    QTest::newRow("usage") << 9 << "8.0/AppUsage";
    QTest::newRow("special") << 10 << "8.0/Special";
    QTest::newRow("zero") << 0 << "8.0/";
    QTest::newRow("eleven") << 11 << "8.0/";
    QTest::newRow("negative") << -1 << "8.0/";
}

void ImpostazioniBaseValuesTest::settingsGroup()
{
    QFETCH(int, key);
    QFETCH(QString, group);
    QCOMPARE(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::TipoRegKey(key)), group);
}

void ImpostazioniBaseValuesTest::secureFileExt_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("secure");
    // The default list is html pdf txt gif jpg png docx; the rows using def depend on it.
    const QString def = ImpostazioniBase().SecureFileExt;
    QTest::newRow("listed") << def << "pdf" << true;
    // Leading dots are dropped and capitals lowered before the comparison, so ..PDF is checked as
    // pdf.
    QTest::newRow("capitals and dots") << def << "..PDF" << true;
    QTest::newRow("not listed") << def << "exe" << false;
    QTest::newRow("empty ext") << def << "" << false;
    // Once the dots are dropped nothing is left, and an empty extension is refused.
    QTest::newRow("dots only") << def << ".." << false;
    // The extension ends with a listed part.
    QTest::newRow("suffix of a word") << def << "atxt" << true;
    QTest::newRow("last suffix") << "gz"
                                 << "tar.gz" << true;
    // The end decides: pdf.exe ends in exe, and the listed pdf before it does not count.
    QTest::newRow("earlier suffix") << def << "pdf.exe" << false;
    // A dot at the end is not dropped, so the text ends in no listed part.
    QTest::newRow("trailing dot") << def << "pdf." << false;
    // Any text ends with the empty string. If the gap between the two blanks counted as a part,
    // exe and everything else would be accepted.
    QTest::newRow("double blank") << "html  pdf"
                                  << "exe" << false;
    QTest::newRow("double blank listed") << "html  pdf"
                                         << "pdf" << true;
    // Parts are compared as written, with the lower-cased extension.
    QTest::newRow("list in capitals") << "PDF"
                                      << "pdf" << false;
    // Backup.TAR.GZ is lowered and then ends in tar.gz. In the next row gz is shorter than the
    // listed part and cannot end in it.
    QTest::newRow("part with a dot") << "tar.gz"
                                     << "Backup.TAR.GZ" << true;
    QTest::newRow("part with a dot, other ending") << "tar.gz"
                                                   << "gz" << false;
    QTest::newRow("empty list") << ""
                                << "pdf" << false;
    // Blanks alone give no parts, so even an empty extension finds nothing to match.
    QTest::newRow("blank list") << "   "
                                << "" << false;
}

void ImpostazioniBaseValuesTest::secureFileExt()
{
    QFETCH(QString, list);
    QFETCH(QString, ext);
    QFETCH(bool, secure);
    ImpostazioniBase s;
    s.SecureFileExt = list;
    QCOMPARE(s.IsSecureFileExt(ext), secure);
}

void ImpostazioniBaseValuesTest::secureFileExtListDropsEmptyParts()
{
    ImpostazioniBase s;
    s.SecureFileExt = QStringLiteral("html  pdf ");
    // The double blank and the one at the end would each leave an empty part in a plain split; two
    // entries must remain.
    QCOMPARE(s.GetSecureFileExt(), QStringList({ QStringLiteral("html"), QStringLiteral("pdf") }));
    s.SecureFileExt.clear();
    QVERIFY(s.GetSecureFileExt().isEmpty());
}

void ImpostazioniBaseValuesTest::zoomFont_data()
{
    QTest::addColumn<int>("perc");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("expectedPoint");
    QTest::addColumn<int>("expectedPixel");
    QTest::newRow("100 untouched") << 100 << 9 << -1 << 9 << -1;
    // Fractions are cut off, not rounded: 9 * 120 / 100 is 10.8 and becomes 10, and in the next
    // row 4.5 becomes 4.
    QTest::newRow("120 truncates") << 120 << 9 << -1 << 10 << -1;
    QTest::newRow("50 truncates") << 50 << 9 << -1 << 4 << -1;
    QTest::newRow("200") << 200 << 11 << -1 << 22 << -1;
    // A QFont sized in pixels reports -1 as its point size, and the other way round. Scaling must
    // keep the unit the font was set in: 20 pixels at 150 percent become 30.
    QTest::newRow("pixel size") << 150 << -1 << 20 << -1 << 30;
    // A size that would reach 0 is not applied.
    QTest::newRow("too small") << 5 << 9 << -1 << 9 << -1;
    // A negative percentage would give a negative size, so the font keeps its 9 points.
    QTest::newRow("negative") << -50 << 9 << -1 << 9 << -1;
}

void ImpostazioniBaseValuesTest::zoomFont()
{
    QFETCH(int, perc);
    QFETCH(int, pointSize);
    QFETCH(int, pixelSize);
    QFETCH(int, expectedPoint);
    QFETCH(int, expectedPixel);
    QFont font;
    // Setting one unit discards the other in QFont, so a row gives a real size for one of them and
    // -1 for the unused one.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    else
        font.setPixelSize(pixelSize);
    ImpostazioniBase().PercZoomApplyToFont(font, perc);
    QCOMPARE(font.pointSize(), expectedPoint);
    QCOMPARE(font.pixelSize(), expectedPixel);
}

void ImpostazioniBaseValuesTest::zoomZeroUsesProgramZoom()
{
    ImpostazioniBase local;
    local.Zoom = 200;
    QFont font;
    font.setPointSize(10);
    // Without the program-wide object the object's own zoom serves.
    QVERIFY(!ToolMgr::impostazioniBase);
    // A percentage of 0 asks for the current zoom. With no program-wide object that is local.Zoom,
    // and 10 * 200 / 100 gives 20.
    local.PercZoomApplyToFont(font, 0);
    QCOMPARE(font.pointSize(), 20);

    ImpostazioniBase program;
    program.Zoom = 150;
    ScopedManagers managers;
    managers.set(&program);
    // The call changes the font in place, so the size is set back to 10; scaling the 20 left from
    // above would give 30.
    font.setPointSize(10);
    local.PercZoomApplyToFont(font, 0);
    managers.restore();
    // 10 * 150 / 100 is 15, the zoom of the program-wide object. A result of 20 would mean that
    // local.Zoom still won.
    QCOMPARE(font.pointSize(), 15);
}

void ImpostazioniBaseValuesTest::notifySlotsEmitSignals()
{
    ImpostazioniBase s;
    QSignalSpy changed(&s, &ImpostazioniBase::ImpostazioniChanged);
    QSignalSpy lists(&s, &ImpostazioniBase::ListaUltimiFilesChanged);
    // Both counts are checked after each call, so a slot that also sent the other signal would be
    // caught.
    s.notifyImpostazioniChange();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(lists.count(), 0);
    s.notifyListaUltimiFilesChange();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(lists.count(), 1);
}

KIVARA_REGISTER_TEST(ImpostazioniBaseValuesTest)

#include "tst_impostazionibase.moc"
