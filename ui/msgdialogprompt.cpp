#include "ui/msgdialogprompt.h"

#include "ui/dlgavvisamessaggi.h"

#include <QApplication>

bool MsgDialogPrompt::ShowMessage(const TipoMessaggio& messaggio)
{
    DlgAvvisaMessaggi dialog(messaggio, QApplication::activeWindow());
    dialog.exec();
    return dialog.NonAvvisare();
}
