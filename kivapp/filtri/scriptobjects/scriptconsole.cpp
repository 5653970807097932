/*
 * Binds the console output base to Nul::Written and the engine.
 */
#include "kivapp/filtri/scriptobjects/scriptconsole.h"

#include <QScriptEngine>

namespace ScriptObjects {

ScriptConsole::ScriptConsole(QScriptEngine* engine)
    : ScriptConsoleOutput(Nul::Written, engine)
{
}

} // namespace ScriptObjects
