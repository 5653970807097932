#include "ui/prompt/msgdialogprompt.h"

#include "ui/dialogs/dlgavvisamessaggi.h"

#include <QApplication>

MsgDialogPrompt::~MsgDialogPrompt()
{
    delete aside.data();
}

bool MsgDialogPrompt::ShowMessage(const TipoMessaggio& messaggio)
{
    DlgAvvisaMessaggi dialog(messaggio, QApplication::activeWindow());
    dialog.exec();
    return dialog.NonAvvisare();
}

void MsgDialogPrompt::ShowMessageWhileTyping(
    const TipoMessaggio& messaggio, const std::function<void()>& nonAvvisare)
{
    if (aside) {
        aside->SetMessaggio(messaggio);
        return;
    }
    QWidget* finestra = QApplication::activeWindow();
    // Over a modal window the alert would be out of reach: it waits its turn.
    if (QApplication::activeModalWidget()) {
        if (ShowMessage(messaggio) && nonAvvisare)
            nonAvvisare();
        return;
    }
    aside = new DlgAvvisaMessaggi(messaggio, finestra);
    aside->setAttribute(Qt::WA_DeleteOnClose);
    aside->setAttribute(Qt::WA_ShowWithoutActivating);
    aside->setWindowModality(Qt::NonModal);
    const QPointer<DlgAvvisaMessaggi> alert = aside;
    QObject::connect(aside.data(), &QDialog::finished, aside.data(), [alert, nonAvvisare]() {
        if (alert && alert->NonAvvisare() && nonAvvisare)
            nonAvvisare();
    });
    aside->show();
}
