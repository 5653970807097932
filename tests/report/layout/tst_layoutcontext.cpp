/*
 * Covers the state that a layout shares between its views: progress, messages, column solvers,
 * fonts and the cancel flag. Most tests use a LayoutContext directly, without laying anything out,
 * and read back what it keeps. Progress comes from a step position and a maximum, both of which
 * can change in any order, and is signalled to observers. The other stores are looked up by view,
 * by table key, or by style and device, so those tests check which requests share an entry.
 */
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/devices/mockdevice.h"
#include "report/document/sectionnode.h"
#include "report/document/textnode.h"
#include "report/layout/layoutcontext.h"
#include "report/layout/layoutmsg.h"
#include "report/layout/segmentconstraintlayout.h"
#include "report/views/blockview.h"
#include "report/views/cssviewfont.h"
#include "report/views/textview.h"

#include <QSignalSpy>
#include <QTest>

using namespace Report;

class LayoutContextTest : public QObject
{
    Q_OBJECT

private slots:
    void progress_data();
    void progress();
    void signalsOnlyChanges();
    void incrementRaisesTheMaximumWhenAsked();
    void progressOfLongRunsDoesNotOverflow();
    void removeMessagesOfOneView();
    void removeMessagesOfATree();
    void oneSolverPerTableKey();
    void oneFontPerStyleAndDevice();
    void defaultMessage();
    void cancel();
};

void LayoutContextTest::progress_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");
    // Values are in thousandths of the maximum. Zero appears only when there is neither a maximum
    // nor a step; as soon as a maximum is set, the least value shown is 1.
    QTest::newRow("nothing to do") << 0 << 0 << 0;
    QTest::newRow("steps without a maximum") << 0 << 5 << 1000;
    QTest::newRow("first step shows") << 100 << 0 << 1;
    QTest::newRow("half way") << 200 << 100 << 500;
    // 1 * 1000 / 3 = 333.33 is cut to 333, not rounded.
    QTest::newRow("truncated") << 3 << 1 << 333;
    QTest::newRow("past the maximum") << 100 << 150 << 1000;
    QTest::newRow("negative position") << 100 << -5 << 1;
}

void LayoutContextTest::progress()
{
    QFETCH(int, maximum);
    QFETCH(int, position);
    QFETCH(int, expected);
    LayoutContext context;
    context.SetLayoutMaxSteps(maximum);
    context.SetLayoutStepPos(position);
    QCOMPARE(context.GetLayoutStepPos(), expected);
}

void LayoutContextTest::signalsOnlyChanges()
{
    LayoutContext context;
    QSignalSpy spy(&context, &LayoutContext::LayoutProgressChanged);
    context.SetLayoutMaxSteps(100);
    context.SetLayoutStepPos(50);
    context.SetLayoutStepPos(50);
    // Setting the maximum alone moves the progress from 0 to 1 and sends the first signal,
    // position 50 of 100 sends 500, and repeating that position sends nothing.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[0][0].toInt(), 1);
    QCOMPARE(spy[1][0].toInt(), 500);
    context.Reset();
    context.Reset();
    // The two resets together add two signals, and the last one carries 0.
    QCOMPARE(spy.size(), 4);
    QCOMPARE(spy[3][0].toInt(), 0);
    QCOMPARE(context.GetLayoutStepPos(), 0);
}

void LayoutContextTest::incrementRaisesTheMaximumWhenAsked()
{
    LayoutContext context;
    context.SetLayoutStepPos(10);
    context.SetLayoutMaxSteps(20);
    QCOMPARE(context.GetLayoutStepPos(), 500);
    QSignalSpy spy(&context, &LayoutContext::LayoutProgressChanged);
    context.SetIncrementMaxWithPos(true);
    context.IncrLayoutStep(3);
    QCOMPARE(spy.size(), 1);
    // Position and maximum both grow by 3, so 10/20 becomes 13/23, and 13000 / 23 is cut to 565.
    // The two changes are reported with one signal.
    QCOMPARE(spy[0][0].toInt(), 565);
    context.SetIncrementMaxWithPos(false);
    context.IncrLayoutMaxStep(7);
    context.IncrLayoutStep();
    // With the switch off, the maximum grows only when told to: 23 + 7 = 30. The single step makes
    // the position 14, which gives 466.
    QCOMPARE(context.GetLayoutStepPos(), 14 * 1000 / 30);
}

void LayoutContextTest::progressOfLongRunsDoesNotOverflow()
{
    LayoutContext context;
    context.SetLayoutMaxSteps(4000000);
    context.SetLayoutStepPos(3000000);
    // 3000000 * 1000 is about 3e9, above the largest 32-bit int of 2147483647, so the product has
    // to be formed in a wider type.
    QCOMPARE(context.GetLayoutStepPos(), 750);
    context.SetLayoutMaxSteps(INT_MAX);
    context.SetLayoutStepPos(INT_MAX - 1);
    QCOMPARE(context.GetLayoutStepPos(), 999);
    // Counters saturate rather than wrap.
    context.IncrLayoutStep(10);
    // Adding 10 to INT_MAX - 1 stops at the limit and gives the full 1000. A wrapped position
    // would be negative and show as 1.
    QCOMPARE(context.GetLayoutStepPos(), 1000);
}

void LayoutContextTest::removeMessagesOfOneView()
{
    // Both views show the same node, so a removal that went by node instead of view would take the
    // messages of both.
    SectionNode node;
    BlockView a(node, nullptr, nullptr);
    BlockView b(node, nullptr, nullptr);
    LayoutContext context;
    context.AddMessage(LayoutMsg(LayoutMsg::ContentExceedsSize, QStringLiteral("1"), &a, 1));
    context.AddMessage(LayoutMsg(LayoutMsg::ContentExceedsSize, QStringLiteral("2"), &b, 2));
    context.AddMessage(LayoutMsg(LayoutMsg::ContentExceedsSize, QStringLiteral("3"), &a, 3));
    context.AddMessage(LayoutMsg(LayoutMsg::FontReplaced, QStringLiteral("4"), nullptr, 0));
    context.RemoveMessages(&b);
    // A second removal finds nothing and must leave the rest alone.
    context.RemoveMessages(&b);
    QStringList left;
    for (const LayoutMsg& message : context.GetMessages())
        left << message.GetDescrizione();
    QCOMPARE(left, (QStringList { "1", "3", "4" }));
    // The message was given a view but no node, so the node it reports comes from that view.
    QCOMPARE(context.GetMessages().first().GetNode(), &node);
    context.RemoveMessages(&a);
    // Message 4 has a null view, belongs to neither block and is the one that remains.
    QCOMPARE(context.GetMessages().size(), 1);
}

void LayoutContextTest::removeMessagesOfATree()
{
    SectionNode node;
    BlockView outer(node, nullptr, nullptr);
    auto* inner = new BlockView(node, nullptr, nullptr);
    outer.AddChild(inner);
    BlockView other(node, nullptr, nullptr);
    LayoutContext context;
    context.AddMessage(LayoutMsg(LayoutMsg::ContentExceedsSize, QString(), inner, 1));
    context.AddMessage(LayoutMsg(LayoutMsg::ContentExceedsSize, QString(), &other, 2));
    context.AddMessage(LayoutMsg(LayoutMsg::ContentExceedsSize, QString(), &outer, 3));
    context.RemoveMessagesOfTree(&outer);
    // The message of the inner view goes along with that of its parent. The one between them
    // belongs to a view outside the tree and stays, recognised by its reference 2.
    QCOMPARE(context.GetMessages().size(), 1);
    QCOMPARE(context.GetMessages().first().GetDataRef(), 2);
}

void LayoutContextTest::oneSolverPerTableKey()
{
    LayoutContext context;
    SegmentConstraintLayout& first = context.GetTableColLayout(QStringLiteral("t"), 100);
    first.SetMinimumLength(0, 10);
    first.SetDesiredLength(0, 500);
    SegmentConstraintLayout& again = context.GetTableColLayout(QStringLiteral("t"), 300);
    QCOMPARE(&again, &first);
    // The width passed with a known key is ignored: the solver keeps the 100 of the first request,
    // and the desired 500 is cut to it. Tables that share a key share their columns this way.
    QCOMPARE(again.GetLength(0, 1), 100.0);
    QVERIFY(&context.GetTableColLayout(QStringLiteral("u"), 300) != &first);
}

void LayoutContextTest::oneFontPerStyleAndDevice()
{
    CssStyleSheet sheet;
    sheet.Parse(
        QStringLiteral("span { font-family: serif; font-size: 9 } .strong { font-weight: bold }"));
    const TextNode plainNode(QStringLiteral("a"));
    const TextNode otherNode(QStringLiteral("b"));
    const TextNode strongNode(QStringLiteral("c"), QStringLiteral("strong"));
    const TextView plain(plainNode, &sheet, nullptr);
    const TextView other(otherNode, &sheet, nullptr);
    const TextView strong(strongNode, &sheet, nullptr);
    MockDevice device;
    MockDevice second;
    LayoutContext context;

    const CssViewFont& font = context.GetViewFont(device, &plain);
    QCOMPARE(font.GetFamilyName(), QStringLiteral("serif"));
    QCOMPARE(font.GetSize(), 9.0);
    QVERIFY(!font.IsBold());
    // Two views of different nodes but equal style get the very same object, compared by address.
    QCOMPARE(&context.GetViewFont(device, &other), &font);
    const CssViewFont& bold = context.GetViewFont(device, &strong);
    QVERIFY(bold.IsBold());
    QCOMPARE(bold.GetSize(), 9.0);
    // Each device's own font, never one another device made.
    const CssViewFont& elsewhere = context.GetViewFont(second, &plain);
    // The first reference is used again after further fonts were requested, so adding entries must
    // not move the existing ones.
    QVERIFY(elsewhere.GetFont() != font.GetFont());
    // Equality by pointer shows that the context takes the font from the device it is asked for,
    // and that the device returns the same font for the same arguments.
    QCOMPARE(elsewhere.GetFont(), second.GetFont(QStringLiteral("serif"), 9, false, false));
}

void LayoutContextTest::defaultMessage()
{
    const LayoutMsg message;
    QCOMPARE(message.GetCategory(), 0);
    // The reference defaults to -1 rather than 0, which leaves 0 usable as a real value.
    QCOMPARE(message.GetDataRef(), -1);
    QVERIFY(!message.GetView());
    QVERIFY(!message.GetNode());
    QVERIFY(message.GetDescrizione().isEmpty());
}

void LayoutContextTest::cancel()
{
    LayoutContext context;
    QVERIFY(!context.IsLayoutingCancelled());
    context.CancelLayouting();
    QVERIFY(context.IsLayoutingCancelled());
    context.Reset();
    // Reset clears the progress but not the cancel flag. A cancel requested before a reset would
    // otherwise be lost and the layout would run on.
    QVERIFY(context.IsLayoutingCancelled());
}

KIVARA_REGISTER_TEST(LayoutContextTest)

#include "tst_layoutcontext.moc"
