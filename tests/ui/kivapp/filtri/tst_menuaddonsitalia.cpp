// The Italy menu of the double-entry windows: which entries each kind of
// book gets, and the journal book as a read-only table, from the menu and
// from the window's favourites.
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/services/waittool.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "tests/kivapp/reportivaitalia/ivaitaliabooks.h"
#include "tests/support/addonfiles.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/kivapp/contbase/cassabasewindow.h"
#include "ui/kivapp/contbase/dlgsingleentryjournal.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/filtri/menuaddonsitalia.h"
#include "ui/kivapp/reportivaitalia/dlgivaitaliadaticontribuente.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QTest>

using namespace addonfiles;

namespace {

// Takes the first add-on menu whose class is the Italian one, so the title plays no part in the
// search. Null means that the window has no such menu, which is the expected answer for an income
// and expense book.
MenuAddonsItalia* italyMenu(KivDataWindow& window)
{
    for (QMenu* menu : window.GetAddonsMenuItems()) {
        if (auto* italy = qobject_cast<MenuAddonsItalia*>(menu))
            return italy;
    }
    return nullptr;
}

// As the person sees the menu when opening it: "-" for a separator and
// "Title>" for a submenu.
QStringList entries(QMenu* menu)
{
    // No menu is opened on screen here, so the signal is sent by hand; the entries are rebuilt in
    // answer to it, and the actions must be read after that.
    emit menu->aboutToShow();
    QStringList out;
    for (QAction* action : menu->actions()) {
        // A favourites action can carry a menu of its own and is still listed by its bare text:
        // the journal reads "&Libro giornale..." and not "&Libro giornale...>".
        if (action->isSeparator())
            out << QStringLiteral("-");
        else if (action->menu() && !qobject_cast<ActionPreferiti*>(action))
            out << action->text() + QLatin1Char('>');
        else
            out << action->text();
    }
    return out;
}

// A few sales and purchases of January 2024.
void someTransactions(IvaItaliaBook& b)
{
    // Dates are year, month and day without separators. Both movements below fall inside this year
    // and also inside January, the period of the favourite used in one of the tests.
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20240101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20241231");
    b.mov(QStringLiteral("20240110"), QStringLiteral("1"), QStringLiteral("Vendita"),
        QStringLiteral("1100"), QStringLiteral("3000"), QStringLiteral("122.00"),
        QStringLiteral("V22"));
    b.mov(QStringLiteral("20240120"), QStringLiteral("2"), QStringLiteral("Acquisto"),
        QStringLiteral("4000"), QStringLiteral("2000"), QStringLiteral("61.00"),
        QStringLiteral("A22"));
    b.motore->RicalcolaTutto();
}

// Notes whether any dialog opened, and cancels it.
struct DialogWatch
{
    // The handler holds its own share of the flag, so it can still write to it if it outlives the
    // watch. The member's initializer runs before this body, so the pointer is already set when it
    // is copied.
    DialogWatch()
    {
        auto seen = opened;
        answerModal([seen](QWidget*) {
            *seen = true;
            return false;
        });
    }
    std::shared_ptr<bool> opened = std::make_shared<bool>(false);
};

// Call this before the command that opens the dialog, because a modal dialog holds up the caller
// until it is answered. The flag is a plain pointer, so the caller's variable must live until
// then.
void answerJournal(bool accept, bool* seen)
{
    answerModal([accept, seen](QWidget* modal) {
        // Some other modal window leaves the flag false, and the caller's check on it then fails
        // instead of taking the wrong dialog for the journal's.
        auto* dialog = qobject_cast<DlgSingleEntryJournal*>(modal);
        if (!dialog)
            return false;
        *seen = true;
        if (accept)
            dialog->accept();
        else
            dialog->reject();
        return true;
    });
}

const QString idDefault = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);

} // namespace

class MenuAddonsItaliaTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, so one test's add-on folders
    // do not reach the next.
    void init() { clean = std::make_unique<CleanAddonFolders>(); }
    void cleanup()
    {
        // Released before the check, since a failing QVERIFY returns at once and would skip
        // whatever follows it.
        clean.reset();
        QVERIFY(!DlgPrintPreview2::getPreview());
    }
    void entriesFollowTheBook();
    void incomeExpenseBooksHaveNoItalyMenu();
    void journalFromTheFavouritesComputesAtOnce();
    void journalFromTheMenuAsksFirst();
    void aJournalThatGivesNoTableStillSucceeds();
    void acceptedTaxpayerDataIsASuccess();

private:
    std::unique_ptr<CleanAddonFolders> clean;
};

// The expected lists fix the order, the separators and the shortcut marks as well as the texts, so
// a change to one of these in the menu must be made here too.
void MenuAddonsItaliaTest::entriesFollowTheBook()
{
    IvaItaliaBook withVat;
    QVERIFY(withVat.valido());
    DoppiaBaseWindow vatWindow(withVat.cartella.get(), nullptr);
    MenuAddonsItalia* menu = italyMenu(vatWindow);
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Italy"));
    QVERIFY(menu->IsCompatible());
    const QStringList full { "&Registri iva...", "&Clienti/fornitori>", "&Libro giornale...", "-",
        "&Dati contribuente...", "-" };
    // Rebuilt at every opening, never doubled.
    QCOMPARE(entries(menu), full);
    QCOMPARE(entries(menu), full);
    // The submenu has its own opening signal, which this call sends to it and not to the parent
    // menu.
    QCOMPARE(entries(menu->menuClientiFornitori),
        QStringList({ "&Totali...", "Riepilo&go aliquote IVA..." }));
    // This is the same identifier that the favourites test passes to the window and reads back
    // from the finished table, so the three must agree.
    QCOMPARE(menu->actionLibroGiornale->Id(), QStringLiteral("SingleEntryJournal"));

    LibroContabile withoutVat(OpzioniCreaCartella(CartellaAppDes(100, 100, 100)));
    QVERIFY(withoutVat.valido());
    QVERIFY(!withoutVat.motore->datiBaseConta.ConIva);
    DoppiaBaseWindow plainWindow(withoutVat.cartella.get(), nullptr);
    QVERIFY(italyMenu(plainWindow));
    QCOMPARE(entries(italyMenu(plainWindow)), QStringList { "&Libro giornale..." });
    // Without VAT the printouts are not offered at all.
    QVERIFY(!italyMenu(plainWindow)->actionRegistriIva);
}

void MenuAddonsItaliaTest::incomeExpenseBooksHaveNoItalyMenu()
{
    LibroContabile book(OpzioniCreaCartella(CartellaAppDes(110, 100, 100)));
    QVERIFY(book.valido());
    QVERIFY(!book.motore->IsDoppia());
    CassaBaseWindow window(book.cartella.get(), nullptr);
    // Asked for explicitly, so that a missing Italy menu cannot be put down to menus that were not
    // made yet.
    window.CreateAppsMenuItems();
    QVERIFY(!italyMenu(window));

    // Made anyway on such a window, it fits nothing and does nothing.
    MenuAddonsItalia menu(&window, nullptr);
    QVERIFY(!menu.IsCompatible());
    QVERIFY(entries(&menu).isEmpty());
    // Taken before the five commands, to show afterwards that none of them left an undo step.
    const int steps = book.cartella->GetStoriaUndo().GetUndoCount();
    DialogWatch watch;
    QVERIFY(!menu.ReportIvaItaliaRegistriIva());
    QVERIFY(!menu.ReportIvaItaliaCFTotali());
    QVERIFY(!menu.ReportIvaItaliaCFDettaglio());
    QVERIFY(!menu.ReportIvaItaliaDatiContribuente());
    // The journal is tried both with its dialog and with no flags, as the two ways in must refuse
    // alike.
    QVERIFY(!menu.ReportIvaItaliaLibroGiornale(QString(), KivDataWindow::VisualizzaConDialogo));
    QVERIFY(!menu.ReportIvaItaliaLibroGiornale(QString(), {}));
    // Gives a dialog that was merely queued the chance to appear before the flag is read.
    QCoreApplication::processEvents();
    QVERIFY(!*watch.opened);
    QCOMPARE(book.cartella->GetStoriaUndo().GetUndoCount(), steps);
    QVERIFY(!book.cartella->GetTabDati(160));
}

// Goes through the window's favourites instead of the menu: the stored January parameters are
// enough, so no dialog may open.
void MenuAddonsItaliaTest::journalFromTheFavouritesComputesAtOnce()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    someTransactions(b);
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QVERIFY(italyMenu(window));
    // A favourite of the person's, not yet in use.
    {
        // The favourites object ends with this block; the check on the favourite in use further
        // down reads a fresh one from the engine.
        IPreferiti journal = b.motore->SingleEntryJournal_Preferiti();
        SingleEntryJournal_Param january;
        january.periodo.SetPeriodo(QStringLiteral("20240101"), QStringLiteral("20240131"));
        january.periodo.periodoSpecificato = true;
        QVERIFY(journal.SetParametriPreferito(QStringLiteral("January"), january));
        QVERIFY(journal.Salva(false));
    }
    // Counted after the favourite is saved, so the comparison covers the display of the journal
    // and not the preparation.
    const int steps = b.cartella->GetStoriaUndo().GetUndoCount();
    DialogWatch watch;
    QVERIFY(window.PreferitiVisualizza(QStringLiteral("SingleEntryJournal"),
        QStringLiteral("January"), KivDataWindow::VisualizzaDaPreferito));
    QCoreApplication::processEvents();
    QVERIFY(!*watch.opened);
    // The favourite shown becomes the one in use, yet the undo count stays as it was.
    QCOMPARE(
        b.motore->SingleEntryJournal_Preferiti().GetPreferitoInUso(), QStringLiteral("January"));
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), steps);

    KDTabDati* table = b.cartella->GetTabDati(160);
    QVERIFY(table);
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), table);
    // The table keeps the class and the favourite it was made from, next to its rows.
    QCOMPARE(table->GetPreferitiClassId(), QStringLiteral("SingleEntryJournal"));
    QCOMPARE(table->GetPreferitiParamId(), QStringLiteral("January"));
    QVERIFY(table->IsTabProtetta());
    // The row count is checked first, because the loop below would pass on an empty table without
    // testing anything. Protection is then checked row by row besides the table's own flag.
    QVERIFY(table->GetNrRighe() > 2);
    for (int r = 0; r < table->GetNrRighe(); ++r)
        QVERIFY2(table->IsRigaProtetta(r), qPrintable(QString::number(r)));
    QVERIFY(table->GetHeader().contains(QStringLiteral("Libro giornale")));
}

void MenuAddonsItaliaTest::journalFromTheMenuAsksFirst()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    someTransactions(b);
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    MenuAddonsItalia* menu = italyMenu(window);
    QVERIFY(menu);
    // Besides checking the text, this opens the menu once, so its entries are built before the
    // journal action is triggered below.
    QVERIFY(entries(menu).contains(QStringLiteral("&Libro giornale...")));
    const int steps = b.cartella->GetStoriaUndo().GetUndoCount();

    // Cancelled: no journal and nothing stored.
    bool seen = false;
    answerJournal(false, &seen);
    // A cancelled dialog makes the command return false, unlike a stopped computation, which
    // counts as a success in the next test.
    QVERIFY(!menu->ReportIvaItaliaLibroGiornale(idDefault, KivDataWindow::VisualizzaConDialogo));
    QVERIFY(seen);
    QVERIFY(!b.cartella->GetTabDati(160));
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), steps);

    // From the menu entry: the dialog first, then the protected journal.
    seen = false;
    // Armed anew for the second dialog, with the flag back to false so that the first dialog
    // cannot satisfy the check.
    answerJournal(true, &seen);
    menu->actionLibroGiornale->trigger();
    QVERIFY(seen);
    KDTabDati* table = b.cartella->GetTabDati(160);
    QVERIFY(table);
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), table);
    QVERIFY(table->IsTabProtetta());
    QVERIFY(table->GetNrRighe() > 0);
    for (int r = 0; r < table->GetNrRighe(); ++r)
        QVERIFY(table->IsRigaProtetta(r));
}

// A stopped computation leaves no table; the command itself succeeded.
void MenuAddonsItaliaTest::aJournalThatGivesNoTableStillSucceeds()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    someTransactions(b);
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    MenuAddonsItalia* menu = italyMenu(window);
    QVERIFY(menu);
    WaitTool wait;
    ScopedManagers managers;
    managers.set(&wait);
    // The wait is already cancelled when the command starts, so the computation stops without
    // depending on timing. No flags are passed, and so no dialog has to be answered.
    wait.Start(10);
    wait.Cancel();
    QVERIFY(menu->ReportIvaItaliaLibroGiornale(idDefault, {}));
    wait.StopAll();
    QVERIFY(!b.cartella->GetTabDati(160));
}

// OK on the taxpayer data is a success, also when nothing changed.
void MenuAddonsItaliaTest::acceptedTaxpayerDataIsASuccess()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    MenuAddonsItalia* menu = italyMenu(window);
    QVERIFY(menu);
    // The first pass may store the data; the second accepts the same data again and covers the
    // case where nothing changed.
    for (int i = 0; i < 2; ++i) {
        bool seen = false;
        answerModal([&seen](QWidget* modal) {
            auto* dialog = qobject_cast<DlgIvaItaliaDatiContribuente*>(modal);
            if (!dialog)
                return false;
            seen = true;
            dialog->accept();
            // A page that refuses OK would keep the dialog open.
            if (dialog->isVisible())
                dialog->reject();
            return true;
        });
        // The pass number, 0 or 1, is printed on failure and tells the two cases apart.
        QVERIFY2(menu->ReportIvaItaliaDatiContribuente(), qPrintable(QString::number(i)));
        QVERIFY(seen);
    }
}

KIVARA_REGISTER_TEST(MenuAddonsItaliaTest)
#include "tst_menuaddonsitalia.moc"
