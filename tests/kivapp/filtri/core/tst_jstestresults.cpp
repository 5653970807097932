#include "devtools/testregistry.h"
#include "kivapp/filtri/core/jstestresults.h"

#include <QTest>
#include <QTextStream>

using JsScripts::JsTestResults;

namespace {

QString summaryOf(const JsTestResults& r)
{
    QString text;
    QTextStream out(&text);
    r.writeTestSummary(out);
    out.flush();
    return text;
}

// A log as the logger writes it: information lines, a preamble, values and
// a report with a part kept out of comparisons.
QString sampleLog(const QString& date, const QString& lineEnd)
{
    QStringList lines { QStringLiteral("%%info_test_date{%1}").arg(date),
        QStringLiteral("\\documentclass{report}"), QStringLiteral("\\begin{document}"),
        QStringLiteral("%Begin test data"), QStringLiteral("\\begin{test}{t1}"),
        QStringLiteral("\\keyvalue{total}{1'234.50"), QStringLiteral("\\begin{reportvalue}{rep}"),
        QStringLiteral("Printed \\excltest{%1} page 1").arg(date),
        QStringLiteral("\\end{reportvalue}"),
        QStringLiteral("%%info_test_time_elapsed{00:00:0%1.000}").arg(date.size() % 10),
        QStringLiteral("\\end{test}"), QStringLiteral("\\end{document}") };
    return lines.join(lineEnd) + lineEnd;
}

} // namespace

// Comparing a test log with its expected log: summary, size limit and what
// never counts as a difference.
class JsTestResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void summaryOfAChangedLine();
    void summaryOfEqualLogs();
    void emptyAgainstThreeLines();
    void logsPastTheLimitFailWithoutComparing();
    void onlyRealChangesCount();
    void oddInputDoesNotBreakTheComparison();
};

void JsTestResultsTest::summaryOfAChangedLine()
{
    JsTestResults r;
    r.compareResults(QStringLiteral("a\nb"), QStringLiteral("a\nc"));
    QCOMPARE((QList<int> { r.differences, r.added, r.deleted, r.identical, r.total }),
        (QList<int> { 1, 0, 0, 1, 2 }));
    QCOMPARE(summaryOf(r),
        QStringLiteral("Test summary\n------------\n\nTest failed\n\n"
                       "Differences:  1\nAdded:        0\nDeleted:      0\n"
                       "Identical:    1\nTotal:        2\n\n\n"
                       "Test differences\n----------------\n\n"
                       "\t\t\t2  - b\n\t\t\t 2 + c\n"));
}

void JsTestResultsTest::summaryOfEqualLogs()
{
    JsTestResults r;
    r.compareResults(QStringLiteral("x\ny\nz"), QStringLiteral("x\ny\nz"));
    QCOMPARE(summaryOf(r),
        QStringLiteral("Test summary\n------------\n\nTest succesfully completed\n\n"
                       "Differences:  0\nAdded:        0\nDeleted:      0\n"
                       "Identical:    3\nTotal:        3\n\n\n"));
}

void JsTestResultsTest::emptyAgainstThreeLines()
{
    JsTestResults r;
    r.compareResults(QString(), QStringLiteral("a\nb\nc"));
    QCOMPARE(r.added, 3);
    QCOMPARE(r.total, 3);
    QVERIFY(r.hasDifferences());
}

void JsTestResultsTest::logsPastTheLimitFailWithoutComparing()
{
    // 5100 x 5100 lines would need 26 million cells.
    QStringList first;
    QStringList second;
    for (int i = 0; i < 5100; ++i) {
        first << QString::number(i);
        second << QString::number(i);
    }
    JsTestResults r;
    r.compareResults(first.join(QLatin1Char('\n')), second.join(QLatin1Char('\n')));
    QVERIFY(r.hasDifferences());
    QVERIFY(summaryOf(r).contains(QStringLiteral("Test failed")));
    QVERIFY(summaryOf(r).contains(QStringLiteral("logs too large to compare")));
    // Below the limit the same object compares again as usual.
    r.compareResults(
        first.mid(0, 500).join(QLatin1Char('\n')), second.mid(0, 500).join(QLatin1Char('\n')));
    QVERIFY(!r.hasDifferences());
    QCOMPARE(r.identical, 500);
}

void JsTestResultsTest::onlyRealChangesCount()
{
    const QString expected = sampleLog(QStringLiteral("2024-01-01"), QStringLiteral("\n"));
    JsTestResults r;
    r.compareResults(expected, expected);
    QVERIFY(!r.hasDifferences());

    // Another day, other line ends and other comments: still the same test.
    QString other = sampleLog(QStringLiteral("2025-12-31 10:00"), QStringLiteral("\r\n"));
    other.insert(0, QStringLiteral("% a comment of this run\r\n\r\n"));
    r.compareResults(expected, other);
    QVERIFY2(!r.hasDifferences(), qPrintable(summaryOf(r)));
    r.compareResults(
        expected, QString(other).replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
    QVERIFY(!r.hasDifferences());

    other.replace(QStringLiteral("1'234.50"), QStringLiteral("1'234.51"));
    r.compareResults(expected, other);
    QCOMPARE(r.differences, 1);
    QCOMPARE(r.added + r.deleted, 0);
}

void JsTestResultsTest::oddInputDoesNotBreakTheComparison()
{
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char(i % 256));
    JsTestResults r;
    r.compareResults(QString::fromLatin1(binary), QStringLiteral("a"));
    QVERIFY(r.hasDifferences());
    r.compareResults(QStringLiteral("a\rb\rc"), QStringLiteral("a\nb\nc"));
    QVERIFY(!r.hasDifferences());
    QCOMPARE(r.identical, 3);
}

KIVARA_REGISTER_TEST(JsTestResultsTest)
#include "tst_jstestresults.moc"
