#pragma once

#include <QObject>
#include <QString>

namespace JsScripts {

// What the JavaScript engine's JSON.parse is given, seen before it parses:
// the engine keeps every element of an array it reads on its own stack, and
// an array of some 550 000 elements overruns it and ends the program. The
// bound refuses far fewer with an error the script can catch. Scripts reach
// it only through the bounded JSON.parse (JsEngineLimits). GUI thread.
class JsJsonBound : public QObject
{
    Q_OBJECT

public:
    // The most elements of one array that JSON.parse is given.
    static constexpr int MaxArrayLength = 200000;

    explicit JsJsonBound(QObject* parent = nullptr);

    // Whether no array of the JSON text has more than MaxArrayLength
    // elements. A text that is no JSON passes: the engine names its fault.
    Q_INVOKABLE bool fits(const QString& text) const;
};

} // namespace JsScripts
