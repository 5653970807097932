#include "ui/mainwindow/kivaramain.h"
#include "base/app/pr2app.h"
#include "base/import/cmdexecute_param.h"
#include "base/prompt/imainwindow.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "kivapp/filtri/addons/builtinapps.h"
#include "system/cstart.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/programsetup.h"
#include "ui/prompt/msgdialogprompt.h"

#include <QApplication>

#include <memory>

#include <fontconfig/fontconfig.h>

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

// The offscreen platform's font database ends by freeing the system's font
// configuration, which it loads first (a few milliseconds) when nothing
// needed it, as in a batch run whose PDF reads its font files itself; an
// empty configuration put in its place is freed instead.
void releaseOffscreenFontConfiguration()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return;
    if (FcConfig* empty = FcConfigCreate()) {
        FcConfigSetCurrent(empty);
        // The current configuration holds its own reference.
        FcConfigDestroy(empty);
    }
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
    int result;
    {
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
        result = application.ProcessExitStatus(application.Esegui());
    }
    releaseOffscreenFontConfiguration();
    return result;
}
