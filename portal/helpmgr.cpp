#include "portal/helpmgr.h"

#include "base/document/kivcartella.h"
#include "base/services/iwindowmanager.h"
#include "base/services/toolmgr.h"
#include "portal/kivaraportal.h"

#include <QString>

namespace {

std::function<void(QWidget*)>& shortcutHelp()
{
    static std::function<void(QWidget*)> show;
    return show;
}

// "group.number" of the active document's type; empty without one.
QString activeDocumentType()
{
    const IWindowManager* windows = ToolMgr::GetWinMgr();
    const KivCartella* document = windows ? windows->activeDocument() : nullptr;
    if (!document)
        return QString();
    const CartellaAppDes& type = document->GetDatiBase().GetTipo();
    return QString::number(type.gruppo) + QLatin1Char('.') + QString::number(type.numero);
}

} // namespace

void HelpMgr::ShowTopic(const QString& topic)
{
    // Without a portal in the deployment nothing is opened.
    if (KivaraPortal* portal = KivaraPortal::Instance())
        portal->OpenHelpTopicInBrowser(topic, QString(), activeDocumentType());
}

void HelpMgr::ShowIndex()
{
    KivaraPortal::OpenHelpIndexInBrowser();
}

void HelpMgr::ShowShorcutHelp(QWidget* parent)
{
    if (shortcutHelp())
        shortcutHelp()(parent);
}

QString HelpMgr::GetTopicScriptError(const QString& scriptId, const QString& messageId)
{
    return QStringLiteral("%1::%2").arg(scriptId, messageId);
}

void HelpMgr::SetShortcutHelp(std::function<void(QWidget*)> show)
{
    shortcutHelp() = std::move(show);
}
