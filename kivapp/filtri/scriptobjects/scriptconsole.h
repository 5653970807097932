#pragma once

#include "kivapp/filtri/core/scriptconsoleoutput.h"

class QScriptEngine;

namespace ScriptObjects {

// "Kivara.console": lines to the standard streams (Latin-1, a NUL written
// with the rest) and messages to the program's message log. Its Qt parent is
// the engine.
class ScriptConsole : public ScriptConsoleOutput
{
    Q_OBJECT

public:
    explicit ScriptConsole(QScriptEngine* engine);
};

} // namespace ScriptObjects
