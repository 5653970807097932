/*
 * Shows real windows and checks what the widgets do with focus, keys and painting. The first test
 * moves focus by Tab and by setFocus, sends each key to whichever widget then holds it, and counts
 * the signals. The second grabs the list's pixels to see whether its empty text is drawn.
 */
#include "tests/support/xvfbtest.h"
#include "ui/widgets/kivlabel.h"
#include "ui/widgets/kivlistwidget.h"
#include "ui/widgets/wdgprogress.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// Keys that reach the widgets through the window system's focus.
class WidgetsFocusTest : public QObject
{
    Q_OBJECT

private slots:
    void tabbedToLabelAnswersSpace();
    void emptyListPaintsItsText();
};

void WidgetsFocusTest::tabbedToLabelAnswersSpace()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* label = new KivLabel(&window);
    label->setText(QStringLiteral("Accounts"));
    label->setFocusPolicy(Qt::StrongFocus);
    auto* progress = new WdgProgress(&window);
    progress->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(edit);
    layout->addWidget(label);
    layout->addWidget(progress);
    window.show();
    window.activateWindow();
    // Focus is only given inside an active window, so nothing can be typed before this.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Spying starts before Tab, so a signal sent merely on gaining focus would make the count 2.
    QSignalSpy clicked(label, &KivLabel::linkClicked);
    // Tab follows the order in which the widgets were created, so the label comes after the edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(label->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
    QSignalSpy cancelled(progress, &WdgProgress::canceledRequested);
    progress->setFocus();
    QTRY_VERIFY(progress->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
}

void WidgetsFocusTest::emptyListPaintsItsText()
{
    KivListWidget list;
    list.resize(200, 120);
    list.setEmptyText(QStringLiteral("Nothing here"));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Compares the middle row, x from 40 to 159, with a corner pixel taken as background; one
    // differing pixel means something is drawn there.
    const auto centreIsPlain = [&list]() {
        const QImage image = list.viewport()->grab().toImage();
        const QColor background = image.pixelColor(2, 2);
        for (int x = 40; x < 160; ++x) {
            if (image.pixelColor(x, image.height() / 2) != background)
                return false;
        }
        return true;
    };
    QVERIFY(!centreIsPlain());
    list.addItem(QStringLiteral("one"));
    // The single item sits at the top, so the middle row is bare once the empty text is gone.
    QVERIFY(centreIsPlain());
}

KIVARA_REGISTER_XVFB_TEST(WidgetsFocusTest)
#include "tst_widgetsfocus.moc"
