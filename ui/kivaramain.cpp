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

CmdExecute_param commandLine(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(argv[i] ? QString::fromUtf8(argv[i]) : QString());
    CmdExecute_param parameters;
    parameters.ExtractParameters_FromRunArg(args);
    return parameters;
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int kivaraMain(int argc, char** argv)
{
    // A batch run that exits opens no window, and one without a display
    // cannot: neither needs a display, so a scheduler or ssh can start them.
    const CmdExecute_param batch = commandLine(argc, argv);
    const bool noDisplay = batch.HasCommands() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && (batch.exitAfterCommand || !hasDisplay());
    if (noDisplay)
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
    application.SetNoDisplay(noDisplay);
    application.LeggiArgomenti(argc, argv);
    // A batch command's error number is the exit status; each fits in one.
    const int result = application.Esegui();
    return result >= 0 && result <= 255 ? result : 1;
}
