/*
 * Checks that ScreenFit enlarges the application font below a width of 1200 pixels and leaves it
 * alone from there on.
 */
#include "devtools/testregistry.h"
#include "ui/mainwindow/screenfit.h"

#include <QApplication>
#include <QFont>
#include <QTest>

class ScreenFitTest : public QObject
{
    Q_OBJECT

private slots:
    void fontFollowsWidth_data();
    void fontFollowsWidth();
};

void ScreenFitTest::fontFollowsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("small");

    QTest::newRow("1024") << 1024 << true;
    QTest::newRow("1199") << 1199 << true;
    QTest::newRow("1200") << 1200 << false;
    QTest::newRow("1280") << 1280 << false;
}

void ScreenFitTest::fontFollowsWidth()
{
    QFETCH(int, width);
    QFETCH(bool, small);

    const QFont before = QApplication::font();
    QFont start = before;
    start.setPointSize(9);
    QApplication::setFont(start);
    ScreenFit::fitToWidth(width);
    const QFont after = QApplication::font();
    // Restored before the checks, since a failed one returns at once and would leave its font to
    // later tests.
    QApplication::setFont(before);

    QCOMPARE(qApp->property("isSmallScreen").toBool(), small);
    // From 9 points, a width of 1199 gives 12 and 1200 keeps 9.
    QCOMPARE(after.pointSize(), small ? 12 : 9);
    QCOMPARE(after.family(), start.family());
}

KIVARA_REGISTER_TEST(ScreenFitTest)

#include "tst_screenfit.moc"
