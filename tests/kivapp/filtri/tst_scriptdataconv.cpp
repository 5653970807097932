/*
 * Runs the conversion script in QJSEngine and compares its results as JSON texts. A data row holds
 * an expression and the JSON expected of it; LibraryEngine loads the script from the Qt resources,
 * and its json function wraps, evaluates and serialises the expression. Separate tests cover dates
 * read from internal texts and tables written to CSV and read back. The last test loads the same
 * script in QScriptEngine and records where the two engines give different results. Tests check
 * loaded first, since an engine whose script failed to load has no functions to call.
 */
#include "devtools/testregistry.h"

#include <QFile>
#include <QJSEngine>
#include <QScriptEngine>
#include <QTest>

namespace {

const char* const libraryPath = ":/kivara/kivapp/filtri/scriptdataconv.js";

QString library()
{
    QFile file(QString::fromLatin1(libraryPath));
    // A file that cannot be opened gives an empty text, which LibraryEngine takes as not loaded.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An engine without the root object: the library makes its own Kivara.
struct LibraryEngine
{
    LibraryEngine()
    {
        const QString code = library();
        // The emptiness check comes first because evaluating an empty script is no error and would
        // pass as loaded. The path is handed over as the file name, so script errors can name
        // their source.
        loaded
            = !code.isEmpty() && !engine.evaluate(code, QString::fromLatin1(libraryPath)).isError();
    }

    // The result as JSON, so tables and objects compare as texts.
    QString json(const QString& code)
    {
        // The code stands after return, so it must be one expression; a row that needs statements
        // wraps them in a function and calls it at once.
        const QJSValue result = engine.evaluate(
            QStringLiteral("JSON.stringify((function () { return %1; })())").arg(code));
        // A thrown error becomes a text of its own, so QCOMPARE shows its message beside the
        // expected JSON.
        return result.isError() ? QStringLiteral("error: ") + result.toString() : result.toString();
    }

    QJSEngine engine;
    bool loaded = false;
};

} // namespace

// The conversion functions written in JavaScript that every engine gets.
class ScriptDataConvTest : public QObject
{
    Q_OBJECT

private slots:
    void functions_data();
    void functions();
    void dateAndTimeFromInternalTexts();
    void csvRoundTrip();
    void legacyEngineReadsTheSameFile();
};

void ScriptDataConvTest::functions_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // Backslashes are read twice, first by C++ and then by JavaScript: a doubled one before n
    // reaches the script as an escape and becomes a line break there.
    const QString c = QStringLiteral("Kivara.Converter.");
    QTest::newRow("lines") << c + "stringToLines('a\\r\\nb\\r\\n\\r\\nc')"
                           << "[\"a\",\"b\",\"c\"]";
    QTest::newRow("no lines") << c + "stringToLines('\\n\\n')"
                              << "[]";
    QTest::newRow("csv") << c + "csvToArray('a,b\\n1,2')"
                         << "[[\"a\",\"b\"],[\"1\",\"2\"]]";
    // A final line break ends the last row and opens no empty one. arrayToCsv ends its text with
    // such a break, so the round trip relies on this.
    QTest::newRow("csv final break") << c + "csvToArray('a,b\\n1,2\\n')"
                                     << "[[\"a\",\"b\"],[\"1\",\"2\"]]";
    QTest::newRow("csv empty") << c + "csvToArray('')"
                               << "[]";
    // An empty line between two others stays as a row without cells, whereas stringToLines drops
    // empty lines.
    QTest::newRow("csv empty line") << c + "csvToArray('a\\n\\nb')"
                                    << "[[\"a\"],[],[\"b\"]]";
    QTest::newRow("csv quoted separator") << c + "csvToArray('\"x,y\",z')"
                                          << "[[\"x,y\",\"z\"]]";
    // One character after the closing quote is dropped, here the blank, and the rest joins the
    // cell: x and y give xy.
    QTest::newRow("csv after closing quote") << c + "csvToArray('\"x\" y')"
                                             << "[[\"xy\"]]";
    // Inside quotes a backslash keeps the following quote as part of the cell, so the result is a,
    // a double quote and b.
    QTest::newRow("csv backslash") << c + "csvToArray('\"a\\\\\"b\"')"
                                   << "[[\"a\\\"b\"]]";
    QTest::newRow("csv CR LF") << c + "csvToArray('a;b\\r\\nc;d', ';')"
                               << "[[\"a\",\"b\"],[\"c\",\"d\"]]";
    // Widths 2 and 3 cut abcdef into ab and cde and leave the f out; a line too short for a column
    // gives an empty text there.
    QTest::newRow("fixed width") << c + "flvToArray('abcdef\\nxy', [2, 3])"
                                 << "[[\"ab\",\"cde\"],[\"xy\",\"\"]]";
    QTest::newRow("camel case") << c + "stringToCamelCase('hello WORLD-wide a1b')"
                                << "\"Hello World-Wide a1b\"";
    QTest::newRow("title case") << c + "stringToTitleCase('hELLO world')"
                                << "\"Hello world\"";
    // The engine's own type error, not one of the library's.
    QTest::newRow("title case empty") << "(function () { try { " + c
            + "stringToTitleCase(''); return 'none'; }"
              " catch (e) { return e instanceof TypeError; } })()"
                                      << "true";
    QTest::newRow("tsv") << c + "arrayToTsv([['a\\tb', 'c'], ['d\\ne']])"
                         << "\"a b\\tc\\nd e\\n\"";
    QTest::newRow("tsv default char") << c + "arrayToTsv([['a\\tb']], '_')"
                                      << "\"a_b\\n\"";
    // The cell is quoted and its inner double quotes become single ones, so such a text does not
    // come back unchanged.
    QTest::newRow("csv out") << c + "arrayToCsv([['a,\"b\"', 'c'], ['d']])"
                             << "\"\\\"a,'b'\\\",c\\nd\\n\"";
    QTest::newRow("change date") << c + "changeDateFormat('2013-12-31')"
                                 << "\"20131231\"";
    QTest::newRow("change date DDMM") << c + "changeDateFormat('2013-12-31', undefined, 'DDMM')"
                                      << "\"3112\"";
    QTest::newRow("change date short") << c + "changeDateFormat('2013')"
                                       << "\"\"";
    QTest::newRow("change date Swiss") << c + "changeDateFormat('31.12.2013', 'DD.MM.YYYY')"
                                       << "\"20131231\"";
    // DDMM above gives a text, but MM alone gives an empty one.
    QTest::newRow("change date other output")
        << c + "changeDateFormat('2013-12-31', 'YYYY-MM-DD', 'MM')"
        << "\"\"";
    // getMonth counts from 0, so December is 11.
    QTest::newRow("string to date")
        << "(function (d) { return [d.getFullYear(), d.getMonth(), d.getDate(), d.getHours()]; })("
            + c + "stringToDate('31.12.2013', 'DD.MM.YYYY'))"
        << "[2013,11,31,0]";
    // A missing property adds no cell, so the 3 of the second object lands at index 0.
    QTest::newRow("objects to table") << c + "objectsToTable([{a: 1, b: 2}, {b: 3}], ['a', 'b'])"
                                      << "[[\"1\",\"2\"],[\"3\"]]";
    QTest::newRow("objects to table empty") << c + "objectsToTable([], ['a'])"
                                            << "[]";
    // Inner quotes are doubled here, unlike in arrayToCsv, and a missing property leaves an empty
    // cell after the separator.
    QTest::newRow("objects to csv")
        << c + "objectArrayToCsv(['x', 'y'], [{x: 'a;b', y: 'say \"hi\"'}, {x: 1}], ';')"
        << "\"x;y\\n\\\"a;b\\\";\\\"say \\\"\\\"hi\\\"\\\"\\\"\\n1;\\n\"";
    QTest::newRow("array to object") << c + "arrayToObject(['a', 'b'], [['1']])"
                                     << "[{\"a\":\"1\",\"b\":\"\"}]";
    // With the flag set, three rows give two objects: one of the two blank rows is dropped, the
    // other still gives an object with an empty text.
    QTest::newRow("array to object skip") << c + "arrayToObject(['a'], [[], ['', ''], ['x']], true)"
                                          << "[{\"a\":\"\"},{\"a\":\"x\"}]";
    QTest::newRow("array to object keep") << c + "arrayToObject(['a'], [[], ['x']])"
                                          << "[{\"a\":\"\"},{\"a\":\"x\"}]";
}

void ScriptDataConvTest::functions()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    // A new engine for each data row, so nothing one script leaves behind reaches the next.
    LibraryEngine e;
    QVERIFY(e.loaded);
    QCOMPARE(e.json(code), expected);
}

void ScriptDataConvTest::dateAndTimeFromInternalTexts()
{
    LibraryEngine e;
    QVERIFY(e.loaded);
    // The time text is read as 14, 34, 01 and 123, down to milliseconds; February is month 1.
    QCOMPARE(e.json(QStringLiteral("(function (d) { return [d.getFullYear(), d.getMonth(), "
                                   "d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds(), "
                                   "d.getMilliseconds()]; })(Kivara.Converter.toDate('20140214', "
                                   "'143401123'))")),
        QStringLiteral("[2014,1,14,14,34,1,123]"));
    QCOMPARE(e.json(QStringLiteral("Kivara.Converter.toDate('2014-02-14', '14:34').getMinutes()")),
        QStringLiteral("34"));
    // JSON.stringify also writes null for an invalid Date, so these two checks hold for a null
    // result and for an invalid date alike.
    QCOMPARE(e.json(QStringLiteral("Kivara.Converter.toDate(20140214)")), QStringLiteral("null"));
    QCOMPARE(e.json(QStringLiteral("Kivara.Converter.toDate('2014')")), QStringLiteral("null"));
}

// Tables of non-empty texts without quotes or backslashes come back as they were.
void ScriptDataConvTest::csvRoundTrip()
{
    LibraryEngine e;
    QVERIFY(e.loaded);
    const QString tables = QStringLiteral(
        "[[['a', 'b'], ['c', 'd']], [['x,y', 'z']], [['line\\nbreak', 'p'], ['q', 'r,s']],"
        " [['one']], [['1', '2', '3'], ['4']]]");
    // JavaScript compares arrays by identity, so both tables are turned into JSON first. The
    // result has one truth value per table, which shows the table that failed.
    QCOMPARE(
        e.json(QStringLiteral("(function (all) { return all.map(function (t) {"
                              " return JSON.stringify(Kivara.Converter.csvToArray("
                              "Kivara.Converter.arrayToCsv(t))) === JSON.stringify(t); }); })(%1)")
                   .arg(tables)),
        QStringLiteral("[true,true,true,true,true]"));
}

void ScriptDataConvTest::legacyEngineReadsTheSameFile()
{
    QScriptEngine engine;
    engine.evaluate(library(), QString::fromLatin1(libraryPath));
    // QScriptEngine keeps a script error as an uncaught exception; without this check a failed
    // load would show only in the comparisons below.
    QVERIFY(!engine.hasUncaughtException());
    // One line gives one row, so the length is 1 and not the number of cells.
    QCOMPARE(
        engine.evaluate(QStringLiteral("Kivara.Converter.csvToArray('a,b').length")).toInt32(), 1);
    // After a closing quote this engine skips up to the next separator,
    // quote or line break; the JavaScript engine drops one character.
    QCOMPARE(engine
                 .evaluate(QStringLiteral(
                     "JSON.stringify(Kivara.Converter.csvToArray('\"ab\"xyz,c\\n\"d\" e\\nf'))"))
                 .toString(),
        QStringLiteral("[[\"ab\",\"c\"],[\"d\"],[\"f\"]]"));
    LibraryEngine js;
    QVERIFY(js.loaded);
    // Only the x after the closing quote is lost here; the legacy engine above lost xyz.
    QCOMPARE(js.json(QStringLiteral("Kivara.Converter.csvToArray('\"ab\"xyz,c')")),
        QStringLiteral("[[\"abyz\",\"c\"]]"));
    QCOMPARE(engine.evaluate(QStringLiteral("Kivara.Converter.changeDateFormat('2013-12-31')"))
                 .toString(),
        QStringLiteral("20131231"));
    // An empty text has no first letter: the engine's own type error.
    QCOMPARE(engine
                 .evaluate(QStringLiteral("try { Kivara.Converter.stringToTitleCase(''); 'none' }"
                                          " catch (e) { e instanceof TypeError }"))
                 .toString(),
        QStringLiteral("true"));
}

KIVARA_REGISTER_TEST(ScriptDataConvTest)
#include "tst_scriptdataconv.moc"
