#include "portal/helpmgr.h"

#include "system/csystem.h"

#include <QString>

void HelpMgr::ShowTopic(const QString& topic)
{
    Q_UNUSED(topic)
    CSystem::MessageBeep(0);
}

void HelpMgr::ShowIndex()
{
    CSystem::MessageBeep(0);
}
