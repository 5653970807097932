// Prints what scripts wait for on a book of 100,000 transactions: summing an
// amount column through row(i).value() and through findRows, the JSON and
// HTML texts of the Transactions table, and the memory the row objects
// hold; meant for a Release build (`make bench`). "--smoke" runs a small
// book so that the test run notices a benchmark that stopped working. Then
// the accounting questions: the balances of every account for one quarter,
// and one balance through a filter function over an account's lines.
#include "bench/doppiabooks.h"
#include "bench/peakmemory.h"
#include "kivapp/filtri/scriptobjects/doccontabase.h"
#include "kivapp/filtri/jsscripts/jsdoccontabaseobject.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QRandomGenerator>
#include <QScriptEngine>

#include <cstdio>
#include <cstring>

namespace {

// Runs the QJSEngine scripts through timeScript, which hands back seconds and result together, so
// that one run gives both the figure to print and the value to check. main first sums the amounts
// in C++ and holds both script sums against that total, then sets the accounting period,
// recalculates and asks for balances. The filtered balance is checked against the unfiltered one,
// and the quarter's line count against the same loop in a QScriptEngine. A failed check only
// clears a flag, so the remaining figures are still printed before the exit code becomes 1;
// exceeding a printed limit does not fail the run.
struct Timed
{
    double seconds;
    QJSValue result;
};

// A script exception does not reach C++ as an exception: it comes back as an error value in
// result, which callers have to test. The time covers parsing as well as running.
Timed timeScript(QJSEngine& engine, const QString& code)
{
    QElapsedTimer timer;
    timer.start();
    const QJSValue result = engine.evaluate(code);
    return { timer.nsecsElapsed() / 1e9, result };
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int transactions = smoke ? 500 : 100000;

    DoppiaBooks books;
    // The fixed seed repeats the same random sequence in every run, which keeps the figures of two
    // runs comparable.
    QRandomGenerator rng(17);
    if (!makeDoppiaBooks(books, 200, transactions, rng)) {
        std::fprintf(stderr, "the book could not be created\n");
        return 1;
    }
    KDTabDati* mov = books.motore->tabMov;
    const QString amount = mov->GetColonna(1352).GetNomeCampoXML();
    // The reference total is read straight from the stored rows, untimed and independent of the
    // script objects it is used to check.
    double expected = 0;
    for (int i = 0; i < mov->GetNrRighe(1); ++i)
        expected += mov->GetRigheMap(1)->at(i)->CampoDatiGetString(1352).toDouble();

    QJSEngine engine;
    engine.globalObject().setProperty(
        QStringLiteral("table"), engine.newQObject(new JsScripts::JsTableObject(mov, &engine)));
    engine.globalObject().setProperty(QStringLiteral("amount"), amount);
    const double before = peakMegabytes();

    const Timed byRow = timeScript(engine,
        QStringLiteral("var sum = 0; for (var i = 0; i < table.rowCount; ++i)"
                       " sum += Number(table.row(i).value(amount)); sum"));
    // The callback adds up as a side effect and returns false for each row; a row that findRows
    // skipped would show up in the check of the sum.
    const Timed byFind = timeScript(engine,
        QStringLiteral("var total = 0; table.findRows(function (row) {"
                       " total += Number(row.value(amount)); return false; }); total"));
    // Reading length inside the script leaves the text in the engine; only a number crosses to
    // C++, so no conversion to QString is timed.
    const Timed json = timeScript(engine, QStringLiteral("table.toJSON().length"));
    const Timed html = timeScript(engine, QStringLiteral("table.toHtml().length"));
    const double after = peakMegabytes();

    bool ok = true;
    for (const Timed* t : { &byRow, &byFind }) {
        // The error test is needed besides the difference: an error converts to NaN, and NaN > 0.5
        // is false, so a script that threw would otherwise pass.
        if (t->result.isError() || qAbs(t->result.toNumber() - expected) > 0.5) {
            std::fprintf(stderr, "wrong sum: %s\n", qPrintable(t->result.toString()));
            ok = false;
        }
    }
    // An error value converts to 0 here, so a script that threw is caught together with an empty
    // text.
    if (json.result.toInt() <= 0 || html.result.toInt() <= 0) {
        std::fprintf(stderr, "empty table text\n");
        ok = false;
    }

    std::printf("transactions: %d, amount column \"%s\"\n", transactions, qPrintable(amount));
    std::printf("sum through row(i).value(): %.3f s (limit 1 s)\n", byRow.seconds);
    std::printf("sum through findRows: %.3f s (limit 1 s)\n", byFind.seconds);
    std::printf(
        "toJSON(): %.3f s, %d characters (limit 1.5 s)\n", json.seconds, json.result.toInt());
    std::printf("toHtml(): %.3f s, %d characters (limit 1 s)\n", html.seconds, html.result.toInt());
    std::printf("peak memory: %.1f MB before the scripts, %.1f MB after (%d row objects made)\n",
        before, after, 2 * transactions);

    // The period is in place before the recalculation, and the quarter asked for below lies within
    // it. Dates are written without hyphens here, but with them in the scripts.
    books.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    books.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    books.motore->RicalcolaTutto();
    auto* document = new JsScripts::JsDocContBaseObject(books.cartella.get(), QString(), &engine);
    engine.globalObject().setProperty(QStringLiteral("doc"), engine.newQObject(document));
    // The journal is built once and cached by the engine; the questions
    // are timed on the cached journal.
    const Timed build = timeScript(engine, QStringLiteral("doc.currentBalance('1000').rowCount"));
    // String(1000 + a) runs from "1000" to "1199", for the 200 accounts requested in the small
    // book too; another account count means changing this loop and the legacy one.
    const Timed quarter = timeScript(engine,
        QStringLiteral("var n = 0; for (var a = 0; a < 200; ++a) {"
                       " var b = doc.currentBalance(String(1000 + a), '2026-04-01', '2026-06-30');"
                       " n += Number(b.rowCount); } n"));
    const Timed filtered = timeScript(engine,
        QStringLiteral("Number(doc.currentBalance('1000', '', '', function (row) {"
                       " return Number(row.value('JAmount')) > 0; }).rowCount)"));
    const Timed again = timeScript(engine,
        QStringLiteral("Number(doc.currentBalance('1001', '', '', function (row) {"
                       " return Number(row.value('JAmount')) > 0; }).rowCount)"));
    const Timed lines
        = timeScript(engine, QStringLiteral("Number(doc.currentBalance('1000').rowCount)"));
    // A filter can only remove lines, so its count has to lie between 1 and the unfiltered count
    // of the same account, 1000.
    if (quarter.result.isError() || quarter.result.toInt() <= 0 || filtered.result.isError()
        || filtered.result.toInt() <= 0 || filtered.result.toInt() > lines.result.toInt()) {
        std::fprintf(stderr, "wrong balances: %s %s\n", qPrintable(quarter.result.toString()),
            qPrintable(filtered.result.toString()));
        ok = false;
    }
    std::printf("journal built by the first question: %.3f s\n", build.seconds);
    std::printf("balances of 200 accounts for a quarter: %.1f ms, %d lines (limit 100 ms)\n",
        quarter.seconds * 1000, quarter.result.toInt());
    std::printf("one balance through a filter over %d lines: %.1f ms (limit 20 ms)\n",
        lines.result.toInt(), filtered.seconds * 1000);
    std::printf("the next balance through a filter: %.1f ms\n", again.seconds * 1000);

    // The same quarter on the legacy engine, over the same cached journal.
    QScriptEngine legacy;
    legacy.globalObject().setProperty(QStringLiteral("doc"),
        legacy.newQObject(new ScriptObjects::DocContaBase(books.cartella.get(), &legacy)));
    QElapsedTimer legacyTimer;
    legacyTimer.start();
    // The script text has to stay the same as the one for quarter, since both the times and the
    // line counts are compared.
    const QScriptValue legacyQuarter = legacy.evaluate(
        QStringLiteral("var n = 0; for (var a = 0; a < 200; ++a) {"
                       " var b = doc.currentBalance(String(1000 + a), '2026-04-01', '2026-06-30');"
                       " n += Number(b.rowCount); } n"));
    const double legacySeconds = legacyTimer.nsecsElapsed() / 1e9;
    if (legacy.hasUncaughtException() || legacyQuarter.toInt32() != quarter.result.toInt()) {
        std::fprintf(stderr, "legacy balances differ: %s\n", qPrintable(legacyQuarter.toString()));
        ok = false;
    }
    std::printf("legacy engine, balances of 200 accounts for a quarter: %.1f ms (limit 150 ms)\n",
        legacySeconds * 1000);
    return ok ? 0 : 1;
}
