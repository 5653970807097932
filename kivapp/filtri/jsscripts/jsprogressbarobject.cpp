/*
 * Hands the engine to ScriptProgressSteps and adds no behaviour of its own.
 */
#include "kivapp/filtri/jsscripts/jsprogressbarobject.h"

#include <QJSEngine>

namespace JsScripts {

JsProgressBarObject::JsProgressBarObject(QJSEngine* engine)
    : ScriptProgressSteps(engine)
{
}

} // namespace JsScripts
