#pragma once

#include <QString>

// The help id of a message that a script adds. The help pages own the rule
// (HelpMgr::GetTopicScriptError), which lives above the script objects: the
// program hands it over at start-up, so that one rule makes every id.
class ScriptHelpTopic
{
public:
    using Rule = QString (*)(const QString& scriptId, const QString& messageId);

    static void SetRule(Rule rule);
    // By the rule set; without one (a tool that set up no help) the ids read
    // as the help pages would make them.
    static QString Of(const QString& scriptId, const QString& messageId);
};
