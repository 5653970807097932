/*
 * Turns the questions of the prompt interface into message boxes and input dialogs, and their
 * button codes into the interface's own answers, so callers need no widget types. The message
 * boxes and the password input get no parent window, while text and list input open over the
 * active one.
 */
#include "ui/prompt/dialoguserprompt.h"

#include "ui/dialogs/dlginputboxlista.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QApplication>

// `okDefault` decides what a bare Enter does: with false the default is Cancel, so going on takes
// a deliberate choice.
bool DialogUserPrompt::Continue(const QString& testo, bool okDefault)
{
    return KivMessageBox::Continue(
        testo, okDefault ? QMessageBox::Ok : QMessageBox::Cancel, nullptr);
}

bool DialogUserPrompt::Continue(const TextDef& messaggio, bool okDefault)
{
    return KivMessageBox::Continue(
        messaggio, okDefault ? QMessageBox::Ok : QMessageBox::Cancel, nullptr);
}

bool DialogUserPrompt::Continue(const QString& testoPrima, const TextDef& messaggio, bool okDefault)
{
    // The argument order changes here: the message box takes the message definition first and the
    // text before it second.
    return KivMessageBox::Continue(
        messaggio, testoPrima, okDefault ? QMessageBox::Ok : QMessageBox::Cancel, nullptr);
}

IUserPrompt::Risposta DialogUserPrompt::Question(const TextDef& messaggio)
{
    switch (KivMessageBox::Question(messaggio, nullptr)) {
    case QMessageBox::Yes:
        return RispostaYes;
    case QMessageBox::No:
        return RispostaNo;
    // Any result other than Yes or No counts as a cancel, so callers have three answers to handle.
    default:
        return RispostaCancel;
    }
}

bool DialogUserPrompt::InputPassword(QString& testo)
{
    return InputDialog::InputPassword(testo, nullptr);
}

bool DialogUserPrompt::InputText(const QString& etichetta, QString& valore)
{
    return InputDialog::InputText(etichetta, valore, QApplication::activeWindow());
}

bool DialogUserPrompt::InputBoxLista(
    const RichiestaLista& richiesta, const ListaContCampo& lista, QStringList& chiavi)
{
    DlgInputBoxLista dialog(richiesta.messaggio, QApplication::activeWindow());
    dialog.SetHelpId(richiesta.helpId);
    dialog.SetListaValori(lista);
    dialog.SetConTestoInput(richiesta.conTestoInput);
    // Without multiple selection the dialog keeps the mode it sets itself.
    if (richiesta.selezioneMultipla)
        dialog.SetSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chiavi = dialog.ChiaviSelezionate();
    return true;
}

IUserPrompt::RispostaRecupero DialogUserPrompt::Recover(
    const QString& testo, const QString& informativo, const QString& helpId)
{
    // The cast maps by number: the values of RispostaRecupero must stay equal to those
    // KivMessageBox::Recover returns, so change both together.
    return static_cast<RispostaRecupero>(
        KivMessageBox::Recover(testo, informativo, helpId, nullptr));
}

void DialogUserPrompt::Information(const QString& testo)
{
    KivMessageBox::Information(testo, nullptr);
}

void DialogUserPrompt::Critical(const QString& testo)
{
    KivMessageBox::Critical(testo, nullptr);
}

IUserPrompt::RispostaAbortIgnore DialogUserPrompt::AbortIgnore(
    const QString& titolo, const QString& testo)
{
    QMessageBox box(
        QMessageBox::Critical, titolo, testo, QMessageBox::Abort | QMessageBox::Ignore, nullptr);
    // Enter ignores the error, while Escape aborts, because Abort is the only button with a
    // rejecting role.
    box.setDefaultButton(QMessageBox::Ignore);
    return box.exec() == QMessageBox::Ignore ? AbortIgnoreIgnore : AbortIgnoreAbort;
}
