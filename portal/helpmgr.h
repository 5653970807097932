#pragma once

class QString;

// The program's online help.
class HelpMgr
{
public:
    HelpMgr() = delete;

    // Opens the help page of a topic id through the web portal; beeps while
    // the program has no portal to open it with.
    static void ShowTopic(const QString& topic);
    // Opens the index of the help; beeps without a portal, like a topic.
    static void ShowIndex();
};
