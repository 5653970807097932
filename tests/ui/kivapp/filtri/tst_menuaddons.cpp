/*
 * Drives the Apps menu as a user would and compares the entries and dialogs it shows with those
 * expected. A test first makes a WindowFixture and a CleanAddonFolders, then sets up what the menu
 * reads, such as scripts, packages and "apps.cfg" in the user's apps folder. entries() opens the
 * menu and gives its texts, and entry() then finds an action to trigger. The menu follows the
 * folder only when it opens, so a changed list shows after a further entries() call. Modal dialogs
 * block the call that opens them, so their answerers are set up before the trigger.
 */
#include "base/services/impostazionibase.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/addons/builtinapps.h"
#include "kivapp/filtri/addons/resourceaddonslibrary.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/kivapp/reportivaitalia/ivaitaliabooks.h"
#include "tests/support/addonfiles.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "tests/support/windowfixture.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/filtri/dlggestisciaddons.h"
#include "ui/kivapp/filtri/menuaddons.h"
#include "ui/kivapp/filtri/menuaddonsresource.h"

#include <QFileDialog>
#include <QJsonArray>
#include <QListWidget>
#include <QPushButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QResource>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace addonfiles;

namespace {

// The leading ":" marks a Qt resource path. Registering a package takes the root without it, hence
// the mid(1) at those calls, which gives "/tst_menumodule".
const QString modulePrefix = QStringLiteral(":/tst_menumodule");

// A document window with one module menu, as the accounting windows have.
class ModuleWindow : public KivDataWindow
{
public:
    using KivDataWindow::KivDataWindow;

    // Runs at each opening of the Apps menu but makes the module menu only once. Without the early
    // return, every opening would append one more "Module" entry to addonsMenuItems.
    void CreateAppsMenuItems() override
    {
        // Counted before the early return, so that calls which build nothing are seen too.
        ++built;
        if (module)
            return;
        module = new MenuAddonsResource(QStringLiteral("Module"), modulePrefix, this, this);
        addonsMenuItems.append(module);
    }

    // Null until the first CreateAppsMenuItems(), and so also the mark that the menu was already
    // made.
    MenuAddonsResource* module = nullptr;
    // Calls of CreateAppsMenuItems(), not menus made: two openings give 2 with a single module
    // menu.
    int built = 0;
};

// The texts of the entries as the user sees them; "-" for a separator and
// "Title>" for a submenu.
QStringList entries(QMenu& menu)
{
    // The menu fills itself on this signal, so emitting it by hand stands for opening the menu,
    // without a popup that would have to be closed again.
    emit menu.aboutToShow();
    QStringList texts;
    for (QAction* action : menu.actions()) {
        // Tested first, because a separator's own text is usually empty and would not stand out in
        // the list.
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else if (action->menu())
            texts << action->text() + QLatin1Char('>');
        else
            texts << action->text();
    }
    // Texts keep their mnemonic mark, so the expected entry is "&Manage Apps..." with the
    // ampersand.
    return texts;
}

// Searches the menu as it was last filled and does not open it, so entries() must have run before.
// A submenu is found by its plain title, without the ">" that entries() adds.
QAction* entry(QMenu& menu, const QString& text)
{
    // The text must match exactly, mnemonic included; of two equal texts the first wins.
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    // Callers check for null before they trigger the action.
    return nullptr;
}

// The state is stored the negative way round: "disabled" false means the app is on. installApps()
// can therefore pass on directly whether the name is in its off list.
QJsonObject listEntry(const QString& path, bool disabled)
{
    return { { QStringLiteral("filterpath"), path }, { QStringLiteral("disabled"), disabled } };
}

// Apps in the user's folder, listed on or off in "apps.cfg".
void installApps(const QList<QPair<QString, QList<QPair<QString, QString>>>>& apps,
    const QStringList& off)
{
    // Starts empty, so a second call replaces the whole of "apps.cfg". Scripts written by an
    // earlier call stay in the folder but are no longer listed.
    QJsonArray list;
    for (const auto& appEntry : apps) {
        // One name serves as file name, id and description: "Shown" gives Shown.js, and the menu
        // lists it as "Shown".
        const QString path = QDir(userApps()).filePath(appEntry.first + QStringLiteral(".js"));
        QList<QPair<QString, QString>> attributes { { QStringLiteral("id"), appEntry.first },
            { QStringLiteral("description"), appEntry.first } };
        // The extra attributes, such as doctype and task, come after the id and description.
        attributes += appEntry.second;
        // The script throws as soon as it runs, so that a run shows itself by an error and cannot
        // pass unnoticed.
        write(path, script(attributes, QStringLiteral("function exec() { throw new Error('ran ")
                                           + appEntry.first + QStringLiteral("'); }")));
        // Names in the off list are compared exactly, and one that is not among the apps has no
        // effect.
        list.append(listEntry(path, off.contains(appEntry.first)));
    }
    write(QDir(userApps()).filePath(QStringLiteral("apps.cfg")),
        QJsonDocument(QJsonObject { { QStringLiteral("apps"), list } }).toJson());
}

// Apps with this doctype need no document: they are listed without a window and with one.
const QList<QPair<QString, QString>> noDocument { { QStringLiteral("doctype"),
    QStringLiteral("nodocument") } };
// Fits whatever document the window shows, but needs a window to be listed.
const QList<QPair<QString, QString>> anyDocument { { QStringLiteral("doctype"),
    QStringLiteral("*") } };

} // namespace

// QTest runs the private slots in the order declared and pairs a "_data" slot with the test of the
// same name. Each test makes its own fixture and folders, so none relies on what another one left.
class MenuAddonsTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutAWindowOnlyAppsWithoutDocumentShow();
    void appsSwitchedOffAreHidden();
    void everyEnabledAppThatFitsIsListed_data();
    void everyEnabledAppThatFitsIsListed();
    void theProgramsLayoutsAreListedWithTheApps();
    void moduleMenusListEveryScriptOfTheModule();
    void theItalyMenuFollowsItsModule();
    void tableWindowsKeepTheLabelsMenuWithItsModuleOff();
    void packagesDroppedIntoTheAppsFolderAreNoApps();
    void aClickRunsTheAppOfItsPath();
    void developerSlotsRunAChosenJavaScriptFromNoMenu();
    void runQmlShowsTheChosenFileUntilClosed();
    void manageAppsOpensTheManagerForTheWindow();
};

// Of five apps two remain: one is switched off, one wants a document and one names no doctype.
// Zeta is installed before Alpha, so the expected order also shows that the menu sorts its
// entries.
void MenuAddonsTest::withoutAWindowOnlyAppsWithoutDocumentShow()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    installApps({ { QStringLiteral("Zeta nodoc"), noDocument },
                    { QStringLiteral("Alpha nodoc"), noDocument },
                    { QStringLiteral("Off nodoc"), noDocument },
                    { QStringLiteral("For documents"), anyDocument },
                    { QStringLiteral("No doctype"), {} } },
        { QStringLiteral("Off nodoc") });
    MenuAddons menu;
    QCOMPARE(menu.title(), QStringLiteral("Apps"));
    QCOMPARE(entries(menu),
        QStringList({ QStringLiteral("Alpha nodoc"), QStringLiteral("Zeta nodoc"),
            QStringLiteral("-"), QStringLiteral("&Manage Apps...") }));

    // A separator also when every app that fits is off.
    installApps({ { QStringLiteral("Off nodoc"), noDocument } }, { QStringLiteral("Off nodoc") });
    // The separator depends on apps that fit, not on apps that are shown: here nothing is listed
    // above it.
    QCOMPARE(entries(menu), QStringList({ QStringLiteral("-"), QStringLiteral("&Manage Apps...") }));
    // Clears the folders again while the first guard still lives. With no fitting app at all, the
    // separator goes too.
    const CleanAddonFolders none;
    QCOMPARE(entries(menu), QStringList { QStringLiteral("&Manage Apps...") });
}

void MenuAddonsTest::appsSwitchedOffAreHidden()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    installApps({ { QStringLiteral("Shown"), anyDocument }, { QStringLiteral("Hidden"), anyDocument },
                    { QStringLiteral("Nodoc"), noDocument } },
        { QStringLiteral("Hidden") });
    KivDataWindow* window = f.manager->createNewKivWindow(
        f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items"))));
    MenuAddons menu;
    menu.SetKivDataWindow(window);
    // "Nodoc" is listed beside "Shown" although a document is open, and "Hidden" is missing only
    // because it is off.
    QCOMPARE(entries(menu),
        QStringList({ QStringLiteral("Nodoc"), QStringLiteral("Shown"), QStringLiteral("-"),
            QStringLiteral("&Manage Apps...") }));
    // Switched on, it shows at the next opening.
    installApps({ { QStringLiteral("Shown"), anyDocument }, { QStringLiteral("Hidden"), anyDocument },
                    { QStringLiteral("Nodoc"), noDocument } },
        {});
    // The same menu object is opened again; nothing but the list file has changed.
    QVERIFY(entries(menu).contains(QStringLiteral("Hidden")));
}

void MenuAddonsTest::everyEnabledAppThatFitsIsListed_data()
{
    QTest::addColumn<QString>("task");
    // True in every row: the task must not decide whether an app is listed.
    QTest::addColumn<bool>("listed");
    // Each row gives one task to the app "Tried"; the empty one stands for a script without the
    // attribute.
    QTest::newRow("command") << "app.command" << true;
    QTest::newRow("no task") << "" << true;
    QTest::newRow("report script") << "report.general" << true;
    QTest::newRow("file export") << "export.file" << true;
    QTest::newRow("rows export") << "export.rows" << true;
    QTest::newRow("rows import") << "import.rows" << true;
    QTest::newRow("transactions import") << "import.transactions" << true;
    QTest::newRow("unknown task") << "import.file" << true;
    QTest::newRow("invoice layout") << "report.customer.invoice" << true;
    QTest::newRow("statement layout") << "report.customer.statement" << true;
    QTest::newRow("reminder layout") << "report.customer.reminder" << true;
}

// Whatever its task, layouts of the customer printouts included.
void MenuAddonsTest::everyEnabledAppThatFitsIsListed()
{
    QFETCH(QString, task);
    QFETCH(bool, listed);

    WindowFixture f;
    const CleanAddonFolders clean;
    // A copy, so that the shared constant stays as it is. The doctype makes the app fit a menu
    // without a window, which leaves the task as the only difference between rows.
    QList<QPair<QString, QString>> attributes = noDocument;
    if (!task.isEmpty())
        attributes.append({ QStringLiteral("task"), task });
    // "Command" is a neighbour that fits in every row and sorts before "Tried", so the full list
    // is Command, Tried, "-", "&Manage Apps...".
    installApps(
        { { QStringLiteral("Command"), noDocument }, { QStringLiteral("Tried"), attributes } }, {});
    MenuAddons menu;
    const QStringList tried = listed ? QStringList { QStringLiteral("Tried") } : QStringList();
    const QStringList manage { QStringLiteral("-"), QStringLiteral("&Manage Apps...") };
    QCOMPARE(entries(menu), QStringList(QStringLiteral("Command")) + tried + manage);
    // Alone, it still gets its separator (the folder keeps Command, now off).
    installApps({ { QStringLiteral("Tried"), attributes } }, {});
    QCOMPARE(entries(menu), QStringList(tried + manage));
}

// The program's own layouts, listed for a new user, are apps of the books
// they print for like any other, and stay on for their print dialogs, which
// alone run them.
void MenuAddonsTest::theProgramsLayoutsAreListedWithTheApps()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    QVERIFY(BuiltInApps::InstallForNewUser());
    const QString command = QDir(userApps()).filePath(QStringLiteral("command.js"));
    QVERIFY(writeScript(command, QStringLiteral("command"), QStringLiteral("Command"), anyDocument,
        QStringLiteral("function exec() { return ''; }")));
    {
        // The menu is not given this library; it learns of the new app from what SaveAddons()
        // writes. Hence the order: add, enable, then save.
        SystemAddonsLibrary library;
        QVERIFY(library.NewAddon(command, QString(), QString()));
        library.EnableAddon(command, true);
        QVERIFY(library.SaveAddons());
    }
    IvaItaliaBook book;
    QVERIFY(book.cartella);
    // The window gets a plain pointer while the book keeps ownership. Locals are destroyed in
    // reverse order, so the menu goes first, then the window, then the book.
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    MenuAddons menu;
    menu.SetKivDataWindow(&window);
    const QStringList texts = entries(menu);
    // Keeps what stands before the first separator. Without one, indexOf() gives -1 and mid(0, -1)
    // returns the whole list.
    const QStringList apps = texts.mid(0, texts.indexOf(QStringLiteral("-")));
    // Looks for single names and not for the exact list, since the window's module menus stand
    // among these entries too.
    for (const char* app : { "Command", "Invoice", "Payment reminder", "Statement of account" })
        QVERIFY2(apps.contains(QLatin1String(app)), qPrintable(texts.join(QLatin1Char('|'))));

    // Chosen there, a layout does what the README says: it changes nothing
    // and names the function only its print dialog does without.
    const bool modifiedBefore = book.cartella->IsModified();
    for (const char* layout : { "Invoice", "Payment reminder", "Statement of account" }) {
        // Shared with the handler, which holds its own reference and so never writes to a list
        // that is gone, even if it outlives this turn of the loop.
        auto shown = std::make_shared<QStringList>();
        // Must be in place before trigger(), which does not return until the message box is
        // closed.
        answerEachModal(&menu, 1, [shown](QWidget* modal, int) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                *shown << box->text();
            confirmModal(modal);
        });
        QAction* action = entry(menu, QLatin1String(layout));
        QVERIFY(action);
        action->trigger();
        // Compares the whole list, so a second box would fail the test as well as a different
        // text.
        QCOMPARE(*shown, QStringList { QStringLiteral("Function 'exec(string)' not found") });
    }
    QCOMPARE(book.cartella->IsModified(), modifiedBefore);

    // Made afresh after the clicks, to see that running a layout from the menu left the lists as
    // they were.
    const SystemAddonsLibrary library;
    for (const IFilter::Task task : { IFilter::TASK_REPORT_CUSTOMER_INVOICE,
             IFilter::TASK_REPORT_CUSTOMER_STATEMENT, IFilter::TASK_REPORT_CUSTOMER_REMINDER }) {
        QStringList offered;
        for (IFilter* addon : library.GetEnabledAddonsByTasks(task))
            offered << addon->GetFilterPath();
        // Exactly one layout per task: the built-in one must be enabled, and nothing else,
        // "Command" included, may be offered beside it.
        QCOMPARE(offered, QStringList { BuiltInApps::PathOf(task) });
    }
}

void MenuAddonsTest::moduleMenusListEveryScriptOfTheModule()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("module.rcc"));
    // b.js is packed before a.js while "First report" belongs to a.js, so the order expected below
    // cannot be that of packing.
    QVERIFY(compilePackage(package,
        { { QStringLiteral("b.js"),
              script({ { QStringLiteral("id"), QStringLiteral("b") },
                  { QStringLiteral("description"), QStringLiteral("Second report") } }) },
            { QStringLiteral("a.js"),
                script({ { QStringLiteral("id"), QStringLiteral("a") },
                    { QStringLiteral("description"), QStringLiteral("First report") } }) } }));
    // Registered before the window exists, because its module menu reads the scripts from this
    // resource path.
    QVERIFY(QResource::registerResource(package, modulePrefix.mid(1)));
    // Runs on every way out, also when a failed check returns early. Declared after the temporary
    // directory, it unregisters the package before the file is deleted, with the same file and
    // root as at registration.
    const auto unregister
        = qScopeGuard([&]() { QResource::unregisterResource(package, modulePrefix.mid(1)); });

    KivCartella* document = f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items")));
    ModuleWindow window(document, nullptr);
    MenuAddons menu;
    menu.SetKivDataWindow(&window);
    QCOMPARE(entries(menu),
        QStringList({ QStringLiteral("Module>"), QStringLiteral("-"),
            QStringLiteral("&Manage Apps...") }));
    // One opening of the Apps menu makes one call.
    QCOMPARE(window.built, 1);
    QVERIFY(window.module);
    // Every script of the module, though the module library holds them off.
    QCOMPARE(entries(*window.module),
        QStringList({ QStringLiteral("First report"), QStringLiteral("Second report") }));
    QVERIFY(!window.module->IsEmpty());
    // Opens the Apps menu a second time only to be counted; the texts are not needed.
    entries(menu);
    QCOMPARE(window.built, 2);
}

void MenuAddonsTest::theItalyMenuFollowsItsModule()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    IvaItaliaBook book;
    QVERIFY(book.cartella);
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    MenuAddons menu;
    menu.SetKivDataWindow(&window);
    // Shows that the menu is there by default, so that its absence below must come from the list
    // file.
    QVERIFY(entries(menu).contains(QStringLiteral("Italy>")));

    // The book's other module, Datev, goes off with it.
    const auto off = [](const char* key) {
        // Modules are named by "resource", unlike the user's apps, which are named by
        // "filterpath".
        return QJsonObject { { QStringLiteral("resource"), QString::fromLatin1(key) },
            { QStringLiteral("disabled"), true } };
    };
    const QJsonArray system { off(ResourceAddonsLibrary::ITALY_VAT_QRC_PREFIX),
        off(ResourceAddonsLibrary::DATEV_QRC_PREFIX) };
    // Only the "system" part is written; no user apps are listed.
    QVERIFY(write(QDir(userApps()).filePath(QStringLiteral("apps.cfg")),
        QJsonDocument(QJsonObject { { QStringLiteral("system"), system } }).toJson()));
    // The Labels module stays on: its menu is the accounting window's too.
    QCOMPARE(entries(menu),
        QStringList({ QStringLiteral("Labels>"), QStringLiteral("-"),
            QStringLiteral("&Manage Apps...") }));
}

void MenuAddonsTest::tableWindowsKeepTheLabelsMenuWithItsModuleOff()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    const QJsonArray system { QJsonObject {
        { QStringLiteral("resource"), QString::fromLatin1(ResourceAddonsLibrary::LABELS_QRC_PREFIX) },
        { QStringLiteral("disabled"), true } } };
    QVERIFY(write(QDir(userApps()).filePath(QStringLiteral("apps.cfg")),
        QJsonDocument(QJsonObject { { QStringLiteral("system"), system } }).toJson()));

    // An address book's window makes its Labels menu whatever the module's state.
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    // Gives up the unique_ptr's ownership before the document goes to the manager; otherwise it
    // would be deleted here as well.
    KivCartella* cartella = book.release();
    f.mgr->AddKivCartella(cartella);
    cartella->ReferenceAdd();
    KivDataWindow* window = f.manager->createNewKivWindow(cartella);
    QVERIFY(window);
    // Checked before any Apps menu exists: this window has its item from its creation, not from
    // the first opening.
    QCOMPARE(window->GetAddonsMenuItems().size(), 1);
    // The plain title; the ">" in the check below is added by entries().
    QCOMPARE(window->GetAddonsMenuItems().first()->title(), QStringLiteral("Labels"));
    MenuAddons menu;
    menu.SetKivDataWindow(window);
    QVERIFY(entries(menu).contains(QStringLiteral("Labels>")));

    // The accounting window makes it only while the module is on.
    IvaItaliaBook accounts;
    QVERIFY(accounts.cartella);
    DoppiaBaseWindow accountsWindow(accounts.cartella.get(), nullptr);
    MenuAddons accountsMenu;
    accountsMenu.SetKivDataWindow(&accountsWindow);
    QVERIFY(!entries(accountsMenu).contains(QStringLiteral("Labels>")));
    // Shows that the accounting window still offers its other module menu, so "Labels" alone is
    // missing.
    QVERIFY(entries(accountsMenu).contains(QStringLiteral("Italy>")));
}

void MenuAddonsTest::packagesDroppedIntoTheAppsFolderAreNoApps()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    // A package alone, in no list file: the folder's scan finds scripts
    // only, and nothing is switched on by being put there.
    QVERIFY(compilePackage(QDir(userApps()).filePath(QStringLiteral("tools.sqpa")),
        { { QStringLiteral("main.js"),
            script({ { QStringLiteral("id"), QStringLiteral("tools") },
                { QStringLiteral("description"), QStringLiteral("Packaged tools") },
                { QStringLiteral("doctype"), QStringLiteral("nodocument") } }) } }));
    // The packaged script's doctype would fit this menu without a window, so it is not the doctype
    // that keeps it out.
    MenuAddons menu;
    QCOMPARE(entries(menu), QStringList { QStringLiteral("&Manage Apps...") });
}

void MenuAddonsTest::aClickRunsTheAppOfItsPath()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    installApps({ { QStringLiteral("Broken"), noDocument }, { QStringLiteral("Vanishing"), noDocument } },
        {});
    MenuAddons menu;
    // Fills the menu; without this call entry() would find nothing.
    entries(menu);
    auto shown = std::make_shared<QStringList>();
    // Prepared for two boxes although one is expected, so that a box from the vanished app would
    // be recorded and fail the last comparison.
    answerEachModal(f.area.get(), 2, [shown](QWidget* modal, int) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            *shown << box->text();
        confirmModal(modal);
    });
    QAction* broken = entry(menu, QStringLiteral("Broken"));
    QVERIFY(broken);
    // Returns once the box is closed, so the list can be checked at once.
    broken->trigger();
    QCOMPARE(shown->size(), 1);
    QVERIFY(!shown->first().isEmpty());

    // Gone since the menu was built: nothing happens.
    QAction* vanishing = entry(menu, QStringLiteral("Vanishing"));
    QVERIFY(vanishing);
    // Rewriting the list does not delete the script, so the file is removed as well. The menu is
    // not opened in between: the action still stands for the old state.
    installApps({ { QStringLiteral("Broken"), noDocument } }, {});
    QFile::remove(QDir(userApps()).filePath(QStringLiteral("Vanishing.js")));
    vanishing->trigger();
    // Lets the event loop run for a moment, so that a box opened late would be counted too.
    QTest::qWait(30);
    QCOMPARE(shown->size(), 1);
}

// The developer's runs of a chosen file are slots a caller connects; the
// menu offers them with the developer options on or off.
void MenuAddonsTest::developerSlotsRunAChosenJavaScriptFromNoMenu()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    MenuAddons menu;
    // Taken with the setting as the fixture left it, to compare with the list after it is switched
    // on.
    const QStringList plain = entries(menu);
    f.settings.EnableDeveloperOptions = true;
    QCOMPARE(entries(menu), plain);
    QCOMPARE(plain, QStringList { QStringLiteral("&Manage Apps...") });

    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("mine.js"));
    QVERIFY(write(chosen,
        script({ { QStringLiteral("id"), QStringLiteral("mine") } },
            QStringLiteral("function exec() { throw new Error('chosen file ran'); }"))));
    auto shown = std::make_shared<QStringList>();
    // Two modals come in turn: the file dialog, then the error box of the chosen script. Only the
    // box adds to the list.
    answerEachModal(f.area.get(), 2, [shown, chosen](QWidget* modal, int) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->selectFile(chosen);
            // Queued, so the dialog is accepted after this handler has returned to the event loop.
            // The return that follows keeps it from being confirmed a second time.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            *shown << box->text();
        confirmModal(modal);
    });
    // Called by name through the meta-object, since no menu entry leads to it; false would mean
    // that no such slot was found. The call comes back after both modals are answered.
    QVERIFY(QMetaObject::invokeMethod(&menu, "EseguiJsScript"));
    QCOMPARE(shown->size(), 1);
    // The text thrown by the script proves that the chosen file itself ran, not just that some
    // error appeared.
    QVERIFY2(shown->first().contains(QStringLiteral("chosen file ran")), qPrintable(shown->first()));
    QCOMPARE(f.settings.ScriptExecutedLast, chosen);
}

void MenuAddonsTest::runQmlShowsTheChosenFileUntilClosed()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    f.settings.EnableDeveloperOptions = true;
    MenuAddons menu;
    entries(menu);
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("panel.qml"));
    QVERIFY(write(chosen, "import QtQuick 2.0\nItem {}\n"));
    // Answers the file dialog only; the view opened afterwards is a QWindow and is closed by the
    // timer below.
    answerEachModal(f.area.get(), 1, [chosen](QWidget* modal, int) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // A failed check here leaves only the handler, not the test.
        QVERIFY(dialog);
        dialog->selectFile(chosen);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    // The view waits in its own loop until the person closes it.
    bool shown = false;
    // Started before the slot is called, because that call blocks; the timer then fires inside the
    // view's own loop.
    QTimer closer;
    // Repeats, since the first ticks can come before the view is there.
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            // Compared by class name, which needs no declaration of the view here. Only a visible
            // window counts as shown.
            if (window->inherits("JsScripts::JsQmlView") && window->isVisible()) {
                shown = true;
                window->close();
            }
        }
    });
    closer.start();
    QVERIFY(QMetaObject::invokeMethod(&menu, "EseguiQml"));
    closer.stop();
    // Stays false if the slot came back without showing a view.
    QVERIFY(shown);
    QCOMPARE(f.settings.ScriptExecutedLast, chosen);
}

void MenuAddonsTest::manageAppsOpensTheManagerForTheWindow()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    installApps({ { QStringLiteral("Shown"),
                      { { QStringLiteral("doctype"), QStringLiteral("*") },
                          { QStringLiteral("task"), QStringLiteral("app.command") } } } },
        {});
    KivDataWindow* window = f.manager->createNewKivWindow(
        f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items"))));
    MenuAddons menu;
    menu.SetKivDataWindow(window);
    entries(menu);
    // Filled by the handler while the dialog is open. The starting values are all wrong on
    // purpose: if no manager opened, the checks at the end would fail.
    QString title;
    QStringList listed;
    bool runnable = false;
    answerModalOf<DlgGestisciAddons>([&](DlgGestisciAddons* dialog) {
        title = dialog->windowTitle();
        for (int row = 0; row < dialog->filtersListWidget->count(); ++row)
            listed << dialog->filtersListWidget->item(row)->text();
        // Read just as the dialog opens, without selecting a row first.
        runnable = dialog->executeFilterButton->isEnabled();
        // Closes the dialog without accepting it, which lets trigger() return. Everything needed
        // from it has been copied by then.
        dialog->reject();
    });
    QAction* manage = entry(menu, QStringLiteral("&Manage Apps..."));
    QVERIFY(manage);
    manage->trigger();
    QCOMPARE(title, QStringLiteral("Kivara Apps"));
    QCOMPARE(listed, QStringList { QStringLiteral("Shown") });
    // The app fits the window's document.
    QVERIFY(runnable);
}

// The class with Q_OBJECT is declared in a source file, so its moc code has to be included here,
// after the declaration.
KIVARA_REGISTER_TEST(MenuAddonsTest)
#include "tst_menuaddons.moc"
