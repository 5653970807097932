/*
 * Runs script-based import apps against a small double-entry book, once through the real modal
 * windows and twice by building the import dialog directly. Scripts are written to a temporary
 * folder and registered through FilterAddonsLibrary, and a dialog created afterwards picks them up
 * in AggiungiApps, so registration has to come first. For the full run, Steps must exist before
 * the import action is triggered, because the windows run inside that call and only its timer
 * answers them. The results are gathered in local flags and compared after the call returns.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/iimportamovprompt.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/filtri/addons/filteraddonslibrary.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/addonfiles.h"
#include "ui/kivapp/contbase/dlgimportaincontabilita.h"
#include "ui/kivapp/contbase/dlgimportamov.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/filtri/dlggestiscifiltri.h"
#include "ui/prompt/dialogimportamovprompt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ContaBaseWindowImportaAppsTestSupport {

using namespace addonfiles;

// Column numbers of the transactions table, a plain int enum so that they go straight into the row
// lists and into cella().
enum : int { Date = 1010, Description = 1012, Debit = 1350, Credit = 1351, Amount = 1352 };

// A bank's export "date;text;contra account;amount" turned into
// transactions of the bank account 1000, as the add-on API asks.
const QString bankApp = QStringLiteral(
    "function exec(inData) {\n"
    "  var out = 'Date\\tDescription\\tAccountDebit\\tAccountCredit\\tAmount\\n';\n"
    "  var lines = inData.split('\\n');\n"
    "  for (var i = 0; i < lines.length; ++i) {\n"
    "    var f = lines[i].split(';');\n"
    "    if (f.length < 4)\n"
    "      continue;\n"
    "    out += f[0] + '\\t' + f[1] + '\\t1000\\t' + f[2] + '\\t' + f[3] + '\\n';\n"
    "  }\n"
    "  return out;\n"
    "}\n");

// Attributes for the head of a test script. The default document type fits the books used here; a
// test passes another one, such as "110.*", to get an app that must not be offered. The data
// source entry matters to the full run, whose sixth step answers a file dialog for the bank's
// text.
QList<QPair<QString, QString>> header(const QString& task, const QString& doctype = "100.*")
{
    return { { QStringLiteral("api"), QStringLiteral("1.0") }, { QStringLiteral("task"), task },
        { QStringLiteral("doctype"), doctype },
        { QStringLiteral("inputdatasource"), QStringLiteral("openfiledialog") },
        { QStringLiteral("inputfilefilter"), QStringLiteral("Text files (*.txt)") } };
}

// A book with one earlier transaction and the three accounts that the bank's text needs. The tests
// check valido() before they touch the tables.
struct Book : LibroContabile
{
    Book()
    {
        // Without an engine there are no tables to fill, so the book is left as it is for valido()
        // to report.
        if (!motore)
            return;
        // Members are built before the constructor's body runs, so the manager already exists when
        // its address is handed over.
        gestori.set(&manager);
        svuota(motore->tabMov);
        // This row shows that an import adds behind what is there and that undo leaves it alone.
        aggiungi(motore->tabMov, { { Date, "20221231" }, { Description, "before" } });
        // 1000 is the account the script writes as debit in every row; 3000 and 4000 are the
        // contra accounts named in the bank's text.
        for (const char* conto : { "1000", "3000", "4000" })
            aggiungi(motore->tabConti,
                { { 1011, conto }, { 1012, QStringLiteral("Account ") + conto } });
        // The full run counts the undo steps and takes one back, so the history needs room for
        // them.
        cartella->GetStoriaUndo().SetNrMaxUndo(20);
    }

    // Gives each row as one string in table order, for example "20230105|Rent|1000|4000|120.50",
    // so that a whole table can be compared, or joined with expected rows, as a list.
    QStringList transactions() const
    {
        QStringList out;
        for (int r = 0; r < motore->tabMov->GetNrRighe(); ++r) {
            QStringList fields;
            for (const int ncd : { Date, Description, Debit, Credit, Amount })
                fields << cella(motore->tabMov, r, ncd);
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

    KivCartMgr manager;
};

// Import apps listed in the user's "filters.cfg", on or off.
QStringList listApps(const QDir& folder, const QList<QPair<QString, bool>>& apps)
{
    QStringList paths;
    FilterAddonsLibrary library;
    for (const auto& app : apps) {
        // An entry is a task with an optional document type after "@": "import.transactions@110.*"
        // splits into the task and "110.*". Without "@" the second section is empty and "100.*" is
        // used.
        const QString task = app.first.section(QLatin1Char('@'), 0, 0);
        const QString doctype = app.first.section(QLatin1Char('@'), 1, 1);
        const QString path = folder.filePath(QString(app.first).replace('@', '_') + ".js");
        // The whole entry serves as the app's title, so two apps with the same task still differ
        // in the list and a test can look them up by the text it passed in.
        writeScript(path, QStringLiteral("test.") + app.first, app.first,
            header(task, doctype.isEmpty() ? QStringLiteral("100.*") : doctype), bankApp);
        // The app is added before it is switched on or off, as EnableAddon refers to it by the
        // same path.
        library.NewAddon(path, QString(), QString());
        library.EnableAddon(path, app.second);
        paths << path;
    }
    library.SaveAddons();
    return paths;
}

// Texts of the entries that are apps, in list order. They are told apart by the item's data, so
// the program's own kinds drop out whatever their text is.
QStringList offered(QComboBox* kinds)
{
    QStringList out;
    for (int i = 0; i < kinds->count(); ++i)
        if (kinds->itemData(i).toInt() == DlgImportaInContabilita::App)
            out << kinds->itemText(i);
    return out;
}

// Answers the modal windows as they come, one step each, every answer
// queued so that the next window can open in its own loop; a window shows
// again (the import dialog once the manager closes) as the next one.
class Steps : public QObject
{
public:
    using Step = std::function<bool(QWidget*)>;
    explicit Steps(QList<Step> steps)
        : steps(std::move(steps))
    {
        // The timer keeps firing inside the nested event loops of the modal windows, which is how
        // a window can be answered while the call that opened it has not returned.
        connect(&timer, &QTimer::timeout, this, [this]() {
            QWidget* modal = QApplication::activeModalWidget();
            // A window just answered stays active until its queued answer is handled; comparing it
            // with the last one keeps it from using up the next step. The pointer is only
            // compared, never followed, so it may outlive its window. Inside the lambda the bare
            // name would mean the constructor's parameter, already moved from, hence this->steps.
            if (!modal || modal == last || done == this->steps.size())
                return;
            // Message boxes are not steps: the text is kept for the test to compare and the box is
            // closed, so an unexpected one cannot block the run.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages << box->text();
                QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
                return;
            }
            // A step that returns false is not used up; it is asked again at the next tick, 5 ms
            // later, with whatever window is active then.
            if (this->steps.at(done)(modal)) {
                last = modal;
                ++done;
            }
        });
        timer.start(5);
    }
    QTimer timer;
    QList<Step> steps;
    QWidget* last = nullptr;
    int done = 0;
    QStringList messages;
};

// Returns before the click takes effect. Clicked directly, the button would open its window inside
// the timer's callback, before the step had been counted as done.
void queuedClick(QAbstractButton* button)
{
    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

// Step for a file dialog; false for any other window, so that the step waits for its turn. The
// slot is invoked by name because QFileDialog keeps accept() protected.
bool chooseFile(QWidget* modal, const QString& path)
{
    auto* files = qobject_cast<QFileDialog*>(modal);
    if (!files)
        return false;
    files->selectFile(path);
    QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    return true;
}

} // namespace ContaBaseWindowImportaAppsTestSupport

using namespace ContaBaseWindowImportaAppsTestSupport;

// Import apps in Accounting > Import to accounting: installed through the
// dialog's manager and run on the book's tables.
class ContaBaseWindowImportaAppsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, so every test gets a
    // fresh prompt that shows real dialogs and leaves none behind.
    void init() { IImportaMovPrompt::Set(std::make_unique<DialogImportaMovPrompt>()); }
    void cleanup() { IImportaMovPrompt::Set(nullptr); }
    void appInstalledFromAFileImportsItsRowsInOneStep();
    void theAppsOfTheBooksTablesAreOffered();
    void anAppWantingPropertiesTheBookLacksIsNamedWithWhereToSetThem();
};

// As a user would: Import to accounting, Manage apps..., Add from file, Ok;
// the app is offered, chosen, given the bank's file, and its rows come in
// as one undo step.
void ContaBaseWindowImportaAppsTest::appInstalledFromAFileImportsItsRowsInOneStep()
{
    // Declared first and therefore destroyed last, after the book and the window that work with
    // the add-on folders.
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString app = dir.filePath(QStringLiteral("bankexport.js"));
    QVERIFY(writeScript(app, QStringLiteral("test.bankexport"), QStringLiteral("Bank export"),
        header(QStringLiteral("import.transactions")), bankApp));
    const QString input = dir.filePath(QStringLiteral("bank.txt"));
    // The script turns the first line into date, "Rent", 1000, 4000 and 120.50, parted by tabs.
    // The final line break leaves an empty last piece with a single field, which the script's
    // check for four fields skips.
    QVERIFY(write(input,
        "2023-01-05;Rent;4000;120.50\n2023-01-09;Sales Miller;3000;250.00\n"
        "2023-01-20;Office;4000;30.00\n"));

    Book book;
    QVERIFY(book.valido());
    const QStringList before = book.transactions();
    StoriaUndo& history = book.cartella->GetStoriaUndo();
    const int undoSteps = history.GetUndoCount();
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QAction* import = window.findChild<QAction*>(QStringLiteral("importaAction"));
    QVERIFY(import);

    // The steps return bool, so the QVERIFY and QCOMPARE macros, which leave with a bare return,
    // cannot be used in them. They note what they saw here instead.
    bool installed = false;
    int waited = 0;
    bool optionsShown = false;
    QStringList offeredAfter;
    Steps steps({
        [](QWidget* modal) {
            auto* dialog = qobject_cast<DlgImportaInContabilita*>(modal);
            if (!dialog)
                return false;
            queuedClick(dialog->manageAppsButton);
            return true;
        },
        [](QWidget* modal) {
            auto* manager = qobject_cast<DlgGestisciFiltri*>(modal);
            if (!manager)
                return false;
            queuedClick(manager->findChild<QPushButton*>(QStringLiteral("importFilterButton")));
            return true;
        },
        [&](QWidget* modal) { return chooseFile(modal, app); },
        [&](QWidget* modal) {
            auto* manager = qobject_cast<DlgGestisciFiltri*>(modal);
            if (!manager)
                return false;
            auto* list = manager->findChild<QListWidget*>(QStringLiteral("filtersListWidget"));
            // The file dialog's loop may still be closing: the entry comes
            // once it returned.
            if (list->count() == 0 && ++waited < 400)
                return false;
            // After 400 looks, about two seconds, the step goes on even with an empty list. The
            // count is tested first, so item(0) is not read then and the flag stays false.
            installed = list->count() == 1 && list->item(0)->text() == QLatin1String("Bank export")
                && list->item(0)->checkState() == Qt::Checked;
            queuedClick(manager->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
            return true;
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<DlgImportaInContabilita*>(modal);
            if (!dialog)
                return false;
            auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("tipo"));
            offeredAfter = offered(kinds);
            kinds->setCurrentIndex(kinds->findText(QStringLiteral("Bank export")));
            // The choice has to lead to the script's own path, and the clipboard has to be ruled
            // out as a source, before the dialog is accepted.
            if (dialog->GetApp() != app
                || dialog->findChild<QCheckBox*>(QStringLiteral("clipboard"))->isEnabled())
                return false;
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return true;
        },
        [&](QWidget* modal) { return chooseFile(modal, input); },
        [&](QWidget* modal) {
            auto* options = qobject_cast<DlgImportaMov*>(modal);
            if (!options)
                return false;
            optionsShown = true;
            // The field is optional here: a dialog without it is accepted as it stands.
            if (auto* doc = options->findChild<QComboBox*>(QStringLiteral("startDoc")))
                doc->setCurrentIndex(doc->findData(QString()));
            QMetaObject::invokeMethod(options, "accept", Qt::QueuedConnection);
            return true;
        },
    });
    import->trigger();
    // Compared first, so that a message from the program shows up as the cause before the missing
    // steps or rows that follow from it.
    QCOMPARE(steps.messages, QStringList());
    // All seven steps used up means that every expected window came, in this order.
    QCOMPARE(steps.done, steps.steps.size());
    QVERIFY(installed);
    QCOMPARE(offeredAfter, QStringList { "Bank export" });
    QVERIFY(optionsShown);
    // The dashes of the bank's dates are gone: "2023-01-05" is read back as "20230105".
    const QStringList imported { "20230105|Rent|1000|4000|120.50",
        "20230109|Sales Miller|1000|3000|250.00", "20230120|Office|1000|4000|30.00" };
    QCOMPARE(book.transactions(), before + imported);
    // Three rows came in, yet the count rises by one, so a single undo has to remove them all.
    QCOMPARE(history.GetUndoCount(), undoSteps + 1);
    QVERIFY(history.UndoOperazione());
    QCOMPARE(book.transactions(), before);

    // Offered at once the next time, the app chosen last.
    DlgImportaInContabilita next(DlgImportaInContabilita::App, false, true, nullptr);
    IFilter::Tasks tasks = IFilter::TASK_IMPORT_TRANSACTIONS;
    // Passing the path of the app used last makes the dialog select it without any click.
    next.AggiungiApps(tasks, book.cartella.get(), app);
    QCOMPARE(next.GetApp(), app);
}

// Only switched-on apps of the tables the book has, for its document type,
// after the kinds of the program.
void ContaBaseWindowImportaAppsTest::theAppsOfTheBooksTablesAreOffered()
{
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    // Five of the seven must stay out: import.vatcodes is switched off, the "110.*" one is for
    // another document type, and import.exchangerates, import.rows and app.command are not among
    // the tasks asked for below.
    listApps(QDir(dir.path()),
        { { "import.transactions", true }, { "import.accounts", true },
            { "import.exchangerates", true }, { "import.vatcodes", false },
            { "import.transactions@110.*", true }, { "import.rows", true },
            { "app.command", true } });
    Book book;
    QVERIFY(book.valido());
    DlgImportaInContabilita dialog(DlgImportaInContabilita::MovimentiConIntestazione, false, true,
        nullptr);
    dialog.AggiungiTipo(DlgImportaInContabilita::MovimentiConIntestazione, QStringLiteral("text"));
    dialog.AggiungiApps(IFilter::TASK_IMPORT_TRANSACTIONS | IFilter::TASK_IMPORT_ACCOUNTS
            | IFilter::TASK_IMPORT_VATCODES,
        book.cartella.get(), QString());
    auto* kinds = dialog.findChild<QComboBox*>(QStringLiteral("tipo"));
    // The accounts app comes first although it was registered second, so the expected list does
    // not follow the order of registration.
    QCOMPARE(offered(kinds), (QStringList { "import.accounts", "import.transactions" }));
    // With no last app given, the dialog stays on the program's kind and names no app.
    QCOMPARE(dialog.GetTipo(), int(DlgImportaInContabilita::MovimentiConIntestazione));
    QCOMPARE(dialog.GetApp(), QString());
    QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("utf8"))->isEnabled());
    kinds->setCurrentIndex(kinds->findText(QStringLiteral("import.accounts")));
    // Choosing an app switches the text encoding option off; it was enabled a moment ago for the
    // program's own kind.
    QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("utf8"))->isEnabled());
    QVERIFY(dialog.GetApp().endsWith(QLatin1String("import.accounts.js")));
}

// Installed and switched on, but for books with properties this one lacks:
// the dialog names the app, the properties and where they are set; once the
// book has them the app is in the list and the line is gone. The list's
// label reads "Import" with its shortcut, not an ampersand.
void ContaBaseWindowImportaAppsTest::anAppWantingPropertiesTheBookLacksIsNamedWithWhereToSetThem()
{
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("vatapp.js"));
    auto attributes = header(QStringLiteral("import.transactions"));
    attributes.append({ QStringLiteral("docproperties"), QStringLiteral("vatreport;swiss") });
    QVERIFY(writeScript(path, QStringLiteral("test.vatapp"), QStringLiteral("VAT statement import"),
        attributes, bankApp));
    {
        // The library lives in its own block, so it is saved and gone before a dialog looks for
        // apps.
        FilterAddonsLibrary library;
        library.NewAddon(path, QString(), QString());
        library.EnableAddon(path, true);
        library.SaveAddons();
    }
    Book book;
    QVERIFY(book.valido());
    book.cartella->GetDatiBase().proprietaAddons = QStringLiteral("swiss");
    for (const bool withProperties : { false, true }) {
        // The order differs from the app's "vatreport;swiss" on purpose of the check: the
        // properties have to match as a set, not as one string.
        if (withProperties)
            book.cartella->GetDatiBase().proprietaAddons = QStringLiteral("swiss;vatreport");
        // A new dialog for each pass, built after the properties are set, since the list is filled
        // by AggiungiApps.
        DlgImportaInContabilita dialog(
            DlgImportaInContabilita::MovimentiConIntestazione, false, true, nullptr);
        dialog.AggiungiApps(IFilter::TASK_IMPORT_TRANSACTIONS, book.cartella.get(), QString());
        auto* kinds = dialog.findChild<QComboBox*>(QStringLiteral("tipo"));
        QCOMPARE(offered(kinds).contains(QStringLiteral("VAT statement import")), withProperties);
        QLabel* missing = dialog.missingAppsLabel;
        QVERIFY(missing);
        // The dialog is never shown, so isVisible() would be false in both passes; isHidden()
        // tells whether the label itself was hidden.
        QCOMPARE(missing->isHidden(), withProperties);
        if (!withProperties) {
            const QString text = missing->text();
            QVERIFY2(text.contains(QLatin1String("VAT statement import")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("vatreport")), qPrintable(text));
            // Only what is lacking may be named; the book already has "swiss".
            QVERIFY2(!text.contains(QLatin1String("swiss")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("Apps properties")), qPrintable(text));
        }
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("tipoLabel"));
        QVERIFY(label);
        // QLabel treats the ampersand as a shortcut only when it has a buddy; without one it would
        // be drawn as a character.
        QCOMPARE(label->buddy(), kinds);
        QCOMPARE(label->text(), QStringLiteral("&Import"));
    }
}

KIVARA_REGISTER_TEST(ContaBaseWindowImportaAppsTest)
#include "tst_contabasewindow_importaapps.moc"
