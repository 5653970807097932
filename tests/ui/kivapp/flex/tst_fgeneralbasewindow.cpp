/*
 * Shows a newly made document without going through a file, then reads its menus and triggers the
 * recheck entry. Entries are taken by position, so their order is checked along with their texts.
 * The recheck is judged by the number of change signals the window sends.
 */
#include "devtools/testregistry.h"
#include "kivapp/flex/fgeneral.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/fgeneralbasewindow.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

// A simple table's window: Utilities with recheck and the archive submenu,
// the labels menu among the add-on items.
class FGeneralBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void menusAndRecheck();
};

void FGeneralBaseWindowTest::menusAndRecheck()
{
    WindowFixture f;
    KivCartella* nuova = f.mgr->CreaKivCartella_ConTabelle(
        cartmgrtest::options(CartellaAppDes(400, 100, 100)), false);
    QVERIFY(nuova);
    auto* window = qobject_cast<FGeneralBaseWindow*>(f.manager->showKivWindow(nuova));
    QVERIFY(window);
    QVERIFY(window->GetFGeneral());
    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.first()->title(), QStringLiteral("Utilities&1"));
    const QList<QAction*> voci = menus.first()->actions();
    QCOMPARE(voci.size(), 2);
    QCOMPARE(voci.at(0)->text(), QStringLiteral("&Recheck all..."));
    QCOMPARE(voci.at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    // Has to hold before the submenu's actions are read below, where the pointer is used
    // unchecked.
    QVERIFY(voci.at(1)->menu());
    QCOMPARE(voci.at(1)->text(), QStringLiteral("&Archive data"));
    QStringList archivio;
    for (const QAction* a : voci.at(1)->menu()->actions())
        archivio << a->text();
    QCOMPARE(archivio, QStringList({ "&Archive table data...", "&Show archived data..." }));
    QCOMPARE(window->GetAddonsMenuItems().size(), 1);
    QVERIFY(qobject_cast<MenuAddonsEtichette*>(window->GetAddonsMenuItems().first()));

    // The spy starts after the window is shown, so signals sent while opening are not counted.
    QSignalSpy cambi(window, &KivDataWindow::currentChanged);
    voci.at(0)->trigger();
    QCOMPARE(cambi.count(), 1);
}

KIVARA_REGISTER_TEST(FGeneralBaseWindowTest)
#include "tst_fgeneralbasewindow.moc"
