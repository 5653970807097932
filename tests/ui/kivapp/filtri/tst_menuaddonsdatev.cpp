// The Datev menu of the double-entry windows: the module's scripts, the
// command that adds the Datev columns, and the module switched on and off.
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/addons/resourceaddonslibrary.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/addonfiles.h"
#include "ui/kivapp/contbase/cassabasewindow.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/filtri/menuaddonsdatev.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace addonfiles;

namespace {

// entry() and the list comparisons match this text letter for letter, so it has to change together
// with the label of the menu's command.
const QString addColumns = QStringLiteral("Add Datev columns in Accounts table");

// Looks only through the menus the window offers. Null is an expected answer, by which the tests
// tell that the window has no Datev menu.
MenuAddonsDatev* datevMenu(KivDataWindow& window)
{
    for (QMenu* menu : window.GetAddonsMenuItems()) {
        if (auto* datev = qobject_cast<MenuAddonsDatev*>(menu))
            return datev;
    }
    return nullptr;
}

QStringList entries(QMenu* menu)
{
    // No popup is opened on screen, so the signal Qt sends before showing a menu is emitted by
    // hand; the menu brings its entries up to date on it.
    emit menu->aboutToShow();
    QStringList out;
    for (QAction* action : menu->actions())
        out << action->text();
    return out;
}

// Opens the menu again before searching, so the action belongs to the current filling and is best
// used at once. Null when no entry has that text.
QAction* entry(QMenu* menu, const QString& text)
{
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Stores one system entry for the module with the flag reversed: switchDatev(false) writes
// "disabled": true. An open window is not told, so the tests call CreateAppsMenuItems() after a
// switch.
bool switchDatev(bool on)
{
    const QJsonArray system { QJsonObject {
        { QStringLiteral("resource"),
            QString::fromLatin1(ResourceAddonsLibrary::DATEV_QRC_PREFIX) },
        { QStringLiteral("disabled"), !on } } };
    return write(QDir(userApps()).filePath(QStringLiteral("apps.cfg")),
        QJsonDocument(QJsonObject { { QStringLiteral("system"), system } }).toJson());
}

} // namespace

// QtTest calls init() and cleanup() around each test slot, so every test starts with its own
// CleanAddonFolders and no module switch or script passes from one to the next.
class MenuAddonsDatevTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { clean = std::make_unique<CleanAddonFolders>(); }
    void cleanup() { clean.reset(); }
    void columnsAddedOnceAndShownInTheirView();
    void theModuleScriptsComeFirst();
    void theMenuFollowsItsModule();
    void incomeExpenseBooksAreNotServed();

private:
    // Held by pointer because it must live for one test, not as long as the test object.
    std::unique_ptr<CleanAddonFolders> clean;
};

void MenuAddonsDatevTest::columnsAddedOnceAndShownInTheirView()
{
    LibroContabile book;
    QVERIFY(book.valido());
    // The undo counts compared below need a history with room for new steps.
    book.cartella->GetStoriaUndo().SetNrMaxUndo(30);
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    MenuAddonsDatev* menu = datevMenu(window);
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Datev"));
    QVERIFY(menu->IsCompatible());
    QVERIFY(!book.motore->ColonneDatevExist());
    // The whole list is compared, so this also shows that no script entry stands beside the
    // command here.
    QCOMPARE(entries(menu), QStringList { addColumns });
    QVERIFY(menu->GetColonneDatevAction());

    // Counted just before the trigger, so that steps + 1 measures the command alone and not the
    // building of the book or window.
    const int steps = book.cartella->GetStoriaUndo().GetUndoCount();
    entry(menu, addColumns)->trigger();
    QVERIFY(book.motore->ColonneDatevExist());
    QVERIFY(book.motore->datiBaseConta.ConColonneDatev);
    QCOMPARE(book.cartella->GetStoriaUndo().GetUndoCount(), steps + 1);
    // Adding the columns is half of the command: it must also make the Accounts table current and
    // switch it to the view expected below.
    TabDatiView* view = window.CurrentTabDatiView();
    QVERIFY(view);
    QCOMPARE(view->GetTabDati(), book.motore->tabConti);
    QCOMPARE(view->GetKivTableModel()->getNrVistaAttuale(), 18);

    // In place now: the next opening no longer offers them.
    QVERIFY(entries(menu).isEmpty());
    QVERIFY(!menu->GetColonneDatevAction());
    QVERIFY(menu->IsEmpty());
    // Asked again, the engine adds nothing.
    QVERIFY(menu->AggiungiColonneDatev());
    // The repeated call returns true although it changes nothing: true means the columns are in
    // place, and the count stays at steps + 1.
    QCOMPARE(book.cartella->GetStoriaUndo().GetUndoCount(), steps + 1);
}

void MenuAddonsDatevTest::theModuleScriptsComeFirst()
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("datev.rcc"));
    // The export script is listed before the check script, while the menu is expected to show the
    // check first, so the order given here does not decide the order of the entries.
    QVERIFY(compilePackage(package,
        { { QStringLiteral("export.js"),
              script({ { QStringLiteral("id"), QStringLiteral("datev.export") },
                  { QStringLiteral("description"), QStringLiteral("Export Datev") } }) },
            { QStringLiteral("check.js"),
                script({ { QStringLiteral("id"), QStringLiteral("datev.check") },
                    { QStringLiteral("description"),
                        QStringLiteral("Check Datev accounts") } }) } }));
    // Resource file names start with a colon, but registerResource() wants a root that starts with
    // a slash, so the first character is dropped.
    const QString root = QString::fromLatin1(ResourceAddonsLibrary::DATEV_QRC_PREFIX).mid(1);
    QVERIFY(QResource::registerResource(package, root));
    // A failed QVERIFY returns from the function, so a guard does the unregistering on every way
    // out. Declared after the temporary folder, it runs before the folder and the package in it
    // are deleted. It needs the same file and root as the registration.
    const auto unregister = qScopeGuard([&]() { QResource::unregisterResource(package, root); });

    LibroContabile book;
    QVERIFY(book.valido());
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QVERIFY(datevMenu(window));
    QCOMPARE(entries(datevMenu(window)),
        QStringList({ "Check Datev accounts", "Export Datev", addColumns }));
}

void MenuAddonsDatevTest::theMenuFollowsItsModule()
{
    QVERIFY(switchDatev(false));
    LibroContabile book;
    QVERIFY(book.valido());
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QVERIFY(!datevMenu(window));
    // Looks among the window's children too, so a menu that was built but left out of the window's
    // list would also be found.
    QVERIFY(!window.findChild<MenuAddonsDatev*>());

    QVERIFY(switchDatev(true));
    window.CreateAppsMenuItems();
    QVERIFY(datevMenu(window));
    // Called twice with the module on: the second call must leave one menu among the window's
    // children, not add another beside it.
    window.CreateAppsMenuItems();
    QCOMPARE(window.findChildren<MenuAddonsDatev*>().size(), 1);

    // The module goes off while its menu exists, the case the first half does not reach: the menu
    // has to leave the window's list again.
    QVERIFY(switchDatev(false));
    window.CreateAppsMenuItems();
    QVERIFY(!datevMenu(window));
}

void MenuAddonsDatevTest::incomeExpenseBooksAreNotServed()
{
    LibroContabile book(OpzioniCreaCartella(CartellaAppDes(110, 100, 100)));
    QVERIFY(book.valido());
    QVERIFY(!book.motore->IsDoppia());
    CassaBaseWindow window(book.cartella.get(), nullptr);
    // Made by hand on the window, so that the menu's own refusal is tested and not the window's
    // choice of menus.
    MenuAddonsDatev menu(&window, nullptr);
    QVERIFY(!menu.IsCompatible());
    QVERIFY(entries(&menu).isEmpty());
    const int steps = book.cartella->GetStoriaUndo().GetUndoCount();
    // False here, against true for a double-entry book that already has the columns: the caller
    // can tell a refusal from nothing left to do.
    QVERIFY(!menu.AggiungiColonneDatev());
    QVERIFY(!book.motore->ColonneDatevExist());
    QCOMPARE(book.cartella->GetStoriaUndo().GetUndoCount(), steps);

    // Nor a double-entry window on a document without an engine.
    DocumentBuilder noEngine;
    // Declared before the window that shows it, so the window is destroyed first.
    std::unique_ptr<KivCartella> plain = noEngine.systemKeys().build();
    QVERIFY(plain);
    DoppiaBaseWindow other(plain.get(), nullptr);
    QVERIFY(!datevMenu(other));
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here, after the class.
KIVARA_REGISTER_TEST(MenuAddonsDatevTest)
#include "tst_menuaddonsdatev.moc"
