/*
 * Checks the record that holds the parameters of a test run and the dialogs that edit it, compare
 * two runs or choose a script and folders. Widgets are set directly, and a dialog that must run
 * modally gets its answer from a handler installed before it opens, because exec() and the browse
 * buttons block until it closes. The record and the comparison dialog use a settings file of their
 * own in a temporary folder. The script dialog takes no settings argument, so its test clears the
 * test settings before and after.
 */
#include "base/services/cprogrversion.h"
#include "devtools/dlgapplicascript.h"
#include "devtools/dlgopendirext.h"
#include "devtools/dlgtestcompare.h"
#include "devtools/dlgtestparam.h"
#include "devtools/testregistry.h"
#include "devtools/testrun/testparam.h"
#include "devtools/testrun/testrunsettings.h"
#include "system/cdate.h"
#include "tests/support/modalanswer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Settings of their own in a file, for the record and the comparison dialog.
struct FileSettings
{
    // The order of the members matters: the folder has to exist before the settings file is named
    // inside it, and the settings, destroyed first, can still write their file before the folder
    // is removed.
    QTemporaryDir dir;
    QSettings settings { dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat };
};

void clearTestSettings()
{
    auto settings = OpenTestSettings();
    // Given an empty key, QSettings removes all entries of the current group.
    settings->remove(QString());
}

// Creates the parent folders as needed. A file that cannot be opened is passed over silently, so a
// failure here shows only in the test that relies on the file.
void writeResult(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

} // namespace

// The parameters of a test run and the dialogs of a run, a comparison and
// the apply-script command, driven as a developer would.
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
    void compareFoldersTypedWithReturnJoinTheirList();
    void applyScriptDialogStoresOnlyOnClose();
    void folderChooserSwitchesItsMode();
};

void TestTestRunDialogs::emptySettingsGiveAnEmptyRecord()
{
    FileSettings s;
    TestParam param;
    param.testDir = QStringLiteral("old");
    param.testFilterHistory = QStringList { QStringLiteral("x") };
    param.compareResults = true;
    param.compareGroupMainKeys = true;
    // Reading empty settings clears the folder and the filter history that were set before, while
    // the two comparison flags set to true are still true afterwards.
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
        // Each save enters the current filter into the history. After nine saves the list runs
        // from f9 down to f2, and f1 has dropped off the end.
        param.SaveSettingsTo(s.settings);
    }
    QCOMPARE(param.testFilterHistory.size(), 8);
    QCOMPARE(param.testFilterHistory.first(), QStringLiteral("f9"));
    QVERIFY(!param.testFilterHistory.contains(QStringLiteral("f1")));
    param.testFilter = QStringLiteral("f5");
    // A filter already in the history moves to the front and is not entered twice.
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
    // Ten entries plus a new one would make eleven. One is dropped, which leaves ten, so the list
    // is not cut down to eight at once.
    read.AddToHistory(long10, QStringLiteral("new"));
    QCOMPARE(long10.size(), 10);
    QCOMPARE(long10.first(), QStringLiteral("new"));
}

void TestTestRunDialogs::optionsText_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("dontAsk");
    QTest::addColumn<QString>("custom");
    // The two options known by name are taken out of the custom text, and only XYZ remains.
    QTest::newRow("both named and a custom one")
        << QStringLiteral("DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS;LEAVE_FILES_WITH_ERRORS_OPEN;XYZ")
        << true << QStringLiteral("XYZ");
    // The option counts as enabled in lower case, but the custom text leaves out only the exact
    // spelling, so here it appears in both.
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
    // The reset text begins with a semicolon, which stands before the option even though no other
    // option precedes it.
    QCOMPARE(param.testOptions, QStringLiteral(";DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS"));
}

void TestTestRunDialogs::dialogRoundTripsTheOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("result");
    // Clearing the box removes just its own option. LEAVE_FILES_WITH_ERRORS_OPEN survives although
    // the text field of the dialog shows only XYZ.
    QTest::newRow("unchecked keeps the rest")
        << QStringLiteral("DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS;LEAVE_FILES_WITH_ERRORS_OPEN;XYZ")
        << false << QStringLiteral("LEAVE_FILES_WITH_ERRORS_OPEN;XYZ");
    QTest::newRow("nothing stays empty") << QString() << false << QString();
    // The text is the option, a semicolon and the custom part; with an empty custom part the
    // semicolon stays at the end.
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
    // The dialog works on the record itself and Ok writes into it, as the last check shows, so the
    // record must live until exec() has returned.
    DlgTestParam dialog(param, nullptr);
    QCOMPARE(dialog.optionsLineEdit->text(), param.GetCustomOptions());
    // The handler returns false for a window of another class, so it presses nothing in a dialog
    // it was not meant for.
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
    // The set is put in lower case, and the closing slash and semicolon leave no trace in the
    // postfix.
    QTest::newRow("unit tests") << QStringLiteral("UNITTEST/;") << QStringLiteral("_unittest");
    QTest::newRow("one class") << QStringLiteral("UNITTEST/TestCDate;")
                               << QStringLiteral("_unittest-testcdate");
    // A slash inside a part becomes a hyphen and a semicolon between parts an underscore:
    // Data/Files and Other give "_data-files_other".
    QTest::newRow("two folders") << QStringLiteral("Data/Files/;Other;")
                                 << QStringLiteral("_data-files_other");
    // Matches with the digit at the end too, and gives a fixed word instead of the set's own name.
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
    // The first proposal ends in the bare underscore that the empty set gives, although the record
    // already names a set.
    QCOMPARE(dialog.testNameComboBox->itemText(0),
        mac + QLatin1Char('_') + CDate::DataOggi() + QLatin1Char('_'));
    QCOMPARE(dialog.testNameComboBox->currentText(), QStringLiteral("mine"));
    QCOMPARE(dialog.OutputFileNamePostfix(), postfix);
    // Setting a combo box to the text it already shows sends no change signal. The detour through
    // another text makes sure that the names are proposed anew for the set under test.
    dialog.inputSubdirectryComboBox->setEditText(QStringLiteral("other"));
    dialog.inputSubdirectryComboBox->setEditText(subdir);
    // The proposals run from the most specific to the plainest: with date and postfix, the same
    // with "_temp", without the date, and the version alone. The record's own name stays in the
    // list as the last item.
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
    // The box for tested files only does follow the typed text, unlike the Compare group.
    QVERIFY(dialog.compareOnlyTestedInputFilesCheckBox->isChecked());
    set->setCurrentIndex(0);
    // Changing the index from code does not send activated, which Qt keeps for a choice by the
    // user, so the test sends it by hand.
    emit set->activated(0);
    QVERIFY(!dialog.compareResultsGroupBox->isChecked());
    set->setCurrentIndex(1);
    emit set->activated(1);
    // A complete test switches the comparison back on and compares all files, the reverse of what
    // the unit tests set.
    QVERIFY(dialog.compareResultsGroupBox->isChecked());
    QVERIFY(!dialog.compareOnlyTestedInputFilesCheckBox->isChecked());
    // The edit alone is enough to tick the box again; no activation is needed for it.
    set->setEditText(QString());
    QVERIFY(dialog.compareOnlyTestedInputFilesCheckBox->isChecked());

    // A set typed and confirmed with Return is activated like a chosen one.
    dialog.compareResultsGroupBox->setChecked(true);
    set->lineEdit()->setText(QStringLiteral("UNITTEST/;"));
    QTest::keyClick(set->lineEdit(), Qt::Key_Return);
    QVERIFY(!dialog.compareResultsGroupBox->isChecked());
}

void TestTestRunDialogs::resetSetsACompleteTest()
{
    QTemporaryDir dir;
    TestParam param;
    param.testOptions = QStringLiteral("DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS;X");
    param.compareGroupMainKeys = true;
    DlgTestParam dialog(param, nullptr);
    // The listed folder is what the proposed reference is built from: the reset puts
    // results/reference below it.
    dialog.SetListaDirectory({ dir.path() });
    // The button is clicked on a dialog that was never shown. Options, custom text and grouping
    // start out set, so that the checks below can see them cleared.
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
    // The edits are made before exec() and reach only the widgets, so Cancel has nothing to undo
    // in the record.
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
    // A new dialog for each folder means the history can pass from one to the next only through
    // the settings. The repeated /r/1 moves to the front instead of being added, so it outlasts
    // /r/2, which is the one pushed out when /r/6 makes six.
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
    // One folder is not enough: no name is proposed until the results folder is filled in as well.
    QCOMPARE(dialog.OutputDiffFileName(), QString());
    dialog.inputDirComboBox->setEditText(QStringLiteral("/tests/results/run"));
    // The name is built from the last part of the reference folder, put in lower case.
    QCOMPARE(dialog.OutputDiffFileName(), QStringLiteral("test_diff_to_reference.txt"));
    // With a slash at the end the last part of the path is empty, so the proposed name ends right
    // after "to_".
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
    // The run lies in x/results/run1, so x/results is the folder beside which relative output
    // names are measured.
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
    // An empty field opens the chooser in x; "diff/out.txt" opens it in x/results, where no diff
    // folder exists. The chosen file is stored relative to x/results, so one in x/sibling becomes
    // "../sibling/file.txt".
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
            // The accept slot of QFileDialog is protected, so it is called by name. Queued, it
            // runs from the event loop after this handler has returned.
            QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
        });
        dialog.browseOutputFileButton->click();
        QCOMPARE(started, c.start);
        QCOMPARE(dialog.OutputDiffFileName(), c.stored);
    }
}

// Both folder fields are plain editable lists: a folder typed and confirmed
// with Return is added to its field's list.
void TestTestRunDialogs::compareFoldersTypedWithReturnJoinTheirList()
{
    DlgTestCompare dialog(nullptr);
    for (QComboBox* field : { dialog.inputDirComboBox, dialog.referenceDirComboBox }) {
        QCOMPARE(field->count(), 0);
        field->lineEdit()->setText(QStringLiteral("/tests/typed"));
        // Setting the text leaves the list empty; the Return key is what adds the item.
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QCOMPARE(field->count(), 1);
        QCOMPARE(field->itemText(0), QStringLiteral("/tests/typed"));
    }
}

void TestTestRunDialogs::applyScriptDialogStoresOnlyOnClose()
{
    clearTestSettings();
    QTemporaryDir dir;
    // Ok stores nothing; the window's close control stores both fields.
    {
        // Each block ends the life of its dialog, so the next one can know a path only if it was
        // stored.
        DlgApplicaScript dialog(nullptr);
        answerModal([&dir](QWidget* modal) {
            auto* dlg = qobject_cast<DlgApplicaScript*>(modal);
            if (!dlg)
                return false;
            dlg->scriptLineEdit->setText(dir.filePath(QStringLiteral("ok.js")));
            dlg->cartellaLineEdit->setText(dir.filePath(QStringLiteral("ok")));
            dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
            return true;
        });
        // The dialog is accepted, yet the next block must find both paths empty.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
    {
        DlgApplicaScript dialog(nullptr);
        QCOMPARE(dialog.GetScriptPath(), QString());
        QCOMPARE(dialog.GetCartellePath(), QString());
    }
    {
        DlgApplicaScript dialog(nullptr);
        // With nothing stored the window has a fixed size and position.
        QCOMPARE(dialog.size(), QSize(400, 400));
        QCOMPARE(dialog.pos(), QPoint(200, 200));
        QCOMPARE(dialog.GetScriptPath(), QString());
        answerModal([&dir](QWidget* modal) {
            auto* dlg = qobject_cast<DlgApplicaScript*>(modal);
            if (!dlg)
                return false;
            dlg->scriptLineEdit->setText(dir.filePath(QStringLiteral("a.js")));
            dlg->cartellaLineEdit->setText(dir.path());
            // Closing the window ends exec() as Rejected, the opposite of Ok, and yet this is the
            // way out that stores the paths.
            dlg->close();
            return true;
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
    DlgApplicaScript again(nullptr);
    QCOMPARE(again.GetScriptPath(), dir.filePath(QStringLiteral("a.js")));
    QCOMPARE(again.GetCartellePath(), dir.path());

    // Browse for the folder starts in the documents folder while the field is empty.
    again.cartellaLineEdit->clear();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Makes sure that the documents folder exists, so that the chooser can really start there.
    QVERIFY(QDir().mkpath(documents));
    QString started;
    answerModalOf<QFileDialog>([&started](QFileDialog* chooser) {
        started = chooser->directory().absolutePath();
        // Rejecting the chooser must leave the folder field empty, as the last check of this test
        // confirms.
        chooser->reject();
    });
    again.cartellaBrowseButton->click();
    QCOMPARE(started, QDir(documents).absolutePath());
    QCOMPARE(again.GetCartellePath(), QString());
    // The settings are shared with other users of OpenTestSettings, so the paths stored here are
    // taken out again.
    clearTestSettings();
}

void TestTestRunDialogs::folderChooserSwitchesItsMode()
{
    QTemporaryDir dir;
    writeResult(dir.filePath(QStringLiteral("f.txt")), QStringLiteral("x"));
    DlgOpenDirExt chooser(nullptr, QStringLiteral("c"), dir.path(), QString());
    // The signal is sent by hand in place of a user's selection. A folder switches the chooser to
    // choosing folders, an existing file to any file.
    emit chooser.currentChanged(dir.path());
    QCOMPARE(chooser.fileMode(), QFileDialog::Directory);
    emit chooser.currentChanged(dir.filePath(QStringLiteral("f.txt")));
    QCOMPARE(chooser.fileMode(), QFileDialog::AnyFile);
    // Goes back to the folder first. Otherwise the mode left by f.txt would already be AnyFile,
    // and the missing path would prove nothing.
    emit chooser.currentChanged(dir.path());
    emit chooser.currentChanged(dir.filePath(QStringLiteral("missing")));
    QCOMPARE(chooser.fileMode(), QFileDialog::AnyFile);
}

KIVARA_REGISTER_TEST(TestTestRunDialogs)
#include "tst_testrundialogs.moc"
