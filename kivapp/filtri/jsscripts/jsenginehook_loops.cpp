#include "kivapp/filtri/jsscripts/jsenginehook.h"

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

const char kLoopCheck[] = "__kivaraLoopCheck";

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
    void throwRecursionDepthError() override { tooDeep = true; }

private:
    bool body(QQmlJS::AST::Statement* statement)
    {
        if (!statement)
            return true;
        const QString call = QLatin1String(kLoopCheck) + QStringLiteral("();");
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

// The engine's own sort calls the comparison to the end of the array,
// also once the run is interrupted: a sort of millions of elements went on
// for most of a minute after Escape. Longer arrays are sorted in runs by
// the engine and merged here, where an interrupted run stops at once. The
// replacement stays writable, as the built-in is.
const char kSortScript[] = R"((function () {
    var sort = Array.prototype.sort;
    var run = 32768;
    Object.defineProperty(Array.prototype, "sort", { writable: true, configurable: true,
        enumerable: false, value: function sortInRuns(compare) {
            if (typeof compare !== "function" || !Array.isArray(this) || this.length <= run)
                return sort.apply(this, arguments);
            var length = this.length;
            var values = [];
            var undefineds = 0;
            var i;
            // As the engine's sort: holes and undefined go last, unseen by
            // the comparison.
            for (i = 0; i < length; ++i) {
                if (i in this) {
                    var value = this[i];
                    if (value === undefined)
                        ++undefineds;
                    else
                        values.push(value);
                }
            }
            var count = values.length;
            for (i = 0; i < count; i += run) {
                var part = sort.call(values.slice(i, i + run), compare);
                for (var k = 0; k < part.length; ++k)
                    values[i + k] = part[k];
            }
            var buffer = values.slice();
            for (var width = run; width < count; width *= 2) {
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
            for (; i < length; ++i)
                delete this[i];
            return this;
        } });
}))";

} // namespace

void JsEngineHook::DefineChecks(QJSEngine& engine)
{
    // A script function: the engine calls the hook as it enters it. Fixed,
    // so that no script takes the check out of its own loops.
    engine.evaluate(QStringLiteral("Object.defineProperty(this, \"%1\", { value: function () {}, "
                                   "writable: false, enumerable: false, configurable: false });")
                        .arg(QLatin1String(kLoopCheck)));
    QJSValue install = engine.evaluate(QString::fromLatin1(kSortScript));
    if (install.isCallable())
        install.call();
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
