#pragma once

class QJSEngine;
class QString;

namespace JsScripts {

// Raises a value in the script that called the host function running now, as
// the script's own `throw` statement would: its `catch` receives the value
// itself. No code is made of the value, so a text holding quotes never runs.
// GUI thread, inside a call from the script.
class JsThrow
{
public:
    JsThrow() = delete;

    // A plain string, not an Error object.
    static void Text(QJSEngine& engine, const QString& text);
};

} // namespace JsScripts
