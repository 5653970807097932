/*
 * Types into an editor nested inside two frames on a real X display and checks where the
 * completion popup lands, what stacks above what, and whether the popup follows the window when it
 * moves. A stub engine supplies the completions, so the typed prefix alone decides whether the
 * list opens or closes. The steps build on one another: the second half reuses the popup pointer
 * taken in the first.
 */
#include "base/prompt/opzionicreacartella.h"
#include "base/services/impostazionibase.h"
#include "base/values/kivpairmodel.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/testengine.h"
#include "tests/support/xvfbtest.h"
#include "ui/widgets/kivcompleter.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"

#include <QApplication>
#include <QFrame>
#include <QTest>

namespace {

class AccountsEngine : public TestEngine
{
public:
    AccountsEngine()
        : TestEngine(nullptr, OpzioniCreaCartella())
    {
    }
    void GetSmartFills(
        const TabDatiPosition&, const QString& testo, int, bool, KivPairModel& model) override
    {
        // The prefix filter drives the test: "10" matches all four keys and opens the list, while
        // "9" matches none, leaves the model empty and closes it.
        for (const char* key : { "1000", "1020", "1030", "1040" }) {
            if (QString::fromLatin1(key).startsWith(testo))
                model.kivAddPair(QString::fromLatin1(key), QStringLiteral("Bank account"));
        }
    }
};

} // namespace

// Where the completion list appears on a real screen: under the editor,
// whatever frames lie between the editor and its window, and on top of the
// window's other widgets.
class KivCompleterPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void listOpensUnderTheEditorOnTop();
};

void KivCompleterPlacementTest::listOpensUnderTheEditorOnTop()
{
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&settings);
    // Declared before the window, so it is destroyed after the widgets and the completer that
    // holds its address.
    AccountsEngine engine;

    QWidget window;
    window.resize(500, 400);
    auto* outer = new QFrame(&window);
    outer->setGeometry(30, 40, 400, 300);
    auto* inner = new QFrame(outer);
    inner->setGeometry(20, 25, 300, 200);
    auto* edit = new KivLineEdit(inner);
    edit->setGeometry(15, 10, 120, 24);
    // A widget the list must cover.
    auto* below = new QFrame(inner);
    // Created after the editor, this sibling stacks above it. It starts at y 105 in the window,
    // just under the editor's last row at 98, so the list has to overlap it.
    below->setGeometry(0, 40, 300, 150);
    below->setAutoFillBackground(true);
    auto* completer = new KivCompleter(edit, TVC_TESTO, TabDatiPosition(), &engine);
    edit->setKivCompleter(completer);
    window.move(150, 120);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();

    QTest::keyClicks(edit, QStringLiteral("10"));
    QTRY_VERIFY(completer->isPopupVisible());
    KivTableView* popup = completer->getPopup();
    QVERIFY(!popup->isWindow());
    QCOMPARE(popup->window(), &window);
    // The list's top edge shares the editor's last pixel row, hence height minus one: with a
    // height of 24 that is row 23, or (65, 98) in window coordinates.
    QCOMPARE(popup->mapToGlobal(QPoint(0, 0)), edit->mapToGlobal(QPoint(0, edit->height() - 1)));
    QVERIFY(popup->width() >= edit->width());
    // The list, not the frame below it, answers the mouse there.
    const QPoint inside = popup->mapToGlobal(popup->rect().center());
    QWidget* hit = QApplication::widgetAt(inside);
    QVERIFY(hit);
    QVERIFY2(hit == popup || popup->isAncestorOf(hit), qPrintable(hit->objectName()));

    // Shown again after the window moved, it follows the editor.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("9"));
    QTRY_VERIFY(!completer->isPopupVisible());
    window.move(260, 200);
    // A window manager may apply the move later, so the new position is awaited before the list is
    // opened again.
    QTRY_COMPARE(window.pos(), QPoint(260, 200));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("10"));
    QTRY_VERIFY(completer->isPopupVisible());
    QCOMPARE(popup->mapToGlobal(QPoint(0, 0)), edit->mapToGlobal(QPoint(0, edit->height() - 1)));
}

KIVARA_REGISTER_XVFB_TEST(KivCompleterPlacementTest)
#include "tst_kivcompleter_placement.moc"
