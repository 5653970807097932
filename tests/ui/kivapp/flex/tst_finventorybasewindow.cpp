/*
 * Puts an inventory engine that counts its recalculations under a real window, to tell one
 * recalculation from two. The shortcut is tested with a key press sent to the focused widget,
 * which needs an active window and the right focus first. The second test triggers the menu
 * entries directly and looks at their texts, the modified flag and the change signal.
 */
#include "base/document/kivcartella.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/finventory.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/finventorybasewindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// Counts the full recalculations it is asked for.
class CountingInventory : public FInventory
{
public:
    using FInventory::FInventory;
    // Counts first and then runs the real recalculation, so the window behaves as with the plain
    // engine.
    void RicalcolaTutto() override
    {
        ++recalculations;
        FInventory::RicalcolaTutto();
    }
    int recalculations = 0;
};

DocumentBuilder inventoryBook()
{
    DocumentBuilder builder;
    builder.systemKeys()
        .table(100, QStringLiteral("Items"))
        .row({ { 10, QStringLiteral("bolt") } })
        .engine([](KivCartella* c, const OpzioniCreaCartella& o) -> KivAction* {
            // The document's engine is made here, which is what makes the static_cast in the
            // shortcut test valid.
            return new CountingInventory(c, o);
        });
    return builder;
}

} // namespace

class FInventoryBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void ctrl9RecalculatesOnceAndAnnouncesOneChange();
    void menusHoldTheUtilitiesAndTheLabels();
};

void FInventoryBaseWindowTest::ctrl9RecalculatesOnceAndAnnouncesOneChange()
{
    WindowFixture f;
    KivCartella* documento = f.add(inventoryBook());
    auto* window = qobject_cast<FInventoryBaseWindow*>(f.manager->createNewKivWindow(documento));
    QVERIFY(window);
    // A shortcut is matched only in the active window, so activation is waited for before the key
    // is sent.
    f.area->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.area.get()));
    f.manager->setCurrentKivWindow(window);
    window->CurrentTabDatiView()->GetTableView()->setFocus();
    // Focus may arrive after setFocus returns; the key goes to whatever widget has it, so it must
    // be inside this window.
    QTRY_VERIFY(window->isAncestorOf(QApplication::focusWidget()));
    QSignalSpy cambi(window, &KivDataWindow::currentChanged);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_9, Qt::ControlModifier);
    auto* motore = static_cast<CountingInventory*>(window->GetFInventory());
    // A second handler for the same key would give 2 here, or 2 signals below.
    QCOMPARE(motore->recalculations, 1);
    QCOMPARE(cambi.count(), 1);
}

void FInventoryBaseWindowTest::menusHoldTheUtilitiesAndTheLabels()
{
    WindowFixture f;
    auto* window = qobject_cast<FInventoryBaseWindow*>(
        f.manager->createNewKivWindow(f.add(inventoryBook())));
    QVERIFY(window);
    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    const QList<QAction*> voci = menus.first()->actions();
    QCOMPARE(voci.size(), 3);
    QCOMPARE(voci.at(0)->text(), QStringLiteral("&Recheck all..."));
    QCOMPARE(voci.at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    QCOMPARE(menus.first()->title(), QStringLiteral("Utilities&1"));
    const QList<QMenu*> addons = window->GetAddonsMenuItems();
    QCOMPARE(addons.size(), 1);
    QVERIFY(qobject_cast<MenuAddonsEtichette*>(addons.first()));

    // Import and export keep their English texts through a language change.
    QEvent cambio(QEvent::LanguageChange);
    // sendEvent delivers before it returns, so the texts can be compared at once.
    QCoreApplication::sendEvent(window, &cambio);
    QCOMPARE(voci.at(1)->text(), QStringLiteral("&Import..."));
    QCOMPARE(voci.at(2)->text(), QStringLiteral("&Export..."));
    // Enabled like every entry, and doing nothing.
    FInventory* motore = window->GetFInventory();
    QVERIFY(motore);
    // Cleared first, so that a flag found set afterwards can come only from the two entries.
    motore->GetCartella()->SetModified(false);
    QSignalSpy cambi(window, &KivDataWindow::currentChanged);
    for (QAction* voce : { voci.at(1), voci.at(2) }) {
        QVERIFY(voce->isEnabled());
        voce->trigger();
    }
    QVERIFY(!motore->GetCartella()->IsModified());
    QCOMPARE(cambi.count(), 0);
}

KIVARA_REGISTER_TEST(FInventoryBaseWindowTest)
#include "tst_finventorybasewindow.moc"
