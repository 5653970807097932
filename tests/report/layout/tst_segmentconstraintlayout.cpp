/*
 * Checks how a row of segments gets its lengths from minimum, desired, maximum, fixed and shared
 * limits under a total. Each test builds its own solver, feeds it through the setters and reads
 * the lengths back, in some cases without calling Layout() first. The expected numbers are small
 * enough to work out by hand, so they also serve as a description of the sizing rules.
 */
#include "devtools/testregistry.h"
#include "report/layout/segmentconstraintlayout.h"

#include <QJsonArray>
#include <QTest>

using namespace Report;

class SegmentConstraintLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void growsTowardDesiredLengths_data();
    void growsTowardDesiredLengths();
    void unlimitedExpansionGivesTheRestToFreeSegments();
    void fixedLengthsAndPercentages();
    void neverShrinksBelowMinimums();
    void settersGrowTheRowAndOnlyTighten();
    void symmetryGroupsAreSizedAlike();
    void spanMinimumWidensItsSegments();
    void changedFlag();
    void smallGrowthIsNoProgress();
    void copiesSolveApart();
    void json();
};

namespace {

// Every desired length is twice its minimum. The minimums add up to 60 and the desired lengths to
// 120, and the expected values in the tests below rest on these sums.
void setThree(SegmentConstraintLayout& solver)
{
    const double minimums[] = { 10, 20, 30 };
    const double desired[] = { 20, 40, 60 };
    for (unsigned short i = 0; i < 3; ++i) {
        solver.SetMinimumLength(i, minimums[i]);
        solver.SetDesiredLength(i, desired[i]);
    }
}

// Reads each segment with a span of 1. The number of segments is whatever the setters have created
// so far.
QList<double> lengths(const SegmentConstraintLayout& solver)
{
    QList<double> result;
    for (unsigned short i = 0; i < solver.GetNrSegments(); ++i)
        result << solver.GetLength(i, 1);
    return result;
}

} // namespace

void SegmentConstraintLayoutTest::growsTowardDesiredLengths_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QList<double>>("expected");
    // At 90 there are 30 to give beyond the minimums, while the segments want 60 more. Each gets
    // half of its wish: 10 + 5, 20 + 10 and 30 + 15. At 200 the row stops at 120 and 80 stay
    // unused.
    QTest::newRow("room for all desired lengths") << 120.0 << QList<double> { 20, 40, 60 };
    QTest::newRow("proportional growth") << 90.0 << QList<double> { 15, 30, 45 };
    QTest::newRow("no growth past the desired lengths") << 200.0 << QList<double> { 20, 40, 60 };
}

void SegmentConstraintLayoutTest::growsTowardDesiredLengths()
{
    QFETCH(double, total);
    QFETCH(QList<double>, expected);
    SegmentConstraintLayout solver(total);
    setThree(solver);
    solver.Layout();
    QCOMPARE(lengths(solver), expected);
    // The position of a segment is the sum of the lengths before it, 15 + 30 = 45 in the row with
    // total 90.
    QCOMPARE(solver.GetPosition(2), expected[0] + expected[1]);
    // For three segments an argument of 1 adds 4 to the sum of the lengths, so the row with total
    // 90 gives 94.
    QCOMPARE(solver.GetTotalLength(1), 4 + expected[0] + expected[1] + expected[2]);
}

void SegmentConstraintLayoutTest::unlimitedExpansionGivesTheRestToFreeSegments()
{
    SegmentConstraintLayout solver(200);
    setThree(solver);
    solver.Layout();
    // Reaching the target ends the passes without reporting growth.
    QVERIFY(!solver.ExpandTo(200, true));
    const QList<double> result = lengths(solver);
    // Layout() stops at 20, 40 and 60; the remaining 80 are shared 1:2:3, which gives 33.3, 66.7
    // and 100. Thirds have no exact double, so the values are compared to one decimal.
    QCOMPARE(qRound(result[0] * 10), 333);
    QCOMPARE(qRound(result[1] * 10), 667);
    QCOMPARE(qRound(result[2] * 10), 1000);
    // Already there: nothing more to do.
    QVERIFY(!solver.ExpandTo(200, true));
    QCOMPARE(lengths(solver), result);
}

void SegmentConstraintLayoutTest::fixedLengthsAndPercentages()
{
    SegmentConstraintLayout solver(300);
    solver.SetFixAbsoluteLength(0, 50);
    // The fraction applies to the whole total, 0.5 * 300 = 150, not to the 250 that the first
    // segment leaves.
    solver.SetFixPercLength(1, 0.5);
    solver.Layout();
    QCOMPARE(lengths(solver), (QList<double> { 50, 150 }));
    QVERIFY(solver.HasFixLength());
    // Without an index the question is about the whole row: it turns false here although segment 0
    // is still fixed. An index past the end, such as 7, simply answers false.
    solver.ClearFixLength(1);
    QVERIFY(!solver.HasFixLength(1));
    QVERIFY(!solver.HasFixLength());
    QVERIFY(!solver.HasFixLength(7));
}

void SegmentConstraintLayoutTest::neverShrinksBelowMinimums()
{
    SegmentConstraintLayout solver(100);
    solver.SetMinimumLength(0, 70);
    solver.SetMinimumLength(1, 80);
    // The minimums win over the total: 70 + 80 = 150 is kept although only 100 were allowed. The
    // second argument is the number of segments to add up.
    QCOMPARE(solver.GetLength(0, 2), 150.0);
    QCOMPARE(solver.GetTotalMinimumLength(), 150.0);
}

void SegmentConstraintLayoutTest::settersGrowTheRowAndOnlyTighten()
{
    SegmentConstraintLayout empty;
    // Setting segment 2 creates segments 0 and 1 as well, with length 0.
    empty.SetMinimumLength(2, 15);
    QCOMPARE(lengths(empty), (QList<double> { 0, 0, 15 }));

    SegmentConstraintLayout solver;
    solver.SetMinimumLength(0, 40);
    // A minimum can only rise and a maximum can only fall, so the 30 here and the 35 below are
    // ignored.
    solver.SetMinimumLength(0, 30);
    QCOMPARE(solver.GetSegment(0).minContentLength, 40.0);
    solver.SetMaximumLength(0, 25);
    // Where the limits conflict the maximum wins: the length is 25 although the stored minimum
    // stays 40.
    QCOMPARE(solver.GetLength(0, 1), 25.0);
    solver.SetMaximumLength(0, 35);
    QCOMPARE(solver.GetSegment(0).maxLength, 25.0);
    // Negative lengths change nothing.
    solver.SetMinimumLength(0, -5);
    solver.SetFixAbsoluteLength(0, -1);
    solver.SetTotalMaximumLength(-10);
    QCOMPARE(solver.GetSegment(0).minContentLength, 40.0);
    QVERIFY(!solver.HasFixLength(0));
}

void SegmentConstraintLayoutTest::symmetryGroupsAreSizedAlike()
{
    SegmentConstraintLayout solver;
    // The group is formed before any minimum is set. That is why its record still reads -1 at the
    // end of the test.
    solver.SetSymmetry(0, QStringLiteral("g"));
    solver.SetSymmetry(1, QStringLiteral("g"));
    solver.SetMinimumLength(0, 10);
    solver.SetMinimumLength(1, 30);
    // The merged minimums count from the next layout on.
    QCOMPARE(lengths(solver), (QList<double> { 10, 30 }));
    solver.Layout();
    // The larger minimum of the group, 30, now applies to both members.
    QCOMPARE(lengths(solver), (QList<double> { 30, 30 }));
    // The group's record keeps the values it was made with.
    QCOMPARE(solver.GetSegment(0).minContentLength, -1.0);
}

void SegmentConstraintLayoutTest::spanMinimumWidensItsSegments()
{
    SegmentConstraintLayout solver(100);
    solver.SetMinimumLength(0, 20);
    solver.SetDesiredLength(0, 20);
    solver.SetMinimumLength(1, 30);
    solver.SetDesiredLength(1, 30);
    // The two segments together must reach 100 but have only 50. The missing 50 are shared 20:30
    // in line with their lengths, which gives 40 and 60.
    solver.SetMinimumLength(0, 2, 100);
    QCOMPARE(lengths(solver), (QList<double> { 40, 60 }));
    // A span minimum already met records nothing.
    solver.SetMinimumLength(0, 2, 40);
    QCOMPARE(solver.ToJson().value(QStringLiteral("spans")).toArray().size(), 1);
}

void SegmentConstraintLayoutTest::changedFlag()
{
    SegmentConstraintLayout solver;
    // A new solver counts as changed, and asking clears the flag. The order of the calls therefore
    // matters, and each second call checks the clearing.
    QVERIFY(solver.HasLayoutChanged());
    QVERIFY(!solver.HasLayoutChanged());
    solver.SetMinimumLength(0, 10);
    QVERIFY(solver.HasLayoutChanged());
    QVERIFY(!solver.HasLayoutChanged());
    // A minimum below the present 10 has no effect, and marking a segment flexible doesn't raise
    // the flag either.
    solver.SetMinimumLength(0, 5);
    solver.SetFlexible(0, true);
    QVERIFY(!solver.HasLayoutChanged());
}

void SegmentConstraintLayoutTest::smallGrowthIsNoProgress()
{
    SegmentConstraintLayout solver;
    solver.SetMinimumLength(0, 10);
    solver.SetMinimumLength(1, 10);
    // The row goes from 20 to 21, so each segment gains 0.5, yet the result is false. The return
    // value must not be read as "nothing was changed".
    QVERIFY(!solver.ExpandTo(21, true));
    QCOMPARE(lengths(solver), (QList<double> { 10.5, 10.5 }));

    // Growth that stops short of the target at the maxima is reported.
    SegmentConstraintLayout limited;
    limited.SetMinimumLength(0, 10);
    limited.SetMinimumLength(1, 10);
    limited.SetMaximumLength(0, 15);
    limited.SetMaximumLength(1, 15);
    // The maxima stop the row at 30, short of 40. It has grown by 10 and the target is still open,
    // so the result is true.
    QVERIFY(limited.ExpandTo(40, true));
    QCOMPARE(lengths(limited), (QList<double> { 15, 15 }));
}

void SegmentConstraintLayoutTest::copiesSolveApart()
{
    SegmentConstraintLayout shared(90);
    setThree(shared);
    // The copy is taken before the first solver is solved. Changing the total of the copy must not
    // reach the other one, which still solves for 90 when its lengths are read.
    SegmentConstraintLayout copy(shared);
    copy.SetTotalMaximumLength(120);
    copy.Layout();
    QCOMPARE(lengths(copy), (QList<double> { 20, 40, 60 }));
    QCOMPARE(lengths(shared), (QList<double> { 15, 30, 45 }));
}

void SegmentConstraintLayoutTest::json()
{
    SegmentConstraintLayout solver(100);
    solver.SetMinimumLength(0, 10);
    // Touching segment 1 is enough to create it, so two segments are written although only the
    // first has a minimum.
    solver.SetFlexible(1, true);
    solver.SetSymmetry(1, QStringLiteral("amounts"));
    const QJsonArray segments = solver.ToJson().value(QStringLiteral("segments")).toArray();
    QCOMPARE(segments.size(), 2);
    const QJsonObject first = segments[0].toObject();
    QCOMPARE(first.value(QStringLiteral("minContentLength")).toDouble(), 10.0);
    // Values that were never set are left out of the object, and so is a flag that is false.
    // Readers have to treat a missing key as the default.
    QVERIFY(!first.contains(QStringLiteral("maxLength")));
    QVERIFY(!first.contains(QStringLiteral("span")));
    QVERIFY(!first.contains(QStringLiteral("flexible")));
    const QJsonObject second = segments[1].toObject();
    QCOMPARE(second.value(QStringLiteral("symId")).toString(), QStringLiteral("amounts"));
    QCOMPARE(second.value(QStringLiteral("flexible")).toBool(), true);
    QVERIFY(!second.contains(QStringLiteral("minContentLength")));
}

KIVARA_REGISTER_TEST(SegmentConstraintLayoutTest)

#include "tst_segmentconstraintlayout.moc"
