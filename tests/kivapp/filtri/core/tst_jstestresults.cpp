/*
 * Checks the log comparison of JsTestResults: counters, listed rows, summary text and the parts of
 * a log that never count. Short random logs are compared with tableWalk, a plain and slow version
 * of the same walk; long ones, past the table limit, are judged by commonLength and by undoing the
 * rows. rowsOf and countersOf put a result in the form the walk returns. One JsTestResults may be
 * used for several comparisons in a row.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/core/jstestresults.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <utility>
#include <vector>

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
    // The date goes into places that must not count, and its length sets the elapsed seconds: 10
    // characters give 0, the 16 of 2025-12-31 10:00 give 6. The amount stays fixed.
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

QString numberedLines(int from, int to)
{
    QStringList lines;
    for (int i = from; i < to; ++i)
        lines << QStringLiteral("\\keyvalue{line}{%1}").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// The length of a longest common subsequence of two logs of one-letter
// lines, given as their letters, two rows of the table at a time.
int commonLength(const QString& a, const QString& b)
{
    std::vector<int> above(size_t(b.size()) + 1, 0);
    std::vector<int> row(size_t(b.size()) + 1, 0);
    const QChar* const aLetters = a.constData();
    const QChar* const bLetters = b.constData();
    for (int i = 1; i <= a.size(); ++i) {
        for (int j = 1; j <= b.size(); ++j)
            row[j] = aLetters[i - 1] == bLetters[j - 1] ? above[j - 1] + 1
                                                        : std::max(above[j], row[j - 1]);
        // After the swap, above holds the row just filled, which is why the result is read from it
        // and not from row. Entry 0 is never written and stays 0 in both.
        std::swap(above, row);
    }
    return above[size_t(b.size())];
}

struct Walk
{
    QList<int> counters; // differences, added, deleted, identical, total
    QStringList rows;
};

// The rows and counters of the full table walked back from the end, taking
// the added line on a tie, worked out the slow way.
Walk tableWalk(const QStringList& a, const QStringList& b)
{
    QVector<QVector<int>> c(a.size() + 1, QVector<int>(b.size() + 1, 0));
    for (int i = 1; i <= a.size(); ++i) {
        for (int j = 1; j <= b.size(); ++j)
            c[i][j] = a[i - 1] == b[j - 1] ? c[i - 1][j - 1] + 1
                                           : std::max(c[i - 1][j], c[i][j - 1]);
    }
    QStringList backwards; // "=" for a common line, else the row
    // The walk starts at the end, so the added line taken first on a tie lands after the deleted
    // one once the rows are reversed: for b replaced by c, the row with - b comes before the row
    // with + c.
    for (int i = a.size(), j = b.size(); i > 0 || j > 0;) {
        if (i > 0 && j > 0 && a[i - 1] == b[j - 1]) {
            backwards << QStringLiteral("=");
            --i;
            --j;
        } else if (j > 0 && (i == 0 || c[i][j - 1] >= c[i - 1][j])) {
            // The leading blank marks an added row; the counting loop below and
            // longLogsGiveAShortestEdit tell the two kinds apart by it.
            backwards << QStringLiteral(" %1 + %2").arg(j).arg(b[j - 1]);
            --j;
        } else {
            backwards << QStringLiteral("%1  - %2").arg(i).arg(a[i - 1]);
            --i;
        }
    }
    Walk walk { { 0, 0, 0, 0, 0 }, {} };
    int plus = 0;
    int minus = 0;
    // Closes a run of changes between two common lines. Additions and deletions are paired as
    // differences and the rest counts on one side: 2 added and 3 deleted give 2 differences, 1
    // deleted and 3 in total.
    const auto commit = [&] {
        walk.counters[0] += std::min(plus, minus);
        walk.counters[1] += std::max(0, plus - minus);
        walk.counters[2] += std::max(0, minus - plus);
        walk.counters[4] += std::max(plus, minus);
        plus = minus = 0;
    };
    for (auto it = backwards.crbegin(); it != backwards.crend(); ++it) {
        if (*it == QLatin1String("=")) {
            commit();
            ++walk.counters[3];
            ++walk.counters[4];
        } else {
            (it->startsWith(QLatin1Char(' ')) ? plus : minus) += 1;
            walk.rows << *it;
        }
    }
    // A run that reaches the end of the logs has no common line after it to close it.
    commit();
    return walk;
}

QStringList rowsOf(const JsTestResults& r)
{
    QString text;
    QTextStream out(&text);
    r.writeTestDifferences(out, nullptr);
    out.flush();
    QStringList rows = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each row starts with three tabs, which tableWalk does not write.
    for (QString& row : rows)
        row.remove(0, 3);
    return rows;
}

// In the order of Walk::counters, so the two lists compare directly.
QList<int> countersOf(const JsTestResults& r)
{
    return { r.differences, r.added, r.deleted, r.identical, r.total };
}

// One-letter lines let a log be joined into a string where each character is a line, as
// commonLength expects.
QStringList randomLines(QRandomGenerator& random, int size)
{
    const QStringList alphabet { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
    QStringList lines;
    for (int i = 0; i < size; ++i)
        lines << alphabet.at(random.bounded(alphabet.size()));
    return lines;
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
    void equalLogsCompareEqualWhateverTheirSize_data();
    void equalLogsCompareEqualWhateverTheirSize();
    void longLogsShowEachChange();
    void smallLogsFollowTheTableWalk();
    void longLogsGiveAShortestEdit();
    void logsThatDifferEverywherePastTheLimitFailWithoutComparing();
    void onlyRealChangesCount();
    void oddInputDoesNotBreakTheComparison();
};

// A replaced line counts as one difference and not as a deletion plus an addition, though its pair
// of rows shows both: 1 identical and 1 different make 2 in total.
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

// Without differences the summary ends after the counters; the section with the rows is left out,
// heading included.
void JsTestResultsTest::summaryOfEqualLogs()
{
    JsTestResults r;
    r.compareResults(QStringLiteral("x\ny\nz"), QStringLiteral("x\ny\nz"));
    QCOMPARE(summaryOf(r),
        QStringLiteral("Test summary\n------------\n\nTest succesfully completed\n\n"
                       "Differences:  0\nAdded:        0\nDeleted:      0\n"
                       "Identical:    3\nTotal:        3\n\n\n"));
}

// An empty log has no lines. Were it taken as one blank line, the result would be 1 difference and
// 2 added.
void JsTestResultsTest::emptyAgainstThreeLines()
{
    JsTestResults r;
    r.compareResults(QString(), QStringLiteral("a\nb\nc"));
    QCOMPARE(r.added, 3);
    QCOMPARE(r.total, 3);
    QVERIFY(r.hasDifferences());
}

// At 100,000 lines a full table would need about ten billion cells, so equal logs have to be
// recognised without one.
void JsTestResultsTest::equalLogsCompareEqualWhateverTheirSize_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("5,100 lines") << 5100;
    QTest::newRow("100,000 lines") << 100000;
}

void JsTestResultsTest::equalLogsCompareEqualWhateverTheirSize()
{
    QFETCH(int, lines);
    const QString log = numberedLines(0, lines);
    JsTestResults r;
    r.compareResults(log, QString(log));
    QVERIFY2(!r.hasDifferences(), qPrintable(summaryOf(r).left(400)));
    QCOMPARE(r.identical, lines);
    QCOMPARE(r.total, lines);
}

// Changes far apart in long logs: each is listed where it is, nothing else.
void JsTestResultsTest::longLogsShowEachChange()
{
    QStringList expected = numberedLines(0, 40000).split(QLatin1Char('\n'));
    QStringList result = expected;
    result[5] = QStringLiteral("changed");
    result.removeAt(20000);
    result.insert(39990, QStringLiteral("new"));
    JsTestResults r;
    r.compareResults(expected.join(QLatin1Char('\n')), result.join(QLatin1Char('\n')));
    QCOMPARE((QList<int> { r.differences, r.added, r.deleted, r.identical, r.total }),
        (QList<int> { 1, 1, 1, 39998, 40001 }));
    QString rows;
    QTextStream out(&rows);
    r.writeTestDifferences(out, nullptr);
    out.flush();
    QCOMPARE(rows,
        QStringLiteral("\t\t\t6  - \\keyvalue{line}{5}\n\t\t\t 6 + changed\n"
                       "\t\t\t20001  - \\keyvalue{line}{20000}\n"
                       "\t\t\t 39991 + new\n"));
}

// Random logs of few distinct lines, so that many alignments tie: up to
// the table's size the rows and counters are those of the table walk.
void JsTestResultsTest::smallLogsFollowTheTableWalk()
{
    // A fixed seed gives the same logs on every run, so a failure can be repeated. The lengths run
    // from 0 to 24, empty logs included.
    QRandomGenerator random(20240229);
    for (int round = 0; round < 400; ++round) {
        const QStringList a = randomLines(random, random.bounded(25));
        const QStringList b = randomLines(random, random.bounded(25));
        JsTestResults r;
        r.compareResults(a.join(QLatin1Char('\n')), b.join(QLatin1Char('\n')));
        const Walk walk = tableWalk(a, b);
        const QString which = a.join(QString()) + QLatin1Char('/') + b.join(QString());
        QVERIFY2(countersOf(r) == walk.counters, qPrintable(which));
        QVERIFY2(rowsOf(r) == walk.rows, qPrintable(which));
        QCOMPARE(r.hasDifferences(), a != b);
    }
}

// Past the table's size, with ties everywhere: the identical lines are as
// many as a longest common subsequence has, the rows turn the reference into
// the tested log, and the counters add up.
void JsTestResultsTest::longLogsGiveAShortestEdit()
{
    QRandomGenerator random(20261231);
    const QStringList a = randomLines(random, 5100);
    QStringList b = a;
    for (int change = 0; change < 300; ++change) {
        // At most 300 of 5100 lines can be removed, so b never gets empty and the position is
        // valid for each of the three edits.
        const int at = random.bounded(b.size());
        switch (random.bounded(3)) {
        case 0:
            b.removeAt(at);
            break;
        case 1:
            b.insert(at, randomLines(random, 1).first());
            break;
        default:
            b[at] = randomLines(random, 1).first();
        }
    }
    // Guards the test itself: were the limit raised above this size, the run would no longer reach
    // the code for long logs.
    QVERIFY(qint64(a.size() + 1) * (b.size() + 1) > JsTestResults::MaxTableCells);
    JsTestResults r;
    r.compareResults(a.join(QLatin1Char('\n')), b.join(QLatin1Char('\n')));
    QCOMPARE(r.identical, commonLength(a.join(QString()), b.join(QString())));
    QCOMPARE(r.total, r.identical + r.differences + r.added + r.deleted);
    QVERIFY(r.hasDifferences());

    // These mark the lines named by the rows. With those taken out of both logs, the remaining
    // lines must be the same, or some change was missed or invented.
    QVector<bool> gone(a.size(), false);
    QVector<bool> extra(b.size(), false);
    for (const QString& row : rowsOf(r)) {
        const bool isAdded = row.startsWith(QLatin1Char(' '));
        const QStringList parts = row.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(parts.size(), 3);
        const int k = parts.at(0).toInt() - 1;
        QCOMPARE(parts.at(1), isAdded ? QStringLiteral("+") : QStringLiteral("-"));
        // value() gives an empty string for a number out of range, so a wrong row number fails
        // here, before k is used as an index.
        QCOMPARE(parts.at(2), isAdded ? b.value(k) : a.value(k));
        (isAdded ? extra : gone)[k] = true;
    }
    QStringList keptA;
    QStringList keptB;
    for (int i = 0; i < a.size(); ++i) {
        if (!gone[i])
            keptA << a[i];
    }
    for (int j = 0; j < b.size(); ++j) {
        if (!extra[j])
            keptB << b[j];
    }
    QVERIFY(keptA == keptB);
}

// No line is common: the first log counts up from 0, the second down from -1, as starting both at
// 0 would share a line. The comparison gives up, reports a failure and says why in the summary.
void JsTestResultsTest::logsThatDifferEverywherePastTheLimitFailWithoutComparing()
{
    JsTestResults r;
    QStringList first;
    QStringList second;
    for (int i = 0; i < 200000; ++i) {
        first << QString::number(i);
        second << QString::number(-i - 1);
    }
    r.compareResults(first.join(QLatin1Char('\n')), second.join(QLatin1Char('\n')));
    QVERIFY(r.hasDifferences());
    QVERIFY(summaryOf(r).contains(QStringLiteral("Test failed")));
    QVERIFY(summaryOf(r).contains(QStringLiteral("logs too large to compare")));
    // The same object compares the next pair as usual.
    r.compareResults(numberedLines(0, 500), numberedLines(0, 500));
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
    // Works on a copy, so that other keeps its line ends for the last comparison.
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
    // A lone carriage return ends a line, just like a line feed.
    r.compareResults(QStringLiteral("a\rb\rc"), QStringLiteral("a\nb\nc"));
    QVERIFY(!r.hasDifferences());
    QCOMPARE(r.identical, 3);
}

KIVARA_REGISTER_TEST(JsTestResultsTest)
#include "tst_jstestresults.moc"
