/*
 * Passes the engine on; the base class supplies the property values.
 */
#include "kivapp/filtri/jsscripts/jscursorposition.h"

#include <QJSEngine>

namespace JsScripts {

JsCursorPosition::JsCursorPosition(QJSEngine* engine)
    : ScriptCursorPosition(engine)
{
}

} // namespace JsScripts
