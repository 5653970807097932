/*
 * Takes the application from start-up to shutdown. The constructor sets names and paths, starts
 * the services and picks the language; LeggiArgomenti then fills m_cmdParam. Esegui settles the
 * network settings, runs a batch command if there is one and, unless that ends the run, builds the
 * window, opens the documents and enters the event loop. ProcessExitStatus relies on
 * m_stoppedByUnknownName, which runBatchCommand sets. The running-process log links one run to the
 * next: the destructor clears the keys that Esegui would otherwise take for a crash.
 */
#include "base/app/pr2app.h"

#include "base/commands/ccmdexecute.h"
#include "base/http/httpserver.h"
#include "base/prompt/imainwindow.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "platform/applicationfolders.h"
#include "platform/objcbridge.h"
#include "system/languagedll.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace {

// Keys that a network action under way leaves in the running-process log.
const char* const kNetworkKeys[] = { "checkForProgramUpdate", "downloadNews", "startWebServer" };
const char kNetworkDisabledKey[] = "networkDisabledFromPreviousCrash";

// One line per option that nobody reads.
QStringList unknownOptions(const CmdExecute_param& parameters)
{
    QStringList lines;
    for (auto it = parameters.parameters.cbegin(); it != parameters.parameters.cend(); ++it) {
        if (!CmdExecute_param::IsKnownParameter(it.key()))
            lines << QCoreApplication::translate("Pr2App", "Unknown command-line option: %1")
                         .arg(it.key());
    }
    return lines;
}

Pr2App::MainWindowFactory& mainWindowFactory()
{
    // Built on first use, so the setter works even while other static objects are still being
    // initialised.
    static Pr2App::MainWindowFactory factory;
    return factory;
}

} // namespace

IMainWindow* Pr2App::MainWindow = nullptr;

void Pr2App::SetMainWindowFactory(MainWindowFactory factory)
{
    mainWindowFactory() = std::move(factory);
}

Pr2App::Pr2App()
    : QObject(nullptr)
{
    // QSettings derives its default file locations from these names and the paths below, so they
    // are set before any service starts.
    QCoreApplication::setOrganizationName(CProgrVersion::GetOrganizationName());
    QCoreApplication::setOrganizationDomain(CProgrVersion::GetOrganizationDomain());
    QCoreApplication::setApplicationName(CProgrVersion::GetAppName());
    QCoreApplication::setApplicationVersion(CProgrVersion::GetAppMainVersion());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
        ObjCBridge::getFolderPath(ObjCBridge::localDomain));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
        ObjCBridge::getFolderPath(ObjCBridge::userDomain));

    ToolMgr::SetTApplication(this);
    ToolMgr::Start();

    LanguageDll* languages = LanguageDll::GetInstance();
    const QDir langDir(GetStandardDirectory(13));
    const QStringList files = langDir.entryList(
        QStringList { CProgrVersion::GetLangFileFilter() }, QDir::Files, QDir::Unsorted);
    for (const QString& file : files)
        languages->LoadTranslator(langDir.absoluteFilePath(file));
    // Comes after ToolMgr::Start, which creates the settings read here, and after the loop that
    // loads the translators.
    languages->SetActiveLanguage(ToolMgr::impostazioniBase
            ? ToolMgr::impostazioniBase->LangProgram.name()
            : QLocale().name());
}

Pr2App::~Pr2App()
{
    // Removing the keys marks an orderly end. The log is created here if nobody asked for it
    // before; as a child of this object it is deleted, and its changes written, after this body
    // has run.
    QSettings* log = GetRunningProcessLog();
    for (const char* key : kNetworkKeys)
        log->remove(QLatin1String(key));
    HttpServer::ReleaseInstance();
    ToolMgr::Stop();
    LanguageDll::ReleaseInstance();
    MainWindow = nullptr;
}

bool Pr2App::LeggiArgomenti(int& argc, char** argv)
{
    QStringList args;
    // A null argument becomes an empty string, so the ones after it keep their places.
    for (int i = 1; i < argc; ++i)
        args.append(argv[i] ? QString::fromUtf8(argv[i]) : QString());
    if (args.isEmpty())
        return true;
    m_cmdParam.ExtractParameters_FromRunArg(args);
    return true;
}

int Pr2App::runBatchCommand(QList<KivCartella*>& documentsToShow)
{
    // A misspelt option would leave a script believing its command ran.
    const QStringList unknown = unknownOptions(m_cmdParam);
    if (!unknown.isEmpty()) {
        std::fputs(
            (unknown.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8().constData(), stderr);
        std::fflush(stderr);
        m_stoppedByUnknownName = true;
        return CCmdExecute::ERR_CMDPARAMNONVALIDO;
    }
    m_cmdParam.startedFromCommandLine = true;
    // Without a display nobody could close the window: the run ends with its
    // command, closing and saving as a run asked to exit does.
    if (m_noDisplay)
        m_cmdParam.exitAfterCommand = true;
    CCmdExecute executor;
    executor.Execute(m_cmdParam);
    if (m_cmdParam.exitAfterCommand) {
        // Only an unknown command passes its own number on to the exit status. Any other error,
        // such as a document not found, still ends the run here but becomes 1 in
        // ProcessExitStatus.
        m_stoppedByUnknownName = m_cmdParam.errorCode == CCmdExecute::ERR_CMDCOMANDONONVALIDO;
        return m_cmdParam.errorCode;
    }
    documentsToShow = executor.documentsToShow();
    return -1;
}

int Pr2App::ProcessExitStatus(int result) const
{
    if (result == 0)
        return 0;
    // A script learns from the number which name it misspelt.
    return m_stoppedByUnknownName ? result : 1;
}

QSettings* Pr2App::GetRunningProcessLog()
{
    if (!m_runningProcessLog) {
        const QString folder = GetStandardDirectory(18);
        QDir().mkpath(folder);
        m_runningProcessLog
            = new QSettings(QDir(folder).absoluteFilePath(QStringLiteral("runningprocess.log")),
                QSettings::IniFormat, this);
    }
    return m_runningProcessLog;
}

int Pr2App::Esegui()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    const QString version = CProgrVersion::GetCurrentVersionString();

    QSettings* log = GetRunningProcessLog();
    bool crashed = false;
    for (const char* key : kNetworkKeys)
        crashed = crashed || log->contains(QLatin1String(key));
    // A key still present means the last run never reached the destructor. The keys are removed,
    // or every later start would count as a crash too, and the current version is noted. A later
    // start with the same version leaves that note alone; one with another version drops it and
    // turns update checks and news back on, but not the web server.
    if (crashed) {
        for (const char* key : kNetworkKeys)
            log->remove(QLatin1String(key));
        log->setValue(QLatin1String(kNetworkDisabledKey), version);
    } else if (log->contains(QLatin1String(kNetworkDisabledKey))
        && log->value(QLatin1String(kNetworkDisabledKey)).toString() != version) {
        log->remove(QLatin1String(kNetworkDisabledKey));
        if (settings) {
            settings->CheckForProgramUpdate = true;
            settings->DownloadNews = true;
        }
    }
    // Written out at once, so that the record survives if this run ends abruptly.
    log->sync();

    if ((crashed || m_cmdParam.parameters.contains(QStringLiteral("nonetwork"))) && settings) {
        settings->CheckForProgramUpdate = false;
        settings->DownloadNews = false;
        settings->StartWebServer = false;
    }

    QList<KivCartella*> documentsToShow;
    if (m_cmdParam.HasCommands()) {
        const int code = runBatchCommand(documentsToShow);
        // Zero counts as an end too: a successful command that asked to exit returns before any
        // window, web server or backup recovery. Only a negative code goes on.
        if (code >= 0)
            return code;
    }

    std::unique_ptr<IMainWindow> window;
    if (mainWindowFactory())
        window = mainWindowFactory()();
    // The unique_ptr owns the window; this pointer only lends it to the rest of the program while
    // the event loop runs.
    MainWindow = window.get();
    if (window) {
        window->createUi();
        window->showMainWindow();
    }

    MsgMgr* messages = ToolMgr::msgMgr;
    if (messages && !ApplicationFolders::isInApplicationsFolder(GetStandardDirectory(0))) {
        messages->SetMsgDisplay(true);
        messages->Aggiungi(
            tr("You are running %1 outside of the Applications folder.\nIt may not work properly!")
                .arg(CProgrVersion::GetAppName()),
            nullptr);
    }

    if (window && settings && settings->DownloadNews && m_cmdParam.fileArguments.isEmpty())
        window->showStartPageWindow(true);

    const QString langFolder = GetStandardDirectory(13);
    if (messages && !QDir(langFolder).exists()) {
        messages->SetMsgDisplay(true);
        messages->Aggiungi(AppMsg(AppMsg::ERR_PATHLANGDLLNONTROVATO, -1), langFolder, nullptr);
    }

    if (settings && settings->StartWebServer)
        HttpServer::Instance()->Start();

    if (ToolMgr::cartMgr)
        ToolMgr::cartMgr->AutoBackupRecuperaFiles();

    if (window) {
        for (const QString& file : m_cmdParam.fileArguments)
            window->open(file);
    }
    // The command's look-up took one reference per document; its window
    // holds its own from here on.
    QList<KivCartella*> shown;
    for (KivCartella* document : documentsToShow) {
        // The list can name a document twice: with "file_show" the look-up adds it and the command
        // adds it again. The look-up took one reference, so a second release would give back one
        // that belongs to somebody else.
        if (shown.contains(document))
            continue;
        shown.append(document);
        // Showing comes before the release, so that the window holds its reference before the
        // look-up's is given back.
        if (window)
            window->showKivCartella(document);
        if (ToolMgr::cartMgr && ToolMgr::cartMgr->isCartellaValid(document))
            ToolMgr::cartMgr->RilasciaKivCartella(document, true);
    }

    const int result = QCoreApplication::exec();
    // Cleared before the local unique_ptr destroys the window on return, so nobody reaches a
    // window that is being torn down through it.
    MainWindow = nullptr;
    return result;
}
