#include "kivapp/filtri/jsscripts/jsenginehook.h"

#include "kivapp/filtri/jsscripts/jsruntimecode.h"

#include <QJSEngine>

#include <algorithm>
#include <utility>
#include <vector>

// Reads scripts with the engine's own parser, declared in its private
// headers; a build without them leaves scripts as written.
#if __has_include(<private/qqmljsparser_p.h>) && __has_include(<private/qv4debugging_p.h>)
#include <private/qqmljsast_p.h>
#include <private/qqmljsastvisitor_p.h>
#include <private/qqmljsengine_p.h>
#include <private/qqmljslexer_p.h>
#include <private/qqmljsparser_p.h>
#define KIVARA_JS_LOOPS QT_CONFIG(qml_debug)
#else
#define KIVARA_JS_LOOPS 0
#endif

namespace JsScripts {

#if KIVARA_JS_LOOPS

namespace {

// A getter of every number: the check's call, which no name of the script
// can hide (a variable of the same name, a `with` object), as a call found
// by its name could be.
const char kLoopCheck[] = "0..__kivaraLoopCheck;";
// The text of a direct eval call, checked, and the engine's own eval for
// that call, which alone runs it in the caller's scope.
const char kEvalText[] = "0..__kivaraEvalText(";

using Insertion = std::pair<quint32, QString>;

// Where each loop's body begins and ends, for a call of the check at each
// turn. The texts go in on the body's own lines, so that the lines the
// engine names in its errors stay the script's.
class LoopBodies : public QQmlJS::AST::Visitor
{
public:
    std::vector<Insertion> insertions;
    bool tooDeep = false;

    bool visit(QQmlJS::AST::WhileStatement* loop) override { return body(loop->statement); }
    bool visit(QQmlJS::AST::DoWhileStatement* loop) override { return body(loop->statement); }
    bool visit(QQmlJS::AST::ForStatement* loop) override { return body(loop->statement); }
    bool visit(QQmlJS::AST::ForEachStatement* loop) override { return body(loop->statement); }
    // The parser's own walk passes over the expressions of a template.
    bool visit(QQmlJS::AST::TemplateLiteral* literal) override
    {
        for (QQmlJS::AST::TemplateLiteral* part = literal; part; part = part->next) {
            if (part->expression)
                part->expression->accept(this);
        }
        return false;
    }
    // A direct eval of one argument, not spread; other forms run at global
    // scope through the replacement.
    bool visit(QQmlJS::AST::CallExpression* call) override
    {
        auto* callee = QQmlJS::AST::cast<QQmlJS::AST::IdentifierExpression*>(call->base);
        QQmlJS::AST::ArgumentList* arguments = call->arguments;
        if (!callee || callee->name != QLatin1String("eval") || !arguments || arguments->next
            || arguments->isSpreadElement || !arguments->expression)
            return true;
        const quint32 begin = arguments->expression->firstSourceLocation().begin();
        const quint32 end = arguments->expression->lastSourceLocation().end();
        if (end < begin)
            return true;
        insertions.emplace_back(begin, QLatin1String(kEvalText));
        insertions.emplace_back(end, QStringLiteral(")"));
        return true;
    }
    void throwRecursionDepthError() override { tooDeep = true; }

private:
    bool body(QQmlJS::AST::Statement* statement)
    {
        if (!statement)
            return true;
        const QString call = QLatin1String(kLoopCheck);
        if (auto* block = QQmlJS::AST::cast<QQmlJS::AST::Block*>(statement)) {
            insertions.emplace_back(block->lbraceToken.end(), call);
            return true;
        }
        const quint32 begin = statement->firstSourceLocation().begin();
        const quint32 end = statement->lastSourceLocation().end();
        if (end < begin)
            return true;
        insertions.emplace_back(begin, QLatin1Char('{') + call);
        insertions.emplace_back(end, QStringLiteral("}"));
        return true;
    }
};

// The insertions for `code`; false where the parser refuses it.
bool loopBodiesOf(const QString& code, std::vector<Insertion>& insertions)
{
    QQmlJS::Engine engine;
    QQmlJS::Lexer lexer(&engine);
    lexer.setCode(code, 1, false);
    QQmlJS::Parser parser(&engine);
    if (!parser.parseProgram() || !parser.rootNode())
        return false;
    LoopBodies bodies;
    parser.rootNode()->accept(&bodies);
    if (bodies.tooDeep)
        return false;
    insertions = std::move(bodies.insertions);
    return true;
}

// The check, and code made at run time compiled with the checks of its
// loops. The engine runs a call of `eval` by that name in the caller's
// scope only when the name finds its own eval; so the global `eval` gives
// the replacement, except to the call whose text was just checked. The
// replacements can be replaced again, as the built-ins can; the engine's own
// are out of reach.
const char kRuntimeCodeScript[] = R"js((function (global, code) {
    Object.defineProperty(Number.prototype, "__kivaraLoopCheck", { get: function () { "use strict"; },
        enumerable: false, configurable: false });
    var evaluate = global.eval;
    var describe = Object.getOwnPropertyDescriptor;
    function define(object, name, value) {
        Object.defineProperty(object, name, { value: value, writable: true, enumerable: false,
            configurable: true });
    }
    function checked(text) {
        return typeof text === "string" ? code.checked(text) : text;
    }
    var replacement = function eval(text) { return evaluate(checked(text)); };
    var current = replacement;
    var direct = false;
    function read() {
        var own = direct && current === replacement;
        direct = false;
        return own ? evaluate : current;
    }
    Object.defineProperty(global, "eval", { get: read, set: function (value) { current = value; },
        enumerable: false, configurable: true });
    // An eval the script set or declared gets the text as written.
    Object.defineProperty(Number.prototype, "__kivaraEvalText", { value: function (text) {
        var property = describe(global, "eval");
        if (property === undefined || property.get !== read || current !== replacement)
            return text;
        direct = true;
        return checked(text);
    }, enumerable: false, configurable: false, writable: false });
    function maker(kind, own, name) {
        var made = function (args) {
            var parameters = [];
            for (var i = 0; i + 1 < args.length; ++i)
                parameters.push(String(args[i]));
            var body = args.length > 0 ? String(args[args.length - 1]) : "";
            return evaluate(code.checked("(" + kind + " anonymous(" + parameters.join(",")
                + "\n) {\n" + body + "\n})"));
        };
        var constructor = function (body) { return made(arguments); };
        Object.defineProperty(constructor, "name", { value: name });
        constructor.prototype = own.prototype;
        Object.setPrototypeOf(constructor, Object.getPrototypeOf(own));
        define(own.prototype, "constructor", constructor);
        return constructor;
    }
    define(global, "Function", maker("function", global.Function, "Function"));
    maker("function*", Object.getPrototypeOf(function* () {}).constructor, "GeneratorFunction");
}))js";

// The engine's own sort calls the comparison to the end of the array, also
// once the run is interrupted, and its sort without one (by the elements'
// texts) took minutes for millions of numbers; its searches, walks and fills
// go over every index of a long, sparse array without a stop. Long arrays and array-like
// objects are sorted in runs by the engine and merged here, and searched in
// pieces, where an interrupted run stops at once. The replacements stay
// writable, as the built-ins are.
const char kNativeStepsScript[] = R"js((function () {
    var proto = Array.prototype;
    var sort = proto.sort;
    var slice = proto.slice;
    var indexOf = proto.indexOf;
    var lastIndexOf = proto.lastIndexOf;
    var includes = proto.includes;
    var forEach = proto.forEach;
    var filter = proto.filter;
    var some = proto.some;
    var every = proto.every;
    var reduce = proto.reduce;
    var reduceRight = proto.reduceRight;
    var fill = proto.fill;
    var copyWithin = proto.copyWithin;
    var ownNames = Object.getOwnPropertyNames;
    // Elements the engine sorts, or searches, in one step.
    var run = 32768;
    var textRun = 4096;
    var piece = 65536;
    function define(name, value) {
        Object.defineProperty(proto, name, { writable: true, configurable: true,
            enumerable: false, value: value });
    }
    function lengthOf(object) {
        var length = Math.floor(Number(object.length));
        return length > 0 ? Math.min(length, Number.MAX_SAFE_INTEGER) : 0;
    }
    // Strings and primitives the engine's own steps handle, as they are short.
    function isLongObject(object, bound) {
        return (typeof object === "object" || typeof object === "function") && object !== null
            && lengthOf(object) > bound;
    }
    function byText(a, b) {
        var x = `${a}`;
        var y = `${b}`;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // The own indices of an object far longer than the elements it holds, in
    // order, so that a sort does not walk its holes (the engine's own sort
    // leaves what it inherits); else null. A few evenly spread probes tell it
    // from a full one, whose names would take as much memory again.
    function presentIndices(object, length) {
        var probes = 64;
        var held = 0;
        for (var p = 0; p < probes; ++p) {
            if (Math.floor(p * (length - 1) / (probes - 1)) in object)
                ++held;
        }
        if (held * 4 > probes)
            return null;
        var indices = [];
        var names = ownNames(object);
        for (var n = 0; n < names.length; ++n) {
            var k = Number(names[n]);
            if (k < length && Number.isInteger(k) && k >= 0 && String(k) === names[n])
                indices.push(k);
        }
        return indices.length * 2 < length ? sort.call(indices, function (a, b) { return a - b; })
                                           : null;
    }
    define("sort", function sortInRuns(compare) {
        if (compare !== undefined && typeof compare !== "function")
            return sort.apply(this, arguments);
        var own = compare === undefined;
        var step = own ? textRun : run;
        if (!isLongObject(this, step))
            return sort.apply(this, arguments);
        if (own)
            compare = byText;
        var length = lengthOf(this);
        var present = presentIndices(this, length);
        var values = [];
        var undefineds = 0;
        var i;
        function take(object, k) {
            var value = object[k];
            if (value === undefined)
                ++undefineds;
            else
                values.push(value);
        }
        // As the engine's sort: holes and undefined go last, unseen by
        // the comparison.
        if (present) {
            for (i = 0; i < present.length; ++i)
                take(this, present[i]);
        } else {
            for (i = 0; i < length; ++i) {
                if (i in this)
                    take(this, i);
            }
        }
        var count = values.length;
        for (i = 0; i < count; i += step) {
            var part = own ? sort.call(values.slice(i, i + step))
                           : sort.call(values.slice(i, i + step), compare);
            for (var k = 0; k < part.length; ++k)
                values[i + k] = part[k];
        }
        var buffer = values.slice();
        for (var width = step; width < count; width *= 2) {
            for (var left = 0; left < count; left += 2 * width) {
                var a = left;
                var middle = Math.min(left + width, count);
                var b = middle;
                var right = Math.min(left + 2 * width, count);
                var out = left;
                // On one line: no check at each turn, the comparison has its own.
                while (a < middle && b < right) buffer[out++] = compare(values[b], values[a]) < 0 ? values[b++] : values[a++];
                while (a < middle)
                    buffer[out++] = values[a++];
                while (b < right)
                    buffer[out++] = values[b++];
            }
            var swap = values;
            values = buffer;
            buffer = swap;
        }
        for (i = 0; i < count; ++i)
            this[i] = values[i];
        for (; i < count + undefineds; ++i)
            this[i] = undefined;
        if (present) {
            for (var p = 0; p < present.length; ++p) {
                if (present[p] >= i)
                    delete this[present[p]];
            }
        } else {
            for (; i < length; ++i)
                delete this[i];
        }
        return this;
    });
    // Where a search from `from` starts, as the built-ins count it.
    function startOf(from, length, last) {
        var n = Math.trunc(Number(from)) || 0;
        if (last)
            return n >= 0 ? Math.min(n, length - 1) : length + n;
        return n >= 0 ? n : Math.max(length + n, 0);
    }
    function forward(search) {
        return function (value, from) {
            if (!isLongObject(this, piece))
                return search.apply(this, arguments);
            var length = lengthOf(this);
            for (var start = startOf(from, length, false); start < length; start += piece) {
                var found = search.call(slice.call(this, start, start + piece), value);
                if (found === true || (typeof found === "number" && found >= 0))
                    return found === true ? true : start + found;
            }
            return search === includes ? false : -1;
        };
    }
    define("indexOf", forward(indexOf));
    define("includes", forward(includes));
    define("lastIndexOf", function lastIndexOfInPieces(value, from) {
        if (!isLongObject(this, piece))
            return lastIndexOf.apply(this, arguments);
        var length = lengthOf(this);
        for (var end = startOf(arguments.length > 1 ? from : length - 1, length, true) + 1;
             end > 0; end -= piece) {
            var start = Math.max(end - piece, 0);
            var found = lastIndexOf.call(slice.call(this, start, end), value);
            if (found >= 0)
                return start + found;
        }
        return -1;
    });
    // An index the built-ins count from the end when negative, within the
    // length.
    function clamped(index, length) {
        var n = Math.trunc(Number(index)) || 0;
        return n < 0 ? Math.max(length + n, 0) : Math.min(n, length);
    }
    define("fill", function fillInPieces(value, start, end) {
        if (!isLongObject(this, piece))
            return fill.apply(this, arguments);
        var length = lengthOf(this);
        var to = end === undefined ? length : clamped(end, length);
        for (var k = clamped(start, length); k < to; k += piece) {
            fill.call(this, value, k, Math.min(k + piece, to));
        }
        return this;
    });
    define("copyWithin", function copyWithinInPieces(target, start, end) {
        if (!isLongObject(this, piece))
            return copyWithin.apply(this, arguments);
        var length = lengthOf(this);
        var to = clamped(target, length);
        var from = clamped(start, length);
        var count = Math.min((end === undefined ? length : clamped(end, length)) - from, length - to);
        // Backwards where the copy overlaps what it still has to read.
        var n;
        if (from < to && to < from + count) {
            for (var left = count; left > 0; left -= n) {
                n = Math.min(piece, left);
                copyWithin.call(this, to + left - n, from + left - n, from + left);
            }
        } else {
            for (var done = 0; done < count; done += n) {
                n = Math.min(piece, count - done);
                copyWithin.call(this, to + done, from + done, from + done + n);
            }
        }
        return this;
    });
    // Visits the indices the object has, from `first` to `last`, until
    // `visit` returns true; gives that index, else -1.
    function walk(object, first, last, visit) {
        var down = last < first;
        var count = Math.abs(last - first) + 1;
        for (var done = 0; done < count; done += piece) {
            var end = Math.min(done + piece, count);
            for (var n = done; n < end; ++n) { var k = down ? first - n : first + n; if (k in object && visit(k)) return k; }
        }
        return -1;
    }
    // The built-in for what is short or not called as the built-in asks
    // (its own error then); else `walked`.
    function walking(own, walked) {
        return function (callback) {
            if (typeof callback !== "function" || !isLongObject(this, piece))
                return own.apply(this, arguments);
            return walked.apply(this, arguments);
        };
    }
    define("forEach", walking(forEach, function (callback, self) {
        var object = this;
        walk(object, 0, lengthOf(object) - 1, function (k) {
            callback.call(self, object[k], k, object);
            return false;
        });
    }));
    define("filter", walking(filter, function (callback, self) {
        var object = this;
        var kept = [];
        walk(object, 0, lengthOf(object) - 1, function (k) {
            var value = object[k];
            if (callback.call(self, value, k, object))
                kept.push(value);
            return false;
        });
        return kept;
    }));
    define("some", walking(some, function (callback, self) {
        var object = this;
        return walk(object, 0, lengthOf(object) - 1, function (k) {
            return Boolean(callback.call(self, object[k], k, object));
        }) >= 0;
    }));
    define("every", walking(every, function (callback, self) {
        var object = this;
        return walk(object, 0, lengthOf(object) - 1, function (k) {
            return !callback.call(self, object[k], k, object);
        }) < 0;
    }));
    function reducing(own, backwards) {
        return walking(own, function (callback, initial) {
            var object = this;
            var last = lengthOf(object) - 1;
            var has = arguments.length > 1;
            var value = initial;
            walk(object, backwards ? last : 0, backwards ? 0 : last, function (k) {
                value = has ? callback(value, object[k], k, object) : object[k];
                has = true;
                return false;
            });
            // The engine's own error for nothing to reduce.
            return has ? value : own.call([], callback);
        });
    }
    define("reduce", reducing(reduce, false));
    define("reduceRight", reducing(reduceRight, true));
}))js";

} // namespace

void JsEngineHook::DefineChecks(QJSEngine& engine)
{
    QJSValue runtime = engine.evaluate(QString::fromLatin1(kRuntimeCodeScript));
    if (runtime.isCallable())
        runtime.call({ engine.globalObject(), engine.newQObject(new JsRuntimeCode(engine)) });
    QJSValue steps = engine.evaluate(QString::fromLatin1(kNativeStepsScript));
    if (steps.isCallable())
        steps.call();
}

QString JsEngineHook::WithLoopChecks(QJSEngine& engine, const QString& code)
{
    if (!IsInstalled(engine))
        return code;
    std::vector<Insertion> insertions;
    if (!loopBodiesOf(code, insertions) || insertions.empty())
        return code;
    // From the end, so that the offsets before stay true; at one offset the
    // order does not matter, as only closing braces share one.
    std::stable_sort(insertions.begin(), insertions.end(),
        [](const Insertion& a, const Insertion& b) { return a.first > b.first; });
    QString checked = code;
    for (const Insertion& insertion : insertions) {
        if (insertion.first > quint32(checked.size()))
            return code;
        checked.insert(int(insertion.first), insertion.second);
    }
    // A form the insertions do not fit runs as written.
    std::vector<Insertion> again;
    return loopBodiesOf(checked, again) ? checked : code;
}

#else

void JsEngineHook::DefineChecks(QJSEngine&) { }

QString JsEngineHook::WithLoopChecks(QJSEngine&, const QString& code)
{
    return code;
}

#endif

} // namespace JsScripts
