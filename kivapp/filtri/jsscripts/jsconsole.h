#pragma once

#include "kivapp/filtri/core/scriptconsoleoutput.h"

class QJSEngine;

namespace JsScripts {

// "Kivara.console": a script's output to the standard streams (Latin-1, a
// line ending at a NUL) and to the program's debug log. Its Qt parent is the
// engine. Main thread.
class JsConsole : public ScriptConsoleOutput
{
    Q_OBJECT

public:
    explicit JsConsole(QJSEngine* engine);
};

} // namespace JsScripts
