#pragma once

#include <QObject>
#include <QString>

namespace JsScripts {

// What the JavaScript engine's JSON.parse is given, seen before it parses:
// the engine keeps every element of the arrays it is reading on its own
// stack, and some 550 000 of them overrun it and end the program (some
// 30 000 from the deepest call, where little of the stack is left). The
// bound refuses far fewer with an error the script can catch. Scripts reach
// it only through the bounded JSON.parse (JsEngineLimits). The engine's
// JSON.stringify writes each nested value by a call of its own on the
// program's stack, unchecked: its replacer asks hasStackRoom() as it goes
// (JsEngineHook). GUI thread.
class JsJsonBound : public QObject
{
    Q_OBJECT

public:
    // The most elements of arrays open at once that JSON.parse is given.
    static constexpr int MaxArrayLength = 200000;

    // `parent` is the engine whose stack is watched.
    explicit JsJsonBound(QObject* parent = nullptr);

    // The most elements the engine's parse may hold from where the script
    // runs now: MaxArrayLength, fewer deep in calls.
    Q_INVOKABLE int bound() const;

    // Whether the open arrays of the JSON text never hold more than
    // bound() elements together. A text that is no JSON passes: the engine
    // names its fault.
    Q_INVOKABLE bool fits(const QString& text) const;

    // Whether the calling thread has more than a mebibyte of its stack left.
    Q_INVOKABLE bool hasStackRoom() const;
};

} // namespace JsScripts
