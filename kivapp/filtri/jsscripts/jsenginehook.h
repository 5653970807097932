#pragma once

#include <functional>

class QJSEngine;

namespace JsScripts {

// The JavaScript engine calls no code of the program while a script runs in
// its own statements, so nothing would see the user's cancel or a limit
// that the engine's thread must enforce. The hook is the engine's own: it
// compiles scripts with a check before each new line and at each call of a
// script function, as the legacy engine's agent checks each statement, and
// calls the check of the run there. It costs the engine its compiler to
// machine code while it is on. A loop written on one line passes no check
// inside; only the watchdog's interruption reaches it. GUI thread.
class JsEngineHook
{
public:
    // Installs the hook on a new engine, before it has compiled anything;
    // false where the engine cannot have one.
    static bool Install(QJSEngine& engine);
    // The check the hook calls from now on; an empty one for none.
    static void SetCheck(QJSEngine& engine, std::function<void()> check);
};

} // namespace JsScripts
