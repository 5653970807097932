/*
 * Passes the engine to ScriptHeaderParams, which does all the work.
 */
#include "kivapp/filtri/jsscripts/jsscript.h"

#include <QJSEngine>

namespace JsScripts {

JsScript::JsScript(QJSEngine* engine)
    : ScriptHeaderParams(engine)
{
}

} // namespace JsScripts
