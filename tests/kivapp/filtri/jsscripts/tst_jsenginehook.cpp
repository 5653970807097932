/*
 * Runs scripts on engines where JsEngineHook is installed and checks two things: that the result
 * is what the script's text calls for, and that long work passes through a check that can be
 * counted. Mostly the same code goes first to a plain QJSEngine, whose result becomes the expected
 * one, and then to the hooked engine. Loops in a text get their checks from WithLoopChecks before
 * evaluation, while sorts, searches, regular expressions and JSON texts are checked through what
 * Install puts in place. Install comes before both, and a check set with SetCheck is taken off
 * again once its counter is no longer needed.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jsscripts/jsenginehook.h"

#include "base/services/waittoolaccess.h"
#include "system/scriptwatchdogpause.h"

#include <QJSEngine>
#include <QTest>
#include <QThread>

using JsScripts::JsEngineHook;

namespace {

// What `code` gives on `engine`, and the checks it passed on the way.
QString checkedRun(QJSEngine& engine, const QString& code, int& count)
{
    // The callback holds count by reference, so it is removed before returning: the engine may
    // live longer than the caller's counter. The count is added to, not reset, so callers start it
    // at 0.
    JsEngineHook::SetCheck(engine, [&count]() { ++count; });
    const QString result = engine.evaluate(code).toString();
    JsEngineHook::SetCheck(engine, {});
    return result;
}

// What `code` gives on an engine with the checks, its own text checked or
// as written, and the checks it passed.
QString withChecks(const QString& code, int& count, bool checked = false)
{
    // A new engine for each call, so that a script that replaces eval or defines globals cannot
    // disturb the next row.
    QJSEngine engine;
    // The text matches no expected result, so a failed installation fails the caller's comparison
    // and names its cause there.
    if (!JsEngineHook::Install(engine))
        return QStringLiteral("no checks on this engine");
    // With checked false the loops of the outer text stay as written. What is counted then comes
    // from code made while the script runs, or from the checked built-in functions.
    return checkedRun(engine, checked ? JsEngineHook::WithLoopChecks(engine, code) : code, count);
}

// Installs the checks taking every text as longer than the engine handles
// in one step, so that short cases reach the checked forms.
bool installTakingEveryTextLong(QJSEngine& engine)
{
    JsEngineHook::SetOneStepRegExpLength(0);
    const bool installed = JsEngineHook::Install(engine);
    // The length belongs to no single engine, so it is put back as soon as Install is done; left
    // at 0 it would also change the engines that later tests set up.
    JsEngineHook::SetOneStepRegExpLength(-1);
    return installed;
}

// A call of the program that takes its time: as the program's own work in
// a step of its progress, waiting for the person's answer, or neither.
class SlowHost : public QObject
{
    Q_OBJECT

public:
    // Invokable, so that a script can call it on the published object. Any word other than step or
    // dialog leaves both pointers null.
    Q_INVOKABLE void work(int ms, const QString& as)
    {
        // Both are declared outside the branches so that the one created lasts until the function
        // returns and covers the whole sleep.
        std::unique_ptr<WaitToolAccess> step;
        std::unique_ptr<ScriptWatchdogPause> answer;
        if (as == QLatin1String("step"))
            step = std::make_unique<WaitToolAccess>(1);
        else if (as == QLatin1String("dialog"))
            answer = std::make_unique<ScriptWatchdogPause>();
        // The sleep blocks the script's own thread inside one call, so no check of a loop can run
        // meanwhile.
        QThread::msleep(ms);
    }
};

} // namespace

class JsEngineHookTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then the slot of the same name once for
    // each row it added. Values made in a test function therefore start afresh for every row.
    void everyLoopCallsTheCheckOnItsOwnLines_data();
    void everyLoopCallsTheCheckOnItsOwnLines();
    void aScriptWithChecksDoesWhatItsTextSays();
    void aLongSortSortsAsTheEnginesOwn();
    void codeMadeAtRunTimeChecksItsLoops();
    void directEvalRunsInTheCallersScope_data();
    void directEvalRunsInTheCallersScope();
    void longStepsInPiecesGiveTheEnginesResults();
    void noWayToTheEnginesEvalRunsUncheckedText_data();
    void noWayToTheEnginesEvalRunsUncheckedText();
    void aTextTooDeepForItsChecksIsNotRun_data();
    void aTextTooDeepForItsChecksIsNotRun();
    void sparseCutsAndJoinsGiveTheEnginesResults();
    void aRegExpSplitGivesTheEnginesParts_data();
    void aRegExpSplitGivesTheEnginesParts();
    void aRegExpSplitIntoManyPartsEnds();
    void aLongRegExpReplaceGivesTheEnginesText_data();
    void aLongRegExpReplaceGivesTheEnginesText();
    void anExpressionsOwnReplaceAndSplitGiveTheEnginesResults_data();
    void anExpressionsOwnReplaceAndSplitGiveTheEnginesResults();
    void aLongRegExpMatchGivesTheEnginesMatches_data();
    void aLongRegExpMatchGivesTheEnginesMatches();
    void aStringifiedValueIsTheEnginesText_data();
    void aStringifiedValueIsTheEnginesText();
    void aValueStringifiedByNamesIsTheEnginesText_data();
    void aValueStringifiedByNamesIsTheEnginesText();
    void aValueNestedTooDeepToStringifyIsRefused_data();
    void aValueNestedTooDeepToStringifyIsRefused();
    void theGuardCountsOnlyTheScriptsOwnTime_data();
    void theGuardCountsOnlyTheScriptsOwnTime();
};

void JsEngineHookTest::everyLoopCallsTheCheckOnItsOwnLines_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("checked");
    // The first dot ends the number 0 and the second reads a property, which is found on
    // Number.prototype. The check is thus a read on a literal and uses no variable name that the
    // script could have redefined in the scope of its loop.
    const QString c = QStringLiteral("0..__kivaraLoopCheck;");
    QTest::newRow("while, one line") << "var x = 0; while (true) { x++; }"
                                     << "var x = 0; while (true) {" + c + " x++; }";
    // The check and the body are two statements, so a body without braces gets a pair around both.
    // Otherwise only the check would be repeated and x++ would run once, after the loop.
    QTest::newRow("for without braces") << "for (;;) x++;"
                                        << "for (;;) {" + c + "x++;}";
    // The statement ends where its line ends, without a semicolon. The closing brace goes right
    // after a--, before the line break, which keeps b() outside the loop and on its own line.
    QTest::newRow("body ended by the line's end") << "while (a) a--\nb()"
                                                  << "while (a) {" + c + "a--}\nb()";
    // The check goes into the body, not beside the condition at the end, so it also runs on the
    // first turn.
    QTest::newRow("do while") << "do { x++; } while (x < 9);"
                              << "do {" + c + " x++; } while (x < 9);";
    QTest::newRow("for in, for of")
        << "for (var k in o) { n++; } for (const v of a) n += v;"
        << "for (var k in o) {" + c + " n++; } for (const v of a) {" + c + "n += v;}";
    // The inner loop is the whole body of the outer one: both get a check, and both braces close
    // together behind b--.
    QTest::newRow("loop in a loop") << "while (a) while (b) b--;"
                                    << "while (a) {" + c + "while (b) {" + c + "b--;}}";
    // The lone semicolon is the body, and it stays inside the new braces. This loop needs the
    // check as much as others, since all its work is in the condition.
    QTest::newRow("empty body") << "while (a());"
                                << "while (a()){" + c + ";}";
    // The check follows the opening brace on the same line, so break and return keep their line
    // numbers.
    QTest::newRow("loop in a callback, over lines")
        << "a.sort(function (p, q) {\n  for (;;) {\n    break;\n  }\n  return p - q;\n});"
        << "a.sort(function (p, q) {\n  for (;;) {" + c + "\n    break;\n  }\n  return p - q;\n});";
    // Code inside ${ } is script again and gets its checks, while the text of the template around
    // it, with a second template nested in it, stays untouched.
    QTest::newRow("loop in a template's expression")
        << "var t = `a${(() => { for (;;) x++; })()}b${`${y}`}`;"
        << "var t = `a${(() => { for (;;) {" + c + "x++;} })()}b${`${y}`}`;";
    // Words that look like loops in a string or a comment are no loops. A plain search of the text
    // for while and for would change this row.
    QTest::newRow("no loop") << "var s = 'while (true) {}'; // for (;;)"
                             << "var s = 'while (true) {}'; // for (;;)";
    // A text that does not parse comes back unchanged, which leaves it to the engine to report the
    // error in what was written.
    QTest::newRow("no script") << "while (true {"
                               << "while (true {";
}

// The check reaches every loop, also one written on one line, and the lines
// stay where they are, so that an error names the line written.
void JsEngineHookTest::everyLoopCallsTheCheckOnItsOwnLines()
{
    QFETCH(QString, code);
    QFETCH(QString, checked);
    QJSEngine engine;
    QVERIFY(JsEngineHook::Install(engine));
    QCOMPARE(JsEngineHook::WithLoopChecks(engine, code), checked);
    QCOMPARE(checked.count(QLatin1Char('\n')), code.count(QLatin1Char('\n')));

    // An engine without the hook makes nothing of the calls.
    QJSEngine plain;
    QCOMPARE(JsEngineHook::WithLoopChecks(plain, code), code);
}

// A script with the checks runs as written: breaks, labels, closures of its
// loops, strict mode; a script cannot take the check away.
void JsEngineHookTest::aScriptWithChecksDoesWhatItsTextSays()
{
    // The loops turn 19 times, all on one line.
    const QString code = QStringLiteral(
        "'use strict'; var out = []; var fns = [];"
        " outer: for (let i = 0; i < 4; i++) { fns.push(() => i); for (let j = 0; j < 4; j++) {"
        " if (j > i) continue outer; if (i == 3) break outer; out.push('' + i + j); } }"
        " var k = 0; do k++; while (k < 5);"
        " try { Number.prototype.__kivaraLoopCheck = null; } catch (e) { out.push(e.name); }"
        " try { delete Number.prototype.__kivaraLoopCheck; } catch (e) { out.push(e.name); }"
        " out.join(',') + ';' + fns.map(f => f()).join('') + ';' + k;");
    // Indexed by withChecks: the first entry counts the run of the text as written, the second the
    // run with checks in its loops.
    int checks[2] = { 0, 0 };
    for (const bool withChecks : { false, true }) {
        QJSEngine engine;
        QVERIFY(JsEngineHook::Install(engine));
        const QString result = checkedRun(engine,
            withChecks ? JsEngineHook::WithLoopChecks(engine, code) : code, checks[withChecks]);
        // The outer loop turns 4 times, the inner one 2, 3, 4 and 1 times, and the do loop 5
        // times: 19 in all. 0123 shows that each closure kept the i of its own turn although the
        // bodies were rewritten. The two TypeErrors come from trying to overwrite and to delete
        // the check, which strict mode reports.
        QCOMPARE(result, QStringLiteral("00,10,11,20,21,22,TypeError,TypeError;0123;5"));
    }
    // The text as written may pass checks too, from built-in functions it calls, so the loops are
    // measured by the difference between the runs.
    QVERIFY2(checks[1] >= checks[0] + 19,
        qPrintable(QStringLiteral("%1 checks, %2 with the loops'").arg(checks[0]).arg(checks[1])));
}

// Long arrays are sorted in runs and merged: the order, the holes and
// undefined at the end, the errors are those of the engine's own sort.
void JsEngineHookTest::aLongSortSortsAsTheEnginesOwn()
{
    // The 100000 numbers hold each value from 0 to 999 a hundred times, so many compare as equal.
    // Two entries then become undefined, one is deleted, and the longer length adds three holes at
    // the end. The comparison functions also cover an error thrown from inside the sort and a
    // frozen copy with the order reversed.
    const QString code = QStringLiteral(
        "var a = []; for (var i = 0; i < 100000; i++) a.push((i * 7919) % 1000);\n"
        "a[5] = undefined; a[7] = undefined; delete a[9]; a.length = 100003;\n"
        "var same = a.sort(function (p, q) { return p - q; }) === a;\n"
        "var keys = []; for (i = 0; i < a.length; i++) keys.push(i in a ? String(a[i]) : '-');\n"
        "var thrown = ''; try { [].concat(a).sort(function () { throw new Error('x'); }); }\n"
        "catch (e) { thrown = e.message; }\n"
        "var frozen = ''; try { Object.freeze(a.slice(0, 99990)).sort(function (p, q) {\n"
        "  return q - p; }); } catch (e) { frozen = e.name; }\n"
        "[same, a.length, keys.join(), thrown, frozen].join(';');");
    QJSEngine own;
    const QString expected = own.evaluate(code).toString();
    // If the script failed, both engines would give the same error text and still agree. The
    // checks of the beginning and the end of the expected text rule that out.
    QVERIFY(expected.startsWith(QStringLiteral("true;100003;0,0,")));
    // After 999 come the two undefined values and then the four holes, written as dashes. The x is
    // the message of the error thrown in a comparison; the part after it is empty because the
    // frozen slice made the engine throw nothing.
    QVERIFY(expected.endsWith(QStringLiteral("999,undefined,undefined,-,-,-,-;x;")));
    QJSEngine engine;
    QVERIFY(JsEngineHook::Install(engine));
    QCOMPARE(engine.evaluate(code).toString(), expected);
}

// What eval and the function constructors make passes the checks of its
// loops, also where the script names them otherwise, and does what the
// engine's own make.
void JsEngineHookTest::codeMadeAtRunTimeChecksItsLoops()
{
    // All loops of this script sit in strings handed to eval, Function or the generator
    // constructor, so none would be checked if only the outer text were looked at. The other parts
    // ask whether the replaced constructors can still be told from the engine's: by name, length,
    // identity and instanceof.
    const QString code = QStringLiteral(
        "var out = [];"
        " out.push(eval('var k = 0; while (k < 50) k++; k'));"
        " out.push((0, eval)('for (var i = 0; i < 50; i++) {} i'));"
        " out.push(new Function('a', 'b', 'var s = 0; do s++; while (s < 50); return a + b + "
        "s')(1, 2));"
        " out.push(Function('return this')() === this);"
        " var f = function () {}; out.push(f.constructor === Function, f instanceof Function,"
        "   Function.prototype.constructor === Function, Function.name, Function.length);"
        " var G = Object.getPrototypeOf(function* () {}).constructor;"
        " out.push(G('var n = 0; while (n < 50) n++; yield n')().next().value, G.name);"
        " out.push(typeof eval, eval(7), eval('1 +'.length));"
        " try { new Function('a', '{'); } catch (e) { out.push(e.name); }"
        " try { eval('var = 1'); } catch (e) { out.push(e.name); }"
        " out.join(',');");
    // The third value is 1 + 2 + 50 from the arguments and the loop of the made function. 7 and 3
    // are numbers given to eval, which hands back what is no text; both texts that do not parse
    // give a SyntaxError.
    const QString expected = QStringLiteral(
        "50,50,53,true,true,true,true,Function,1,50,GeneratorFunction,function,7,3,SyntaxError,"
        "SyntaxError");
    QJSEngine own;
    // The plain engine confirms the literal above, so a mistake in it is not blamed on the hook.
    QCOMPARE(own.evaluate(code).toString(), expected);
    int count = 0;
    QCOMPARE(withChecks(code, count), expected);
    // 50 turns of each of the four loops made at run time.
    QVERIFY2(count >= 200, qPrintable(QString::number(count)));
}

void JsEngineHookTest::directEvalRunsInTheCallersScope_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the caller's parameter")
        << "function rate(expr, amount) { return eval(expr); } rate('amount * 2', 50)"
        << "100";
    // Read at global scope, amount would be 7 and the result 14; in the caller's scope it is 50
    // and gives 100.
    QTest::newRow("not a global of the same name")
        << "var amount = 7; function rate(expr, amount) { return eval(expr); }"
           " rate('amount * 2', 50)"
        << "100";
    // The variable made by eval is seen by the rest of f and is gone outside it, hence undefined
    // at global scope.
    QTest::newRow("its var stays in the function")
        << "function f() { eval('var leaked = 1'); return leaked; } [f(), typeof leaked].join()"
        << "1,undefined";
    // Both sides must hold at once: the condition reads the parameter n of the calling function,
    // and the made loop passes a check on each of its 60 turns.
    QTest::newRow("a loop of its code, in the caller's scope")
        << "function f(n) { return eval('var k = 0; while (k < n) k++; k'); } f(60)"
        << "60";
    // Only the call written as eval(...) reads the local x. The same function under another name,
    // or called as a member of the global object, reads the global one.
    QTest::newRow("indirect forms at global scope")
        << "var x = 'global'; function f() { var x = 'local'; var e = eval;"
           " return [e('x'), this.eval('x'), eval('x')].join(); } f()"
        << "global,global,local";
    // One eval fails while its text is read, the next while it runs. Neither may leave anything
    // behind that makes the following call by the name e count as a direct one: it has to read
    // global.
    QTest::newRow("after a failed one")
        << "var x = 'global'; function f() { var x = 'local'; try { eval('var = 1'); } catch (e) {}"
           " try { eval('throw 1'); } catch (e) {} var e = eval; return e('x') + eval('x'); } f()"
        << "globallocal";
    // The script's own function gets the text exactly as written, without checks in it. The loop
    // never runs, as the function only returns the text.
    QTest::newRow("an eval the script set")
        << "eval = function (t) { return 'mine ' + t; };"
           " function f() { return eval('while (1) {}'); } f()"
        << "mine while (1) {}";
    // Values that are no text come back as they are: 7 from the first call and the object from the
    // second, whose a adds 1.
    QTest::newRow("not text") << "function f() { return eval(7) + eval({ a: 1 }).a; } f()"
                              << "8";
}

// A direct call of eval sees the calling function's variables, as the
// engine's own does, while the loops of its code are checked.
void JsEngineHookTest::directEvalRunsInTheCallersScope()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QJSEngine own;
    QCOMPARE(own.evaluate(code).toString(), expected);
    int count = 0;
    // The outer text goes through WithLoopChecks here, unlike in codeMadeAtRunTimeChecksItsLoops,
    // because these rows are about the eval calls written in it.
    QCOMPARE(withChecks(code, count, true), expected);
    // Only the rows whose name starts with a loop make one that runs, of 60 turns; for the others
    // a count would prove nothing.
    if (QByteArray(QTest::currentDataTag()).startsWith("a loop"))
        QVERIFY2(count >= 60, qPrintable(QString::number(count)));
}

// Sorts of long array-like objects and long arrays without a comparison,
// and searches over long ones, give what the engine's own steps give.
void JsEngineHookTest::longStepsInPiecesGiveTheEnginesResults()
{
    // The script prints holes as dashes, so a hole filled with undefined would show as a
    // difference. The array-like object has length 70002 but nothing at 70001. The last part uses
    // lengths around 30 million with only a few values held, some of them reached through a
    // prototype, where a step for every index would take far too long.
    const QString code = QStringLiteral(
        "var a = []; for (var i = 0; i < 70000; i++) a.push((i * 7919) % 1000);\n"
        "a[5] = undefined; delete a[9]; a.length = 70003;\n"
        "var texts = a.slice().sort(); var keys = [];\n"
        "for (i = 0; i < texts.length; i++) keys.push(i in texts ? String(texts[i]) : '-');\n"
        "var like = { length: 70002 }; for (i = 0; i < 70001; i++) if (i in a) like[i] = a[i];\n"
        "Array.prototype.sort.call(like, function (p, q) { return q - p; });\n"
        "var liked = []; for (i = 0; i < 70002; i++) liked.push(like.hasOwnProperty(i) ? "
        "String(like[i]) : '-');\n"
        "var s = []; s.length = 200000; s[150000] = 'x'; s[150001] = NaN;\n"
        "var found = [a.indexOf(999), a.indexOf(999, 60000), a.indexOf(999, -5), "
        "a.indexOf('999'),\n"
        "  a.lastIndexOf(0), a.lastIndexOf(0, 69000), a.lastIndexOf(0, -100000), "
        "a.includes(undefined),\n"
        "  s.indexOf('x'), s.indexOf('x', 150001), s.lastIndexOf('x'), s.includes(NaN), "
        "s.indexOf(NaN),\n"
        "  s.includes(undefined), Array.prototype.indexOf.call({ length: 100000, 99999: 4 }, 4)];\n"
        "var sum = function (p, q) { return p + q; }, seen = [];\n"
        "s.forEach(function (v, k, o) { seen.push(k, v, o === s, this.x); }, { x: 1 });\n"
        "var walked = [seen.join(), s.filter(function (v) { return v !== v; }).length,\n"
        "  s.some(function (v) { return v === 'x'; }), s.every(function (v) { return v === 'x'; "
        "}),\n"
        "  a.reduce(sum), a.reduce(sum, 'r').length, a.reduceRight(sum, '').slice(0, 9),\n"
        "  a.slice().fill(3, 65000, -2).join('').length, a.slice().fill(4, -70000)[4000],\n"
        "  a.slice().copyWithin(10, 0, 69990).slice(60000, 60010).join(),\n"
        "  a.slice().copyWithin(0, 5).slice(65530, 65540).join()];\n"
        "try { [].concat(s.slice(0, 70000)).reduce(sum); } catch (e) { walked.push(e.name); }\n"
        "try { s.slice().reduce(sum); } catch (e) { walked.push('no'); }\n"
        "var sparse = []; sparse[30000000] = 3; sparse[5] = 1; sparse[7] = undefined;\n"
        "sparse.sort();\n"
        "var sparsed = [sparse.length, Object.keys(sparse).join(), sparse[0], sparse[1]];\n"
        "var far = { length: 3e7, 29000000: 'b', 3: 'a', 4: undefined, x: 'c' };\n"
        "Array.prototype.sort.call(far, function (p, q) { return p < q ? 1 : -1; });\n"
        "sparsed.push(Object.keys(far).join(), far[0], far[1]);\n"
        "var heir = Object.create(sparse); heir.length = 3e7; heir[40] = 0;\n"
        "Array.prototype.sort.call(heir); sparsed.push(Object.keys(heir).join(), heir[0]);\n"
        "[keys.join(), liked.join(), found.join(), walked.join(), sparsed.join()].join(';');");
    QJSEngine own;
    const QString expected = own.evaluate(code).toString();
    // This is the end of the search results. The x is found at 150000 but not from 150001 on;
    // includes finds NaN and takes a hole as undefined, while indexOf finds no NaN; the last
    // number is the position in an object that is no array. It also shows that the script ran to
    // its end.
    QVERIFY2(expected.contains(QStringLiteral("150000,-1,150000,true,-1,true,99999;")),
        qPrintable(expected.right(80)));
    QJSEngine engine;
    QVERIFY(JsEngineHook::Install(engine));
    QCOMPARE(engine.evaluate(code).toString(), expected);
}

void JsEngineHookTest::noWayToTheEnginesEvalRunsUncheckedText_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    const QString ran = QStringLiteral("50");
    // The loop gives 50 whether or not it is checked, so the result shows only that the code ran.
    // The test has to count the checks as well.
    const QString loop = QStringLiteral("'var k = 0; while (k < 50) k++; k'");
    // The script calls the inserted mark by hand, as if to announce a direct call, and then uses
    // eval under another name. The announcement must not carry over to that call.
    QTest::newRow("the mark called by the script, then another name")
        << "(0).__kivaraEvalText(''); var e = eval; e(" + loop + ")" << ran;
    // Here the mark is handed the engine's eval itself, and the loop then arrives through call,
    // where no rewritten eval call stands in the text.
    QTest::newRow("the mark with a callee, then call")
        << "(0).__kivaraEvalText('', eval); eval.call(null, " + loop + ")" << ran;
    // Parentheses around the name still make a direct call, whereas the comma form in the next row
    // makes an indirect one.
    QTest::newRow("in parentheses") << "(eval)(" + loop + ")" << ran;
    QTest::newRow("after a comma") << "(0, eval)(" + loop + ")" << ran;
    // eval runs its first argument and ignores the others, so a second one must not take the call
    // past the checks.
    QTest::newRow("two arguments") << "function f() { return eval(" + loop + ", 1); } f()" << ran;
    // The text only appears when the array is spread, so the call shows no plain first argument
    // when it is read.
    QTest::newRow("spread") << "eval(...[" + loop + "])" << ran;
    // The bound function is called without the word eval next to its arguments; the row after it
    // does the same through Reflect.apply.
    QTest::newRow("bound") << "eval.bind(null)(" + loop + ")" << ran;
    QTest::newRow("applied") << "Reflect.apply(eval, null, [" + loop + "])" << ran;
    // The name is a parameter here, yet it holds the global function, so the call is a direct one
    // all the same.
    QTest::newRow("a parameter named eval")
        << "function f(eval) { return eval(" + loop + "); } f(eval)" << ran;
    // The name is found on the object of the with statement instead of the global object.
    QTest::newRow("a with object holding it") << "with ({ eval: eval }) { eval(" + loop + ") }" << ran;
    // Two reads of the name find another function each time.
    QTest::newRow("a with getter")
        << "var own = eval, n = 0; with ({ get eval() { return n++ % 2 ? function (t) { "
           "return t; } : own; } }) { eval(" + loop + ") }" << ran;
    // The getter gives a harmless function at the first read and the real eval at the second, the
    // reverse of the row above. A decision taken on one read and a call made with the other would
    // show up in one of the two orders.
    QTest::newRow("a global getter")
        << "var own = eval, n = 0; Object.defineProperty(this, 'eval', { get: function () {"
           " return n++ % 2 ? own : function (t) { return t; }; } }); eval(" + loop + ")" << ran;
    // The inner call is inside the with too, where the script set its
    // own eval as the global one.
    QTest::newRow("a direct eval inside with")
        << "var own = eval; function mine(t) { return t; } eval = mine; var n = 0;"
           " with ({ get eval() { return n++ % 2 ? mine : own; } }) {"
           " eval(\"eval(" + loop + ")\") }"
        // The inner call finds the script's function, which gives the text
        // it got: checked.
        << "var k = 0; while (k < 50) {0..__kivaraLoopCheck;k++;} k";
}

// However a script reaches the engine's eval, the code it runs passes the
// checks of its loops: calling the inserted mark itself gives only a
// checked text.
void JsEngineHookTest::noWayToTheEnginesEvalRunsUncheckedText()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    int count = 0;
    QCOMPARE(withChecks(code, count, true), expected);
    // The row that expects the checked text gets a text back instead of running its loop. The
    // others give 50, and each of the 50 turns has to pass a check.
    if (expected == QLatin1String("50"))
        QVERIFY2(count >= 50, qPrintable(QString::number(count)));
}

void JsEngineHookTest::aTextTooDeepForItsChecksIsNotRun_data()
{
    // Each depth is the number of eval calls written inside one another. The plain engine runs
    // them all, so a refusal can only come from adding the checks.
    QTest::addColumn<int>("depth");
    QTest::newRow("1100") << 1100;
    QTest::newRow("1363") << 1363;
    QTest::newRow("2000") << 2000;
}

// A text the engine runs but whose checks are nested one level deeper than
// the parser's walk reads is not run: it throws, naming why.
void JsEngineHookTest::aTextTooDeepForItsChecksIsNotRun()
{
    QFETCH(int, depth);
    // With depth 2 and '7' this gives eval(eval('7')): the innermost call turns the text into a
    // number and each outer one hands the number on.
    const auto nested = [depth](const QString& inner) -> QString {
        return QStringLiteral("eval(").repeated(depth) + inner + QString(depth, QLatin1Char(')'));
    };
    QJSEngine own;
    // Shows first that nesting this deep is no problem for the engine itself.
    QCOMPARE(own.evaluate(nested(QStringLiteral("'7'"))).toString(), QStringLiteral("7"));
    const QString message = JsScriptMsg(JsScriptMsg::SCRIPT_NOT_RUN_UNCHECKED, -1);

    QJSEngine engine;
    QVERIFY(JsEngineHook::Install(engine));
    // The innermost text is a loop without end. Were it run, the test would not finish, so a text
    // that slips through cannot be mistaken for one refused.
    const QJSValue thrown = engine.evaluate(
        JsEngineHook::WithLoopChecks(engine, nested(QStringLiteral("'for (;;) {}'"))));
    QVERIFY(thrown.isError());
    QCOMPARE(thrown.property(QStringLiteral("name")).toString(), QStringLiteral("SyntaxError"));
    QCOMPARE(thrown.property(QStringLiteral("message")).toString(), message);
    // Nor is such a text made as the script runs.
    const QJSValue made = engine.evaluate(JsEngineHook::WithLoopChecks(engine,
        QStringLiteral("var t = 'eval('.repeat(%1) + \"'for (;;) {}'\" + ')'.repeat(%1);\n"
                       "try { eval(t); } catch (e) { e.message }")
            .arg(depth)));
    // The script builds the nested text with repeat and passes it to eval, so the same refusal has
    // to come at run time. It can be caught like any error, and the script gives its message as
    // the result.
    QCOMPARE(made.toString(), message);
}

// A sparse object far longer than what it holds is cut, spliced, joined and
// mapped over what it holds, with the engine's results.
void JsEngineHookTest::sparseCutsAndJoinsGiveTheEnginesResults()
{
    // sparse holds four values in a length of 2000000, and show lists only the keys present, so a
    // hole and a stored undefined look different. splice(2, 70000, 'x', 'y') leaves 1930002
    // entries and moves the null from 1500000 to 1430002. The map callback adds and deletes
    // entries as it goes: those ahead are visited, those passed or beyond the first length are
    // not. big already has the greatest length of an array, so inserting one more entry cannot
    // fit, while replacing one can.
    const QString code = QStringLiteral(
        "function show(o) { var out = [o.length]; Object.keys(o).forEach(function (k) {\n"
        "  out.push(k + '=' + String(o[k])); }); return out.join(' '); }\n"
        "function sparse() { var s = []; s.length = 2000000; s[3] = 'a'; s[70000] = undefined;\n"
        "  s[1500000] = null; s[1999999] = 7; return s; }\n"
        "var out = [];\n"
        "out.push(show(sparse().slice(2)), show(sparse().slice(-600000, -2)), "
        "show(sparse().slice(5, 4)));\n"
        "function ends(t) { return t.length + ':' + t.slice(0, 9) + ':' + t.slice(-9); }\n"
        "out.push(ends(sparse().join()), ends(sparse().join('')), ends(sparse().join(undefined)),\n"
        "  ends(sparse().join('ab')), ends(sparse().toString()), "
        "ends(sparse().toLocaleString()));\n"
        "var s = sparse(); out.push(show(s.splice(2, 70000, 'x', 'y')), show(s));\n"
        "s = sparse(); out.push(show(s.splice(1600000)), show(s));\n"
        "s = sparse(); out.push(show(s.splice(4, 0, 'p', 'q', 'r')), show(s));\n"
        "s = sparse(); out.push(show(s.splice()), show(s));\n"
        "out.push(show(sparse().map(function (v, k, o) { return k + ':' + v + ':' + "
        "(o.length > 0); })));\n"
        "var heir = Object.create(sparse()); heir.length = 2000000; heir[9] = 'own';\n"
        "out.push(Array.prototype.join.call(heir, '').length, "
        "show(Array.prototype.slice.call(heir, 0, 10)));\n"
        "var frozen = Object.freeze(sparse()); try { frozen.splice(1, 1); } catch (e) { "
        "out.push(e.name); }\n"
        "out.push([].concat(sparse().slice(4, 69999)).length);\n"
        "try { [].concat(sparse().slice(4, 69999)).reduce(function (p, q) { return p + q; }); }\n"
        "catch (e) { out.push(e.name); }\n"
        "function few() { var s = []; s.length = 200000; s[1] = { toJSON: function (k) { return k; } };\n"
        "  s[70000] = undefined; s[80000] = [null, 'q']; s[199999] = new Number(7); return s; }\n"
        "var mixed = Array.from({ length: 70000 }, function (v, k) { return k % 3 ? k : { a: [k] }; });\n"
        "out.push(ends(JSON.stringify(few())), ends(JSON.stringify(few(), null, 2)),\n"
        "  ends(JSON.stringify(mixed, null, '--')), ends(JSON.stringify(mixed)),\n"
        "  ends(JSON.stringify({ a: few() }, null, 1)),\n"
        "  ends(JSON.stringify(few(), function (k, v) { return k === '80000' ? this.length : v; })),\n"
        "  JSON.stringify((function () { var s = few(); s[70000] = { toJSON: function (k) { return k; } };\n"
        "  s[150001] = new Date(0); return s; })()).match(/\"[^\"]*\"/g).join(),\n"
        "  ends(JSON.stringify(few(), ['a'])), JSON.stringify({ b: 1 }, function (k, v) {\n"
        "  return k === '' ? few() : v; }).length);\n"
        "function parts(p) { return p.length + ':' + p.slice(0, 3).join('|') + ':' + "
        "p.slice(-3).join('|') + ':' + p.join('').length; }\n"
        "var long = 'xa'.repeat(150000) + 'b';\n"
        "out.push(parts(long.split('')), parts(long.split('a')), parts(long.split('ax')),\n"
        "  parts(('a'.repeat(200001)).split('aa')), parts(long.split('xa', 100000)),\n"
        "  parts(long.split('', 3)), parts(long.split('q')), parts(long.split('b')), "
        "parts(long.split(long)));\n"
        "out.push(show(Array.from(few())), show(Array.from({ length: 100000, 5: 'a' }, function (v, k) {\n"
        "  return v === undefined ? undefined : k + v; })), Array.from(few(), function (v, k) {\n"
        "  return this.n + k; }, { n: 1 }).slice(-2).join());\n"
        "s = sparse(); out.push(show(s.map(function (v, k, o) { if (k == 3) { delete o[70000];\n"
        "  o[1] = 'passed'; o[5] = 'ahead'; o[1500001] = 'ahead too'; o[2500000] = 'beyond'; }\n"
        "  return v + '!'; })), show(s));\n"
        "function big() { var b = []; b.length = 4294967295; b[7] = 'z'; return b; }\n"
        "[[2, 0, 'i'], [2, 1, 'i'], [2, 0]].forEach(function (args) { var b = big();\n"
        "  try { b.splice.apply(b, args); } catch (e) { out.push(e.name); } out.push(show(b)); });\n"
        "out.join(';');");
    QJSEngine own;
    const QString expected = own.evaluate(code).toString();
    // The slice of the heir ends with its own entry 9, the frozen array refuses the splice, and a
    // cut that holds nothing has length 0 after concat in this engine, so that reduce throws.
    // Finding these in the plain engine's result shows that the script got that far.
    QVERIFY2(expected.contains(QStringLiteral("9=own;TypeError;0;TypeError")),
        qPrintable(expected.right(120)));
    QJSEngine engine;
    QVERIFY(JsEngineHook::Install(engine));
    // Compared part by part, so that a failure names the first part that differs instead of
    // printing one very long text.
    QCOMPARE(engine.evaluate(code).toString().split(QLatin1Char(';')),
        expected.split(QLatin1Char(';')));
}

void JsEngineHookTest::aRegExpSplitGivesTheEnginesParts_data()
{
    QTest::addColumn<QString>("split");
    // Empty for the engine's own parts.
    QTest::addColumn<QString>("parts");
    // Each script gives an array, because the test takes its length and joins it; that is why a
    // caught error is returned as [e.name]. The rows with throwing or logging members show which
    // of them the engine reads, and in which order: a getter that throws passes unnoticed only if
    // neither engine touches it.
    const QStringList engines = {
        "'a,b,,c'.split(/,/)",
        "'a,b,,c'.split(/,/g)",
        "'a,b,,c'.split(/,/y)",
        "',,a,b'.split(/,/gy)",
        "'aXbxc'.split(/x/i)",
        "' x  y '.split(/\\s+/)",
        // Empty separators: the search goes on one character further.
        "'abc'.split(/x*/)",
        "'abc'.split(/(?:)/)",
        "'abc'.split(new RegExp(''))",
        "'abc'.split(new RegExp('', 'y'), 2)",
        "''.split(/,/)",
        "''.split(/(?:)/)",
        "''.split(new RegExp(''))",
        "'ab'.split(/x*/)",
        "'aaa'.split(/a*?/)",
        "'aaaa'.split(/a*/y)",
        "'abc'.split(/b|/)",
        "'abc'.split(/\\b/)",
        "'test'.split(/(?=s)/)",
        "'test'.split(/(?!s)/)",
        "'a\\nb\\nc'.split(/^/m)",
        "'a\\nb'.split(/$/m)",
        "'abc'.split(/$/)",
        "'abc'.split(/^/)",
        // Groups, and the limit seen after each part.
        "'a1b22c'.split(/(\\d)(\\d)?/)",
        "'a1b22c'.split(/(\\d)(\\d)?/, 2)",
        "'a1b22c'.split(/(\\d)(\\d)?/, 3)",
        "'a1b22c'.split(/(\\d)(\\d)?/, 0)",
        "'a,b,c'.split(/(,)/, 2)",
        "'a,b,c'.split(/(,)/, 4)",
        "'xAy'.split(/(A)(B)?/)",
        "'a,b'.split(/,/, -1)",
        "'a,b,c'.split(/,/, 1.9)",
        "'a,b,c'.split(/,/, '2')",
        "'a,b,c'.split(/,/, null)",
        "'a,b'.split(/,/, 4294967297)",
        // Surrogate pairs, split inside with and without the unicode flag.
        "'\\ud83d\\ude00\\ud83d\\ude01'.split(/(?:)/u)",
        "'\\ud83d\\ude00\\ud83d\\ude01'.split(/./u)",
        "'\\ud83d\\ude00\\ud83d\\ude01'.split(/./)",
        "'\\ud83d\\ude00\\ud83d\\ude01'.split(/\\ude00/u)",
        "'\\ud83d\\ude00\\ud83d\\ude01'.split(/\\ude00/)",
        "'a\\ud83d\\ude00b'.split(/\\ud83d/)",
        "'a\\ud83d\\ude00b\\ud83d\\ude00'.split(/\\u{1F600}/u)",
        // What is split, and what the engine leaves unread.
        "String.prototype.split.call(12345, /3/)",
        "new String('a,b').split(/,/)",
        "String.prototype.split.call({ toString: function () { return 'p;q'; } }, /;/)",
        "(function () { var r = /,/; r.lastIndex = 3; r.exec = function () { throw 1; };\n"
        "  Object.defineProperty(r, 'flags', { get: function () { throw 2; } });\n"
        "  return 'a,b'.split(r).concat(r.lastIndex); })()",
        "(function () { var log = []; String.prototype.split.call({ toString: function () {\n"
        "  log.push('text'); return 'a'; } }, /,/,\n"
        "  { valueOf: function () { log.push('limit'); } });\n"
        "  return log; })()",
        // A literal the engine cannot compile again never matches.
        "'x1y2'.split(/(?<=\\d)/)",
        "'x1y2'.split(/(?<!\\d)/, 2)",
        "'x1y'.split(/(?<n>\\d)/)",
        "'a(?:)b'.split(RegExp.prototype)",
        "(function () { try { return String.prototype.split.call(null, /,/); }\n"
        "  catch (e) { return [e.name]; } })()",
        "(function () { try { return 'a'.split(Object.create(RegExp.prototype)); }\n"
        "  catch (e) { return [e.name]; } })()",
    };
    // The start of the script serves as the name of its row, and the empty second value tells the
    // test to ask the plain engine.
    for (const QString& split : engines)
        QTest::newRow(qPrintable(split.left(60))) << split << QString();
    // A group that took no part of the text gave a part of the text read
    // from stale offsets (the whole text, or its start).
    QTest::newRow("an unmatched group") << "'xAy'.split(/(B)?A/)"
                                        << "3:x||y";
    // Each of the four letters is a separator and adds two groups, one of them undefined, which
    // join writes as nothing. With the five empty texts around them that makes 5 + 8 = 13 parts.
    QTest::newRow("alternative groups") << "'abab'.split(/(a)|(b)/)"
                                        << "13:|a||||b||a||||b|";
    // The opening tag has no slash, so its first group is undefined and leaves the gap after A.
    // The closing tag fills both groups, and the text ends with it, which adds an empty seventh
    // part.
    QTest::newRow("tags") << "'A<B>b</B>'.split(/<(\\/)?([^<>]+)>/)"
                          << "7:A||B|b|/|B|";
}

// The engine's split by a regular expression is done a separator at a time,
// to the engine's parts; here for every text.
void JsEngineHookTest::aRegExpSplitGivesTheEnginesParts()
{
    QFETCH(QString, split);
    QFETCH(QString, parts);
    // The length stands in front because join alone hides differences: no part at all and one
    // empty part both join to an empty text, but give 0: and 1: here.
    const QString code = QStringLiteral("(function () { var p = %1;\n"
                                        "return p.length + ':' + p.join('|'); })()")
                             .arg(split);
    if (parts.isEmpty()) {
        QJSEngine own;
        parts = own.evaluate(code).toString();
    }
    QJSEngine engine;
    QVERIFY(installTakingEveryTextLong(engine));
    // Without this check the comparison would also pass if the engine's own split were still in
    // place.
    QVERIFY(engine.evaluate(QStringLiteral("String.prototype.split.name")).toString()
        == QLatin1String("splitInPieces"));
    QCOMPARE(engine.evaluate(code).toString(), parts);
}

// The engine's own split by a regular expression ended the program past some
// 550 000 separators.
void JsEngineHookTest::aRegExpSplitIntoManyPartsEnds()
{
    QJSEngine engine;
    QVERIFY(JsEngineHook::Install(engine));
    const QString result
        = engine
              .evaluate(QStringLiteral("var p = 'a,'.repeat(600000).split(/,/);\n"
                                       "var q = 'x1y'.repeat(300000).split(/(\\d)/, 500000);\n"
                                       "[p.length, p[0], p[599999], p[600000] === '', q.length,\n"
                                       "  q.slice(-3).join('|')].join();"))
              .toString();
    // 600000 commas give 600001 parts, the last one empty. In q the digits take the odd positions
    // and the text between them the even ones. The limit is seen after a part, not after a group,
    // so at 500000 it lets one more part in and the list ends with yx at position 500000.
    QCOMPARE(result, QStringLiteral("600001,a,a,true,500001,yx|1|yx"));

    // From the deepest call, its arguments filling the stack, the engine's
    // own ended it past some 30 000.
    const QString deepest
        = engine
              .evaluate(QStringLiteral(
                  "var filler = new Array(3000).fill(0);\n"
                  "function deep(n) {\n"
                  "  try { return deep.apply(null, [n + 1].concat(filler)); }\n"
                  "  catch (e) { return [n > 100, 'a'.repeat(16384).split(/x*/).length,\n"
                  "    'a,'.repeat(60000).split(/,/).length]; }\n"
                  "}\n"
                  "deep(0).join();"))
              .toString();
    QCOMPARE(deepest, QStringLiteral("true,16386,60001"));
}

void JsEngineHookTest::aLongRegExpReplaceGivesTheEnginesText_data()
{
    QTest::addColumn<QString>("replace");
    // The row with eleven groups is about how many digits a reference takes. By the language's
    // rules $11 is the eleventh group, k; $12 has no group of its own and reads as $1 followed by
    // 2, so a2; $011 is $01 followed by 1, so a1; and $$1 is a dollar sign and a 1. The scripts
    // that return arrays also show lastIndex afterwards and the order in which the arguments are
    // turned into text.
    const QStringList replaces = {
        "'a,b,,c'.replace(/,/g, ';')",
        "',,a,b'.replace(/,/gy, ';')",
        "'a,b'.replace(/,/gy, ';')",
        "'aXbxc'.replace(/x/gi, '-')",
        // Empty matches, and one at a match's end replaced again.
        "'abc'.replace(/x*/g, '-')",
        "''.replace(/(?:)/g, '-')",
        "'abc'.replace(new RegExp('', 'g'), '-')",
        "'aaa'.replace(/a*?/g, '-')",
        "'ab'.replace(/a|(?:)/g, '-')",
        "'a\\nb'.replace(/^/gm, '>')",
        "'a\\nb'.replace(/$/gm, '<')",
        "'\\ud83d\\ude00'.replace(/(?:)/gu, '-')",
        "'\\ud83d\\ude00x'.replace(/./gu, '[$&]')",
        "'\\ud83d\\ude00x'.replace(/./g, '[$&]')",
        // What a replacement text names.
        "'a1b2'.replace(/(\\d)/g, '[$1$2$0$00$01$10$$$&$`$\\'$<n>$]$')",
        "'abcdefghijkl'.replace(/(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)/g,\n"
        "  '$11|$10|$12|$011|$1a|$05|$99|$$1|$$$1')",
        "'xAyA'.replace(/(B)?A/g, '[$1]')",
        "'a1b2'.replace(/\\d/g, function (m, at, text) { return m * 2 + '@' + at + text; })",
        // What is replaced and with what, and what the engine reads and sets.
        "'a,b'.replace(/,/g, 7)",
        "'a,b'.replace(/,/g)",
        "String.prototype.replace.call(1234, /2/g, 'x')",
        "(function () { var r = /,/g; r.lastIndex = 5; var log = [];\n"
        "  var out = String.prototype.replace.call({ toString: function () { log.push('text');\n"
        "    return 'a,b'; } }, r, { toString: function () { log.push('with', r.lastIndex);\n"
        "    return '-'; } });\n"
        "  return [out, log.join(' '), r.lastIndex]; })()",
        "(function () { var r = /q/g; Object.defineProperty(r, 'lastIndex', { value: 2,\n"
        "  writable: false }); try { return ['a,b'.replace(r, ';')]; } catch (e) {\n"
        "  return [e.name]; } })()",
        "(function () { var r = /,/g; r.exec = function () { throw 1; };\n"
        "  Object.defineProperty(r, 'global', { value: false });\n"
        "  return ['a,b,c'.replace(r, ';'), r.lastIndex]; })()",
        "(function () { var r = /,/; r.lastIndex = 3; var y = /,/y; y.lastIndex = 1;\n"
        "  return ['a,b,c'.replace(r, ';'), r.lastIndex, 'a,b'.replace(y, ';'), y.lastIndex];\n"
        "})()",
        "'a.b.c'.replace('.', '$&$&')",
        // A literal the engine cannot compile again never matches.
        "(function () { var r = /(?<=\\d)/g; r.lastIndex = 2;\n"
        "  return ['x1y'.replace(r, '-'), r.lastIndex]; })()",
        "'x1y'.replace(/(?<n>\\d)/gi, '-')",
    };
    for (const QString& replace : replaces)
        QTest::newRow(qPrintable(replace.left(60))) << replace;
}

// A text beyond the length the engine replaces in one step is replaced a
// match at a time, to the engine's own text; here every text is.
void JsEngineHookTest::aLongRegExpReplaceGivesTheEnginesText()
{
    QFETCH(QString, replace);
    // Some rows give a text and others an array. JSON writes both so that they can be compared
    // whole, with the numbers and error names in them.
    const QString code = QStringLiteral("JSON.stringify(%1);").arg(replace);
    QJSEngine own;
    const QString expected = own.evaluate(code).toString();
    QJSEngine engine;
    // The short texts of the rows would otherwise go to the engine in one step and never reach the
    // form that is tested.
    QVERIFY(installTakingEveryTextLong(engine));
    QCOMPARE(engine.evaluate(code).toString(), expected);

    // Each match passes a check.
    int checks = 0;
    // The 500 commas each become a comma and a semicolon, so 1000 characters grow to 1500. The
    // script has no loop of its own, so the checks counted come from the replacement.
    QCOMPARE(checkedRun(engine, QStringLiteral("'a,'.repeat(500).replace(/,/g, '$&;').length"),
                 checks)
                 .toInt(),
        1500);
    QVERIFY2(checks >= 500, qPrintable(QString::number(checks)));
}

void JsEngineHookTest::aLongRegExpMatchGivesTheEnginesMatches_data()
{
    QTest::addColumn<QString>("match");
    // Unlike a plain search, match has to honour what a script puts on the expression: an exec of
    // its own, one that returns a number, or an object that only imitates an expression. That last
    // object matches the empty text while its lastIndex is below 2, so the search must move the
    // index on by itself or it would never end; the log fixes the order of each read and write.
    const QStringList matches = {
        "'a,b,c'.match(/,/g)",
        "'a,b'.match(/q/g)",
        "'a1b2'.match(/(\\d)/g)",
        "',,a,'.match(/,/gy)",
        "'aXbx'.match(/x/gi)",
        "'a.b'.match('.')",
        "(function () { var m = 'a1b2'.match(/(\\d)/); return [m, m.index, m.input]; })()",
        // Empty matches, and where the search goes on after them.
        "'abc'.match(/x*/g)",
        "'ab'.match(/a|(?:)/g)",
        "'a\\nb'.match(/^/gm)",
        "'a\\nb'.match(/$/gm)",
        "'\\ud83d\\ude00'.match(/(?:)/gu)",
        "'\\ud83d\\ude00'.match(/(?:)/g)",
        "'\\ud83d\\ude00x'.match(/(?:)/gu)",
        // What the engine reads, calls and sets.
        "(function () { var r = /,/g; r.lastIndex = 3; var s = /,/; s.lastIndex = 3;\n"
        "  return ['a,b,c'.match(r), r.lastIndex, 'a,b,c'.match(s), s.lastIndex]; })()",
        "(function () { var r = /q/g; Object.defineProperty(r, 'lastIndex', { value: 2,\n"
        "  writable: false }); try { return 'a'.match(r); } catch (e) { return e.name; } })()",
        "(function () { var r = /,/g; var calls = 0; r.exec = function (t) { calls++;\n"
        "  return RegExp.prototype.exec.call(this, t); }; return ['a,b,'.match(r), calls]; })()",
        "(function () { var r = /a/g; r.exec = function () { return 5; };\n"
        "  try { return 'a'.match(r); } catch (e) { return e.name; } })()",
        "(function () { var log = []; var o = { get global() { log.push('global'); return 1; },\n"
        "  get unicode() { log.push('unicode'); return 0; },\n"
        "  set lastIndex(v) { log.push('set ' + v); this.at = v; },\n"
        "  get lastIndex() { log.push('get'); return this.at; },\n"
        "  exec: function (t) { return this.at < 2 ? [''] : null; } };\n"
        "  return [RegExp.prototype[Symbol.match].call(o, { toString: function () {\n"
        "    log.push('text'); return 'ab'; } }), log.join()]; })()",
        "(function () { try { return RegExp.prototype[Symbol.match].call(5, 'a'); }\n"
        "  catch (e) { return e.name; } })()",
    };
    for (const QString& match : matches)
        QTest::newRow(qPrintable(match.left(60))) << match;
}

void JsEngineHookTest::anExpressionsOwnReplaceAndSplitGiveTheEnginesResults_data()
{
    QTest::addColumn<QString>("call");
    // These call the methods on the expression itself, directly or through RegExp.prototype, which
    // is another way to the same work than replace and split of a text. An exec set by the script,
    // a changed global property and a derived class are among the cases.
    const QStringList calls = {
        "/,/g[Symbol.replace]('a,b,,c', ';')",
        "RegExp.prototype[Symbol.replace].call(/(\\d)/g, 'a1b2', '[$1$&$`]')",
        "/,/gy[Symbol.replace](',,a,b', ';')",
        "/x*/g[Symbol.replace]('abc', '-')",
        "/./gu[Symbol.replace]('\\ud83d\\ude00x', '[$&]')",
        "/(?<=\\d)/g[Symbol.replace]('x1y', '-')",
        "/\\d/g[Symbol.replace]('a1b2', function (m, at) { return m * 2 + '@' + at; })",
        "(function () { var r = /,/g; r.lastIndex = 3; var s = /,/; s.lastIndex = 3;\n"
        "  return [r[Symbol.replace]('a,b,c', ';'), r.lastIndex, s[Symbol.replace]('a,b,c', ';'),\n"
        "    s.lastIndex]; })()",
        "(function () { var n = 0; var r = /,/g; r.exec = function (t) { ++n;\n"
        "  return RegExp.prototype.exec.call(this, t); };\n"
        "  return [r[Symbol.replace]('a,b,c', ';'), n]; })()",
        "(function () { var r = /,/g; Object.defineProperty(r, 'global', { value: false });\n"
        "  return r[Symbol.replace]('a,b,c', ';'); })()",
        "/,/[Symbol.split]('a,b,,c')",
        "RegExp.prototype[Symbol.split].call(/(\\d)(\\d)?/, 'a1b22c', 3)",
        "/x*/[Symbol.split]('abc')",
        "/,/y[Symbol.split]('a,b')",
        "/(?:)/u[Symbol.split]('\\ud83d\\ude00\\ud83d\\ude01')",
        "/,/[Symbol.split](12345, '2')",
        "(function () { class R extends RegExp {}; return new R(',')[Symbol.split]('a,b'); })()",
    };
    for (const QString& call : calls)
        QTest::newRow(qPrintable(call.left(60))) << call;
    // The engine's errors for what is no expression, or none it can copy.
    const QStringList refused = {
        "RegExp.prototype[Symbol.replace].call({}, 'a', 'b')",
        "RegExp.prototype[Symbol.replace].call(1, 'a', 'b')",
        "RegExp.prototype[Symbol.split].call({}, 'a')",
        "RegExp.prototype[Symbol.split].call(null, 'a')",
        "/(?<=\\d)/[Symbol.split]('x1y2')",
    };
    // The script catches the error and gives its name and message, so both have to be the engine's
    // own and not just the kind of error.
    for (const QString& call : refused)
        QTest::newRow(qPrintable(call.left(60)))
            << QStringLiteral("(function () { try { return %1; }\n"
                              "  catch (e) { return [e.name, e.message]; } })()")
                   .arg(call);
}

// An expression's own replace and split are the checked forms, to the
// engine's results; the engine's own made all of a text's matches in one
// step that nothing stopped.
void JsEngineHookTest::anExpressionsOwnReplaceAndSplitGiveTheEnginesResults()
{
    // The row is evaluated unchanged on both engines; only the second has the checked methods.
    QFETCH(QString, call);
    const QString code = QStringLiteral("JSON.stringify(%1);").arg(call);
    QJSEngine own;
    const QString expected = own.evaluate(code).toString();
    QJSEngine engine;
    QVERIFY(installTakingEveryTextLong(engine));
    QCOMPARE(engine.evaluate(code).toString(), expected);

    // Each match passes a check.
    int checks = 0;
    // Replacing keeps the length at 1000 and the split gives 501 parts, together 1501. Each of the
    // two calls finds 500 commas, so at least 1000 checks have to pass; the first call alone would
    // not reach that.
    QCOMPARE(checkedRun(engine,
                 QStringLiteral(
                     "var t = 'a,'.repeat(500); RegExp.prototype[Symbol.replace].call(/,/g, t,\n"
                     "  ';').length + RegExp.prototype[Symbol.split].call(/,/, t).length;"),
                 checks)
                 .toInt(),
        1501);
    QVERIFY2(checks >= 1000, qPrintable(QString::number(checks)));
}

// A text beyond the length the engine matches in one step has its matches
// found one call at a time, to the engine's own; here every text does.
void JsEngineHookTest::aLongRegExpMatchGivesTheEnginesMatches()
{
    QFETCH(QString, match);
    const QString code = QStringLiteral("JSON.stringify(%1);").arg(match);
    QJSEngine own;
    const QString expected = own.evaluate(code).toString();
    QJSEngine engine;
    // Taken as long, even a text of a few characters has its matches found singly.
    QVERIFY(installTakingEveryTextLong(engine));
    QCOMPARE(engine.evaluate(code).toString(), expected);

    // Each match passes a check.
    int checks = 0;
    // One match for each comma. No loop is written in the script, so the checks come from the
    // calls that find the matches.
    QCOMPARE(
        checkedRun(engine, QStringLiteral("'a,'.repeat(500).match(/,/g).length"), checks).toInt(),
        500);
    QVERIFY2(checks >= 500, qPrintable(QString::number(checks)));
}

void JsEngineHookTest::aStringifiedValueIsTheEnginesText_data()
{
    QTest::addColumn<QString>("stringify");
    // What JSON cannot write differs by place: a hole, undefined, a function or a symbol becomes
    // null in an array, while a member holding one is left out. A gap of 20 counts as 10, and a
    // number given as replacer is ignored. The getter row logs its reads, so a member read twice
    // or in another order would be seen. The array of 70000 with one value takes the long form
    // inside an object.
    const QStringList values = {
        "JSON.stringify({ a: [1, , 3, undefined, function () {}, Symbol('s')], b: 'x' })",
        "JSON.stringify({ a: { b: [{ c: null }], d: new Date(0) } }, null, 2)",
        "JSON.stringify([{ a: 1 }, [2, [3]]], null, '--')",
        "JSON.stringify({ toJSON: function (k) { return { key: k, v: [k] }; } })",
        "JSON.stringify({ a: { toJSON: function (k) { return k + '!'; } } }, null, 1)",
        "JSON.stringify({ a: new Number(3), b: new String('s'), c: new Boolean(false) })",
        "JSON.stringify({ a: 1, b: [2] }, ['a'])",
        "JSON.stringify({ a: 1, b: [2] }, function (k, v) { return k === 'a' ? undefined : v; })",
        "JSON.stringify({ a: 1 }, 7, 20)",
        "JSON.stringify('text')",
        "JSON.stringify(undefined)",
        "JSON.stringify(function () {})",
        "(function () { var log = []; var o = { get a() { log.push('a'); return [1]; },\n"
        "  b: { get c() { log.push('c'); return 2; } } };\n"
        "  return [JSON.stringify(o), log.join()].join(' '); })()",
        "(function () { var o = { a: [] }; o.a.push(o);\n"
        "  try { return JSON.stringify(o); } catch (e) { return e.name; } })()",
        "(function () { var h = []; h.length = 70000; h[3] = { b: 1 };\n"
        "  var t = JSON.stringify({ a: h }, null, 1); return t.length + t.slice(0, 40); })()",
    };
    for (const QString& value : values)
        QTest::newRow(qPrintable(value.left(60))) << value;
}

// Values that hold arrays are written to the engine's own text, each value
// passing a check; an array nested in one whose text cannot be made is
// refused at once, where the engine walked it into gigabytes.
void JsEngineHookTest::aStringifiedValueIsTheEnginesText()
{
    QFETCH(QString, stringify);
    QJSEngine own;
    const QString expected = own.evaluate(stringify).toString();
    QJSEngine engine;
    QVERIFY(JsEngineHook::Install(engine));
    // A result of undefined becomes the word undefined on both sides, so the rows that give no
    // JSON text can be compared as well.
    QCOMPARE(engine.evaluate(stringify).toString(), expected);

    int checks = 0;
    // The numbers 0 to 499 take 10 + 180 + 1200 = 1390 digits, with 499 commas and two brackets
    // 1891, and {"a":} adds 6: 1897. The nested array has 4294967295 holes, each written as null
    // with a comma, far more than a text can hold, so it is refused with a RangeError.
    const QString refused = checkedRun(engine,
        QStringLiteral("var nested = []; nested.length = 4294967295;\n"
                       "var values = []; for (var i = 0; i < 500; i++) values.push(i);\n"
                       "var out = [JSON.stringify({ a: values }).length];\n"
                       "try { JSON.stringify({ a: [nested] }); } catch (e) {\n"
                       "  out.push(e.name + ': ' + e.message); }\n"
                       "out.join();"),
        checks);
    QCOMPARE(refused, QStringLiteral("1897,RangeError: Invalid string length"));
    // Each of the 500 numbers has to pass a check.
    QVERIFY2(checks >= 500, qPrintable(QString::number(checks)));
}

void JsEngineHookTest::aValueStringifiedByNamesIsTheEnginesText_data()
{
    QTest::addColumn<QString>("stringify");
    // Texts, numbers and their Number and String objects count as names in the list; true, null,
    // undefined, objects, arrays and symbols do not. Repeated names, a list that is a proxy, and
    // inherited or hidden members are covered too. The long row logs every getter and conversion,
    // so the list, the gap and the value must be read in the engine's order. The thrown 42 must
    // reach the script as the number itself, not wrapped in an error.
    const QStringList values = {
        "JSON.stringify({ a: 1, b: 2, 1: 'one', c: { b: 3, a: [4, { a: 5, z: 6 }] } },\n"
        "  ['b', '1', 'a', 'c', 'b'])",
        "JSON.stringify({ 2: 'x', 10: 'y', a: 'z' }, [10, 2, new Number(2), new String('a')])",
        "JSON.stringify({ a: 1, b: 2 }, [true, null, undefined, {}, ['a'], Symbol('b')])",
        "JSON.stringify({ a: [1, , 3, undefined, function () {}, Symbol('s')], b: 'x' }, ['a'])",
        "JSON.stringify([{ a: 1, b: 2 }, [{ b: 3 }, []], {}], ['b'], 2)",
        "JSON.stringify({ a: { a: { a: [] } }, b: 1 }, ['a', 'b'], new Number(3))",
        "JSON.stringify({ a: 1 }, [])",
        "JSON.stringify({ toJSON: function (k) { return { a: k, b: [k] }; } }, ['a'], '--')",
        "JSON.stringify({ a: { toJSON: function (k) { return [k + '!', { a: 1 }]; } } }, ['a'])",
        "JSON.stringify({ a: new Date(0), b: new Boolean(false), c: new String('s') }, ['a'])",
        "JSON.stringify(Object.create({ a: 'inherited' }, { b: { value: 'hidden' } }), ['a', 'b'])",
        "JSON.stringify(undefined, ['a'])",
        "JSON.stringify({ a: new Proxy([1, { a: 2, b: 3 }], {}) }, ['a'])",
        "JSON.stringify({ a: 1, b: 2 }, new Proxy(['a'], {}))",
        // What the engine runs as it reads the list, the gap and the value, in its order.
        "(function () { var log = []; var list = ['b'];\n"
        "  Object.defineProperty(list, 1, { get: function () { log.push('list'); return 'a'; } });\n"
        "  var name = new Number(1); name.toString = function () { log.push('name'); return 'a'; };\n"
        "  list.push(name); var gap = new Number(2);\n"
        "  gap.valueOf = function () { log.push('gap'); return 1; };\n"
        "  var o = { get a() { log.push('a'); return [1]; },\n"
        "    b: { get c() { log.push('c'); return 2; } }, toJSON: function () { log.push('toJSON');\n"
        "    return this; } };\n"
        "  return [JSON.stringify(o, list, gap), log.join()].join(' '); })()",
        "(function () { var o = { a: [] }; o.a.push(o);\n"
        "  try { return JSON.stringify(o, ['a']); } catch (e) { return e.name + ': ' + e.message; } })()",
        "(function () { var h = []; h.length = 70000; h[3] = { b: 1, c: 2 }; h[69999] = 'e';\n"
        "  var t = JSON.stringify({ a: h }, ['a', 'b'], 1); return t.length + t.slice(0, 40); })()",
        "(function () { var h = []; h.length = 70000; h[3] = { b: 1, c: 2 };\n"
        "  var t = JSON.stringify(h, ['b']); return t.length + t.slice(0, 40); })()",
        "(function () { try { JSON.stringify({ a: { toJSON: function () { throw 42; } } }, ['a']); }\n"
        "  catch (e) { return e; } })()",
    };
    for (const QString& value : values)
        QTest::newRow(qPrintable(value.left(60))) << value;
}

// A list of names as replacer gives, on the engine with the checks, the
// engine's own text, calls and errors: the engine reads the list and writes
// each object's members in its own order.
void JsEngineHookTest::aValueStringifiedByNamesIsTheEnginesText()
{
    QFETCH(QString, stringify);
    QJSEngine own;
    const QJSValue expected = own.evaluate(stringify);
    QJSEngine engine;
    QVERIFY(JsEngineHook::Install(engine));
    const QJSValue written = engine.evaluate(stringify);
    // Compared on its own, because as text the value undefined and the word undefined are the
    // same.
    QCOMPARE(written.isUndefined(), expected.isUndefined());
    QCOMPARE(written.toString(), expected.toString());
}

void JsEngineHookTest::aValueNestedTooDeepToStringifyIsRefused_data()
{
    // The value is `nested(depth, level)`, levels made by `level(inner)`.
    QTest::addColumn<QString>("stringify");
    // Empty for the engine's own text.
    QTest::addColumn<QString>("refused");
    // The rows of 100000 levels cannot take their expected text from the plain engine, which does
    // not survive them, so the error is written out here, with its full stop.
    const QString tooDeep = QStringLiteral("RangeError: Maximum call stack size exceeded.");
    QTest::newRow("arrays") << "JSON.stringify(nested(100000, function (o) { return [o]; }))"
                            << tooDeep;
    QTest::newRow("objects") << "JSON.stringify(nested(100000, function (o) { return { a: o }; }))"
                             << tooDeep;
    // A replacer function is called for every value and hands each one back, so the nesting stays
    // and has to be caught with the script's calls in between.
    QTest::newRow("the script's replacer")
        << "JSON.stringify(nested(100000, function (o) { return [o]; }),\n"
           "  function (k, v) { return v; })"
        << tooDeep;
    // The value given is shallow; the deep one only appears when the replacer returns it for key
    // 0. Measuring the depth once before writing would miss it.
    QTest::newRow("the replacer's values")
        << "JSON.stringify([0], function (k, v) { return k === '0' ?\n"
           "  nested(100000, function (o) { return { a: o }; }) : v; })"
        << tooDeep;
    // Here 1200 calls of the script are already open when the writing starts, so less of the stack
    // is left than in the first row. The refusal must come in time all the same.
    QTest::newRow("from deep in calls")
        << "(function deep(n) { return n < 1200 ? deep(n + 1)\n"
           "  : JSON.stringify(nested(100000, function (o) { return [o]; })); })(0)"
        << tooDeep;
    // The member b is not in the list and is skipped; the nesting runs through a.
    QTest::newRow("a list of names")
        << "JSON.stringify(nested(100000, function (o) { return { b: 1, a: o }; }), ['a'])"
        << tooDeep;
    QTest::newRow("arrays with a list of names")
        << "JSON.stringify(nested(100000, function (o) { return [o]; }), ['a'])" << tooDeep;
    // Each level adds an object and an array, so 4000 levels are 8000 values inside one another.
    // The empty second value asks for the engine's own text: a depth it can write must not be
    // refused.
    QTest::newRow("4000 objects with a list of names")
        << "JSON.stringify(nested(4000, function (o) { return { b: 1, a: [o] }; }), ['a', 'b'])"
        << QString();
    // Each level's toJSON writes the next value: the levels add up.
    QTest::newRow("stringify from toJSON")
        << "(function chain(n) { return nested(3000, function (o) { return [o]; },\n"
           "  { toJSON: function () { return n > 0 ? JSON.stringify(chain(n - 1)) : 0; } });\n"
           "})(60)"
        << tooDeep;
    // What a script writes is the engine's text, and so after a refusal.
    QTest::newRow("4000 arrays") << "JSON.stringify(nested(4000, function (o) { return [o]; }))"
                                 << QString();
    QTest::newRow("4000 objects")
        << "JSON.stringify(nested(4000, function (o) { return { a: o, b: 1 }; }))"
        << QString();
}

// The engine wrote a nested value by calls on the program's stack that
// nothing checks, and ended the program past some 20 000 levels; a value
// refused leaves the engine writing the next as before.
void JsEngineHookTest::aValueNestedTooDeepToStringifyIsRefused()
{
    QFETCH(QString, stringify);
    QFETCH(QString, refused);
    // nested wraps from the inside out, starting with an empty array unless inner is given: for
    // arrays and depth 2 it gives [[[]]]. Of the text only the length and 40 characters at each
    // end are kept. For 4000 arrays that length is 8002, two brackets for each level and two for
    // the innermost.
    const QString code
        = QStringLiteral("function nested(depth, level, inner) {\n"
                         "  var o = inner === undefined ? [] : inner;\n"
                         "  for (var i = 0; i < depth; i++) o = level(o);\n"
                         "  return o; }\n"
                         "(function () { try { var text = %1;\n"
                         "  return text.length + ':' + text.slice(0, 40) + text.slice(-40); }\n"
                         "  catch (e) { return e.name + ': ' + e.message; } })()")
              .arg(stringify);
    // The plain engine is asked only for the rows it can write; for the others it would end the
    // program.
    if (refused.isEmpty()) {
        QJSEngine own;
        refused = own.evaluate(code).toString();
    }
    QJSEngine engine;
    QVERIFY(JsEngineHook::Install(engine));
    QCOMPARE(engine.evaluate(code).toString(), refused);

    // What comes after is written as before.
    const QString next = QStringLiteral(
        "JSON.stringify([1, { a: [2, { b: 3 }] }], function (k, v) { return k === 'b' ? 4 : v; })");
    // The replacer changes 3 to 4 at the innermost member, so this writes nested values and calls
    // the script once more. A depth still counted from the refused value would show here.
    QCOMPARE(engine.evaluate(next).toString(), QStringLiteral("[1,{\"a\":[2,{\"b\":4}]}]"));
}

void JsEngineHookTest::theGuardCountsOnlyTheScriptsOwnTime_data()
{
    // The first column is the word passed to work, the second whether the guard has to stop the
    // script.
    QTest::addColumn<QString>("as");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("the program's work") << "step" << false;
    QTest::newRow("a dialog") << "dialog" << false;
    // For work this word means neither a step nor a dialog, so the whole sleep counts as the
    // script's own time.
    QTest::newRow("a call that shows nothing") << "plain" << true;
}

// The guard of a script whose checks do not run leaves out the time the
// program works in steps of its own and the time dialogs wait.
void JsEngineHookTest::theGuardCountsOnlyTheScriptsOwnTime()
{
    QFETCH(QString, as);
    QFETCH(bool, stopped);
    QJSEngine engine;
    QVERIFY(JsEngineHook::Install(engine));
    SlowHost host;
    engine.globalObject().setProperty(QStringLiteral("host"), engine.newQObject(&host));
    // The check does nothing and is never reached during the sleep; the time is left to the guard
    // alone.
    JsEngineHook::SetCheck(engine, []() {});
    QJSValue result;
    bool guarded = false;
    {
        // The call sleeps for 1000 ms against a limit of 200. If the guard counted all the time,
        // all three rows would be stopped; if it left out every call of the program, none would
        // be.
        JsEngineHook::UncheckedGuard guard(engine, 200);
        result = engine.evaluate(QStringLiteral("host.work(1000, '%1'); 'ended'").arg(as));
        // Read inside the block, because the guard is gone once it ends.
        guarded = guard.Stopped();
    }
    JsEngineHook::SetCheck(engine, {});
    // An interrupted QJSEngine stays interrupted until this is cleared. It is done before the
    // result, which may be an error object, is turned into text.
    engine.setInterrupted(false);
    QCOMPARE(guarded, stopped);
    // The script's last value is ended, which it can only give if it was not stopped. This checks
    // that the guard really cut the script off, beyond what it reports of itself.
    QCOMPARE(result.toString() == QLatin1String("ended"), !stopped);
}

KIVARA_REGISTER_TEST(JsEngineHookTest)

#include "tst_jsenginehook.moc"
