/*
 * Answers a script's questions about the program from its global services and guards whatever
 * touches the GUI with a thread check. Off the GUI thread the actions differ: addMessage postpones
 * its work until the evaluation ends, clearMessages and showMessages do nothing, and
 * openDocumentFor reports false. The script id and file provider set beforehand feed the later
 * message and open calls.
 */
#include "kivapp/filtri/core/scriptapplicationbase.h"

#include "base/document/kivcartella.h"
#include "base/files/ifileprovider.h"
#include "base/services/cprogrversion.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "kivapp/filtri/core/scriptdialogrules.h"
#include "kivapp/filtri/scripthelptopic.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "system/scriptevaluationthread.h"

#include <QLocale>

ScriptApplicationBase::ScriptApplicationBase(
    ScriptDocumentOpener::Remembered remembered, QObject* parent)
    : QObject(parent)
    , m_opened(remembered)
{
}

ScriptApplicationBase::~ScriptApplicationBase() = default;

bool ScriptApplicationBase::isBeta() const
{
    return CProgrVersion::IsBeta();
}

bool ScriptApplicationBase::isExperimental() const
{
    return CProgrVersion::IsExperimental();
}

QString ScriptApplicationBase::version() const
{
    return CProgrVersion::GetCurrentVersionString();
}

QString ScriptApplicationBase::locale() const
{
    // Either the language object or its active module may be null; both cases fall back to Qt's
    // default locale name, such as "en_US".
    LanguageDll* languages = LanguageDll::GetInstance();
    const LangModule* module = languages ? languages->GetActiveLanguageModule() : nullptr;
    return module ? module->LocaleName() : QLocale().name();
}

void ScriptApplicationBase::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

void ScriptApplicationBase::addMessage(const QString& msg, const QString& idMsg)
{
    // The help id is built now, so a postponed message keeps the script id of the time of the
    // call. The lambda copies both texts because it may run after the caller's references are
    // gone, and it tests the manager only when it runs.
    const QString help = ScriptHelpTopic::Of(m_scriptId, idMsg);
    const auto add = [help, msg]() {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(help, msg, QString(), static_cast<KivCartella*>(nullptr));
    };
    // A formula evaluated on a thread of its own adds it once it has ended.
    if (onGuiThread())
        add();
    else
        ScriptEvaluationThread::RunAfterEvaluation(add);
}

void ScriptApplicationBase::clearMessages()
{
    // Off the GUI thread the request is dropped, not postponed as in addMessage.
    if (ToolMgr::msgMgr && onGuiThread())
        ToolMgr::msgMgr->ClearList(false);
}

void ScriptApplicationBase::showMessages(bool show)
{
    if (ToolMgr::msgMgr && onGuiThread())
        ToolMgr::msgMgr->SetMsgDisplay(show);
}

bool ScriptApplicationBase::openDocumentFor(const QString& fileName, const QString& pw,
    const QString& title, const std::function<void(KivCartella*)>& makeObject)
{
    // Documents are opened, and windows shown, on the GUI thread only.
    if (!onGuiThread())
        return false;
    // The opener gets a bare pointer, null when no provider was set; m_fileProvider keeps the
    // ownership.
    return m_opened.open(fileName, pw, title, m_fileProvider.get(), makeObject);
}
