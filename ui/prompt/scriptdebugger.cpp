/*
 * Installs a factory that wraps a script engine in Qt's debugger and passes its ownership to the
 * caller.
 */
#include "ui/prompt/scriptdebugger.h"

#include "kivapp/filtri/scriptobjects/scriptfilter.h"

#include <QAction>
#include <QMainWindow>
#include <QScriptEngineDebugger>

void RegisterScriptDebugger()
{
    ScriptFilter::SetDebuggerFactory([](QScriptEngine& engine) -> std::unique_ptr<QObject> {
        auto debugger = std::make_unique<QScriptEngineDebugger>();
        debugger->standardWindow()->setWindowModality(Qt::ApplicationModal);
        debugger->attachTo(&engine);
        // Must follow attachTo: the interrupt acts on the attached engine.
        debugger->action(QScriptEngineDebugger::InterruptAction)->trigger();
        return debugger;
    });
}
