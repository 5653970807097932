/*
 * Waits on the alert dialog and returns its NonAvvisare() value, however it was closed.
 */
#include "ui/prompt/msgdialogprompt.h"

#include "ui/dialogs/dlgavvisamessaggi.h"

#include <QApplication>

bool MsgDialogPrompt::ShowMessage(const TipoMessaggio& messaggio)
{
    DlgAvvisaMessaggi dialog(messaggio, QApplication::activeWindow());
    dialog.exec();
    return dialog.NonAvvisare();
}
