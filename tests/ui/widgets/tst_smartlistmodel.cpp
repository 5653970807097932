/*
 * Checks the widths and header sizes a list model reports, against QFontMetrics built from the
 * model's own font or against widths read earlier, so the tests hold with whatever font the
 * machine has. A column must be as wide as its widest text plus 10. One test changes the font
 * between two additions, another compares the header size hints with the style's margin. Each test
 * builds its own model, so their order does not matter.
 */
#include "devtools/testregistry.h"
#include "ui/widgets/smartlistmodel.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTest>
#include <QWidget>

class SmartListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void widthsFollowTheWidestTexts();
    void newFontMeasuresOnlyLaterPairs();
    void headerSizes();
};

void SmartListModelTest::widthsFollowTheWidestTexts()
{
    QWidget list;
    SmartListModel model(&list);
    const QFontMetrics metrics(model.font());
    model.kivAddPair(QStringLiteral("1000"), QStringLiteral("Cassa"));
    model.kivAddPair(QStringLiteral("51"), QStringLiteral("Manutenzione"));
    // "1000" stays the widest key although "51" came later, while the second value overtakes the
    // first.
    QCOMPARE(model.getWidthKeyColumn(), metrics.horizontalAdvance(QStringLiteral("1000")) + 10);
    QCOMPARE(model.getWidthValueColumn(),
        metrics.horizontalAdvance(QStringLiteral("Manutenzione")) + 10);
    QCOMPARE(model.data(model.index(0, 1), Qt::FontRole).value<QFont>(), model.font());
    QVERIFY(!model.data(QModelIndex(), Qt::FontRole).isValid());

    // The one-text form reaches the measuring override.
    model.kivAddPair(QStringLiteral("A much longer proposal"));
    QCOMPARE(model.getWidthKeyColumn(),
        metrics.horizontalAdvance(QStringLiteral("A much longer proposal")) + 10);

    // With no texts left, only the 10 of padding remains.
    model.clear();
    QCOMPARE(model.getWidthKeyColumn(), 10);
    QCOMPARE(model.getWidthValueColumn(), 10);

    KivPairModel source;
    source.kivAddPair(QStringLiteral("7"), QStringLiteral("x"));
    // These wide texts must leave no trace: after kivSetPairs the widths come from "7" and "x"
    // alone.
    model.kivAddPair(QStringLiteral("wide key text"), QStringLiteral("wide value text"));
    model.kivSetPairs(source);
    QCOMPARE(model.getWidthKeyColumn(), metrics.horizontalAdvance(QStringLiteral("7")) + 10);
    QCOMPARE(model.getWidthValueColumn(), metrics.horizontalAdvance(QStringLiteral("x")) + 10);
}

void SmartListModelTest::newFontMeasuresOnlyLaterPairs()
{
    SmartListModel model(nullptr);
    model.kivAddPair(QStringLiteral("1000"), QStringLiteral("Manutenzione"));
    const int key = model.getWidthKeyColumn();
    const int value = model.getWidthValueColumn();
    QFont large = model.font();
    large.setPointSize(large.pointSize() * 3);
    model.setFont(large);
    QCOMPARE(model.getWidthKeyColumn(), key);
    QCOMPARE(model.getWidthValueColumn(), value);
    // Only a wider text raises a width.
    model.kivAddPair(QStringLiteral("1"), QStringLiteral("M"));
    // At three times the size "1" is about as wide as three old digits, still short of the four in
    // "1000".
    QCOMPARE(model.getWidthKeyColumn(), key);
    // Five enlarged digits do pass the old key width; the empty value leaves its column alone.
    model.kivAddPair(QStringLiteral("10000"), QString());
    QCOMPARE(model.getWidthKeyColumn(),
        QFontMetrics(model.font()).horizontalAdvance(QStringLiteral("10000")) + 10);
    QCOMPARE(model.getWidthValueColumn(), value);
}

void SmartListModelTest::headerSizes()
{
    QWidget list;
    SmartListModel model(&list);
    for (int i = 0; i < 120; ++i)
        model.kivAddPair(QString::number(i), QStringLiteral("v"));
    const int margin = list.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &list);
    const QFontMetrics metrics(model.font());
    QCOMPARE(model.getFontHeigth(), metrics.lineSpacing() + margin);
    const QSize vertical = model.headerData(0, Qt::Vertical, Qt::SizeHintRole).toSize();
    // The keys end at 119, but the row header needs room for "120", the number of rows.
    QCOMPARE(vertical.width(), metrics.horizontalAdvance(QStringLiteral("120")) + 2 * margin);
    QCOMPARE(vertical.height(), model.getFontHeigth());
    // The column width already holds 10 of padding, which is taken off before the header margin is
    // added on both sides.
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().width(),
        model.getWidthKeyColumn() - 10 + 2 * margin);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::SizeHintRole).toSize().width(),
        model.getWidthValueColumn() - 10 + 2 * margin);
}

KIVARA_REGISTER_TEST(SmartListModelTest)
#include "tst_smartlistmodel.moc"
