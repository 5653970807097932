#include "base/app/cprogrversion.h"
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/dlgapplicascript.h"
#include "devtools/dlgopendirext.h"
#include "devtools/dlgtestcompare.h"
#include "devtools/dlgtestparam.h"
#include "devtools/testregistry.h"
#include "devtools/testrun/testparam.h"
#include "devtools/testrun/testruncommands.h"
#include "devtools/testrun/testrunsettings.h"
#include "system/cdate.h"
#include "tests/support/addonfiles.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/managerfixture.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

// Settings of their own in a file, for the record and the comparison dialog.
struct FileSettings
{
    QTemporaryDir dir;
    QSettings settings { dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat };
};

void clearTestSettings()
{
    auto settings = OpenTestSettings();
    settings->remove(QString());
}

void writeResult(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

} // namespace

// The parameters of a test run, the dialogs of the three commands and the
// commands themselves, driven as a developer would.
class TestTestRunDialogs : public QObject
{
    Q_OBJECT

private slots:
    void emptySettingsGiveAnEmptyRecord();
    void filterHistoryKeepsEightMostRecentFirst();
    void optionsText_data();
    void optionsText();
    void dialogRoundTripsTheOptions_data();
    void dialogRoundTripsTheOptions();
    void postfixAndProposedNames_data();
    void postfixAndProposedNames();
    void testSetRulesForCompareAndOnlyTested();
    void resetSetsACompleteTest();
    void cancelLeavesTheRecordUnchanged();
    void compareDialogKeepsFiveFoldersAndProposesTheFile();
    void compareBrowseStartsBesideTheResults();
    void applyScriptDialogFirstTimeAndOkRemembered();
    void folderChooserSwitchesItsMode();
    void compareCommandWritesTheDifferences();
    void runCommandRunsWithTheDialogsValues();
    void applyScriptCommandRunsOnEachDocument();
};

void TestTestRunDialogs::emptySettingsGiveAnEmptyRecord()
{
    FileSettings s;
    TestParam param;
    param.testDir = QStringLiteral("old");
    param.testFilterHistory = QStringList { QStringLiteral("x") };
    param.compareResults = true;
    param.compareGroupMainKeys = true;
    param.ReadSettingsFrom(s.settings);
    QCOMPARE(param.testDir, QString());
    QCOMPARE(param.testFilterHistory, QStringList());
    QVERIFY(param.compareResults);
    QVERIFY(param.compareGroupMainKeys);
    QVERIFY(!param.compareOnlyTestedKeys);
}

void TestTestRunDialogs::filterHistoryKeepsEightMostRecentFirst()
{
    FileSettings s;
    TestParam param;
    for (int i = 1; i <= 9; ++i) {
        param.testFilter = QStringLiteral("f%1").arg(i);
        param.SaveSettingsTo(s.settings);
    }
    QCOMPARE(param.testFilterHistory.size(), 8);
    QCOMPARE(param.testFilterHistory.first(), QStringLiteral("f9"));
    QVERIFY(!param.testFilterHistory.contains(QStringLiteral("f1")));
    param.testFilter = QStringLiteral("f5");
    param.SaveSettingsTo(s.settings);
    QCOMPARE(param.testFilterHistory.first(), QStringLiteral("f5"));
    QCOMPARE(param.testFilterHistory.count(QStringLiteral("f5")), 1);
    param.testFilter.clear();
    param.SaveSettingsTo(s.settings);
    TestParam read;
    read.ReadSettingsFrom(s.settings);
    QCOMPARE(read.testFilterHistory, param.testFilterHistory);
    QCOMPARE(read.testFilterHistory.size(), 8);
    // A longer history read from the settings drops only its last entry.
    QStringList long10;
    for (int i = 0; i < 10; ++i)
        long10 << QStringLiteral("h%1").arg(i);
    read.AddToHistory(long10, QStringLiteral("new"));
    QCOMPARE(long10.size(), 10);
    QCOMPARE(long10.first(), QStringLiteral("new"));
}

void TestTestRunDialogs::optionsText_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("dontAsk");
    QTest::addColumn<QString>("custom");
    QTest::newRow("both named and a custom one")
        << QStringLiteral("DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS;LEAVE_FILES_WITH_ERRORS_OPEN;XYZ")
        << true << QStringLiteral("XYZ");
    QTest::newRow("lower case") << QStringLiteral("dont_ask_to_continue_in_case_of_errors") << true
                                << QStringLiteral("dont_ask_to_continue_in_case_of_errors");
    QTest::newRow("empty") << QString() << false << QString();
}

void TestTestRunDialogs::optionsText()
{
    QFETCH(QString, options);
    QFETCH(bool, dontAsk);
    QFETCH(QString, custom);
    TestParam param;
    param.testOptions = options;
    QCOMPARE(
        param.IsOptionEnabled(QStringLiteral("DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS")), dontAsk);
    QCOMPARE(param.GetCustomOptions(), custom);
    param.ResetOptions();
    QCOMPARE(param.testOptions, QStringLiteral(";DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS"));
}

void TestTestRunDialogs::dialogRoundTripsTheOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("result");
    QTest::newRow("unchecked keeps the rest")
        << QStringLiteral("DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS;LEAVE_FILES_WITH_ERRORS_OPEN;XYZ")
        << false << QStringLiteral("LEAVE_FILES_WITH_ERRORS_OPEN;XYZ");
    QTest::newRow("nothing stays empty") << QString() << false << QString();
    QTest::newRow("checked with no custom part leaves a ;")
        << QString() << true << QStringLiteral("DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS;");
}

void TestTestRunDialogs::dialogRoundTripsTheOptions()
{
    QFETCH(QString, options);
    QFETCH(bool, check);
    QFETCH(QString, result);
    TestParam param;
    param.testOptions = options;
    DlgTestParam dialog(param, nullptr);
    QCOMPARE(dialog.optionsLineEdit->text(), param.GetCustomOptions());
    answerModal([check](QWidget* modal) {
        auto* dlg = qobject_cast<DlgTestParam*>(modal);
        if (!dlg)
            return false;
        dlg->optionDontAskToContinueCheckBox->setChecked(check);
        dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(param.testOptions, result);
}

void TestTestRunDialogs::postfixAndProposedNames_data()
{
    QTest::addColumn<QString>("subdir");
    QTest::addColumn<QString>("postfix");
    QTest::newRow("unit tests") << QStringLiteral("UNITTEST/;") << QStringLiteral("_unittest");
    QTest::newRow("one class") << QStringLiteral("UNITTEST/TestCDate;")
                               << QStringLiteral("_unittest-testcdate");
    QTest::newRow("two folders") << QStringLiteral("Data/Files/;Other;")
                                 << QStringLiteral("_data-files_other");
    QTest::newRow("complete") << QStringLiteral("COMPLETE_TEST2") << QStringLiteral("_complete");
    QTest::newRow("quick") << QStringLiteral("QUICK_TEST") << QStringLiteral("_veloce");
    QTest::newRow("empty") << QString() << QStringLiteral("_");
}

void TestTestRunDialogs::postfixAndProposedNames()
{
    QFETCH(QString, subdir);
    QFETCH(QString, postfix);
    TestParam param;
    param.testName = QStringLiteral("mine");
    param.testSubdir = subdir;
    DlgTestParam dialog(param, nullptr);
    // At construction the names use the empty test set; the field shows the record's name.
    const QString mac = QStringLiteral("MAC_") + CProgrVersion::GetCurrentVersionString();
    QCOMPARE(dialog.testNameComboBox->itemText(0),
        mac + QLatin1Char('_') + CDate::DataOggi() + QLatin1Char('_'));
    QCOMPARE(dialog.testNameComboBox->currentText(), QStringLiteral("mine"));
    QCOMPARE(dialog.OutputFileNamePostfix(), postfix);
    dialog.inputSubdirectryComboBox->setEditText(QStringLiteral("other"));
    dialog.inputSubdirectryComboBox->setEditText(subdir);
    const QStringList expected { mac + QLatin1Char('_') + CDate::DataOggi() + postfix,
        mac + QLatin1Char('_') + CDate::DataOggi() + postfix + QStringLiteral("_temp"),
        mac + postfix, mac, QStringLiteral("mine") };
    QStringList items;
    for (int i = 0; i < dialog.testNameComboBox->count(); ++i)
        items << dialog.testNameComboBox->itemText(i);
    QCOMPARE(items, expected);
}

void TestTestRunDialogs::testSetRulesForCompareAndOnlyTested()
{
    TestParam param;
    param.compareResults = true;
    DlgTestParam dialog(param, nullptr);
    QComboBox* set = dialog.inputSubdirectryComboBox;
    set->addItems({ QStringLiteral("UNITTEST/;"), QStringLiteral("COMPLETE_TEST") });
    // Typed without confirming: the Compare group stays as it was.
    set->setEditText(QStringLiteral("UNITTEST/;"));
    QVERIFY(dialog.compareResultsGroupBox->isChecked());
    QVERIFY(dialog.compareOnlyTestedInputFilesCheckBox->isChecked());
    set->setCurrentIndex(0);
    emit set->activated(0);
    QVERIFY(!dialog.compareResultsGroupBox->isChecked());
    set->setCurrentIndex(1);
    emit set->activated(1);
    QVERIFY(dialog.compareResultsGroupBox->isChecked());
    QVERIFY(!dialog.compareOnlyTestedInputFilesCheckBox->isChecked());
    set->setEditText(QString());
    QVERIFY(dialog.compareOnlyTestedInputFilesCheckBox->isChecked());
}

void TestTestRunDialogs::resetSetsACompleteTest()
{
    QTemporaryDir dir;
    TestParam param;
    param.testOptions = QStringLiteral("DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS;X");
    param.compareGroupMainKeys = true;
    DlgTestParam dialog(param, nullptr);
    dialog.SetListaDirectory({ dir.path() });
    dialog.buttonBox->button(QDialogButtonBox::Reset)->click();
    QVERIFY(!dialog.optionDontAskToContinueCheckBox->isChecked());
    QCOMPARE(dialog.optionsLineEdit->text(), QString());
    QVERIFY(dialog.compareResultsGroupBox->isChecked());
    QCOMPARE(dialog.referenceDirComboBox->currentText(),
        dir.filePath(QStringLiteral("results/reference")));
    QVERIFY(!dialog.compareOnlyTestedInputFilesCheckBox->isChecked());
    QVERIFY(!dialog.groupMainKeysCheckBox->isChecked());
    QCOMPARE(dialog.filtroUnitTestingComboBox->currentText(), QString());
}

void TestTestRunDialogs::cancelLeavesTheRecordUnchanged()
{
    TestParam param;
    param.testDir = QStringLiteral("/in");
    param.testOptions = QStringLiteral("XYZ");
    DlgTestParam dialog(param, nullptr);
    dialog.inputDirectoryComboBox->setEditText(QStringLiteral("/changed"));
    dialog.optionsLineEdit->setText(QStringLiteral("other"));
    answerModal([](QWidget* modal) {
        auto* dlg = qobject_cast<DlgTestParam*>(modal);
        if (dlg)
            dlg->buttonBox->button(QDialogButtonBox::Cancel)->click();
        return dlg != nullptr;
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(param.testDir, QStringLiteral("/in"));
    QCOMPARE(param.testOptions, QStringLiteral("XYZ"));
}

void TestTestRunDialogs::compareDialogKeepsFiveFoldersAndProposesTheFile()
{
    FileSettings s;
    {
        DlgTestCompare empty(nullptr);
        empty.ReadSettingsFrom(s.settings);
        QCOMPARE(empty.TestResultsDir(), QString());
        QCOMPARE(empty.OutputDiffFileName(), QString());
        QVERIFY(!empty.CompareOnlyTestedKeys());
        QVERIFY(!empty.GroupMainKeys());
    }
    for (const char* folder : { "/r/1", "/r/2", "/r/1", "/r/3", "/r/4", "/r/5", "/r/6" }) {
        DlgTestCompare dialog(nullptr);
        dialog.ReadSettingsFrom(s.settings);
        dialog.inputDirComboBox->setEditText(QString::fromLatin1(folder));
        dialog.SaveSettingsTo(s.settings);
    }
    QCOMPARE(s.settings.value(QStringLiteral("ResultFilesHistory")).toStringList(),
        QStringList({ "/r/6", "/r/5", "/r/4", "/r/3", "/r/1" }));

    DlgTestCompare dialog(nullptr);
    dialog.referenceDirComboBox->setEditText(QStringLiteral("/tests/results/Reference"));
    QCOMPARE(dialog.OutputDiffFileName(), QString());
    dialog.inputDirComboBox->setEditText(QStringLiteral("/tests/results/run"));
    QCOMPARE(dialog.OutputDiffFileName(), QStringLiteral("test_diff_to_reference.txt"));
    dialog.referenceDirComboBox->setEditText(QStringLiteral("/tests/results/"));
    dialog.inputDirComboBox->setEditText(QStringLiteral("/tests/results/run2"));
    QCOMPARE(dialog.OutputDiffFileName(), QStringLiteral("test_diff_to_.txt"));
    // An empty results field is entered into the history like any other.
    dialog.inputDirComboBox->setEditText(QString());
    dialog.SaveSettingsTo(s.settings);
    QCOMPARE(
        s.settings.value(QStringLiteral("ResultFilesHistory")).toStringList().first(), QString());
}

void TestTestRunDialogs::compareBrowseStartsBesideTheResults()
{
    QTemporaryDir dir;
    const QString results = dir.filePath(QStringLiteral("x/results"));
    QVERIFY(QDir().mkpath(results + QStringLiteral("/run1")));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("x/sibling"))));
    writeResult(results + QStringLiteral("/inside.txt"), QStringLiteral("x"));
    writeResult(dir.filePath(QStringLiteral("x/sibling/file.txt")), QStringLiteral("x"));
    struct Case
    {
        QString field;
        QString start;
        QString chosen;
        QString stored;
    };
    const QList<Case> cases {
        { QString(), dir.filePath(QStringLiteral("x")), results + QStringLiteral("/inside.txt"),
            QStringLiteral("inside.txt") },
        { QStringLiteral("diff/out.txt"), results,
            dir.filePath(QStringLiteral("x/sibling/file.txt")),
            QStringLiteral("../sibling/file.txt") },
    };
    for (const Case& c : cases) {
        DlgTestCompare dialog(nullptr);
        dialog.inputDirComboBox->setEditText(results + QStringLiteral("/run1"));
        dialog.outputFileLineEdit->setText(c.field);
        QString started;
        answerModalOf<QFileDialog>([&started, &c](QFileDialog* chooser) {
            started = chooser->directory().absolutePath();
            chooser->selectFile(c.chosen);
            QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
        });
        dialog.browseOutputFileButton->click();
        QCOMPARE(started, c.start);
        QCOMPARE(dialog.OutputDiffFileName(), c.stored);
    }
}

void TestTestRunDialogs::applyScriptDialogFirstTimeAndOkRemembered()
{
    clearTestSettings();
    QTemporaryDir dir;
    {
        DlgApplicaScript dialog(nullptr);
        QCOMPARE(dialog.size(), QSize(400, 400));
        QCOMPARE(dialog.pos(), QPoint(200, 200));
        QCOMPARE(dialog.GetScriptPath(), QString());
        answerModal([&dir](QWidget* modal) {
            auto* dlg = qobject_cast<DlgApplicaScript*>(modal);
            if (!dlg)
                return false;
            dlg->scriptLineEdit->setText(dir.filePath(QStringLiteral("a.js")));
            dlg->cartellaLineEdit->setText(dir.path());
            dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
            return true;
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
    DlgApplicaScript again(nullptr);
    QCOMPARE(again.GetScriptPath(), dir.filePath(QStringLiteral("a.js")));
    QCOMPARE(again.GetCartellePath(), dir.path());

    // Browse for the folder starts in the documents folder while the field is empty.
    again.cartellaLineEdit->clear();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir().mkpath(documents));
    QString started;
    answerModalOf<QFileDialog>([&started](QFileDialog* chooser) {
        started = chooser->directory().absolutePath();
        chooser->reject();
    });
    again.cartellaBrowseButton->click();
    QCOMPARE(started, QDir(documents).absolutePath());
    QCOMPARE(again.GetCartellePath(), QString());
    clearTestSettings();
}

void TestTestRunDialogs::folderChooserSwitchesItsMode()
{
    QTemporaryDir dir;
    writeResult(dir.filePath(QStringLiteral("f.txt")), QStringLiteral("x"));
    DlgOpenDirExt chooser(nullptr, QStringLiteral("c"), dir.path(), QString());
    emit chooser.currentChanged(dir.path());
    QCOMPARE(chooser.fileMode(), QFileDialog::Directory);
    emit chooser.currentChanged(dir.filePath(QStringLiteral("f.txt")));
    QCOMPARE(chooser.fileMode(), QFileDialog::AnyFile);
    emit chooser.currentChanged(dir.path());
    emit chooser.currentChanged(dir.filePath(QStringLiteral("missing")));
    QCOMPARE(chooser.fileMode(), QFileDialog::AnyFile);
}

void TestTestRunDialogs::compareCommandWritesTheDifferences()
{
    clearTestSettings();
    QTemporaryDir dir;
    const QString results = dir.filePath(QStringLiteral("results/run"));
    const QString reference = dir.filePath(QStringLiteral("results/Reference"));
    writeResult(results + QStringLiteral("/T1.txt"), QStringLiteral("a\tx\t2\nb\t\tsame\n"));
    writeResult(reference + QStringLiteral("/T1.txt"), QStringLiteral("a\tx\t1\nb\t\tsame\n"));
    QString shown;
    answerEachModal(qApp, 2, [&](QWidget* modal, int index) {
        if (index == 0) {
            auto* dlg = qobject_cast<DlgTestCompare*>(modal);
            if (!dlg) {
                modal->close();
                return;
            }
            dlg->referenceDirComboBox->setEditText(reference);
            dlg->inputDirComboBox->setEditText(results);
            dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown = box->text();
            box->accept();
        }
    });
    const TestRunner::Outcome outcome = TestRunCommands::CompareResults(nullptr);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(outcome.differences, 1);
    QCOMPARE(outcome.path, dir.filePath(QStringLiteral("results/test_diff_to_reference.txt")));
    QVERIFY(shown.contains(QStringLiteral("test_diff_to_reference.txt")));
    QFile diff(outcome.path);
    QVERIFY(diff.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(diff.readAll()), QStringLiteral("T1\ta\tx\t2\t1\n"));
    // The dialog's values are remembered for the next comparison.
    DlgTestCompare next(nullptr);
    next.ReadSettingsFrom(*OpenTestSettings());
    QCOMPARE(next.TestResultsDir(), results);
    QCOMPARE(next.OutputDiffFileName(), QStringLiteral("test_diff_to_reference.txt"));
    clearTestSettings();
}

void TestTestRunDialogs::runCommandRunsWithTheDialogsValues()
{
    clearTestSettings();
    QTemporaryDir dir;
    answerEachModal(qApp, 2, [&](QWidget* modal, int index) {
        if (index == 0) {
            auto* dlg = qobject_cast<DlgTestParam*>(modal);
            if (!dlg) {
                modal->close();
                return;
            }
            dlg->inputDirectoryComboBox->setEditText(dir.path());
            dlg->inputSubdirectryComboBox->setEditText(QStringLiteral("UNITTEST/;"));
            dlg->filtroUnitTestingComboBox->setEditText(QStringLiteral("TestRunSample*"));
            dlg->testNameComboBox->setEditText(QStringLiteral("mine"));
            dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->accept();
    });
    const TestRunner::Outcome outcome = TestRunCommands::RunTests(nullptr);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(outcome.path, dir.filePath(QStringLiteral("UNITTEST/mine")));
    // Inside a running test the self-tests cannot run: the run says so.
    QVERIFY(!outcome.allPassed);
    QFile summary(outcome.path + QStringLiteral("/test_summary.txt"));
    QVERIFY(summary.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(summary.readAll()),
        QStringLiteral("!ERROR\tUNITTEST\tSelf-tests cannot run inside a running test\n"));
    TestParam saved;
    saved.ReadSettingsFrom(*OpenTestSettings());
    QCOMPARE(saved.testName, QStringLiteral("mine"));
    QCOMPARE(saved.GetLastUsedFilters(), QStringList { QStringLiteral("TestRunSample*") });
    clearTestSettings();
}

void TestTestRunDialogs::applyScriptCommandRunsOnEachDocument()
{
    clearTestSettings();
    cartmgrtest::ManagerFixture f;
    const QString folder = QDir(f.docs).filePath(QStringLiteral("books"));
    QTemporaryDir dir;
    for (const char* name : { "one.ac2", "two.ac2" }) {
        KivCartella* book = f.mgr->CreaKivCartella_ConTabelle(
            cartmgrtest::options(CartellaAppDes(100, 110, 130)), false);
        QVERIFY(book);
        const bool written = writeDocumentFile(*book, folder + QLatin1Char('/') + QLatin1String(name));
        f.mgr->RilasciaKivCartella(book, false);
        QVERIFY(written);
    }
    writeResult(folder + QStringLiteral("/broken.ac2"), QStringLiteral("not a document"));
    writeResult(folder + QStringLiteral("/notes.txt"), QStringLiteral("not looked at"));
    const QString good = dir.filePath(QStringLiteral("good.js"));
    const QString bad = dir.filePath(QStringLiteral("bad.js"));
    QVERIFY(addonfiles::writeScript(good, QStringLiteral("ch.test.apply"), QStringLiteral("Apply"),
        {},
        QStringLiteral("function exec() { return Kivara.document ? 'has document' : 'none'; }")));
    QVERIFY(addonfiles::writeScript(bad, QStringLiteral("ch.test.bad"), QStringLiteral("Bad"), {},
        QStringLiteral("function exec() { throw 'boom'; }")));
    const QString endless = dir.filePath(QStringLiteral("endless.js"));
    QVERIFY(addonfiles::writeScript(endless, QStringLiteral("ch.test.endless"),
        QStringLiteral("Endless"), { { QStringLiteral("timeout"), QStringLiteral("300") } },
        QStringLiteral("function exec() { while (true) {} }")));

    // No limit in the header is no limit here: the run over the folder
    // stops it at the default limit, which it would pass.
    const QString unlimited = dir.filePath(QStringLiteral("unlimited.js"));
    QVERIFY(addonfiles::writeScript(unlimited, QStringLiteral("ch.test.unlimited"),
        QStringLiteral("Unlimited"), { { QStringLiteral("timeout"), QStringLiteral("-1") } },
        QStringLiteral("function exec() { var end = Date.now() + 3000;"
                       " while (Date.now() < end) {} return 'ran to the end'; }")));

    for (const QString& script : { good, bad, endless, unlimited }) {
        answerEachModal(qApp, 2, [&](QWidget* modal, int index) {
            if (index == 0) {
                auto* dlg = qobject_cast<DlgApplicaScript*>(modal);
                if (!dlg) {
                    modal->close();
                    return;
                }
                dlg->scriptLineEdit->setText(script);
                dlg->cartellaLineEdit->setText(folder);
                dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->accept();
        });
        const TestRunner::Outcome outcome = TestRunCommands::ApplyScript(nullptr);
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QVERIFY(!outcome.allPassed);
    }
    QFile goodResults(folder + QStringLiteral("/good_results.txt"));
    QVERIFY(goodResults.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(goodResults.readAll()),
        QStringLiteral("broken.ac2\t\t!ERROR cannot open the document\none.ac2\t\thas document\n"
                       "two.ac2\t\thas document\n"));
    QFile badResults(folder + QStringLiteral("/bad_results.txt"));
    QVERIFY(badResults.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(badResults.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(1).startsWith(QStringLiteral("one.ac2\t\t!ERROR ")));
    QVERIFY(lines.at(1).contains(QStringLiteral("boom")));
    QFile endlessResults(folder + QStringLiteral("/endless_results.txt"));
    QVERIFY(endlessResults.open(QIODevice::ReadOnly));
    const QString stopped = QString::fromUtf8(endlessResults.readAll());
    QVERIFY2(stopped.contains(QStringLiteral("two.ac2\t\t!ERROR ")), qPrintable(stopped));
    QFile unlimitedResults(folder + QStringLiteral("/unlimited_results.txt"));
    QVERIFY(unlimitedResults.open(QIODevice::ReadOnly));
    const QString limited = QString::fromUtf8(unlimitedResults.readAll());
    QVERIFY2(!limited.contains(QStringLiteral("ran to the end")), qPrintable(limited));
    QVERIFY2(limited.contains(QStringLiteral("one.ac2\t\t!ERROR ")), qPrintable(limited));
    // Every document was given back.
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    clearTestSettings();
}

KIVARA_REGISTER_TEST(TestTestRunDialogs)
#include "tst_testrundialogs.moc"
