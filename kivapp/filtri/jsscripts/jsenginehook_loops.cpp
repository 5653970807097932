/*
 * Rewrites script texts so that each turn of a loop passes the hook's check, and prepares a new
 * engine for such texts. A text is parsed, a visitor collects what to insert and at which offset,
 * the insertions are applied from the end, and the result is parsed once more before it is handed
 * out. The inserted code calls helpers that two embedded scripts define on the engine, so these
 * must have run before a rewritten text does. The second of those scripts also replaces
 * long-running built-ins with forms that work in pieces. A text that cannot be given its checks is
 * exchanged for one that throws.
 */
#include "kivapp/filtri/jsscripts/jsenginehook.h"

#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jsscripts/jsjsonbound.h"
#include "kivapp/filtri/jsscripts/jsruntimecode.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>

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
// The feature is tested where this macro is used, so having the headers is not enough: Qt must
// also be built with qml_debug. The debugging header is asked for above but not included, as
// nothing here uses its types; the hook depends on it.
#define KIVARA_JS_LOOPS QT_CONFIG(qml_debug)
#else
// Zero selects the plain versions at the end, which define nothing and hand texts back as they
// are.
#define KIVARA_JS_LOOPS 0
#endif

namespace JsScripts {

#if KIVARA_JS_LOOPS

namespace {

// A getter of every number: the check's call, which no name of the script
// can hide (a variable of the same name, a `with` object), as a call found
// by its name could be.
const char kLoopCheck[] = "0..__kivaraLoopCheck;";
// The text of a direct eval call, checked. The engine runs a call of `eval`
// by that name in the caller's scope, when the name finds its own eval,
// with no call of its eval function that the hook could see; so the text
// is checked at the call. The callee, read again, tells whether it is the
// script's own function (which gets the text as written); inside a `with`
// two reads of the name may find different functions, and the text is
// always checked.
const char kEvalText[] = "0..__kivaraEvalText(";
// Closes the call that kEvalText opens and passes the callee as a second argument: `eval(x)`
// becomes `eval(0..__kivaraEvalText(x, eval))`. The helper tells the two forms apart by the number
// of arguments, so a change here must go together with its `arguments.length` test.
const char kEvalCallee[] = ", eval)";

using Insertion = std::pair<quint32, QString>;

// Where each loop's body begins and ends, for a call of the check at each
// turn, and the texts of direct eval calls. The texts go in on the body's
// own lines, so that the lines the engine names in its errors stay the
// script's.
class LoopBodies : public QQmlJS::AST::Visitor
{
public:
    // A text a direct eval runs from inside a `with` is inside it too.
    explicit LoopBodies(bool inWith)
        : m_withDepth(inWith ? 1 : 0)
    {
    }

    // Offsets count UTF-16 units of the text as it was parsed, before anything is inserted. They
    // stand in the order of the walk, not of the text: `while(a)while(b)c;` gives 8 and 18 for the
    // outer body, then 16 and 18 for the inner one. WithLoopChecks sorts them before use.
    std::vector<Insertion> insertions;
    // Once this is set the walk has left parts of the tree unseen, so `insertions` may lack some
    // loops and must not be used.
    bool tooDeep = false;

    // As in the three overloads below, body() records the insertions and returns true, so that the
    // walk goes on into the condition and the body, where further loops, functions or eval calls
    // may stand.
    bool visit(QQmlJS::AST::WhileStatement* loop) override { return body(loop->statement); }
    // The check goes to the start of the body here too, so it runs before the condition is first
    // tested: `do x(); while (c)` becomes `do {0..__kivaraLoopCheck;x();} while (c)`.
    bool visit(QQmlJS::AST::DoWhileStatement* loop) override { return body(loop->statement); }
    // Only the body is changed. The three parts of the header stay as written, and a loop with all
    // its work in the header, such as `for (;;);`, still passes the check through its empty body.
    bool visit(QQmlJS::AST::ForStatement* loop) override { return body(loop->statement); }
    // The parser uses this one node for both `for (k in o)` and `for (v of o)`, so the two forms
    // are covered together.
    bool visit(QQmlJS::AST::ForEachStatement* loop) override { return body(loop->statement); }
    bool visit(QQmlJS::AST::WithStatement*) override
    {
        // The count rises before the children are walked, so an eval in the object expression, as
        // in `with (eval(x)) {}`, counts as inside too. It then gets the form that checks the text
        // whatever the callee is.
        ++m_withDepth;
        return true;
    }
    // Called after the children have been walked, so each increase has its decrease, and the
    // statement after the `with` is seen at the former depth again.
    void endVisit(QQmlJS::AST::WithStatement*) override { --m_withDepth; }
    // The parser's own walk passes over the expressions of a template.
    bool visit(QQmlJS::AST::TemplateLiteral* literal) override
    {
        // The parts of a template hang together by `next`, each with the expression that follows
        // its text. A function with a loop inside `${...}` is found only by this walk.
        for (QQmlJS::AST::TemplateLiteral* part = literal; part; part = part->next) {
            // The last part has text but no expression after it.
            if (part->expression)
                part->expression->accept(this);
        }
        // Ends the walk of this node, as all its parts were walked above. Walking them again would
        // record the same insertions twice, and a doubled pair around an eval argument would wrap
        // it twice.
        return false;
    }
    // The engine with the hook calls `eval(...)`, `(eval)(...)` and
    // `(0, eval)(...)` directly, with any number of arguments but none
    // spread (a spread call is an ordinary one); it evaluates the first.
    bool visit(QQmlJS::AST::CallExpression* call) override
    {
        // `base` moves inward to the expression the call finally reaches; `call->base` itself is
        // left alone, so the walk afterwards still sees the whole callee.
        QQmlJS::AST::ExpressionNode* base = call->base;
        // Takes off parentheses and comma expressions in whatever order they are nested. For `(0,
        // eval)(x)` the first turn removes the parentheses, the second takes the right side of the
        // comma, and the third finds the plain name and stops.
        for (;;) {
            if (auto* nested = QQmlJS::AST::cast<QQmlJS::AST::NestedExpression*>(base))
                base = nested->expression;
            else if (auto* comma = QQmlJS::AST::cast<QQmlJS::AST::Expression*>(base))
                base = comma->right;
            else
                break;
        }
        // Null for any callee that is not a plain name. A call such as `a.eval(x)` or
        // `eval.call(null, x)` therefore gets no insertion here; if it does reach the engine's
        // eval, the hook's checkedEval handles the text.
        auto* callee = QQmlJS::AST::cast<QQmlJS::AST::IdentifierExpression*>(base);
        QQmlJS::AST::ArgumentList* arguments = call->arguments;
        // Without an argument eval has no text to run, so `eval()` stays as it is. True is still
        // returned, since the callee or the arguments of any other call may hold functions with
        // loops.
        if (!callee || callee->name != QLatin1String("eval") || !arguments
            || !arguments->expression)
            return true;
        // All arguments are looked at, not just the first, because a spread anywhere in the list
        // makes the call an ordinary one.
        for (QQmlJS::AST::ArgumentList* argument = arguments; argument; argument = argument->next) {
            // The ordinary call reaches the eval function itself, where checkedEval adds the
            // checks to the text. Wrapping the argument is not needed, and a leading `...list`
            // could not stand as the helper's single text argument with the callee after it.
            if (argument->isSpreadElement)
                return true;
        }
        // Only the first argument is wrapped, the one eval runs. `eval(a, b)` gives begin 5 and
        // end 6 and becomes `eval(0..__kivaraEvalText(a, eval), b)`, so the other arguments are
        // still evaluated, once and in their order.
        const quint32 begin = arguments->expression->firstSourceLocation().begin();
        // The end is the offset just past the last token of the argument, so what is inserted
        // there follows the argument directly.
        const quint32 end = arguments->expression->lastSourceLocation().end();
        // Both offsets are unsigned; an end before the begin would place the closing text ahead of
        // the opening one, so no pair is recorded.
        if (end < begin)
            return true;
        // The opening and the closing text must be recorded together: one without the other leaves
        // the brackets unbalanced, and the second parse in WithLoopChecks would then refuse the
        // result.
        insertions.emplace_back(begin, QLatin1String(kEvalText));
        // Inside a `with` the callee is left out. The helper then sees one argument and checks the
        // text as one that runs inside a `with`, which passes the depth on to any eval that this
        // text contains in its turn.
        insertions.emplace_back(
            end, m_withDepth > 0 ? QStringLiteral(")") : QLatin1String(kEvalCallee));
        // The arguments are walked as well, so nested calls each get their pair: in
        // `eval(eval(x))` the outer argument spans 5 to 12 and the inner one 10 to 11, which lie
        // inside each other and do not collide.
        return true;
    }
    // The walk calls this when it has nested as deep as the parser's visitor allows. It only
    // leaves a mark; loopBodiesOf reads it when the walk has returned.
    void throwRecursionDepthError() override { tooDeep = true; }

private:
    // Records the insertions for one loop body and returns true on every path, as its callers pass
    // the result on as the answer to whether the children are to be walked.
    bool body(QQmlJS::AST::Statement* statement)
    {
        // A node without a body offers no place for a check.
        if (!statement)
            return true;
        const QString call = QLatin1String(kLoopCheck);
        // A body in braces needs only the call after its opening brace: `while (a) { b(); }`
        // becomes `while (a) {0..__kivaraLoopCheck; b(); }`. As the call comes first, a `continue`
        // further down cannot skip it.
        if (auto* block = QQmlJS::AST::cast<QQmlJS::AST::Block*>(statement)) {
            // The offset just past the brace. The call ends in its own semicolon, so whatever
            // statement or declaration follows it still starts afresh.
            insertions.emplace_back(block->lbraceToken.end(), call);
            return true;
        }
        // A body without braces has to be given them. With the call alone, `while (a) b();` would
        // loop over the check and run `b()` once afterwards. With begin 10 and end 14 it becomes
        // `while (a) {0..__kivaraLoopCheck;b();}`.
        const quint32 begin = statement->firstSourceLocation().begin();
        // A written semicolon belongs to the statement, so the brace comes after it. This also
        // holds for an empty body: `while (a);` becomes `while (a) {0..__kivaraLoopCheck;;}` in
        // effect, and a loop that only waits passes the check.
        const quint32 end = statement->lastSourceLocation().end();
        // As for an eval argument, offsets out of order give no pair, since the braces would
        // enclose nothing.
        if (end < begin)
            return true;
        // Brace and call go in as one text, so their order cannot be changed by the sort.
        insertions.emplace_back(begin, QLatin1Char('{') + call);
        // For loops nested without braces several closing braces fall on one offset, as at 18 in
        // `while(a)while(b)c;`. They are equal texts, so it makes no difference which goes in
        // first.
        insertions.emplace_back(end, QStringLiteral("}"));
        return true;
    }

    // A count rather than a flag: when an inner `with` ends, the code after it may still be inside
    // an outer one. With `inWith` it starts at 1 and so never falls to 0 for that text. Functions
    // written inside a `with` count as inside too.
    int m_withDepth = 0;
};

// Kept apart because the caller treats them differently: a refused text goes to the engine as
// written, one nested too deep is replaced by code that throws, and only a read one has insertions
// that can be used.
enum class Reading { Refused, TooDeep, Read };

// The insertions for `code`.
Reading loopBodiesOf(const QString& code, bool inWith, std::vector<Insertion>& insertions)
{
    // This is the parser's own helper, not the script engine: nothing of the script runs here. It
    // owns the memory of the syntax tree, so it must outlive the lexer, the parser and the walk,
    // and no node may be kept after the return. The insertions hold offsets and texts of their
    // own.
    QQmlJS::Engine engine;
    QQmlJS::Lexer lexer(&engine);
    // Lines count from 1, and false selects plain JavaScript instead of QML.
    lexer.setCode(code, 1, false);
    QQmlJS::Parser parser(&engine);
    // A text that parses but gives no tree is treated like a refused one: there is nothing to walk
    // and so nothing to insert.
    if (!parser.parseProgram() || !parser.rootNode())
        return Reading::Refused;
    // A visitor for this one text: its depth, its flag and its list start anew, so nothing carries
    // over from the first parse to the second.
    LoopBodies bodies(inWith);
    parser.rootNode()->accept(&bodies);
    // Tested before the list is handed over, because a list cut short would look just like that of
    // a text with fewer loops.
    if (bodies.tooDeep)
        return Reading::TooDeep;
    // The caller's vector is written only on this path; after Refused or TooDeep it is as it was
    // passed in.
    insertions = std::move(bodies.insertions);
    return Reading::Read;
}

// What runs in place of a script whose checks cannot be made: it would run
// with loops that neither Escape nor the limit reach.
QString notRunText()
{
    const QString message = JsScriptMsg(JsScriptMsg::SCRIPT_NOT_RUN_UNCHECKED, -1);
    // Written as JSON so that quotes, backslashes and line ends in the translated message are
    // escaped and the result is a valid script literal. The message sits in an array because a
    // JSON document holds an array or an object at its top; compact form keeps it on one line.
    const QByteArray quoted = QJsonDocument(QJsonArray { message }).toJson(QJsonDocument::Compact);
    // The `[0]` takes the message out of the array again: for a message `No "x"` the code is
    // `throw new SyntaxError(["No \"x\""][0]);`. A script that catches errors sees an ordinary
    // SyntaxError with that text.
    return QStringLiteral("throw new SyntaxError(%1[0]);").arg(QString::fromUtf8(quoted));
}

// The check, and code made at run time compiled with the checks of its
// loops. The engine's eval, called other than directly, checks its text
// itself (JsEngineHook::Install); its direct calls check theirs at the call.
// The function constructors are replaced, as the built-ins can be; the
// engine's own are out of reach.
const char kRuntimeCodeScript[] = R"js((function (global, code) {
    Object.defineProperty(Number.prototype, "__kivaraLoopCheck", { get: function () { "use strict"; },
        enumerable: false, configurable: false });
    var evaluate = global.eval;
    var describe = Object.getOwnPropertyDescriptor;
    var hasOwn = Function.prototype.call.bind(Object.prototype.hasOwnProperty);
    function define(object, name, value) {
        Object.defineProperty(object, name, { value: value, writable: true, enumerable: false,
            configurable: true });
    }
    // The function the script set as the global eval, read as a value.
    function setByTheScript(callee) {
        if (callee === evaluate || typeof callee !== "function")
            return false;
        var own = describe(global, "eval");
        return own !== undefined && hasOwn(own, "value") && own.value === callee;
    }
    // Giving the checked text grants nothing: whatever calls it, the text
    // runs with its checks.
    Object.defineProperty(Number.prototype, "__kivaraEvalText", { value: function (text, callee) {
        if (typeof text !== "string")
            return text;
        if (arguments.length < 2)
            return code.checked(text, true);
        return setByTheScript(callee) ? text : code.checked(text, false);
    }, enumerable: false, configurable: false, writable: false });
    function maker(kind, own, name) {
        var made = function (args) {
            var parameters = [];
            for (var i = 0; i + 1 < args.length; ++i)
                parameters.push(String(args[i]));
            var body = args.length > 0 ? String(args[args.length - 1]) : "";
            return evaluate("(" + kind + " anonymous(" + parameters.join(",")
                + "\n) {\n" + body + "\n})");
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
// go over every index of a long, sparse array without a stop, and so do its
// slice, splice, join and map. Long arrays and array-like objects are sorted
// in runs by the engine and merged here, and searched, cut and joined in
// pieces or over the elements they hold, where an interrupted run stops at
// once and Escape is seen. The replacements stay
// writable, as the built-ins are.
const char kNativeStepsScript[] = R"js((function (oneStepRegExp, json) {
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
    var splice = proto.splice;
    var join = proto.join;
    var map = proto.map;
    var toLocaleString = proto.toLocaleString;
    var ownNames = Object.getOwnPropertyNames;
    var prototypeOf = Object.getPrototypeOf;
    var repeat = String.prototype.repeat;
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
            var part = own ? sort.call(slice.call(values, i, i + step))
                           : sort.call(slice.call(values, i, i + step), compare);
            for (var k = 0; k < part.length; ++k)
                values[i + k] = part[k];
        }
        var buffer = slice.call(values);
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
    // The indices from `from` to before `to` that the object holds or
    // inherits, in order, where it holds far fewer than that; else null.
    function heldIndices(object, from, to) {
        var length = to - from;
        if (length <= piece)
            return null;
        var probes = 64;
        var held = 0;
        for (var p = 0; p < probes; ++p) {
            if (from + Math.floor(p * (length - 1) / (probes - 1)) in object)
                ++held;
        }
        if (held * 4 > probes)
            return null;
        var indices = [];
        for (var o = object; o !== null && o !== undefined; o = prototypeOf(o)) {
            var names = ownNames(o);
            for (var n = 0; n < names.length; ++n) {
                var k = Number(names[n]);
                if (k >= from && k < to && Number.isInteger(k) && String(k) === names[n])
                    indices.push(k);
            }
            if (indices.length * 2 >= length)
                return null;
        }
        sort.call(indices, function (a, b) { return a - b; });
        var distinct = [];
        for (var d = 0; d < indices.length; ++d) {
            if (d === 0 || indices[d] !== indices[d - 1])
                distinct.push(indices[d]);
        }
        return distinct;
    }
    // The indices of a long object from `from` to before `to` that it holds
    // where it is sparse, else null: the engine's own steps walk every index
    // of a sparse one, and quickly walk what is dense.
    function sparseIndices(object, from, to) {
        return isLongObject(object, piece) ? heldIndices(object, from, to) : null;
    }
    // An array of holes, held as the engine holds a sparse one: its concat
    // reads the holes of an array only lengthened as undefined.
    function holes(length) {
        var array = [];
        if (length > 0) {
            array[length - 1] = undefined;
            delete array[length - 1];
        }
        return array;
    }
    define("slice", function sliceInPieces(start, end) {
        var object = this;
        var length = isLongObject(object, piece) ? lengthOf(object) : 0;
        var from = clamped(start, length);
        var to = end === undefined ? length : clamped(end, length);
        var held = to - from <= 4294967295 ? sparseIndices(object, from, to) : null;
        if (!held)
            return slice.apply(this, arguments);
        // As long as its last element: the engine's own slice leaves the
        // holes at the end out.
        var result = holes(held.length > 0 ? held[held.length - 1] - from + 1 : 0);
        for (var n = 0; n < held.length; ++n)
            result[held[n] - from] = object[held[n]];
        return result;
    });
    var filled = Function.prototype.call.bind(proto.fill);
    define("splice", function spliceInPieces(start, deleteCount) {
        "use strict";
        var object = this;
        var held = sparseIndices(object, 0, isLongObject(object, piece) ? lengthOf(object) : 0);
        var length = held ? lengthOf(object) : 0;
        var items = slice.call(arguments, 2);
        if (!held || length + items.length > Number.MAX_SAFE_INTEGER)
            return splice.apply(this, arguments);
        var from = clamped(start, length);
        var count = arguments.length === 0 ? 0
            : arguments.length === 1 ? length - from
                                     : Math.min(Math.max(Math.trunc(Number(deleteCount)) || 0, 0),
                                         length - from);
        // The engine's own refuses a length it cannot hold before it changes
        // anything.
        if (length + items.length - count >= 4294967295)
            throw new TypeError("Type error");
        // The engine's own gives the holes it removes before the last
        // element as undefined.
        var removed = holes(count);
        var n;
        for (n = held.length - 1; n >= 0 && held[n] >= from + count; --n) { }
        if (n >= 0 && held[n] >= from)
            filled(removed, undefined, 0, held[n] - from + 1);
        for (n = 0; n < held.length; ++n) {
            if (held[n] >= from && held[n] < from + count)
                removed[held[n] - from] = object[held[n]];
        }
        var shift = items.length - count;
        if (shift !== 0) {
            // What follows the removed elements moves by the difference;
            // where no element lands, a hole, as the engine's own leaves.
            var places = [];
            var values = [];
            for (n = 0; n < held.length; ++n) {
                if (held[n] >= from + count) {
                    places.push(held[n] + shift);
                    values.push(object[held[n]]);
                }
            }
            for (n = 0; n < held.length; ++n) {
                if (held[n] >= from)
                    delete object[held[n]];
            }
            for (n = 0; n < places.length; ++n)
                object[places[n]] = values[n];
        }
        for (n = 0; n < items.length; ++n)
            object[from + n] = items[n];
        object.length = length + shift;
        return removed;
    });
    // The texts of a sparse object's elements between separators, as the
    // engine's join and toLocaleString give them; null for another object.
    function joined(object, separator, text) {
        var held = sparseIndices(object, 0, isLongObject(object, piece) ? lengthOf(object) : 0);
        if (!held)
            return null;
        var length = lengthOf(object);
        // The texts a string can hold, which the repeat of the engine exceeds
        // without a word.
        if (separator.length * (length - 1) > 1073741823)
            throw new RangeError("Invalid string length");
        var parts = [];
        var last = 0;
        for (var n = 0; n < held.length; ++n) {
            var value = object[held[n]];
            if (value !== undefined && value !== null) {
                parts.push(repeat.call(separator, held[n] - last), text(value));
                last = held[n];
            }
        }
        parts.push(repeat.call(separator, Math.max(length - 1 - last, 0)));
        return join.call(parts, "");
    }
    define("join", function joinInPieces(separator) {
        var text = joined(this, separator === undefined ? "," : `${separator}`,
            function (value) { return `${value}`; });
        return text === null ? join.apply(this, arguments) : text;
    });
    define("toLocaleString", function toLocaleStringInPieces() {
        var text = joined(this, ",", function (value) { return `${value.toLocaleString()}`; });
        return text === null ? toLocaleString.apply(this, arguments) : text;
    });
    define("map", function mapInPieces(callback, self) {
        var object = this;
        var length = isLongObject(object, piece) ? lengthOf(object) : 0;
        var held = typeof callback === "function" && length <= 4294967295
            ? sparseIndices(object, 0, length) : null;
        if (!held)
            return map.apply(this, arguments);
        var result = holes(length);
        function visit(k) {
            result[k] = callback.call(self, object[k], k, object);
            return false;
        }
        // As the engine's map, each index is visited if held when its turn
        // comes: one deleted before is left out, one added after the current
        // one is visited. The list of held indices stands while the names
        // the object holds and inherits are those listed; where the way to
        // the next listed index is short, walking it is the cheaper check.
        function names() {
            var all = [];
            for (var o = object; o !== null && o !== undefined; o = prototypeOf(o))
                all.push(join.call(ownNames(o)));
            return join.call(all, ";");
        }
        var listed = names();
        var k = -1;
        var n = 0;
        while (held) {
            var next = n < held.length ? held[n] : length;
            if (next - k - 1 <= listed.length) {
                if (next - k > 1)
                    walk(object, k + 1, next - 1, visit);
            } else if (names() !== listed) {
                listed = names();
                held = heldIndices(object, k + 1, length);
                n = 0;
                continue;
            }
            if (next >= length)
                return result;
            if (next in object)
                visit(next);
            k = next;
            ++n;
        }
        if (k + 1 < length)
            walk(object, k + 1, length - 1, visit);
        return result;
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
    function defineOn(object, name, value) {
        Object.defineProperty(object, name, { writable: true, configurable: true,
            enumerable: false, value: value });
    }
    var push = proto.push;
    // The engine's stringify walks every index of a long array in one step.
    // A long array given as the value is written a piece at a time, each as
    // the engine writes it (an element's toJSON is called first with its own
    // index, as the engine calls it), unless a replacer function or its toJSON
    // may make it another value. An array longer
    // than half the texts a string can hold gives no text: each element
    // takes a character and a comma.
    var stringify = JSON.stringify;
    var isArray = Array.isArray;
    // The engine writes a value nested in another by a call of its own on
    // the program's stack, which nothing checks: some 20 000 levels ended
    // the program (and the engine calls a replacer with no holder to tell
    // the levels by). The engine is given a replacer function (the script's
    // own, or one that gives each value as it is) that looks at the stack's room
    // every few values, fewer than the levels the room holds, and refuses a
    // value with the engine's error for one too deep. It refuses as well an
    // array whose text cannot be made before the engine walks it (for most
    // of a minute, into gigabytes).
    var written = 0;
    function checked(value) {
        if ((++written & 127) === 0 && !json.hasStackRoom())
            throw new RangeError("Maximum call stack size exceeded.");
        if (isArray(value) && lengthOf(value) > 536870911)
            throw new RangeError("Invalid string length");
        return value;
    }
    function checkedValue(key, value) {
        return checked(value);
    }
    function replacerOf(replacer) {
        if (typeof replacer !== "function")
            return checkedValue;
        return function (key, value) { return checked(replacer.call(this, key, value)); };
    }
    defineOn(JSON, "stringify", function stringifyInPieces(value, replacer, space) {
        // The engine reads a list of names given as replacer (its elements'
        // getters and texts run) and then writes every member all the same,
        // in the object's order, as without one: the list is read by the
        // engine's own step and the value written as without a replacer.
        if (typeof replacer === "object" && replacer !== null) {
            stringify.call(JSON, null, replacer);
            replacer = undefined;
        }
        if (!isArray(value) || lengthOf(value) <= piece || typeof replacer === "function"
            || value.toJSON !== undefined)
            return stringify.call(JSON, value, replacerOf(replacer), space);
        var length = lengthOf(value);
        if (length > 536870911)
            throw new RangeError("Invalid string length");
        // "[0]", or the gap's text between "[\n" and "0\n]".
        var gap = stringify.call(JSON, [0], null, space).slice(2, -3);
        var texts = [];
        for (var k = 0; k < length; k += piece) {
            var part = slice.call(value, k, Math.min(k + piece, length));
            part.length = Math.min(piece, length - k);
            for (var i = 0; i < part.length; ++i) {
                var element = part[i];
                if ((typeof element === "object" || typeof element === "function")
                    && element !== null && typeof element.toJSON === "function")
                    part[i] = element.toJSON(String(k + i));
            }
            var text = stringify.call(JSON, part, replacerOf(replacer), space);
            texts.push(gap ? text.slice(2, -2) : text.slice(1, -1));
        }
        return gap ? "[\n" + join.call(texts, ",\n") + "\n]" : "[" + join.call(texts, ",") + "]";
    });
    // The engine's split makes all of a long text's parts in one step: a
    // text separator splits it a piece at a time. A piece ends after a
    // separator, and the part after the piece's last one starts the next, so
    // that a separator across the end is found as in one pass.
    var split = String.prototype.split;
    var textIndexOf = String.prototype.indexOf;
    var textSlice = String.prototype.slice;
    // The engine's split by a regular expression keeps a place on its own
    // stack for each separator found until it returns, and the stack's end
    // is checked only at calls of script functions: some 550 000 separators
    // (some 30 000 from the deepest call) ran past the end and ended the
    // program. Beyond a short text each separator is found here by the
    // engine's exec from where the engine's split looks for it, and the
    // parts made as the engine makes them: the search goes on one character
    // after an empty separator, a part of its own for each group, the limit
    // seen after each part (a group's parts end only the group's turn). A
    // group that took no part of the text gives an empty text, as the engine
    // gives where it reads no stale offsets. The separator's lastIndex, exec
    // and flags properties are not read, as the engine reads none.
    var regExp = RegExp;
    var exec = regExp.prototype.exec;
    function flagOf(name) {
        var get = Object.getOwnPropertyDescriptor(regExp.prototype, name).get;
        return function (separator) { return get.call(separator); };
    }
    var isGlobal = flagOf("global");
    var ignoresCase = flagOf("ignoreCase");
    var isMultiline = flagOf("multiline");
    var isSticky = flagOf("sticky");
    var isUnicode = flagOf("unicode");
    var sourceOf = flagOf("source");
    // A regular expression as the engine's split tells one: not its
    // prototype, nor an object that inherits from it.
    function isRegExp(value) {
        if ((typeof value !== "object" && typeof value !== "function") || value === null)
            return false;
        try {
            return typeof isGlobal(value) === "boolean";
        } catch (e) {
            return false;
        }
    }
    // A copy of the expression whose exec finds the next match from its
    // lastIndex, or only there for a sticky one; null for one the engine
    // cannot compile again (a literal it reads as one that never matches,
    // such as a lookbehind), which is left to the engine's own function.
    function finderOf(expression) {
        try {
            return new regExp(expression, "g" + (ignoresCase(expression) ? "i" : "")
                + (isMultiline(expression) ? "m" : "") + (isSticky(expression) ? "y" : "")
                + (isUnicode(expression) ? "u" : ""));
        } catch (e) {
            return null;
        }
    }
    // A text this short has too few separators to run past the stack's end
    // even split from the deepest call: half the places the stack has
    // beyond the end that calls check.
    var oneStepSplit = Math.min(oneStepRegExp, 16384);
    function splitByRegExp(text, separator, most) {
        if (text.length <= oneStepSplit)
            return split.call(text, separator, most);
        if (most === 0)
            return [];
        // The engine splits by an empty pattern as by an empty text; its
        // source reads as that of (?:), which splits otherwise.
        if (sourceOf(separator) === "(?:)" && split.call("ab", separator).length === 2)
            return splitInPieces.call(text, "", most);
        var finder = finderOf(separator);
        if (finder === null)
            return split.call(text, separator, most);
        var parts = [];
        var at = 0;
        for (;;) {
            finder.lastIndex = at;
            var found = exec.call(finder, text);
            if (found === null)
                break;
            parts.push(textSlice.call(text, at, found.index));
            at = Math.max(at + 1, found.index + found[0].length);
            if (parts.length >= most)
                return parts;
            for (var group = 1; group < found.length; ++group) {
                parts.push(found[group] === undefined ? "" : found[group]);
                if (parts.length >= most)
                    break;
            }
        }
        if (parts.length < most)
            parts.push(textSlice.call(text, at));
        return parts;
    }
    function splitInPieces(separator, limit) {
        "use strict";
        var text = this;
        if (text !== null && text !== undefined && isRegExp(separator)) {
            return splitByRegExp(`${text}`, separator,
                limit === undefined ? 4294967295 : limit >>> 0);
        }
        if (typeof text !== "string" || text.length <= piece || typeof separator !== "string")
            return split.apply(this, arguments);
        var most = limit === undefined ? 4294967295 : limit >>> 0;
        if (most <= piece)
            return split.call(text, separator, most);
        var parts = [];
        var at = 0;
        if (separator === "") {
            for (; at < text.length && parts.length < most; at += piece)
                push.apply(parts, split.call(textSlice.call(text, at, at + piece), ""));
        } else {
            for (;;) {
                var found = textIndexOf.call(text, separator, at);
                if (found < 0 || parts.length >= most)
                    break;
                var end = Math.min(Math.max(found + separator.length, at + piece), text.length);
                var cut = split.call(textSlice.call(text, at, end), separator);
                var rest = cut.pop();
                push.apply(parts, cut);
                at = end - rest.length;
            }
            parts.push(textSlice.call(text, at));
        }
        if (parts.length > most)
            parts.length = most;
        return parts;
    }
    defineOn(String.prototype, "split", splitInPieces);
    // The engine's replace by a global regular expression makes every
    // replacement of a text in one step that nothing stops (seconds for tens
    // of millions of characters). Beyond `oneStepRegExp` characters the
    // matches are found here one at a time where the engine finds them (from
    // where the last ended, one character on after an empty one, so that an
    // empty match at a match's end is replaced once more), and a replacement
    // text is filled in as the engine fills it in: $$, $&, $`, $', and $n or
    // $nn for a group the expression has (a group that took no part of the
    // text gives an empty text). The engine's own calls a function for each
    // match, which passes the checks at each call.
    var replace = String.prototype.replace;
    // The replacement's texts as written, around what each $ names: -1 the
    // match, -2 the text before it, -3 the text after it, else a group.
    function substitution(replacement, groups) {
        var texts = [""];
        var names = [];
        var literal = 0;
        var at = textIndexOf.call(replacement, "$");
        for (; at >= 0; at = textIndexOf.call(replacement, "$", at)) {
            var next = replacement[at + 1];
            var named = next === "&" ? -1 : next === "`" ? -2 : next === "'" ? -3 : 0;
            var width = 2;
            if (next >= "0" && next <= "9") {
                var second = replacement[at + 2];
                var two = Number(next + second);
                if (second >= "0" && second <= "9" && two >= 1 && two <= groups) {
                    named = two;
                    width = 3;
                } else if (Number(next) >= 1 && Number(next) <= groups) {
                    named = Number(next);
                }
            }
            if (named !== 0 || next === "$") {
                texts[texts.length - 1] += textSlice.call(replacement, literal,
                    next === "$" ? at + 1 : at);
                if (named !== 0) {
                    names.push(named);
                    texts.push("");
                }
                literal = at + width;
                at = literal;
            } else {
                ++at;
            }
        }
        texts[texts.length - 1] += textSlice.call(replacement, literal);
        return { texts: texts, names: names };
    }
    function filledIn(made, found, text) {
        var out = made.texts[0];
        for (var n = 0; n < made.names.length; ++n) {
            var named = made.names[n];
            var value = named === -1 ? found[0]
                : named === -2 ? textSlice.call(text, 0, found.index)
                : named === -3 ? textSlice.call(text, found.index + found[0].length)
                : found[named];
            out += (value === undefined ? "" : value) + made.texts[n + 1];
        }
        return out;
    }
    defineOn(String.prototype, "replace", function replaceInPieces(pattern, replacement) {
        "use strict";
        var text = this;
        if (text === null || text === undefined || !isRegExp(pattern)
            || typeof replacement === "function")
            return replace.apply(this, arguments);
        text = `${text}`;
        if (text.length <= oneStepRegExp || !isGlobal(pattern))
            return replace.call(text, pattern, replacement);
        var finder = finderOf(pattern);
        if (finder === null)
            return replace.call(text, pattern, replacement);
        pattern.lastIndex = 0;
        var replacing = `${replacement}`;
        var made = null;
        var pieces = [];
        var parts = [];
        var at = 0;
        var end = 0;
        for (;;) {
            finder.lastIndex = at;
            var found = exec.call(finder, text);
            if (found === null)
                break;
            if (made === null)
                made = substitution(replacing, found.length - 1);
            parts.push(textSlice.call(text, end, found.index), filledIn(made, found, text));
            end = found.index + found[0].length;
            at = Math.max(at + 1, end);
            if (parts.length >= piece) {
                pieces.push(join.call(parts, ""));
                parts = [];
            }
        }
        parts.push(textSlice.call(text, end));
        pieces.push(join.call(parts, ""));
        return join.call(pieces, "");
    });
    // The engine's own replace and split of an expression's Symbol.replace
    // and Symbol.split are the same one steps, reached without the text's
    // functions. An expression that finds its matches by the engine's exec
    // is given the checked forms above, which make the engine's text and
    // parts; any other calls its own exec at each match, a script call that
    // passes the checks, and is left to the engine.
    var replaceChecked = String.prototype.replace;
    var replaceOwn = regExp.prototype[Symbol.replace];
    var splitOwn = regExp.prototype[Symbol.split];
    Object.defineProperty(regExp.prototype, Symbol.replace, { writable: true,
        configurable: true, enumerable: false, value: function replaceByExpression(text,
        replacement) {
        "use strict";
        var expression = this;
        if (!isRegExp(expression) || expression.exec !== exec || expression.global !== true
            || !isGlobal(expression) || typeof replacement === "function")
            return replaceOwn.apply(this, arguments);
        return replaceChecked.call(`${text}`, expression, replacement);
    } });
    Object.defineProperty(regExp.prototype, Symbol.split, { writable: true,
        configurable: true, enumerable: false, value: function splitByExpression(text, limit) {
        "use strict";
        var expression = this;
        if (!isRegExp(expression) || expression.constructor !== regExp
            || regExp[Symbol.species] !== regExp || regExp.prototype.exec !== exec)
            return splitOwn.apply(this, arguments);
        text = `${text}`;
        var most = limit === undefined ? 4294967295 : limit >>> 0;
        if (text.length <= oneStepSplit || most === 0)
            return splitOwn.call(expression, text, limit);
        // The engine's own looks for a separator at each place in turn, as
        // the language defines it (where the text's split does otherwise):
        // the next place that holds one is where a search finds it.
        var unicode = isUnicode(expression);
        var finder;
        try {
            finder = new regExp(expression, "g" + (ignoresCase(expression) ? "i" : "")
                + (isMultiline(expression) ? "m" : "") + (unicode ? "u" : ""));
        } catch (e) {
            return splitOwn.call(expression, text, limit);
        }
        var parts = [];
        var from = 0;
        var at = 0;
        while (at < text.length) {
            finder.lastIndex = at;
            var found = exec.call(finder, text);
            if (found === null)
                break;
            var end = Math.min(found.index + found[0].length, text.length);
            if (found.index >= text.length)
                break;
            if (end === from) {
                at = advanced(text, found.index, unicode);
                continue;
            }
            parts.push(textSlice.call(text, from, found.index));
            if (parts.length === most)
                return parts;
            from = end;
            for (var group = 1; group < found.length; ++group) {
                parts.push(found[group]);
                if (parts.length === most)
                    return parts;
            }
            at = from;
        }
        parts.push(textSlice.call(text, from));
        return parts;
    } });
    // The engine's match by a global regular expression finds every match
    // of a text in one step that nothing stops (and took gigabytes, for most
    // of a minute, for tens of millions). Beyond `oneStepRegExp` characters
    // they are found here as the engine finds them, by the expression's own
    // exec, one call at a time.
    var matchOwn = regExp.prototype[Symbol.match];
    // The expression's exec, called as the engine calls it.
    function execOf(expression, text) {
        var own = expression.exec;
        if (typeof own !== "function")
            return exec.call(expression, text);
        var result = own.call(expression, text);
        if (typeof result !== "object")
            throw new TypeError("Type error");
        return result;
    }
    // Where an expression looks next after an empty match.
    function advanced(text, index, unicode) {
        if (!unicode || index + 1 >= text.length)
            return index + 1;
        var first = text.charCodeAt(index);
        var second = text.charCodeAt(index + 1);
        return first >= 0xd800 && first <= 0xdbff && second >= 0xdc00 && second <= 0xdfff
            ? index + 2 : index + 1;
    }
    Object.defineProperty(regExp.prototype, Symbol.match, { writable: true, configurable: true,
        enumerable: false, value: function matchInPieces(text) {
        "use strict";
        var expression = this;
        if ((typeof expression !== "object" && typeof expression !== "function")
            || expression === null)
            return matchOwn.apply(this, arguments);
        text = `${text}`;
        if (text.length <= oneStepRegExp)
            return matchOwn.call(expression, text);
        if (!expression.global)
            return execOf(expression, text);
        var unicode = Boolean(expression.unicode);
        expression.lastIndex = 0;
        var found = [];
        for (;;) {
            var next = execOf(expression, text);
            if (next === null)
                return found.length > 0 ? found : null;
            var matched = `${next[0]}`;
            found.push(matched);
            if (matched === "") {
                var index = Math.min(Math.max(Math.trunc(Number(expression.lastIndex)) || 0, 0),
                    Number.MAX_SAFE_INTEGER);
                expression.lastIndex = advanced(text, index, unicode);
            }
        }
    } });
    // Array.from of a long array, or array-like object, read as the engine
    // reads it (by its indices), a piece at a time: the engine's own walks
    // every index of a long sparse one.
    var from = Array.from;
    var values = proto.values;
    var nextOfValues = prototypeOf([].values()).next;
    function readByIndex(items) {
        var iterator = items[Symbol.iterator];
        return iterator === undefined || iterator === null
            || (iterator === values && prototypeOf(values.call([])).next === nextOfValues);
    }
    defineOn(Array, "from", function fromInPieces(items) {
        var mapper = arguments[1];
        var self = arguments[2];
        if (this !== Array || !isLongObject(items, piece)
            || (mapper !== undefined && typeof mapper !== "function") || !readByIndex(items))
            return from.apply(this, arguments);
        var result = [];
        for (var k = 0; k < lengthOf(items); k += piece) {
            var part = slice.call(items, k, Math.min(k + piece, lengthOf(items)));
            part.length = Math.min(piece, lengthOf(items) - k);
            push.apply(result, mapper === undefined ? from.call(Array, part)
                : from.call(Array, part, function (v, i) { return mapper.call(self, v, k + i); }));
        }
        return result;
    });
}))js";

} // namespace

// Runs the two embedded scripts once for a new engine. Install calls it after the hook and the
// replaced eval are in place and before any script: both scripts keep the built-ins they find in
// local variables, so they must meet the engine's own, and a script that later overwrites, say,
// `Array.prototype.slice` does not change what the replacements use. The two texts are evaluated
// as they stand, without WithLoopChecks; their loops pass checks at their lines, which is why a
// few of them are deliberately written on one line.
void JsEngineHook::DefineChecks(QJSEngine& engine)
{
    // The text is a function in parentheses, so evaluating it gives that function and defines
    // nothing yet. Should the evaluation fail, the value is an error object, which is not
    // callable, and the call below is left out.
    QJSValue runtime = engine.evaluate(QString::fromLatin1(kRuntimeCodeScript));
    // Defines the names that inserted code uses on Number.prototype, not configurable, so that a
    // script cannot replace them. The loop check is an empty getter: entering it is what reaches
    // the hook, and being strict it gets the number itself, not a wrapper object at each turn. The
    // function constructors put their source together and run it through the kept eval under
    // another name, an indirect call whose text checkedEval checks: `new Function("a", "b",
    // "return a")` evaluates `(function anonymous(a,b`, a line end, `) {`, then the body and `})`.
    if (runtime.isCallable())
        runtime.call({ engine.globalObject(), engine.newQObject(new JsRuntimeCode(engine)) });
    // Replaces built-ins on Array, String, RegExp and JSON; short inputs still go to the engine's
    // own function. A sort cuts the values into runs of 32768, or 4096 when compared as texts,
    // sorts each in one step and merges them in doubling widths: 100000 values with a comparison
    // make four runs, then two merges of width 32768 and one of 65536. Searches go through slices
    // of 65536 and add the slice's start to what they find: a hit at place 100 of the second slice
    // gives 65636. An interrupted run can stop between two such steps.
    QJSValue steps = engine.evaluate(QString::fromLatin1(kNativeStepsScript));
    // The length is handed over as a number at this call, so a later change of the setting does
    // not reach this engine. It bounds replace and match; split uses the smaller of it and 16384.
    // The JSON object answers whether the stack has room, asked at every 128th value written. For
    // sparse arrays 64 evenly spread places are probed: more than 16 held means a dense one,
    // walked by index or by the engine, otherwise the names it holds are listed, so that an array
    // of a million places with ten elements costs about ten steps.
    if (steps.isCallable())
        steps.call({ QJSValue(OneStepRegExpLength()), engine.newQObject(new JsJsonBound(&engine)) });
}

// Parses, inserts from the end and parses again. None of the inserted texts holds a line end, so
// each statement keeps its line, though not its column. It is meant for a text as the script wrote
// it: given its own result, it would add a second call to each loop and wrap the eval arguments
// once more.
QString JsEngineHook::WithLoopChecks(QJSEngine& engine, const QString& code, bool inWith)
{
    // On an engine without the hook the helpers were not defined. The loop check would then read
    // as undefined and do no harm, but `0..__kivaraEvalText(...)` would call undefined, and each
    // direct eval would fail with a TypeError.
    if (!IsInstalled(engine))
        return code;
    std::vector<Insertion> insertions;
    switch (loopBodiesOf(code, inWith, insertions)) {
    case Reading::Refused:
        // The engine then compiles the text itself and reports the error with the line and column
        // of what the script's author wrote.
        return code;
    case Reading::TooDeep:
        // The whole text is replaced, so none of its statements runs, not even those ahead of the
        // deeply nested part.
        return notRunText();
    case Reading::Read:
        break;
    }
    // Without loops and direct eval calls there is nothing to add, and the second parse is spared.
    // Functions and plain statements need no insertion, since the hook sees each line and each
    // call by itself.
    if (insertions.empty())
        return code;
    // From the end, so that the offsets before stay true; at one offset the
    // order does not matter, as only closing texts share one.
    std::stable_sort(insertions.begin(), insertions.end(),
        [](const Insertion& a, const Insertion& b) { return a.first > b.first; });
    // Changed in a copy, while the offsets go on referring to `code`.
    QString checked = code;
    // For `while(a)while(b)c;` the order is 18, 18, 16, 8: two closing braces at the end, then the
    // inner opening before `c`, then the outer one before the second `while`. Each insertion moves
    // only text behind it, which has been dealt with. The result is
    // `while(a){0..__kivaraLoopCheck;while(b){0..__kivaraLoopCheck;c;}}`.
    for (const Insertion& insertion : insertions) {
        // An offset equal to the size is in order, as a closing brace may go at the very end.
        // Beyond it QString would fill the gap with spaces and put the text in a place that
        // belongs to no loop.
        if (insertion.first > quint32(checked.size()))
            return notRunText();
        checked.insert(int(insertion.first), insertion.second);
    }
    // A text the parser read, whose checks it cannot read (one nesting more
    // than it takes), is not run: as written, its loops would pass no check.
    std::vector<Insertion> again;
    // The second list is thrown away; only the outcome counts. Braces and helper calls add nesting
    // of their own, so a text just within the parser's depth can pass the first time and fail now.
    // `inWith` is the same as before, so that both passes read the text under the same conditions.
    return loopBodiesOf(checked, inWith, again) == Reading::Read ? checked : notRunText();
}

#else

// Install calls this whenever the hook is built. In a build that has the hook but not the parser's
// headers it does nothing, and the engine keeps its built-ins as they are.
void JsEngineHook::DefineChecks(QJSEngine&) { }

QString JsEngineHook::WithLoopChecks(QJSEngine&, const QString& code, bool)
{
    // Goes together with the empty DefineChecks above: as no helpers are defined, no text may
    // refer to them. The hook's checks at lines and calls, where it is built, do not depend on
    // this.
    return code;
}

#endif

} // namespace JsScripts
