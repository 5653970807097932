#include "devtools/testrun/testruncommands.h"

#include "devtools/dlgapplicascript.h"
#include "devtools/dlgtestcompare.h"
#include "devtools/dlgtestparam.h"
#include "devtools/testrun/testparam.h"
#include "devtools/testrun/testrunsettings.h"
#include "devtools/testrun/testruntext.h"

#include <QDir>
#include <QMessageBox>

namespace {

void tell(QWidget* parent, const TestRunner::Outcome& outcome, const QString& title)
{
    if (!outcome.ok) {
        QMessageBox::critical(parent, title, outcome.error);
        return;
    }
    QString text = QDir::toNativeSeparators(outcome.path);
    if (!outcome.allPassed)
        text += QStringLiteral("\n\nErrors occurred.");
    if (outcome.differences > 0)
        text += QStringLiteral("\n\nDifferences: %1").arg(outcome.differences);
    QMessageBox::information(parent, title, text);
}

} // namespace

TestRunner::Outcome TestRunCommands::RunTests(QWidget* parent)
{
    TestParam param;
    auto settings = OpenTestSettings();
    param.ReadSettingsFrom(*settings);
    DlgTestParam dialog(param, parent);
    if (dialog.exec() != QDialog::Accepted)
        return TestRunner::Outcome();
    param.SaveSettingsTo(*settings);
    settings->sync();
    const TestRunner::Outcome outcome = TestRunner::RunTests(param);
    tell(parent, outcome, TestRunText(TestRunText::RUN_FINISHED, -1));
    return outcome;
}

TestRunner::Outcome TestRunCommands::CompareResults(QWidget* parent)
{
    auto settings = OpenTestSettings();
    DlgTestCompare dialog(parent);
    dialog.ReadSettingsFrom(*settings);
    if (dialog.exec() != QDialog::Accepted)
        return TestRunner::Outcome();
    dialog.SaveSettingsTo(*settings);
    settings->sync();
    const TestRunner::Outcome outcome
        = TestRunner::CompareResults(dialog.TestResultsDir(), dialog.ReferenceDir(),
            dialog.OutputDiffFileName(), dialog.CompareOnlyTestedKeys(), dialog.GroupMainKeys());
    tell(parent, outcome, TestRunText(TestRunText::COMPARE_FINISHED, -1));
    return outcome;
}

TestRunner::Outcome TestRunCommands::ApplyScript(QWidget* parent)
{
    DlgApplicaScript dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return TestRunner::Outcome();
    const TestRunner::Outcome outcome
        = TestRunner::ApplyScript(dialog.GetScriptPath(), dialog.GetCartellePath());
    tell(parent, outcome, TestRunText(TestRunText::SCRIPT_FINISHED, -1));
    return outcome;
}
