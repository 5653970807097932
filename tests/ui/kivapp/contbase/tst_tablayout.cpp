/*
 * Tests the layout page on its own, with no dialog around it and no document behind it. The page
 * is built on a record it refers to, shows its zoom and orientation, and writes back only when
 * LeggiDatiDialog() is called. Values it cannot show are kept until the user changes them.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "ui/kivapp/contbase/tablayout.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTest>

// The Layout page of the statements with groups: font size and orientation.
class TabLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void sizeAndOrientationAreWrittenOnOk();
    void unknownOrientationStaysUntilChosen();
};

void TabLayoutTest::sizeAndOrientationAreWrittenOnOk()
{
    // The cast gives the null pointer a type, so that the constructor taking a document is chosen;
    // the page needs none.
    ReportBilancioPerGruppi_Parametri o(static_cast<KivCartella*>(nullptr), 24000);
    o.parametriStile.nZoom = 120;
    o.parametriStile.csOrientamento = QStringLiteral("landscape");
    TabLayout page(o, nullptr);
    auto* zoom = page.findChild<QSpinBox*>(QStringLiteral("zoomSpinBox"));
    auto* orientamento = page.findChild<QComboBox*>(QStringLiteral("orientationComboBox"));
    QCOMPARE(zoom->value(), 120);
    QCOMPARE(zoom->minimum(), 20);
    QCOMPARE(zoom->maximum(), 400);
    QCOMPARE(orientamento->currentData().toString(), QStringLiteral("landscape"));
    // QSpinBox limits the value to its range, so 500 becomes the maximum of 400, which is what is
    // stored below.
    zoom->setValue(500);
    orientamento->setCurrentIndex(orientamento->findData(QStringLiteral("portrait")));
    emit orientamento->activated(orientamento->currentIndex());
    // Changing the widgets does not touch the record yet; it still holds 120.
    QCOMPARE(o.parametriStile.nZoom, 120);
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(o.parametriStile.nZoom, 400);
    QCOMPARE(o.parametriStile.csOrientamento, QStringLiteral("portrait"));
}

void TabLayoutTest::unknownOrientationStaysUntilChosen()
{
    ReportBilancioPerGruppi_Parametri o(static_cast<KivCartella*>(nullptr), 24000);
    o.parametriStile.csOrientamento = QStringLiteral("sideways");
    // Above the box's maximum of 400, so the page cannot show it. It must still be 1000 after an
    // untouched reading, not 400.
    o.parametriStile.nZoom = 1000;
    TabLayout page(o, nullptr);
    auto* orientamento = page.findChild<QComboBox*>(QStringLiteral("orientationComboBox"));
    QCOMPARE(orientamento->currentData().toString(), QStringLiteral("auto"));
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(o.parametriStile.csOrientamento, QStringLiteral("sideways"));
    QCOMPARE(o.parametriStile.nZoom, 1000);
    // The list already stands on "auto", so its index does not change. The signal alone marks it
    // as the user's choice and lets it replace "sideways".
    emit orientamento->activated(0);
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(o.parametriStile.csOrientamento, QStringLiteral("auto"));
}

KIVARA_REGISTER_TEST(TabLayoutTest)
#include "tst_tablayout.moc"
