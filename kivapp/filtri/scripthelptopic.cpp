/*
 * Makes help ids by one rule kept for the whole process; with none set, "a" and "b" give "a::b".
 */
#include "kivapp/filtri/scripthelptopic.h"

namespace {

ScriptHelpTopic::Rule& currentRule()
{
    static ScriptHelpTopic::Rule rule = nullptr;
    return rule;
}

} // namespace

void ScriptHelpTopic::SetRule(Rule rule)
{
    currentRule() = rule;
}

QString ScriptHelpTopic::Of(const QString& scriptId, const QString& messageId)
{
    if (Rule rule = currentRule())
        return rule(scriptId, messageId);
    return scriptId + QLatin1String("::") + messageId;
}
