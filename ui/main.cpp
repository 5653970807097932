#include "base/cstart.h"
#include "base/imainwindow.h"
#include "base/msgmgr.h"
#include "base/pr2app.h"
#include "base/toolmgr.h"
#include "base/inuovacartelladlg.h"
#include "base/isetuptabelleprompt.h"
#include "base/iuserprompt.h"
#include "ui/dialognuovacartella.h"
#include "ui/dialogsetuptabelleprompt.h"
#include "ui/dialoguserprompt.h"
#include "ui/kiv80.h"
#include "ui/msgdialogprompt.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    // Destroyed in reverse: the application object, the regional set-up, then Qt's.
    QApplication app(argc, argv);
    CStart start;
    Pr2App::SetMainWindowFactory([]() { return std::unique_ptr<IMainWindow>(new kiv80); });
    Pr2App application;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMessagePrompt(std::make_unique<MsgDialogPrompt>());
    IUserPrompt::Set(std::make_unique<DialogUserPrompt>());
    INuovaCartellaDlg::Set(std::make_unique<DialogNuovaCartella>());
    ISetupTabellePrompt::Set(std::make_unique<DialogSetupTabellePrompt>());
    application.LeggiArgomenti(argc, argv);
    return application.Esegui() != 0 ? 1 : 0;
}
