#pragma once

#include <functional>

class QString;
class QWidget;

// The program's online help: topics and the index open in the user's
// browser through the portal, with the type of the active document; without
// a portal nothing is sent and the program beeps. The shortcut page is built
// by the user interface, which sets its function at start-up. GUI thread.
class HelpMgr
{
public:
    HelpMgr() = delete;

    static void ShowTopic(const QString& topic);
    static void ShowIndex();
    static void ShowShorcutHelp(QWidget* parent);
    // The script's id, "::" and the message id, each as given.
    static QString GetTopicScriptError(const QString& scriptId, const QString& messageId);

    static void SetShortcutHelp(std::function<void(QWidget*)> show);
};
