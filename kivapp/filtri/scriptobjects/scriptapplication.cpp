#include "kivapp/filtri/scriptobjects/scriptapplication.h"

#include "base/app/appcommonfiletypes.h"
#include "base/app/apptext.h"
#include "base/app/cprogrversion.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/app/waittool.h"
#include "base/app/waittoolaccess.h"
#include "base/app/waittoolpauser.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/storage/ifileprovider.h"
#include "base/storage/kivcartmgr.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/filtri/scriptobjects/doccontabase.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/scripthelptopic.h"
#include "kivapp/filtri/scriptobjects/scriptui.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

#include "system/scriptwatchdogpause.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScriptEngine>
#include <QStandardPaths>

namespace ScriptObjects {

ProgressBar::ProgressBar(QScriptEngine* engine)
    : QObject(engine)
{
}

ProgressBar::~ProgressBar()
{
    delete m_pauser;
    while (!m_steps.isEmpty())
        delete m_steps.takeLast();
}

void ProgressBar::start(int stepsMax)
{
    m_steps.append(new WaitToolAccess(stepsMax));
}

bool ProgressBar::step(int steps)
{
    if (m_steps.isEmpty())
        return true;
    WaitTool* tool = m_steps.last()->GetWaitTool();
    return !tool || tool->Step(steps);
}

void ProgressBar::finish()
{
    if (m_steps.isEmpty())
        return;
    delete m_steps.takeLast();
    if (!m_steps.isEmpty()) {
        if (WaitTool* tool = m_steps.last()->GetWaitTool())
            tool->Step(1);
    }
}

void ProgressBar::pause()
{
    if (!m_pauser)
        m_pauser = new WaitToolPauser();
}

void ProgressBar::resume()
{
    delete m_pauser;
    m_pauser = nullptr;
}

Application::Application(QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
    if (engine)
        m_progressBar = engine->newQObject(new ProgressBar(engine));
}

Application::~Application()
{
    for (const QPointer<KivCartella>& document : qAsConst(m_opened)) {
        if (document && ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(document, true);
    }
}

bool Application::isBeta() const
{
    return CProgrVersion::IsBeta();
}

bool Application::isExperimental() const
{
    return CProgrVersion::IsExperimental();
}

QString Application::version() const
{
    return CProgrVersion::GetCurrentVersionString();
}

QString Application::locale() const
{
    LanguageDll* languages = LanguageDll::GetInstance();
    const LangModule* module = languages ? languages->GetActiveLanguageModule() : nullptr;
    return module ? module->LocaleName() : QLocale().name();
}

Document* Application::createDocument(KivCartella* document)
{
    if (!document || !m_engine)
        return nullptr;
    if (qobject_cast<ContBase*>(document->GetKivAction()))
        return new DocContaBase(document, m_scriptId, m_engine);
    return new Document(document, m_scriptId, m_engine);
}

void Application::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

void Application::addMessage(const QString& msg, const QString& idMsg)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(ScriptHelpTopic::Of(m_scriptId, idMsg), msg, QString(),
            static_cast<KivCartella*>(nullptr));
}

void Application::clearMessages()
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(false);
}

void Application::showMessages(bool show)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(show);
}

QString Application::currentFolder() const
{
    if (m_fileProvider)
        return m_fileProvider->ToLocalFile(QStringLiteral("file:document"), QString());
    return QString();
}

QScriptValue Application::openDocument(
    const QString& fileName, const QString& pw, const QString& title)
{
    if (!m_engine)
        return QScriptValue();
    const auto cached = m_opened.constFind(fileName);
    if (cached != m_opened.constEnd() && cached.value())
        return m_engine->newQObject(createDocument(cached.value()), QScriptEngine::ScriptOwnership);

    const bool choose = fileName.isEmpty() || fileName.contains(QLatin1Char('*'))
        || fileName.contains(QLatin1Char('?'));
    QString path;
    if (choose) {
        QString folder = currentFolder();
        if (!m_fileProvider)
            folder = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
        const AppCommonFileTypes types = fileName.isEmpty()
            ? AppCommonFileTypes(AppCommonFileTypes::Document)
            : AppCommonFileTypes(fileName);
        path = ScriptUi::getOpenFileName(
            title.isEmpty() ? QString(AppText(AppText::CAPTION_APRI_FILE, -1)) : title, folder,
            types.FileFilterString(AppCommonFileTypes::AddAllFilesFilter));
    } else if (m_fileProvider) {
        path = m_fileProvider->ToLocalFile(fileName, QStringLiteral("file:document"));
    } else {
        path = fileName;
    }
    if (path.isEmpty() || !ToolMgr::cartMgr)
        return QScriptValue();

    KivCartella* document = ToolMgr::cartMgr->TrovaCartellaDaNomeFile(path, false);
    // A protected file without the right password asks for it, as an opening
    // by the user does; nobody to answer means cancel.
    if (!document) {
        const ScriptWatchdogPause scriptTimeStands;
        document = ToolMgr::cartMgr->LeggiDaFile(path, pw, false);
    }
    if (!document)
        return QScriptValue();
    // The cache keeps the reference taken above until this object goes.
    const QPointer<KivCartella> earlier = m_opened.value(fileName);
    m_opened.insert(fileName, document);
    if (earlier)
        ToolMgr::cartMgr->RilasciaKivCartella(earlier, true);
    return m_engine->newQObject(createDocument(document), QScriptEngine::ScriptOwnership);
}

Script::Script(QScriptEngine* engine)
    : QObject(engine)
{
}

void Script::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

QString Script::getParamValue(const QString& paramName) const
{
    return m_filter ? m_filter->GetParamValue(paramName) : QString();
}

QStringList Script::getParamValues(const QString& paramName) const
{
    return m_filter ? m_filter->GetParamValues(paramName) : QStringList();
}

QString Script::getParamLocaleValue(const QString& paramName) const
{
    return m_filter ? m_filter->GetParamLocaleValue(paramName) : QString();
}

} // namespace ScriptObjects
