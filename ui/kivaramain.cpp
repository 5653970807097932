#include "base/app/msgmgr.h"
#include "base/app/pr2app.h"
#include "base/app/toolmgr.h"
#include "base/commands/cmdexecute_param.h"
#include "base/prompt/imainwindow.h"
#include "kivapp/filtri/builtinapps.h"
#include "system/cstart.h"
#include "ui/kiv80.h"
#include "ui/kivaramain.h"
#include "ui/programsetup.h"
#include "ui/prompt/msgdialogprompt.h"

#include <QApplication>

#include <memory>

namespace {

bool isBatchRun(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(argv[i] ? QString::fromUtf8(argv[i]) : QString());
    CmdExecute_param parameters;
    parameters.ExtractParameters_FromRunArg(args);
    return parameters.HasCommands();
}

} // namespace

int kivaraMain(int argc, char** argv)
{
    // A batch run opens no window, so it needs no display: started by a
    // scheduler or over ssh it would otherwise abort.
    if (isBatchRun(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine, loaded later with the HTML editor, shares its GL
    // contexts with the application's: asked for before the application is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Destroyed in reverse: the application object, the regional set-up, then Qt's.
    QApplication app(argc, argv);
    CStart start;
    ProgramSetup::registerServices();
    Pr2App::SetMainWindowFactory([]() {
        ProgramSetup::registerPrompts();
        BuiltInApps::InstallForNewUser();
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
