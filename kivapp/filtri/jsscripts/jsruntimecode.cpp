/*
 * Adds loop checks to code made at run time, for the engine that is also this object's Qt parent.
 */
#include "kivapp/filtri/jsscripts/jsruntimecode.h"

#include "kivapp/filtri/jsscripts/jsenginehook.h"

#include <QJSEngine>

namespace JsScripts {

JsRuntimeCode::JsRuntimeCode(QJSEngine& engine)
    : QObject(&engine)
    , m_engine(engine)
{
}

QString JsRuntimeCode::checked(const QString& code, bool inWith) const
{
    return JsEngineHook::WithLoopChecks(m_engine, code, inWith);
}

} // namespace JsScripts
