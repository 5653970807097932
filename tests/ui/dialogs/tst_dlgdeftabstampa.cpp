#include "base/tables/defstrutabstampa.h"
#include "devtools/testregistry.h"
#include "ui/dialogs/dlgdeftabstampa.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <limits>
#include <utility>
#include <vector>

namespace {

template <typename T> T* child(const QDialog& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

using BoolField = bool DefStruTabStampa::*;

// Every check box of the settings with the field it shows.
std::vector<std::pair<const char*, BoolField>> allBoxes()
{
    return { { "shrinkToPrintableArea", &DefStruTabStampa::shrinkToPrintableArea },
        { "fileHeaders", &DefStruTabStampa::stIntApp },
        { "pageNumbers", &DefStruTabStampa::stIntNumPagina },
        { "pageHeaders", &DefStruTabStampa::stIntTab },
        { "printTime", &DefStruTabStampa::stIntOra },
        { "tableName", &DefStruTabStampa::stIntTestoTab },
        { "printDate", &DefStruTabStampa::stIntData },
        { "columnHeaders", &DefStruTabStampa::stIntCol },
        { "rowNumbers", &DefStruTabStampa::stNumRiga },
        { "largeFont", &DefStruTabStampa::largeFont }, { "grid", &DefStruTabStampa::stGriglia },
        { "pageBreak", &DefStruTabStampa::pageBreak },
        { "asOnScreen", &DefStruTabStampa::stAsScreen },
        { "landscape", &DefStruTabStampa::stOrizzontale } };
}

} // namespace

// The page setup of a view: what each control shows of the settings, the
// margins in centimetres and the zoom with its sign, and that the settings
// it does not show come back untouched.
class DlgDefTabStampaTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultSettingsAsShown();
    void zoomIsClampedAndKeepsItsSign_data();
    void zoomIsClampedAndKeepsItsSign();
    void marginsInCentimetres_data();
    void marginsInCentimetres();
    void everyStoredMarginSurvivesShowAndStore();
    void eachCheckBoxWritesItsOwnField_data();
    void eachCheckBoxWritesItsOwnField();
    void titleNamesTheView();
    void cancelKeepsTheCallersSettings();
    void okPassesHiddenFieldsThrough();
};

void DlgDefTabStampaTest::defaultSettingsAsShown()
{
    const DlgDefTabStampa dialog(DefStruTabStampa(), false, QString(), nullptr);
    for (const char* margin : { "marginLeft", "marginRight", "marginTop", "marginBottom" }) {
        auto* spin = child<QDoubleSpinBox>(dialog, margin);
        QCOMPARE(spin->value(), 1.0);
        QCOMPARE(spin->suffix(), QStringLiteral(" cm"));
        QCOMPARE(spin->decimals(), 2);
        QCOMPARE(spin->maximum(), 99.99);
        QCOMPARE(spin->minimum(), 0.0);
        QCOMPARE(spin->singleStep(), 0.1);
    }
    auto* zoom = child<QSpinBox>(dialog, "fontSize");
    QCOMPARE(zoom->value(), 100);
    QCOMPARE(zoom->minimum(), 20);
    QCOMPARE(zoom->maximum(), 400);
    QCOMPARE(zoom->suffix(), QStringLiteral(" %"));
    QVERIFY(child<QCheckBox>(dialog, "shrinkToWidth")->isChecked());
    for (const char* on : { "fileHeaders", "pageHeaders", "tableName", "columnHeaders",
             "pageNumbers", "pageBreak", "shrinkToPrintableArea" })
        QVERIFY2(child<QCheckBox>(dialog, on)->isChecked(), on);
    for (const char* off : { "printTime", "printDate", "rowNumbers", "largeFont", "grid",
             "asOnScreen", "blackAndWhite", "landscape" })
        QVERIFY2(!child<QCheckBox>(dialog, off)->isChecked(), off);
    QCOMPARE(child<QCheckBox>(dialog, "shrinkToPrintableArea")->text(),
        QStringLiteral("&Shrink page to printable area"));
}

void DlgDefTabStampaTest::zoomIsClampedAndKeepsItsSign_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("shrink");
    QTest::addColumn<int>("back");
    QTest::newRow("zero") << 0 << 20 << false << 20;
    QTest::newRow("minus five") << -5 << 20 << true << -20;
    QTest::newRow("thousand") << 1000 << 400 << false << 400;
    QTest::newRow("minus thousand") << -1000 << 400 << true << -400;
    QTest::newRow("default") << -100 << 100 << true << -100;
    QTest::newRow("plain") << 150 << 150 << false << 150;
    QTest::newRow("lowest") << std::numeric_limits<qint32>::min() << 400 << true << -400;
}

void DlgDefTabStampaTest::zoomIsClampedAndKeepsItsSign()
{
    QFETCH(int, stored);
    DefStruTabStampa settings;
    settings.percZoom = stored;
    DlgDefTabStampa dialog(settings, false, QString(), nullptr);
    QTEST(child<QSpinBox>(dialog, "fontSize")->value(), "shown");
    QTEST(child<QCheckBox>(dialog, "shrinkToWidth")->isChecked(), "shrink");
    dialog.accept();
    QTEST(int(dialog.GetStruStampa().percZoom), "back");
}

void DlgDefTabStampaTest::marginsInCentimetres_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<double>("shown");
    QTest::addColumn<qint64>("back");
    QTest::newRow("1.23 cm") << qint64(123) << 1.23 << qint64(123);
    QTest::newRow("zero") << qint64(0) << 0.0 << qint64(0);
    QTest::newRow("largest") << qint64(9999) << 99.99 << qint64(9999);
    QTest::newRow("above the range") << qint64(10000) << 99.99 << qint64(9999);
    QTest::newRow("far above") << qint64(5000000000LL) << 99.99 << qint64(9999);
    QTest::newRow("negative") << qint64(-5) << 0.0 << qint64(0);
}

void DlgDefTabStampaTest::marginsInCentimetres()
{
    QFETCH(qint64, stored);
    QFETCH(qint64, back);
    DefStruTabStampa settings;
    settings.margineSin = stored;
    settings.margineDes = 200;
    settings.margineAlto = stored;
    settings.margineBasso = 300;
    DlgDefTabStampa dialog(settings, false, QString(), nullptr);
    QTEST(child<QDoubleSpinBox>(dialog, "marginLeft")->value(), "shown");
    QTEST(child<QDoubleSpinBox>(dialog, "marginTop")->value(), "shown");
    QCOMPARE(child<QDoubleSpinBox>(dialog, "marginRight")->value(), 2.0);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "marginBottom")->value(), 3.0);
    dialog.accept();
    const DefStruTabStampa out = dialog.GetStruStampa();
    QCOMPARE(out.margineSin, back);
    QCOMPARE(out.margineAlto, back);
    QCOMPARE(out.margineDes, qint64(200));
    QCOMPARE(out.margineBasso, qint64(300));
}

void DlgDefTabStampaTest::everyStoredMarginSurvivesShowAndStore()
{
    // The dialog's own spin box rounds as it does for a loaded value.
    const DlgDefTabStampa dialog(DefStruTabStampa(), false, QString(), nullptr);
    auto* spin = child<QDoubleSpinBox>(dialog, "marginLeft");
    DefStruTabStampa settings;
    for (qint64 tenths = 0; tenths <= 9999; ++tenths) {
        settings.margineSin = tenths;
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
        settings.GetMargins(left, top, right, bottom);
        spin->setValue(left / 10.0);
        settings.SetMargins(spin->value() * 10.0, top, right, bottom);
        if (settings.margineSin != tenths)
            QFAIL(qPrintable(
                QStringLiteral("%1 came back as %2").arg(tenths).arg(settings.margineSin)));
        QCOMPARE(settings.margineAlto, qint64(100));
    }
}

void DlgDefTabStampaTest::eachCheckBoxWritesItsOwnField_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("field");
    const std::vector<std::pair<const char*, BoolField>> boxes = allBoxes();
    for (int i = 0; i < int(boxes.size()); ++i)
        QTest::newRow(boxes[i].first) << QString::fromLatin1(boxes[i].first) << i;
}

void DlgDefTabStampaTest::eachCheckBoxWritesItsOwnField()
{
    QFETCH(QString, box);
    QFETCH(int, field);
    const std::vector<std::pair<const char*, BoolField>> boxes = allBoxes();
    const DefStruTabStampa before;
    DlgDefTabStampa dialog(before, false, QString(), nullptr);
    QCheckBox* check = child<QCheckBox>(dialog, box.toLatin1().constData());
    check->click();
    dialog.accept();
    const DefStruTabStampa after = dialog.GetStruStampa();
    for (int i = 0; i < int(boxes.size()); ++i) {
        const BoolField member = boxes[i].second;
        QCOMPARE(after.*member, i == field ? !(before.*member) : before.*member);
    }
    QVERIFY(!dialog.GetStampaBiancoNero());
}

void DlgDefTabStampaTest::titleNamesTheView()
{
    const DlgDefTabStampa plain(DefStruTabStampa(), false, QString(), nullptr);
    QCOMPARE(plain.windowTitle(), QStringLiteral("Page Setup"));
    const DlgDefTabStampa named(DefStruTabStampa(), false, QStringLiteral("Base"), nullptr);
    QCOMPARE(named.windowTitle(), QStringLiteral("Page Setup [Base]"));
    QCOMPARE(named.windowModality(), Qt::ApplicationModal);
}

void DlgDefTabStampaTest::cancelKeepsTheCallersSettings()
{
    DefStruTabStampa settings;
    settings.csIntestTab1 = QStringLiteral("Left");
    DlgDefTabStampa dialog(settings, true, QString(), nullptr);
    child<QCheckBox>(dialog, "blackAndWhite")->setChecked(false);
    child<QCheckBox>(dialog, "landscape")->setChecked(true);
    child<QLineEdit>(dialog, "headerLeft")->setText(QStringLiteral("Changed"));
    child<QDoubleSpinBox>(dialog, "marginLeft")->setValue(5.5);
    dialog.reject();
    QVERIFY(dialog.GetStruStampa() == settings);
    QVERIFY(dialog.GetStampaBiancoNero());
}

void DlgDefTabStampaTest::okPassesHiddenFieldsThrough()
{
    DefStruTabStampa settings;
    settings.pagLarg = 2100;
    settings.pagAlt = 2970;
    settings.extraValue1 = 7;
    settings.extraValue2 = 9;
    settings.csIntestTab1 = QStringLiteral("Left");
    settings.csIntestTab2 = QStringLiteral("Right");
    settings.csIntestCartella1 = QStringLiteral("File 1");
    settings.csIntestCartella2 = QStringLiteral("File 2");
    settings.csTestoProgr1 = QStringLiteral("Program 1");
    settings.csTestoProgr2 = QStringLiteral("Program 2");
    settings.extraText = QStringLiteral("Extra");
    settings.shrinkToPrintableArea = false;
    DlgDefTabStampa dialog(settings, false, QStringLiteral("View"), nullptr);
    QCOMPARE(child<QLineEdit>(dialog, "headerLeft")->text(), QStringLiteral("Left"));
    QCOMPARE(child<QLineEdit>(dialog, "headerRight")->text(), QStringLiteral("Right"));
    QVERIFY(!child<QCheckBox>(dialog, "shrinkToPrintableArea")->isChecked());
    child<QLineEdit>(dialog, "headerRight")->setText(QStringLiteral("New right"));
    child<QCheckBox>(dialog, "blackAndWhite")->setChecked(true);
    dialog.accept();
    DefStruTabStampa expected = settings;
    expected.csIntestTab2 = QStringLiteral("New right");
    QVERIFY(dialog.GetStruStampa() == expected);
    QVERIFY(dialog.GetDefStruTabStampa() == expected);
    QCOMPARE(dialog.GetStruStampa().pagLarg, qint64(2100));
    QCOMPARE(dialog.GetStruStampa().pagAlt, qint64(2970));
    QCOMPARE(dialog.GetStruStampa().extraText, QStringLiteral("Extra"));
    QVERIFY(dialog.GetStampaBiancoNero());
}

KIVARA_REGISTER_TEST(DlgDefTabStampaTest)
#include "tst_dlgdeftabstampa.moc"
