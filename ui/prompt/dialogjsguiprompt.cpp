/*
 * Answers the requests of a script with dialogs over the active window. The getters wait for the
 * user, write to the caller's variables only on OK and return false on a cancel, so a script keeps
 * the values it started with. Text, help and preview are passed on to the program's own viewers.
 */
#include "ui/prompt/dialogjsguiprompt.h"

#include "base/files/ifileprovider.h"
#include "portal/helpmgr.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "ui/dialogs/dlgselectperiod.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/documentwindow/asyncscriptreportcreator.h"
#include "ui/report/dlgprintpreview2.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// Naming the hints replaces Qt's default set for dialogs, so no other title bar button, such as
// context help, is added.
constexpr Qt::WindowFlags inputFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace

// `value` is both the start and the result. Qt fits it to the range and the decimals before
// showing it: 12.347 with two decimals opens as 12.35, and a plain OK writes 12.35 back.
bool DialogJsGuiPrompt::getDouble(
    const QString& title, const QString& label, double& value, double min, double max, int decimals)
{
    bool ok = false;
    const double answer = QInputDialog::getDouble(
        QApplication::activeWindow(), title, label, value, min, max, decimals, &ok, inputFlags);
    // On a cancel Qt returns the start value, so the answer alone can't tell a cancel from an OK;
    // the flag does.
    if (ok)
        value = answer;
    return ok;
}

// `step` drives the arrows only. With a range of 0 to 20 and a step of 5, a typed 7 is accepted
// and returned.
bool DialogJsGuiPrompt::getInt(
    const QString& title, const QString& label, int& value, int min, int max, int step)
{
    bool ok = false;
    const int answer = QInputDialog::getInt(
        QApplication::activeWindow(), title, label, value, min, max, step, &ok, inputFlags);
    if (ok)
        value = answer;
    return ok;
}

// `current` is an index into `items`. With `editable` the user may type a text that is not in the
// list, so the caller can't take the answer for one of the items.
bool DialogJsGuiPrompt::getItem(const QString& title, const QString& label,
    const QStringList& items, int current, bool editable, QString& item)
{
    bool ok = false;
    const QString answer = QInputDialog::getItem(
        QApplication::activeWindow(), title, label, items, current, editable, &ok, inputFlags);
    if (ok)
        item = answer;
    return ok;
}

bool DialogJsGuiPrompt::getText(const QString& title, const QString& label, QString& text)
{
    // Qt's static text function gives no way to set the size, so the box is put together here.
    QInputDialog dialog(QApplication::activeWindow(), inputFlags);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(text);
    dialog.resize(400, 100);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // An emptied field confirmed with OK gives true and an empty text, which differs from a
    // cancel.
    text = dialog.textValue();
    return true;
}

bool DialogJsGuiPrompt::getPeriod(const PeriodRequest& request, PeriodAnswer& answer)
{
    JsScripts::DlgSelectPeriod dialog(request.startDate, request.endDate,
        request.selectionStartDate, request.selectionEndDate, request.selectionChecked,
        QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answer.startDate = dialog.startDate();
    answer.endDate = dialog.endDate();
    answer.selectionChecked = dialog.selectionChecked();
    return true;
}

void DialogJsGuiPrompt::showInformation(const QString& title, const QString& information)
{
    QMessageBox::information(QApplication::activeWindow(), title, information, QMessageBox::Ok);
}

bool DialogJsGuiPrompt::showQuestion(const QString& title, const QString& question)
{
    // Escape and the close button count as No, the only button with a refusing role.
    return QMessageBox::question(
               QApplication::activeWindow(), title, question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void DialogJsGuiPrompt::showText(const TextRequest& request)
{
    DlgTextViewer::ShowText(request.title, request.text, request.outputDir,
        request.outputFileName, request.codecName);
}

void DialogJsGuiPrompt::showHelp(const QString& name)
{
    HelpMgr::ShowTopic(name);
}

void DialogJsGuiPrompt::showPreview(QSharedPointer<Report::DocumentNode> document,
    QSharedPointer<Report::CssStyleSheet> styleSheet, const QString& scriptPath,
    QSharedPointer<IFileProvider> provider)
{
    // The creator is shared, so it lives on after this call for as long as the preview keeps a
    // reference.
    QSharedPointer<IAsyncReportCreator> creator(new AsyncScriptReportCreator(scriptPath));
    DlgPrintPreview2::showPreview(document, styleSheet, creator, provider);
}
