/*
 * Checks how result text becomes entries in a TestMemLogger, how entries that differ from a
 * reference are gathered, and what the visitors then write out. Text goes in through the two
 * reading helpers, one for each side of a ResultPair, or straight through the Add methods. A
 * second logger then collects from the first under a test name, which shifts the entry's own keys
 * one place to the right. Output is compared as whole strings, so tabs and line breaks count. The
 * stores are local to each test function, so the functions can run in any order.
 */
#include "devtools/testregistry.h"
#include "devtools/testrun/testfilelogger.h"
#include "devtools/testrun/testloggerdifferenceswritervisitor.h"
#include "devtools/testrun/testloggertestnameswritervisitor.h"
#include "devtools/testrun/testmemlogger.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

// QTextStream reads a string through a non-const pointer, so the text is taken by value. The copy
// lives until the function returns, which is longer than the stream needs it.
void readTest(TestMemLogger& store, QString text)
{
    QTextStream stream(&text);
    store.ReadTestResults(stream);
}

void readReference(TestMemLogger& store, QString text)
{
    QTextStream stream(&text);
    store.ReadReferenceResults(stream);
}

// Returns what one visitor writes for the store: the list of test names or the full differences.
// Neither branch calls flush() itself, so the text has to be complete by the time the writer goes
// out of scope.
QString written(const TestMemLogger& store, bool names, const QString& prefix = QString())
{
    QString out;
    QTextStream stream(&out);
    if (names) {
        TestLoggerTestNamesWriterVisitor writer(&stream, prefix);
        store.AcceptVisitor(writer);
    } else {
        TestLoggerDifferencesWriterVisitor writer(&stream, prefix);
        store.AcceptVisitor(writer);
    }
    return out;
}

// Turns one UTF-16 code unit into a string, which lets the rows below insert a non-ASCII mark and
// still be plain ASCII in the source.
QString mark(ushort code)
{
    return QString(QChar(code));
}

} // namespace

// Result files read back beside their references, what differs collected
// under test names, and the files that list it.
class TestTestMemLogger : public QObject
{
    Q_OBJECT

private slots:
    void linesAreReadIntoEntries_data();
    void linesAreReadIntoEntries();
    void writtenFileReadsBackEqual();
    void jsonReferenceOnOneLineDiffersFromReindentedValue();
    void differencesAreCollectedUnderTheTestName_data();
    void differencesAreCollectedUnderTheTestName();
    void readingOneFileTwiceMarksEveryKeyDouble();
    void countSkipsInfoKeys();
    void differencesWriterLayout_data();
    void differencesWriterLayout();
    void flushedWriterWritesNothingMore();
    void testNamesAreWrittenOnce();
};

void TestTestMemLogger::linesAreReadIntoEntries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key1");
    QTest::addColumn<QString>("key2");
    QTest::addColumn<QString>("value");
    // Without a tab the whole line is the value and both keys stay empty.
    QTest::newRow("one field") << QStringLiteral("alone\n") << QString() << QString()
                               << QStringLiteral("alone");
    QTest::newRow("empty line") << QStringLiteral("\n") << QString() << QString() << QString();
    // The first two fields are the keys and the last one is the value. With a, b, lost and v the
    // entry is a|b with the value v.
    QTest::newRow("four fields lose the third")
        << QStringLiteral("a\tb\tlost\tv\n") << QStringLiteral("a") << QStringLiteral("b")
        << QStringLiteral("v");
    QTest::newRow("CR LF ending") << QStringLiteral("a\tb\tv\r\n") << QStringLiteral("a")
                                  << QStringLiteral("b") << QStringLiteral("v");
    // After the mark, line ends belong to the value. No closing mark follows, so the value runs to
    // the end of the stream and keeps its last line break.
    QTest::newRow("unclosed multi-line value ends with the stream")
        << QStringLiteral("a\tb\t") + mark(0x0962) + QStringLiteral("one\ntwo\n")
        << QStringLiteral("a") << QStringLiteral("b") << QStringLiteral("one\ntwo\n");
    // fromLatin1 maps each byte to one character, so the four bytes must come back unchanged as
    // one value under empty keys.
    QTest::newRow("binary bytes without tabs")
        << QString::fromLatin1("\x01\x02\xff\xfe") << QString() << QString()
        << QString::fromLatin1("\x01\x02\xff\xfe");
}

void TestTestMemLogger::linesAreReadIntoEntries()
{
    QFETCH(QString, text);
    QFETCH(QString, key1);
    QFETCH(QString, key2);
    QFETCH(QString, value);
    TestMemLogger store;
    readTest(store, text);
    QVERIFY(store.ContainsKey(key1, key2));
    QCOMPARE(store.GetResultPair(key1, key2).testValue, value);
    // QCOMPARE treats a null and an empty string as equal, so this separate check is what tells
    // "read, but empty" from "no value". The reference side has not been read and must still be
    // null.
    QVERIFY(!store.GetResultPair(key1, key2).testValue.isNull());
    QVERIFY(store.GetResultPair(key1, key2).referenceValue.isNull());

    TestMemLogger twice;
    readTest(twice, QStringLiteral("\n\n"));
    // Both empty lines fall on the same pair of empty keys, so the second one marks the entry as
    // double.
    QVERIFY(twice.GetResultPair(QString(), QString()).doubleKey);
    QVERIFY(!store.ContainsKey(QStringLiteral("absent"), QString()));
    QVERIFY(store.GetResultPair(QStringLiteral("absent"), QString()).testValue.isNull());
    // Asked again after GetResultPair, because looking up an absent key must not create an entry
    // for it.
    QVERIFY(!store.ContainsKey(QStringLiteral("absent"), QString()));
}

void TestTestMemLogger::writtenFileReadsBackEqual()
{
    QTemporaryDir dir;
    const QString json = QStringLiteral("{\"b\":2,\"a\":[1,2]}");
    {
        // The inner block destroys the logger before the file is opened for reading. The path is
        // given without a suffix, and the logger's file is then found as T.txt.
        TestFileLogger logger(dir.filePath(QStringLiteral("T")), nullptr);
        logger.AddResult(
            QStringLiteral("first\r\nsecond\nthird"), QStringLiteral("k"), QStringLiteral("multi"));
        logger.AddResult(json, QStringLiteral("k"), QStringLiteral("json"));
        logger.AddResult(QStringLiteral("plain"), QStringLiteral("k"), QString());
    }
    QFile file(dir.filePath(QStringLiteral("T.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextStream stream(&file);
    // In Qt 5 a text stream decodes with the locale's codec by default, which could misread the
    // non-ASCII mark of a multi-line value.
    stream.setCodec("UTF-8");
    TestMemLogger store;
    store.ReadTestResults(stream);
    // The CR LF inside the value comes back as a plain LF, so the round trip keeps the lines but
    // not their original endings.
    QCOMPARE(store.GetResultPair(QStringLiteral("k"), QStringLiteral("multi")).testValue,
        QStringLiteral("first\nsecond\nthird"));
    QCOMPARE(store.GetResultPair(QStringLiteral("k"), QStringLiteral("json")).testValue,
        store.formatValue(json));
    QCOMPARE(
        store.GetResultPair(QStringLiteral("k"), QString()).testValue, QStringLiteral("plain"));
    QCOMPARE(store.Count(), 3);
}

void TestTestMemLogger::jsonReferenceOnOneLineDiffersFromReindentedValue()
{
    TestMemLogger store;
    const QString json = QStringLiteral("{\"a\":1}");
    store.AddResult(json, QStringLiteral("k"), QString());
    store.AddReferenceResult(json, QStringLiteral("k"), QString());
    // AddResult has indented the JSON, while AddReferenceResult has kept it on one line. The two
    // strings therefore differ, and AddDifferences collects the pair although both describe the
    // same object.
    const ResultPair pair = store.GetResultPair(QStringLiteral("k"), QString());
    QCOMPARE(pair.referenceValue, json);
    QCOMPARE(pair.testValue, QStringLiteral("{\n    \"a\": 1\n}\n"));
    TestMemLogger differences;
    differences.AddDifferences(QStringLiteral("T"), store);
    QCOMPARE(differences.Count(), 1);
    // The writer compares the indented forms: the same object, no rows.
    QCOMPARE(written(differences, false), QStringLiteral("T\n\tk\t\t\n"));
}

void TestTestMemLogger::differencesAreCollectedUnderTheTestName_data()
{
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("differing");
    QTest::addColumn<QStringList>("fatal");
    QTest::newRow("equal") << QStringLiteral("a\tx\t1\n") << QStringLiteral("a\tx\t1\n")
                           << QStringList() << QStringList();
    QTest::newRow("changed value") << QStringLiteral("a\tx\t2\n") << QStringLiteral("a\tx\t1\n")
                                   << QStringList { QStringLiteral("a|x") } << QStringList();
    // The result side has no value and the reference has an empty one. The two count as equal, so
    // nothing is collected.
    QTest::newRow("empty reference against no value")
        << QString() << QStringLiteral("a\tx\t\n") << QStringList() << QStringList();
    QTest::newRow("value on one side only")
        << QStringLiteral("a\tx\t1\n") << QString() << QStringList { QStringLiteral("a|x") }
        << QStringList();
    QTest::newRow("info entries never collected")
        << QStringLiteral("!ELAPSED_TIME\tx\t0:00:01.000\n")
        << QStringLiteral("!ELAPSED_TIME\tx\t0:00:02.000\n") << QStringList() << QStringList();
    // The key is recognised in lower case too. The entry appears in both lists: it has no
    // reference value, and it is an error.
    QTest::newRow("error key in any case")
        << QStringLiteral("!error\tx\tboom\n") << QString()
        << QStringList { QStringLiteral("!error|x") } << QStringList { QStringLiteral("!error|x") };
    // Both sides hold the same text, so there is no difference, yet the value alone makes the
    // entry fatal whatever the reference says.
    QTest::newRow("failed value is a fatal error")
        << QStringLiteral("t\t\t!Failed\n") << QStringLiteral("t\t\t!Failed\n") << QStringList()
        << QStringList { QStringLiteral("t|") };
}

void TestTestMemLogger::differencesAreCollectedUnderTheTestName()
{
    QFETCH(QString, results);
    QFETCH(QString, reference);
    QFETCH(QStringList, differing);
    QFETCH(QStringList, fatal);
    TestMemLogger store;
    readTest(store, results);
    readReference(store, reference);
    TestMemLogger differences;
    differences.AddDifferences(QStringLiteral("Test1"), store);
    TestMemLogger errors;
    // Given an empty name, AddFatalErrors leaves the entry's own keys in the first two places,
    // which is why the lambda is called with named set to false for this store.
    errors.AddFatalErrors(QString(), store);
    // Flattens the visited entries into strings in visiting order. With named set, a|x collected
    // under Test1 becomes "Test1>a|x"; otherwise only the first two keys are joined, as in "t|".
    const auto keys = [](const TestMemLogger& collected, bool named) {
        QStringList found;
        struct Keys : ITestLoggerVisitor
        {
            // A local class cannot use the variables of the function around it, so the target list
            // and the flag are handed over as members before the visit.
            QStringList* out;
            bool named;
            void visit(
                const ResultPair&, const QString& k1, const QString& k2, const QString& k3) override
            {
                *out << (named ? QStringLiteral("%1>%2|%3").arg(k1, k2, k3)
                               : k1 + QLatin1Char('|') + k2);
            }
            void flush() override { }
        } visitor;
        visitor.out = &found;
        visitor.named = named;
        collected.AcceptVisitor(visitor);
        return found;
    };
    QStringList expected;
    for (const QString& key : differing)
        expected << QStringLiteral("Test1>") + key;
    QCOMPARE(keys(differences, true), expected);
    QCOMPARE(keys(errors, false), fatal);
}

void TestTestMemLogger::readingOneFileTwiceMarksEveryKeyDouble()
{
    TestMemLogger store;
    // The spy must exist before the first reading, or a signal sent during that reading would go
    // unnoticed.
    QSignalSpy doubles(&store, &TestMemLogger::DoubleKeyError);
    const QString text = QStringLiteral("a\tx\t1\nb\ty\t2\n");
    readTest(store, text);
    QCOMPARE(doubles.count(), 0);
    // The second reading repeats a|x and b|y, and each repeated key sends one signal, which gives
    // 2.
    readTest(store, text);
    QCOMPARE(doubles.count(), 2);
    TestMemLogger collected;
    collected.AddDoubleKeys(QStringLiteral("T"), store);
    QCOMPARE(collected.Count(), 2);
}

void TestTestMemLogger::countSkipsInfoKeys()
{
    TestMemLogger store;
    readTest(store, QStringLiteral("a\tx\t1\n!INFO\tx\t2\n"));
    readReference(store, QStringLiteral("a\tx\t0\n!INFO\tx\t3\n"));
    TestMemLogger collected;
    // The info pair is added directly, past the filter that AddDifferences applies. Only a|x, with
    // 1 against 0, may be counted, so the result is 1.
    collected.AddResultPair(store.GetResultPair(QStringLiteral("!INFO"), QStringLiteral("x")),
        QStringLiteral("T"), QStringLiteral("!INFO"), QStringLiteral("x"));
    collected.AddDifferences(QStringLiteral("T"), store);
    QCOMPARE(collected.Count(), 1);
}

void TestTestMemLogger::differencesWriterLayout_data()
{
    QTest::addColumn<QStringList>("entries"); // k1, k2, k3, test, reference, ...
    QTest::addColumn<QString>("text");
    QTest::newRow("no entries") << QStringList() << QString();
    QTest::newRow("one entry on one line")
        << QStringList { "T", "a", "x", "1", "2" } << QStringLiteral("P:T\ta\tx\t1\t2\n");
    // A single one-line entry shares the line of its heading. From two entries on, the heading
    // stands alone and each entry gets an indented line.
    QTest::newRow("group of two") << QStringList { "T", "a", "x", "1", "2", "T", "b", "y", "3",
        "4" } << QStringLiteral("P:T\n\ta\tx\t1\t2\n\tb\ty\t3\t4\n");
    // With an empty first key the prefix is left out along with the heading.
    QTest::newRow("empty first key opens no heading")
        << QStringList { "", "a", "x", "1", "2" } << QStringLiteral("\ta\tx\t1\t2\n");
    // A value with several lines also forces the heading onto its own line, even for a single
    // entry. Test lines are indented by three tabs and reference lines by four.
    QTest::newRow("multi-line values as blocks of three and four tabs") << QStringList { "T", "a",
        "x", "l1\nl2", "r1" } << QStringLiteral("P:T\n\ta\tx\n\t\t\tl1\n\t\t\tl2\n\t\t\t\tr1\n");
    // One side does not parse as JSON, so both values are printed whole instead of as difference
    // rows.
    QTest::newRow("test value not JSON") << QStringList { "T", "a", "x", "{bad",
        "{\"a\":1}" } << QStringLiteral("P:T\n\ta\tx\t\n\t\t\t{bad\n\t\t\t\t{\"a\":1}\n");
    // The values compare as equal once parsed, but the heading and the key line are still written
    // because the entry is in the store.
    QTest::newRow("JSON members in another order are equal") << QStringList { "T", "a", "x",
        "{\"b\":1,\"a\":2}", "{\"a\":2,\"b\":1}" } << QStringLiteral("P:T\n\ta\tx\t\n");
    // Indented, both objects have three lines and only the second differs. The reference row has
    // its line number in the first column and a minus, the test row in the second column and a
    // plus.
    QTest::newRow("JSON difference rows")
        << QStringList { "T", "a", "x", "{\"a\":2}", "{\"a\":1}" }
        << QStringLiteral("P:T\n\ta\tx\t\n\t\t\t2  -     \"a\": 1\n\t\t\t 2 +     \"a\": 2\n");
    QTest::newRow("LaTeX rows lose their line break")
        << QStringList { "T", "a", "x", "\\begin{t}\nnew \\\\", "\\begin{t}\nold \\\\" }
        << QStringLiteral("P:T\n\ta\tx\t\n\t\t\t2  - old\n\t\t\t 2 + new\n");
}

void TestTestMemLogger::differencesWriterLayout()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    TestMemLogger store;
    // Five strings make one entry. An empty list never enters the loop, so the first row also
    // shows that a prefix alone produces no output.
    for (int i = 0; i + 4 < entries.size(); i += 5) {
        ResultPair pair;
        pair.testValue = entries.at(i + 3);
        pair.referenceValue = entries.at(i + 4);
        store.AddResultPair(pair, entries.at(i), entries.at(i + 1), entries.at(i + 2));
    }
    QCOMPARE(written(store, false, QStringLiteral("P:")), text);
}

void TestTestMemLogger::flushedWriterWritesNothingMore()
{
    QString out;
    QTextStream stream(&out);
    TestLoggerDifferencesWriterVisitor writer(&stream, QString());
    writer.flush();
    ResultPair pair;
    pair.testValue = QStringLiteral("1");
    // The visit comes after a flush, so this entry must be dropped, and the second flush must not
    // bring it back.
    writer.visit(pair, QStringLiteral("T"), QStringLiteral("a"), QString());
    writer.flush();
    QCOMPARE(out, QString());
}

void TestTestMemLogger::testNamesAreWrittenOnce()
{
    TestMemLogger store;
    for (const char* keys : { "A|x", "A|y", "B|z" }) {
        const QStringList parts = QString::fromLatin1(keys).split(QLatin1Char('|'));
        // The default pair holds no values; the name of a test is listed because an entry exists
        // under it. The two entries of A differ in their second key and still give one line.
        store.AddResultPair(ResultPair(), parts.at(0), parts.at(1), QString());
    }
    QCOMPARE(written(store, true, QStringLiteral("- ")), QStringLiteral("- A\n- B\n"));
}

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it has to be
// included after it.
KIVARA_REGISTER_TEST(TestTestMemLogger)
#include "tst_testmemlogger.moc"
