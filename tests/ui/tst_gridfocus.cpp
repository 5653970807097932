/*
 * Exercises KivLineEdit and TabDatiView under a window system that really moves the keyboard
 * focus. The tests show a window, wait until it is active and then move the focus, checking
 * buttons, cursor position, signals and the grid's current cell afterwards. The waits matter,
 * because focus changes arrive as events and a widget in an inactive window does not get the
 * keyboard focus.
 */
#include "base/app/impostazionibase.h"
#include "base/app/msgmgr.h"
#include "base/models/kivtablemodel.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/xvfbtest.h"
#include "ui/kivaraplugins/kivlineedit.h"
#include "ui/kivaraplugins/kivtableview.h"
#include "ui/tabdatiview.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// The grid's editors and view as the window system's focus moves.
class GridFocusTest : public QObject
{
    Q_OBJECT

private slots:
    void editorButtonsShowOnlyWithFocus();
    void editStartPlacesTheCursor();
    void viewHandsItsFocusToTheGridAndReportsChanges();
};

void GridFocusTest::editorButtonsShowOnlyWithFocus()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new KivLineEdit(&window);
    bar->addButton(KivLineEdit::ButtonCancel);
    bar->addButton(KivLineEdit::ButtonOk);
    auto* other = new QLineEdit(&window);
    auto* readOnly = new KivLineEdit(&window);
    readOnly->addButton(KivLineEdit::ButtonOk);
    readOnly->setReadOnly(true);
    layout->addWidget(bar);
    layout->addWidget(other);
    layout->addWidget(readOnly);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), 2);
    // Showing the window may give the first field the focus; parking it elsewhere makes hidden
    // buttons a known starting point.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(!buttons.first()->isVisible());

    // Created after the parking, the spies count just the moves below.
    QSignalSpy got(bar, &KivLineEdit::gotFocus);
    QSignalSpy lost(bar, &KivLineEdit::lostFocus);
    // Cleared by hand, as the parking above may have set it already.
    bar->focusLostSinceInit = false;
    bar->setFocus();
    QTRY_VERIFY(bar->hasFocus());
    QVERIFY(buttons.first()->isVisible() && buttons.last()->isVisible());
    QCOMPARE(got.count(), 1);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(!buttons.first()->isVisible());
    QCOMPARE(lost.count(), 1);
    QVERIFY(bar->focusLostSinceInit);

    readOnly->setFocus();
    QTRY_VERIFY(readOnly->hasFocus());
    // A read-only field keeps its button hidden even while it has the focus.
    QVERIFY(!readOnly->findChild<QToolButton*>()->isVisible());
}

void GridFocusTest::editStartPlacesTheCursor()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* edit = new KivLineEdit(&window);
    // Right alignment leaves a gap on the left, so a click has to be translated through the text
    // as it is drawn.
    edit->setAlignment(Qt::AlignRight);
    edit->setText(QStringLiteral("1234567"));
    layout->addWidget(other);
    layout->addWidget(edit);
    window.resize(300, 80);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    // Opened with the edit key: the cursor goes to the end.
    edit->setCursorPosition(0);
    // The start mode is set before the focus arrives. The text has 7 characters and the cursor was
    // put at 0, so the 7 below must come from the focus change.
    edit->setEditStartWithEditKey();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->cursorPosition(), 7);

    // Opened by a click: the cursor goes under the click.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // Position 3 is taken briefly to learn where it is drawn; going back to 0 afterwards keeps the
    // result from being a leftover.
    edit->setCursorPosition(3);
    const QPoint click
        = edit->mapToGlobal(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    edit->setCursorPosition(0);
    edit->setEditStartWithMouseClick(click);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The click can fall to either side of a character boundary, so 2, 3 and 4 are accepted.
    QVERIFY2(
        qAbs(edit->cursorPosition() - 3) <= 1, qPrintable(QString::number(edit->cursorPosition())));
}

void GridFocusTest::viewHandsItsFocusToTheGridAndReportsChanges()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&messages).set(&settings);
    // Declared before the view, so the document outlives the view of its table.
    const auto doc = DocumentBuilder().programEngine().build();
    QVERIFY(doc);
    KDTabDati* table = doc->GetTabDati(103);
    TabDatiView view(table, nullptr);
    view.resize(900, 500);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // The outer view is asked for the focus, but the grid inside it has to end up with it.
    view.setFocus();
    QTRY_VERIFY(view.GetTableView()->hasFocus());
    // Shown without a restored position: the top-left cell is current.
    QVERIFY(view.GetTableView()->currentIndex().isValid());

    QSignalSpy changed(&view, &TabDatiView::currentChanged);
    const int row = view.GetTableView()->currentIndex().row();
    // A change in the current row is reported; one five rows further down leaves the count at 1.
    table->NotifyViewRowsDataChanged(row, 1);
    QCOMPARE(changed.count(), 1);
    table->NotifyViewRowsDataChanged(row + 5, 1);
    QCOMPARE(changed.count(), 1);
}

KIVARA_REGISTER_XVFB_TEST(GridFocusTest)
#include "tst_gridfocus.moc"
