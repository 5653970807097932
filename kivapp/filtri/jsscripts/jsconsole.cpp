/*
 * Only picks the NUL rule and passes the engine on.
 */
#include "kivapp/filtri/jsscripts/jsconsole.h"

#include <QJSEngine>

namespace JsScripts {

JsConsole::JsConsole(QJSEngine* engine)
    : ScriptConsoleOutput(Nul::EndsLine, engine)
{
}

} // namespace JsScripts
