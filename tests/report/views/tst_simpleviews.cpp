#include "devtools/testregistry.h"
#include "report/document/listnode.h"
#include "report/document/orderedlistnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/textnode.h"
#include "report/document/unorderedlistnode.h"
#include "report/views/imageview.h"
#include "report/views/linebreakview.h"
#include "report/views/orderedlistview.h"
#include "report/views/paragraphview.h"
#include "report/views/unorderedlistview.h"
#include "tests/report/layout/blockfixture.h"

#include <QTest>

using namespace Report;

class SimpleViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void imageSize_data();
    void imageSize();
    void imageThatCannotBeLoaded();
    void imageDrawsIntoItsContentBox();
    void lineBreakStartsANewLine();
    void paragraphContinuesAsAParagraph();
    void orderedListNumbersItsItems();
    void unorderedListDrawsDots();
};

void SimpleViewsTest::imageSize_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QSizeF>("available");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("scaling");
    const QSizeF room(1000, 1000);
    QTest::newRow("natural size") << "" << room << QSizeF(200, 100) << 1.0;
    QTest::newRow("width keeps the proportions") << "width: 50pt" << room << QSizeF(50, 25) << 1.0;
    QTest::newRow("height keeps the proportions")
        << "height: 50pt" << room << QSizeF(100, 50) << 1.0;
    QTest::newRow("both given") << "width: 30pt; height: 70pt" << room << QSizeF(30, 70) << 1.0;
    QTest::newRow("padding around the content")
        << "padding: 5pt" << room << QSizeF(210, 110) << 1.0;
    QTest::newRow("shrunk to the width")
        << "overflow: shrink" << QSizeF(160, 1000) << QSizeF(200, 100) << 0.8;
    QTest::newRow("then to the height")
        << "overflow: shrink" << QSizeF(160, 40) << QSizeF(200, 100) << 0.4;
    QTest::newRow("no shrinking without room")
        << "overflow: shrink" << QSizeF(-10, 0) << QSizeF(200, 100) << 1.0;
}

void SimpleViewsTest::imageSize()
{
    QFETCH(QString, declarations);
    QFETCH(QSizeF, available);
    QFETCH(QSizeF, size);
    QFETCH(double, scaling);
    BlockFixture fixture(QStringLiteral("img { %1 }").arg(declarations));
    ImageNode* node = fixture.AddImage(QStringLiteral("200x100"));
    ImageView view(*node, &fixture.sheet, &fixture.root);
    int state = 0;
    QVERIFY(!view.Layout(fixture.device, fixture.context, available, state, 0));
    QCOMPARE(view.GetSize(), size * scaling);
    QCOMPARE(view.GetScaling(), scaling);
    QCOMPARE(fixture.context.GetLayoutStepPos(), 1000);
}

void SimpleViewsTest::imageThatCannotBeLoaded()
{
    BlockFixture fixture;
    ImageNode* node = fixture.AddImage(QStringLiteral("missing.png"));
    ImageView view(*node, &fixture.sheet, &fixture.root);
    int state = 0;
    QVERIFY(!view.Layout(fixture.device, fixture.context, QSizeF(100, 100), state, 0));
    QCOMPARE(view.GetSize(), QSizeF(0, 0));
    view.Draw(fixture.device);
    QVERIFY(fixture.device.GetLog().isEmpty());
}

void SimpleViewsTest::imageDrawsIntoItsContentBox()
{
    BlockFixture fixture(QStringLiteral("img { padding: 5pt; width: 20pt; height: 10pt }"));
    ImageNode* node = fixture.AddImage(QStringLiteral("200x100"));
    ImageView view(*node, &fixture.sheet, &fixture.root);
    view.SetPos(QPointF(7, 9));
    int state = 0;
    QVERIFY(!view.Layout(fixture.device, fixture.context, QSizeF(100, 100), state, 0));
    view.Draw(fixture.device);
    QCOMPARE(
        fixture.device.lastCall().value(QStringLiteral("rect")).toRectF(), QRectF(5, 5, 20, 10));
    QCOMPARE(fixture.device.imageRects, QList<QRectF> { QRectF(12, 14, 20, 10) });
    QCOMPARE(view.GetBaseline(fixture.device), 5.0);
    QCOMPARE(view.GetLowerBaseline(fixture.device), 25.0);
}

void SimpleViewsTest::lineBreakStartsANewLine()
{
    BlockFixture fixture;
    auto* paragraph = new ParagraphNode(QStringLiteral("ab"));
    paragraph->AddLineBreak(QString());
    paragraph->AddText(QStringLiteral("cd"), QString());
    fixture.box->AddChild(paragraph);
    QVERIFY(!fixture.Layout(QSizeF(300, 500)));
    const QList<IView*>& lines = fixture.block->GetChilds().first()->GetChilds();
    QCOMPARE(lines.size(), 3);
    QVERIFY(dynamic_cast<LineBreakView*>(lines[1]));
    QCOMPARE(lines[0]->GetPos(), QPointF(0, 0));
    QCOMPARE(lines[2]->GetPos(), QPointF(0, 10));
}

void SimpleViewsTest::paragraphContinuesAsAParagraph()
{
    BlockFixture fixture;
    fixture.box->AddChild(new ParagraphNode(QStringLiteral("one two three four")));
    QVERIFY(!fixture.Layout(QSizeF(30, 500), IView::LAYOUT_WHOLE_DOCUMENT));
    int state = 0;
    std::unique_ptr<IView> rest(
        fixture.block->Layout(fixture.device, fixture.context, QSizeF(30, 25), state, 0));
    QVERIFY(rest);
    IView* first = fixture.block->GetChilds().first();
    IView* second = rest->GetChilds().first();
    QVERIFY(dynamic_cast<ParagraphView*>(second));
    QVERIFY(second->GetPseudoClasses().contains(QStringLiteral("following-view")));
    QVERIFY(!first->GetPseudoClasses().contains(QStringLiteral("following-view")));
    QCOMPARE(first->GetChilds().size(), 2);
    QCOMPARE(second->GetChilds().size(), 1);
}

void SimpleViewsTest::orderedListNumbersItsItems()
{
    BlockFixture fixture(QStringLiteral("ol { color: green }"));
    auto* list = new OrderedListNode();
    list->AddChild(new ListNode(QStringLiteral("first")));
    auto* nested = new UnorderedListNode();
    nested->AddChild(new ListNode(QStringLiteral("inner")));
    list->AddChild(nested);
    list->AddChild(new ListNode(QStringLiteral("third")));
    fixture.box->AddChild(list);
    QVERIFY(!fixture.Layout(QSizeF(300, 500)));
    IView* listView = fixture.block->GetChilds().first();
    QVERIFY(dynamic_cast<OrderedListView*>(listView));
    // One indent (1em, 10 points) narrower than the room.
    QCOMPARE(listView->GetSize().width(), 290.0);
    fixture.device.ResetLog();
    listView->Draw(fixture.device);
    QStringList markers;
    QList<QRectF> boxes;
    for (const MockDevice::Call& call : fixture.device.GetLog()) {
        const QString text = call.value(QStringLiteral("text")).toString();
        if (text.endsWith(QLatin1Char('.'))) {
            markers << text;
            boxes << call.value(QStringLiteral("rect")).toRectF();
            QCOMPARE(call.value(QStringLiteral("color")).value<QColor>(),
                QColor(QStringLiteral("green")));
        }
    }
    QCOMPARE(markers, (QStringList { "1.", "2." }));
    QCOMPARE(boxes, (QList<QRectF> { QRectF(0, 0, 10, 10), QRectF(0, 20, 10, 10) }));
    // Items are drawn one indent to the right.
    QCOMPARE(fixture.device.textOrigins.at(1), QPointF(10, 0));
}

void SimpleViewsTest::unorderedListDrawsDots()
{
    BlockFixture fixture;
    auto* list = new UnorderedListNode();
    list->AddChild(new ListNode(QStringLiteral("a")));
    list->AddChild(new ListNode(QStringLiteral("b")));
    fixture.box->AddChild(list);
    QVERIFY(!fixture.Layout(QSizeF(300, 500)));
    fixture.device.ResetLog();
    fixture.block->GetChilds().first()->Draw(fixture.device);
    QList<QRectF> dots;
    for (const MockDevice::Call& call : fixture.device.GetLog()) {
        if (call.value(QStringLiteral("function")) == QLatin1String("DrawEllipse"))
            dots << call.value(QStringLiteral("rect")).toRectF();
    }
    QCOMPARE(dots.size(), 2);
    QCOMPARE(dots[1].topLeft(), QPointF(0, 13));
    QVERIFY(qAbs(dots[1].width() - 10.0 / 3) < 1e-9);
}

KIVARA_REGISTER_TEST(SimpleViewsTest)

#include "tst_simpleviews.moc"
