/*
 * Compares pairs of short texts with ScriptTestResults and checks its counters and the whole
 * summary it writes. Each data row gives the expected text, the result, five counters and the
 * difference rows; the test rebuilds the full summary from these and compares it character by
 * character. A last test checks that a reset object reports nothing of an earlier comparison.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/scriptobjects/scripttestresults.h"

#include <QTest>
#include <QTextStream>

using ScriptObjects::ScriptTestResults;

namespace {

QString differencesOf(const ScriptTestResults& results)
{
    QString text;
    QTextStream out(&text);
    results.writeResultDifferences(out);
    out.flush();
    return text;
}

} // namespace

// The summary the add-on manager's test writes beside a test script.
class ScriptTestResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndCounters_data();
    void rowsAndCounters();
    void resetClearsTheComparison();
};

void ScriptTestResultsTest::rowsAndCounters_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QList<int>>("counters"); // differences, added, deleted, identical, total
    QTest::addColumn<QStringList>("rows");
    // A deleted line directly against an added one counts as one difference and not as one of
    // each, yet both are listed. In each case the total is the sum of the other four counters,
    // here 1 + 0 + 0 + 2 = 3. The left number belongs to the expected text, the right one to the
    // result.
    QTest::newRow("a line replaced")
        << "a\nb\nc" << "a\nx\nc" << QList<int> { 1, 0, 0, 2, 3 }
        << QStringList { "2  - b", " 2 + x" };
    QTest::newRow("a line added") << "a" << "a\nb" << QList<int> { 0, 1, 0, 1, 2 }
                                  << QStringList { " 2 + b" };
    QTest::newRow("a line deleted") << "a\nb" << "a" << QList<int> { 0, 0, 1, 1, 2 }
                                    << QStringList { "2  - b" };
    // One of the two deleted lines pairs with the added one, and the other stays a deletion.
    QTest::newRow("two lines against one")
        << "a\nb" << "c" << QList<int> { 1, 0, 1, 0, 2 }
        << QStringList { "1  - a", "2  - b", " 1 + c" };
    // Alignments that tie: the table walk takes the added line, so the first
    // of equal lines pairs with the last.
    QTest::newRow("b b against b a")
        << "b\nb" << "b\na" << QList<int> { 0, 1, 1, 1, 3 }
        << QStringList { "1  - b", " 2 + a" };
    QTest::newRow("a against a a") << "a" << "a\na" << QList<int> { 0, 1, 0, 1, 2 }
                                   << QStringList { " 1 + a" };
    QTest::newRow("no kept lines against two")
        << "%%info_test_name{x}\n\n%comment" << "p\nq" << QList<int> { 0, 2, 0, 0, 2 }
        << QStringList { " 1 + p", " 2 + q" };
    // What is kept on both sides is k and the v line: lines starting with a percent sign and blank
    // ones drop out, a lone carriage return ends a line too, and the differing times inside
    // excltest don't count.
    QTest::newRow("comments, blanks, line ends and excluded parts")
        << "%%info_test_date{2024-01-01}\nk\n\nv \\excltest{10:00} end\n"
        << "%%info_test_date{2025-12-31}\r\n% other\r\nk\r\rv \\excltest{11:59} end"
        << QList<int> { 0, 0, 0, 2, 2 } << QStringList();
}

void ScriptTestResultsTest::rowsAndCounters()
{
    QFETCH(QString, expected);
    QFETCH(QString, result);
    QFETCH(QList<int>, counters);
    QFETCH(QStringList, rows);
    ScriptTestResults results;
    results.compareResults(expected, result);
    // The inner parentheses keep the commas of the braces from splitting the macro's arguments.
    QCOMPARE((QList<int> { results.differences, results.added, results.deleted,
                 results.identical, results.total }),
        counters);
    const QString text = differencesOf(results);
    QString head = QStringLiteral("Test summary\n------------\n\n%1\n\n"
                                  "Differences:  %2\nAdded:        %3\nDeleted:      %4\n"
                                  "Identical:    %5\nTotal:        %6\n\n\n")
                       .arg(rows.isEmpty() ? QStringLiteral("Test succesfully completed")
                                           : QStringLiteral("Test failed"))
                       .arg(counters.at(0))
                       .arg(counters.at(1))
                       .arg(counters.at(2))
                       .arg(counters.at(3))
                       .arg(counters.at(4));
    // The heading of the differences appears only when there are rows.
    if (!rows.isEmpty())
        head += QStringLiteral("Test differences\n----------------\n\n") + rows.join('\n')
            + QLatin1Char('\n');
    QCOMPARE(text, head);
    QCOMPARE(results.hasDifferences(), !rows.isEmpty());
}

void ScriptTestResultsTest::resetClearsTheComparison()
{
    ScriptTestResults results;
    results.compareResults(QStringLiteral("a"), QStringLiteral("b"));
    // Without a difference found first, the checks after the reset would pass with nothing to
    // clear.
    QVERIFY(results.hasDifferences());
    results.reset();
    QVERIFY(!results.hasDifferences());
    QVERIFY(!differencesOf(results).contains(QStringLiteral("Test differences")));
}

KIVARA_REGISTER_TEST(ScriptTestResultsTest)
#include "tst_scripttestresults.moc"
