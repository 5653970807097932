#include "base/app/msgmgr.h"
#include "base/app/pr2app.h"
#include "base/app/toolmgr.h"
#include "base/prompt/imainwindow.h"
#include "platform/hugepageheap.h"
#include "system/cstart.h"
#include "ui/kiv80.h"
#include "ui/programsetup.h"
#include "ui/prompt/msgdialogprompt.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    HugePageHeap::RestartWithHugePages(argv);
    // Destroyed in reverse: the application object, the regional set-up, then Qt's.
    QApplication app(argc, argv);
    CStart start;
    ProgramSetup::registerServices();
    Pr2App::SetMainWindowFactory([]() {
        ProgramSetup::registerPrompts();
        return std::unique_ptr<IMainWindow>(new kiv80);
    });
    Pr2App application;
    ProgramSetup::connectHelp();
    // Batch commands keep the message manager in command mode, where no
    // message box shows.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMessagePrompt(std::make_unique<MsgDialogPrompt>());
    application.LeggiArgomenti(argc, argv);
    return application.Esegui() != 0 ? 1 : 0;
}
