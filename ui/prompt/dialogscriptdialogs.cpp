/*
 * Serves the dialog calls of scripts. The getters wait on a modal dialog over the active window
 * and fill their output only when the user accepts. The period dialog is assembled here from a
 * page and its own buttons, because its OK has to check the typed dates before closing. Text
 * viewer, help and forms are passed on to other modules.
 */
#include "ui/prompt/dialogscriptdialogs.h"

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "portal/helpmgr.h"
#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/prompt/scriptformloader.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// A title bar with a close button, and nothing else.
const Qt::WindowFlags dialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace

// The start value and the result are separate: after a cancel `result` still holds whatever the
// caller had in it, so the returned flag must be tested first.
bool DialogScriptDialogs::GetDouble(const QString& title, const QString& label, double value,
    double min, double max, int decimals, double& result)
{
    bool ok = false;
    const double chosen = QInputDialog::getDouble(
        QApplication::activeWindow(), title, label, value, min, max, decimals, &ok, dialogFlags);
    if (ok)
        result = chosen;
    return ok;
}

// A start value outside the range is moved to the nearest bound: 50 with a maximum of 20 opens at
// 20, and a plain OK returns 20.
bool DialogScriptDialogs::GetInt(
    const QString& title, const QString& label, int value, int min, int max, int step, int& result)
{
    bool ok = false;
    const int chosen = QInputDialog::getInt(
        QApplication::activeWindow(), title, label, value, min, max, step, &ok, dialogFlags);
    if (ok)
        result = chosen;
    return ok;
}

// With `current` 1 and the items A, B and C, the box opens on B.
bool DialogScriptDialogs::GetItem(const QString& title, const QString& label,
    const QStringList& items, int current, bool editable, QString& result)
{
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        QApplication::activeWindow(), title, label, items, current, editable, &ok, dialogFlags);
    if (ok)
        result = chosen;
    return ok;
}

bool DialogScriptDialogs::GetText(
    const QString& title, const QString& label, const QString& text, QString& result)
{
    // The input mode is not set because text is Qt's default for this dialog.
    QInputDialog dialog(QApplication::activeWindow(), dialogFlags);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.resize(400, 100);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result = dialog.textValue();
    return true;
}

bool DialogScriptDialogs::GetPeriod(const QString& title, Period& period)
{
    // The page takes two records of one type: the whole period and the part chosen in it. The
    // whole is marked as given without condition, the selection only if the caller had it ticked.
    DatiSelezionaPeriodo whole;
    whole.csPeriodo_DataInizio = period.startDate;
    whole.csPeriodo_DataFine = period.endDate;
    whole.periodoSpecificato = true;
    DatiSelezionaPeriodo selection;
    selection.csPeriodo_DataInizio = period.selectionStartDate;
    selection.csPeriodo_DataFine = period.selectionEndDate;
    selection.periodoSpecificato = period.selectionChecked;

    DlgBase dialog(QApplication::activeWindow());
    // The page works on `selection` itself, where the choice is read from after OK. The record
    // must therefore be declared before the dialog, which owns the page and is destroyed first.
    auto* page = new TabSelezionaPeriodo(selection, whole, &dialog);
    // Made without a parent; the dialog takes ownership when the row joins its layout below.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A typed date that is no day keeps the dialog open, named.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [page, &dialog] {
        if (page->ValuesValid())
            dialog.accept();
        else
            page->MostraErrori(&dialog);
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout();
    // The stretching spacer takes the free width and pushes the buttons to the right.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(page);
    layout->addLayout(row);
    dialog.setWindowTitle(title);
    dialog.resize(400, 250);
    // Puts the records into the fields before the dialog shows. LeggiDatiDialog is the way back
    // and runs only after OK, so a cancel leaves `period` as it was.
    page->AggiornaDatiDialog();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    page->LeggiDatiDialog();
    // Only the tick and the selected dates go back. If the whole is a year and its second quarter
    // is picked, the caller gets that quarter and its year unchanged.
    period.selectionChecked = selection.periodoSpecificato;
    period.selectionStartDate = selection.csPeriodo_DataInizio;
    period.selectionEndDate = selection.csPeriodo_DataFine;
    return true;
}

void DialogScriptDialogs::ShowInformation(const QString& title, const QString& text)
{
    QMessageBox::information(QApplication::activeWindow(), title, text, QMessageBox::Ok);
}

bool DialogScriptDialogs::ShowQuestion(const QString& title, const QString& text)
{
    // NoButton leaves the choice of the default button to Qt. Escape gives No, hence false.
    return QMessageBox::question(QApplication::activeWindow(), title, text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        == QMessageBox::Yes;
}

void DialogScriptDialogs::ShowText(const QString& title, const QString& text,
    const QString& saveFolder, const QString& fileName, const QString& codecName)
{
    DlgTextViewer::ShowText(title, text, saveFolder, fileName, codecName);
}

void DialogScriptDialogs::ShowHelp(const QString& topic)
{
    HelpMgr::ShowTopic(topic);
}

QObject* DialogScriptDialogs::CreateForm(QIODevice* device, bool& invalid)
{
    // The form comes back without a parent, so the caller has to delete it. When nothing could be
    // loaded the result is null and `invalid` is true.
    return LoadScriptForm(device, invalid);
}
