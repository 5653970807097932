/*
 * Keeps one process-wide length limit and puts it, with the array bound of JsJsonBound, into each
 * engine handed to Install, by running a script that replaces four built-in functions. Install
 * takes the limit as it stands at that moment, so it has to come after any SetMaxStringLength
 * meant for that engine. Flags on the engine object record that the bound is in place and that an
 * allocation failed.
 */
#include "kivapp/filtri/jsscripts/jsenginelimits.h"

#include "kivapp/filtri/jsscripts/jsjsonbound.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>

namespace JsScripts {

namespace {

int& maxStringLength()
{
    static int length = JsEngineLimits::DefaultMaxStringLength;
    return length;
}

// The originals are kept in the closure; the replacements stay writable, as
// the built-ins are, so a script that sets its own keeps working.
const char kBoundScript[] = R"((function (limit, json) {
    function refuse() { throw new RangeError("Invalid string length"); }
    var repeat = String.prototype.repeat;
    var padStart = String.prototype.padStart;
    var padEnd = String.prototype.padEnd;
    function define(name, f) {
        Object.defineProperty(String.prototype, name,
            { value: f, writable: true, configurable: true, enumerable: false });
    }
    define("repeat", function repeat_(count) {
        var n = Math.floor(Number(count));
        if (n > 0 && String(this).length * n > limit)
            refuse();
        return repeat.call(this, count);
    });
    define("padStart", function padStart_(length, filler) {
        if (Number(length) > limit)
            refuse();
        return padStart.call(this, length, filler);
    });
    define("padEnd", function padEnd_(length, filler) {
        if (Number(length) > limit)
            refuse();
        return padEnd.call(this, length, filler);
    });
    var parse = JSON.parse;
    Object.defineProperty(JSON, "parse", { writable: true, configurable: true, enumerable: false,
        value: function parse_(text, reviver) {
            var source = String(text);
            if (!json.fits(source))
                throw new RangeError("JSON.parse: an array of more than " + json.bound()
                    + " elements");
            return parse.call(JSON, source, reviver);
        } });
}))";

// Dynamic QObject properties of the engine, not of its global object; one never set reads as an
// invalid QVariant, whose toBool() is false.
const char kInstalledProperty[] = "kivaraStringBound";
const char kOutOfMemoryProperty[] = "kivaraOutOfMemory";

} // namespace

void JsEngineLimits::SetOutOfMemory(QJSEngine& engine)
{
    engine.setProperty(kOutOfMemoryProperty, true);
}

bool JsEngineLimits::IsOutOfMemory(const QJSEngine& engine)
{
    return engine.property(kOutOfMemoryProperty).toBool();
}

void JsEngineLimits::Install(QJSEngine& engine)
{
    // A second pass would capture the bounded functions as the originals and wrap them again.
    if (engine.property(kInstalledProperty).toBool())
        return;
    engine.setProperty(kInstalledProperty, true);
    QJSValue install = engine.evaluate(QString::fromLatin1(kBoundScript));
    // The limit goes in as a plain number, so engines already set up keep theirs when it changes.
    // The JsJsonBound must have this engine as parent, since bound() reads the stack through
    // parent().
    if (install.isCallable())
        install.call({ QJSValue(maxStringLength()), engine.newQObject(new JsJsonBound(&engine)) });
}

int JsEngineLimits::MaxStringLength()
{
    return maxStringLength();
}

void JsEngineLimits::SetMaxStringLength(int length)
{
    // Zero or less restores the default: -5 gives 67108864, while 100 stays 100.
    maxStringLength() = length > 0 ? length : DefaultMaxStringLength;
}

QString JsEngineLimits::OutOfMemoryText()
{
    return QCoreApplication::translate("ScriptFilter", "out of memory");
}

} // namespace JsScripts
