/*
 * Drives the margins page through its spin boxes, found by object name, and compares them with the
 * MarginiStampa the page was built on. A stored number is shown divided by ten; reading back
 * multiplies by ten and drops the fraction. The tests trigger the write back by calling
 * LeggiDatiDialog, and the binding margin has to come through it unchanged.
 */
#include "base/tables/marginistampa.h"
#include "devtools/testregistry.h"
#include "ui/dialogs/tabmargini.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTest>

// The margins page shows centimetres and stores whole millimetres, cut
// toward zero, without touching the binding.
class TabMarginiTest : public QObject
{
    Q_OBJECT

private slots:
    void showsCentimetres();
    void storesWholeMillimetres_data();
    void storesWholeMillimetres();
    void untouchedFieldsAreCutToWholeMillimetres();
};

void TabMarginiTest::showsCentimetres()
{
    // The first argument is the left margin and the second the top, so 10 and 25 show as 1.0 and
    // 2.5. The header is not set here: its 1.0 comes from the value MarginiStampa starts with.
    MarginiStampa margini(10, 25, 15, 20, 7);
    margini.AdattaMargini(true);
    TabMargini pagina(margini, nullptr);
    auto* alto = pagina.findChild<QDoubleSpinBox*>(QStringLiteral("topDoubleSpinBox"));
    QVERIFY(alto);
    QCOMPARE(alto->value(), 2.5);
    QCOMPARE(alto->text(), QStringLiteral("2.50 cm"));
    QCOMPARE(pagina.findChild<QDoubleSpinBox*>(QStringLiteral("leftDoubleSpinBox"))->value(), 1.0);
    QCOMPARE(
        pagina.findChild<QDoubleSpinBox*>(QStringLiteral("headerDoubleSpinBox"))->value(), 1.0);
    QVERIFY(pagina.findChild<QCheckBox*>(QStringLiteral("margAdattaCheckBox"))->isChecked());
    QCOMPARE(pagina.windowTitle(), QStringLiteral("Margins"));
}

void TabMarginiTest::storesWholeMillimetres_data()
{
    QTest::addColumn<double>("centimetri");
    QTest::addColumn<double>("millimetri");
    QTest::newRow("2.50") << 2.5 << 25.0;
    // 2.55 cm is 25.5 mm, which tells cutting (25) from rounding (26).
    QTest::newRow("2.55 cut") << 2.55 << 25.0;
    QTest::newRow("0.09 to zero") << 0.09 << 0.0;
    QTest::newRow("largest") << 99.99 << 999.0;
}

void TabMarginiTest::storesWholeMillimetres()
{
    QFETCH(double, centimetri);
    QFETCH(double, millimetri);
    MarginiStampa margini(10, 10, 10, 10, 7);
    TabMargini pagina(margini, nullptr);
    for (const char* nome : { "topDoubleSpinBox", "bottomDoubleSpinBox", "leftDoubleSpinBox",
             "rightDoubleSpinBox", "headerDoubleSpinBox", "footerDoubleSpinBox" })
        pagina.findChild<QDoubleSpinBox*>(QLatin1String(nome))->setValue(centimetri);
    pagina.findChild<QCheckBox*>(QStringLiteral("margAdattaCheckBox"))->setChecked(true);
    QVERIFY(static_cast<TabWidgetBase&>(pagina).LeggiDatiDialog());
    for (float letto : { margini.MarginTop(), margini.MarginBottom(), margini.MarginLeft(),
             margini.MarginRight(), margini.Intestazione(), margini.PieDiPagina() })
        QCOMPARE(double(letto), millimetri);
    QVERIFY(margini.AdattaMargini());
    QCOMPARE(double(margini.Rilegatura()), 7.0);
}

void TabMarginiTest::untouchedFieldsAreCutToWholeMillimetres()
{
    // No spin box is edited, yet reading still rewrites the values: a top of 2.5 shows as 0.25 and
    // returns as 2, a footer of 12.5 returns as 12.
    MarginiStampa margini(10, 2.5f, 10, 10, 3);
    margini.PieDiPagina(12.5f);
    TabMargini pagina(margini, nullptr);
    QCOMPARE(pagina.findChild<QDoubleSpinBox*>(QStringLiteral("topDoubleSpinBox"))->value(), 0.25);
    QVERIFY(static_cast<TabWidgetBase&>(pagina).LeggiDatiDialog());
    QCOMPARE(double(margini.MarginTop()), 2.0);
    QCOMPARE(double(margini.PieDiPagina()), 12.0);
    QCOMPARE(double(margini.Rilegatura()), 3.0);
}

KIVARA_REGISTER_TEST(TabMarginiTest)
#include "tst_tabmargini.moc"
