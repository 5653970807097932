/*
 * Checks the window commands that show tables of a book or make a new file from it: account card,
 * VAT summary, journal, copy, new year, opening balances, conversion, sorting and exchange
 * differences. Most tests start from one small 2026 book whose figures can be worked out by hand,
 * run a command on a window and read the resulting table through numeric column ids. Dialogs are
 * answered by a handler set up before the command, and a handler that returns false cancels.
 * Commands that make a document return null when cancelled; the documents they do make are given
 * back to the book's manager. The imbalance tests also replace the application-wide prompt and
 * restore it on exit.
 */
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/kivapp/contbase/statements/reportsemplicebooks.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/kivapp/contbase/cassabasewindow.h"
#include "ui/kivapp/contbase/dlgriassuntoiva.h"
#include "ui/kivapp/contbase/dlgschedaconto.h"
#include "ui/kivapp/contbase/dlgsoloperiodo.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/doppiaba/dlgdoppiariportasaldi.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A double-entry file with VAT over 2026: cash 1000, VAT 2200, sales 3000,
// rent 4000; a sale of 108 with the due code D8 and a rent of 50.
struct WindowBook : LibroContabile
{
    WindowBook()
    {
        // Without an engine nothing can be filled; the test then stops at its own valido() check.
        if (!motore)
            return;
        // Commands that create documents work through this manager. Tests later count its
        // documents and release new ones through it.
        gestori.set(&manager);
        motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        motore->datiBaseConta.DataFine = QStringLiteral("20261231");
        // Rows that come with a new file are dropped, so that row numbers are known: accounts
        // 1000, 2200, 3000 and 4000 become rows 0 to 3, the sale and the rent rows 0 and 1.
        for (KDTabDati* t : { motore->tabConti, motore->tabMov, motore->tabIvaCod })
            svuota(t);
        for (const char* conto : { "1000", "2200", "3000", "4000" })
            aggiungi(motore->tabConti,
                { { 1011, conto }, { 1012, QStringLiteral("Account ") + conto } });
        // Code D8 carries a rate of 8.00 and names 2200 as the account its VAT is posted to.
        aggiungi(motore->tabIvaCod,
            { { 1011, "D8" }, { 1012, "Sales" }, { 1015, "1" }, { 1016, "8.00" },
                { 1017, "2200" } });
        // 108.00 includes the VAT: at 8 percent that is 100.00 for sales and 8.00 for account
        // 2200. Cash takes the full 108.00, the account in column 1350 being debited and the one
        // in 1351 credited.
        aggiungi(motore->tabMov,
            { { 1010, "20260120" }, { 1012, "sale" }, { 1350, "1000" }, { 1351, "3000" },
                { 1352, "108.00" }, { 1111, "D8" } });
        // The rent takes 50.00 out of cash, which leaves 108 - 50 = 58, and has no VAT code.
        aggiungi(motore->tabMov,
            { { 1010, "20260131" }, { 1012, "rent" }, { 1350, "4000" }, { 1351, "1000" },
                { 1352, "50.00" } });
        // Runs last, so that the balances and the VAT amount are worked out from the rows just
        // added.
        motore->RicalcolaTutto();
    }

    // Returns one entry for each row of the table, blank ones included. Tests that care only about
    // the leading rows therefore cut the list with mid().
    QStringList column(KDTabDati* tabella, int ncd) const
    {
        QStringList out;
        for (int r = 0; r < tabella->GetNrRighe(); ++r)
            out << cella(tabella, r, ncd);
        return out;
    }

    KivCartMgr manager;
};

// Looks the command up by object name, so a changed menu text does not matter. Null means that the
// window does not have the command, which the VAT test uses as its expected result.
QAction* action(ContaBaseWindow& window, const char* name)
{
    return window.findChild<QAction*>(QLatin1String(name));
}

// Puts the cursor on a cell of a table shown in the window.
void placeCursor(DoppiaBaseWindow& window, KDTabDati* tabella, int row, int ncd)
{
    TabDatiView* vista = window.ShowKivDataUnit(tabella, row, ncd);
    QVERIFY(vista);
    // The index must come from the model of the view just returned, since a view accepts only
    // indexes of its own model. The call also translates the column id into a position in the
    // model.
    const QModelIndex cella = vista->GetKivTableModel()->indexNcd(row, ncd);
    QVERIFY(cella.isValid());
    vista->GetTableView()->setCurrentIndex(cella);
}

} // namespace

// The Reports and Tools commands of the accounting windows that show tables
// of the file: account cards, journal, VAT summary, and the copy of a file.
class ContaBaseWindowTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void accountCardFollowsTheCursor();
    void accountCardChosenFromTheChart();
    void vatReportOfTheYear();
    void journalOfThePeriodChosen();
    void periodDialogsLeaveTheStartOpenWithoutDatedTransactions();
    void fileCopyKeepsWhatIsChosen();
    void newYearAndItsOpenings();
    void incomeExpenseOpeningsFromTheChosenFile();
    void conversionOffersTheOtherTypes();
    void sortTransactionsByDate();
    void imbalancesAreToldBeforeNewYearAndConversion();
    void imbalancesAreToldBeforeExchangeDifferences();
};

// Covers two ways to the card: the menu command, which starts from the cursor, and the card key,
// which is called with an explicit table, row and column.
void ContaBaseWindowTablesTest::accountCardFollowsTheCursor()
{
    WindowBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* card = action(window, "schedaContoAction");
    QVERIFY(card);

    // On the chart any column of the row names its account.
    placeCursor(window, b.motore->tabConti, 0, 1012);
    // The cursor stands on the description in row 0, not on the account number, and the card must
    // still be that of 1000.
    card->trigger();
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), b.motore->tabSchedaConto);
    QCOMPARE(b.motore->tabSchedaConto->GetHeader(), QStringLiteral("1000 Account 1000"));
    // Both transactions touch cash, the sale as debit and the rent as credit, so both are on its
    // card.
    QCOMPARE(b.column(b.motore->tabSchedaConto, 1012).mid(0, 2), (QStringList { "sale", "rent" }));

    // In the transactions the credit account of the cell counts; the card
    // key on a description extracts its rows as in any table.
    placeCursor(window, b.motore->tabMov, 0, 1351);
    // Row 0 has 1000 in the debit column and 3000 in the credit column. Asking with column 1351
    // must give 3000.
    window.SchedaVisualizza(b.motore->tabMov->GetId(), 0, 1351, QString());
    QCOMPARE(b.motore->tabSchedaConto->GetHeader(), QStringLiteral("3000 Account 3000"));
    placeCursor(window, b.motore->tabMov, 1, 1012);
    window.SchedaVisualizza(b.motore->tabMov->GetId(), 1, 1012, QString());
    KDTabDati* estratte = window.CurrentTabDatiView()->GetTabDati();
    // A description names no account, so the rows sharing the text are extracted into a table of
    // their own and the card table is not used.
    QVERIFY(estratte != b.motore->tabSchedaConto);
    QCOMPARE(b.column(estratte, 1012), QStringList { "rent" });
}

// Follows one favourite through its life: chosen in the dialog, reused silently, bypassed by the
// card key, and finally overridden by the flag that asks for the dialog.
void ContaBaseWindowTablesTest::accountCardChosenFromTheChart()
{
    WindowBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    placeCursor(window, b.motore->tabMov, 0, 1012);
    QStringList offered;
    // The cursor is on a transaction's description, which names no account, so the command has to
    // ask. The handler records what is offered and ticks 4000 only.
    answerModal([&offered](QWidget* modal) {
        auto* dialog = qobject_cast<DlgSchedaConto*>(modal);
        auto* list = modal->findChild<QListView*>(QStringLiteral("accountsListView"));
        if (!dialog || !list)
            return false;
        QAbstractItemModel* model = list->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex cell = model->index(r, 0);
            // The account key is read from the user role, so the test does not depend on how the
            // list words its entries.
            offered << cell.data(Qt::UserRole).toString();
            if (cell.data(Qt::UserRole).toString() == QLatin1String("4000"))
                model->setData(cell, Qt::Checked, Qt::CheckStateRole);
        }
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(window.SchedaContoVisualizza(QString(), KivDataWindow::VisualizzaFlags()));
    for (const char* conto : { "1000", "2200", "3000", "4000" })
        QVERIFY2(offered.contains(QLatin1String(conto)), qPrintable(offered.join('|')));
    QCOMPARE(b.motore->tabSchedaConto->GetHeader(), QStringLiteral("4000 Account 4000"));

    // The favourite now selects 4000: the command shows its card at once,
    // also with the cursor on another account.
    placeCursor(window, b.motore->tabConti, 0, 1012);
    bool asked = false;
    // This handler should not run: reaching it sets the flag and fails the test.
    answerModal([&asked](QWidget*) {
        asked = true;
        return false;
    });
    QVERIFY(window.SchedaContoVisualizza(QString(), KivDataWindow::VisualizzaFlags()));
    // Lets pending events run first, so that a dialog brought up through the event loop would
    // still be noticed by the check below.
    QCoreApplication::processEvents();
    QVERIFY(!asked);
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), b.motore->tabSchedaConto);
    QCOMPARE(b.motore->tabSchedaConto->GetHeader(), QStringLiteral("4000 Account 4000"));
    // The card key on a cell still shows that cell's account.
    placeCursor(window, b.motore->tabConti, 2, 1012);
    window.SchedaVisualizza(b.motore->tabConti->GetId(), 2, 1012, QString());
    QCOMPARE(b.motore->tabSchedaConto->GetHeader(), QStringLiteral("3000 Account 3000"));

    // Asked for, the dialog comes; cancelled, nothing is shown and the card
    // stays as it was.
    placeCursor(window, b.motore->tabMov, 0, 1012);
    answerModal([](QWidget*) { return false; });
    // The flag brings the dialog up although a favourite with a chosen account exists.
    QVERIFY(!window.SchedaContoVisualizza(QString(), KivDataWindow::VisualizzaConDialogo));
    // The cursor was placed in the transactions just before, so that table must still be the
    // current one.
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), b.motore->tabMov);
    QCOMPARE(b.motore->tabSchedaConto->GetHeader(), QStringLiteral("3000 Account 3000"));
}

void ContaBaseWindowTablesTest::vatReportOfTheYear()
{
    WindowBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* vat = action(window, "riassuntoIvaAction");
    QVERIFY(vat);
    // The settings come first; Cancel shows nothing.
    answerModal([](QWidget* modal) { return !qobject_cast<DlgRiassuntoIva*>(modal); });
    // The handler set up above returns false for the VAT dialog, which cancels it.
    vat->trigger();
    // The window was just opened and may have no current table view at all, so null counts as
    // nothing shown.
    QVERIFY(!window.CurrentTabDatiView()
        || window.CurrentTabDatiView()->GetTabDati() != b.motore->tabRiassuntoIva);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgRiassuntoIva*>(modal);
        if (!dialog)
            return false;
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    vat->trigger();
    KDTabDati* tabella = window.CurrentTabDatiView()->GetTabDati();
    QCOMPARE(tabella, b.motore->tabRiassuntoIva);
    // The sale's 8.00 of VAT is listed under its code.
    const QStringList codici = b.column(tabella, 1111);
    // The row is searched by its VAT code, so the order of the summary's rows does not matter. A
    // missing code gives -1, and the failure text lists the codes found.
    const int riga = codici.indexOf(QStringLiteral("D8"));
    QVERIFY2(riga >= 0, qPrintable(codici.join('|')));
    // The column id is looked up by its XML name at run time instead of being written into the
    // test.
    const int vatAmount = tabella->GetColonnaNcdByXmlName(QStringLiteral("VatAmount"));
    QVERIFY(vatAmount > 0);
    QString importo = b.cella(tabella, riga, vatAmount);
    // Only the amount is compared: the minus sign is removed, so the test does not fix whether VAT
    // due is shown as negative.
    QCOMPARE(importo.remove(QLatin1Char('-')), QStringLiteral("8.00"));

    // A file without VAT offers no VAT report.
    OpzioniCreaCartella senzaIva(CartellaAppDes(100, 100, 100));
    // The C locale keeps the new file independent of the language set on the machine that runs the
    // test.
    senzaIva.lingua = QLocale::c();
    LibroContabile semplice(senzaIva);
    QVERIFY(semplice.valido());
    DoppiaBaseWindow altra(semplice.cartella.get(), nullptr);
    // The action must be missing altogether, not merely disabled.
    QVERIFY(!action(altra, "riassuntoIvaAction"));
}

// Reports > Journal: the "Journal" table of the transactions of the period
// chosen in its dialog, the period in its header; the book keeps the period.
void ContaBaseWindowTablesTest::journalOfThePeriodChosen()
{
    WindowBook b;
    QVERIFY(b.valido());
    // A third transaction, in February, makes the January and the February journal share no row,
    // so each run shows clearly which period it used.
    LibroContabile::aggiungi(b.motore->tabMov,
        { { 1010, "20260210" }, { 1012, "february" }, { 1350, "4000" }, { 1351, "1000" },
            { 1352, "10.00" } });
    b.motore->RicalcolaTutto();
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* journal = action(window, "giornaleAction");
    QVERIFY(journal);
    // Sets up the answer for the next period dialog and returns at once, so it must be called
    // before the journal command. The dates are string literals, hence the captured pointers stay
    // valid until the dialog opens.
    const auto choose = [](const char* inizio, const char* fine) {
        answerModal([inizio, fine](QWidget* modal) {
            auto* dialog = qobject_cast<DlgSoloPeriodo*>(modal);
            auto* chosen
                = modal->findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"));
            auto* start = modal->findChild<QLineEdit*>(QStringLiteral("startDateEdit"));
            auto* end = modal->findChild<QLineEdit*>(QStringLiteral("endDateEdit"));
            if (!dialog || !chosen || !start || !end)
                return false;
            // Selects the option for a chosen period; with the other one, all transactions, the
            // dates would not limit the journal.
            chosen->setChecked(true);
            // Books keep dates as year, month and day in digits, while the field takes them as a
            // user types them, so they are converted first.
            start->setText(CStringNumero::ConvSNumToDateForInput(QLatin1String(inizio), QString()));
            // Setting text from code does not emit editingFinished, so it is sent by hand as if
            // the user had left the field.
            emit start->editingFinished();
            end->setText(CStringNumero::ConvSNumToDateForInput(QLatin1String(fine), QString()));
            emit end->editingFinished();
            dialog->accept();
            return true;
        });
    };
    choose("20260101", "20260131");
    journal->trigger();
    KDTabDati* tabella = window.CurrentTabDatiView()->GetTabDati();
    QCOMPARE(tabella->GetId(), ContBase::IdGiornale);
    QCOMPARE(tabella->GetName(), QStringLiteral("Journal"));
    // Only the frame of the header is checked, together with the year, because the wording of the
    // dates depends on the format in use.
    QVERIFY2(tabella->GetHeader().startsWith(QStringLiteral("Journal ["))
            && tabella->GetHeader().endsWith(QLatin1Char(']')),
        qPrintable(tabella->GetHeader()));
    QVERIFY2(
        tabella->GetHeader().contains(QStringLiteral("2026")), qPrintable(tabella->GetHeader()));
    // The transactions' own columns, not a journal book's.
    QVERIFY(tabella->ExistColonna(1350) && tabella->ExistColonna(1351));
    QVERIFY(!tabella->ExistColonna(2004));
    // The whole column is compared, so the February row must be absent and no other row may
    // appear.
    QCOMPARE(b.column(tabella, 1012), (QStringList { "sale", "rent" }));
    QCOMPARE(b.motore->datiBaseConta.Giornale.csPeriodo_DataInizio, QStringLiteral("20260101"));
    QCOMPARE(b.motore->datiBaseConta.Giornale.csPeriodo_DataFine, QStringLiteral("20260131"));

    // Run again with another period while shown: the same table, made anew.
    choose("20260201", "20260228");
    journal->trigger();
    // The table object is the one from the first run, so a pointer to it stays usable while its
    // rows are replaced.
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), tabella);
    QCOMPARE(b.column(tabella, 1012), QStringList { "february" });

    // Cancelled: nothing is made and the period stays.
    answerModal([](QWidget*) { return false; });
    QVERIFY(!window.GiornaleVisualizza(KivDataWindow::VisualizzaConDialogo));
    // The start is that of the second run, the last one accepted; the cancelled dialog must not
    // touch it.
    QCOMPARE(b.motore->datiBaseConta.Giornale.csPeriodo_DataInizio, QStringLiteral("20260201"));
}

// The journal and account-card dialogs measure against the accounting
// period with an open start while no transaction has a date.
void ContaBaseWindowTablesTest::periodDialogsLeaveTheStartOpenWithoutDatedTransactions()
{
    WindowBook b;
    QVERIFY(b.valido());
    // The dated sale and rent are removed, and the one row added in their place has no column
    // 1010, so the book holds no transaction date.
    LibroContabile::svuota(b.motore->tabMov);
    LibroContabile::aggiungi(b.motore->tabMov,
        { { 1012, "undated" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "10.00" } });
    b.motore->RicalcolaTutto();
    // The second argument asks for the open start. With false, the same book still gives the start
    // of its accounting period, 20260101.
    const DatiSelezionaPeriodo aperto = DatiSelezionaPeriodo::GetPeriodoConta(b.motore, true);
    QVERIFY(aperto.csPeriodo_DataInizio.isEmpty());
    QCOMPARE(DatiSelezionaPeriodo::GetPeriodoConta(b.motore, false).csPeriodo_DataInizio,
        QStringLiteral("20260101"));
    // Built from the period object itself, so the test does not depend on how dates are written.
    // The ampersand is the button's keyboard mnemonic and is part of its text.
    const QString tutto = QStringLiteral("&All ") + aperto.CreaString_Periodo();
    // Serves both dialogs, as they name these two widgets alike. It returns false if one is
    // missing and then leaves both results as they were.
    const auto shown = [](QWidget* dialogo, QString& tuttoMostrato, QString& inizio) {
        auto* all = dialogo->findChild<QRadioButton*>(QStringLiteral("periodAllRadioButton"));
        auto* start = dialogo->findChild<QLineEdit*>(QStringLiteral("startDateEdit"));
        if (!all || !start)
            return false;
        tuttoMostrato = all->text();
        inizio = start->text();
        return true;
    };

    SchedaConto_Parametri scheda;
    // The card dialog is only constructed, never run: its initial state is all that is read.
    DlgSchedaConto carte(b.motore, scheda, nullptr);
    QString tuttoMostrato;
    // An empty start is the expected result, so the variable begins with other text; otherwise a
    // field never read would pass as empty.
    QString inizio = QStringLiteral("not read");
    QVERIFY(shown(&carte, tuttoMostrato, inizio));
    QCOMPARE(tuttoMostrato, tutto);
    QVERIFY2(inizio.isEmpty(), qPrintable(inizio));

    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    tuttoMostrato.clear();
    inizio = QStringLiteral("not read");
    // Capturing by reference is fine here because the dialog opens and closes inside the journal
    // call below, while these locals exist.
    answerModal([&](QWidget* modal) {
        if (!qobject_cast<DlgSoloPeriodo*>(modal) || !shown(modal, tuttoMostrato, inizio))
            return false;
        // The cast is valid because the window was identified as the period dialog just above.
        // Rejecting it makes the journal call return false.
        static_cast<QDialog*>(modal)->reject();
        return true;
    });
    QVERIFY(!window.GiornaleVisualizza(KivDataWindow::VisualizzaConDialogo));
    QCOMPARE(tuttoMostrato, tutto);
    QVERIFY2(inizio.isEmpty(), qPrintable(inizio));
}

void ContaBaseWindowTablesTest::fileCopyKeepsWhatIsChosen()
{
    WindowBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return false;
        const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
        // The boxes are addressed by position, so a different number of them means that the next
        // index may no longer point at the transactions.
        if (boxes.size() != 3)
            return false;
        // The second box stands for the transactions: with it off, the copy below has accounts and
        // VAT codes but no transaction text.
        boxes.at(1)->setChecked(false);
        dialog->accept();
        return true;
    });
    KivCartella* copia = window.CreaCopiaFile();
    QVERIFY(copia);
    auto* motore = dynamic_cast<ContBase*>(copia->GetKivAction());
    QVERIFY(motore);
    QCOMPARE(b.column(motore->tabConti, 1011), b.column(b.motore->tabConti, 1011));
    QCOMPARE(b.column(motore->tabIvaCod, 1011), QStringList { "D8" });
    // The copy may still have blank rows, so the descriptions are joined and the result must be
    // empty, instead of asking for no rows.
    QVERIFY(b.column(motore->tabMov, 1012).join(QString()).isEmpty());
    // The source keeps its transactions.
    QCOMPARE(b.motore->tabMov->GetNrRighe(), 2);
    // The copy belongs to the manager and not to the test, so it is released there and not
    // deleted.
    b.manager.RilasciaKivCartella(copia, false);

    answerModal([](QWidget*) { return false; });
    QVERIFY(!window.CreaCopiaFile());
}

// The closing balances of 2026 become the openings of 2027, first by creating the new file and
// then by reading them again from the saved old one.
void ContaBaseWindowTablesTest::newYearAndItsOpenings()
{
    WindowBook b;
    QVERIFY(b.valido());
    // Classes: cash and VAT in the balance sheet, equity 2800 to take the
    // profit, sales and rent in the income statement.
    const char* classi[] = { "1", "2", "4", "3" };
    // Goes by row number: rows 0 to 3 are 1000, 2200, 3000 and 4000, so sales get class 4 and rent
    // class 3.
    for (int r = 0; r < 4; ++r)
        b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)
            ->CampoDatiSet(r, 1013, QLatin1String(classi[r]));
    // Appended after the loop, so the four rows classified there keep their numbers.
    LibroContabile::aggiungi(
        b.motore->tabConti, { { 1011, "2800" }, { 1012, "Equity" }, { 1013, "2" } });
    b.motore->RicalcolaTutto();
    QTemporaryDir dir;
    const QString vecchio = dir.filePath(QStringLiteral("2026.ac2"));
    // The old year is saved after the recalculation, because the update of the openings later
    // reads its figures from this file.
    QVERIFY(b.cartella->SalvaInFile(vecchio, false, false));

    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QVERIFY(action(window, "nuovoAnnoAction"));
    // The profit of 50 (sales 100 net of VAT, rent 50) goes to 2800.
    QString proposto;
    answerModal([&proposto](QWidget* modal) {
        auto* conto = modal->findChild<QComboBox*>(QStringLiteral("accountToAllocate1Combobox"));
        auto* importo = modal->findChild<QLineEdit*>(QStringLiteral("amountToAllocate1LineEdit"));
        auto* conti = conto ? qobject_cast<KivPairModel*>(conto->model()) : nullptr;
        if (!qobject_cast<DlgDoppiaRiportaSaldi*>(modal) || !conti || !importo)
            return false;
        proposto = importo->text();
        // The account is found by its key in the combo box's model, so neither its position nor
        // its display text matters.
        conto->setCurrentIndex(conti->kivFindRowFromKey(QStringLiteral("2800")));
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    KivCartella* nuova = window.CreaNuovoAnno();
    QVERIFY(nuova);
    // A failing check returns from the test at once, and the guard releases the new file even
    // then. The window opened on that file further down is destroyed before the guard runs,
    // because it is declared after it.
    const auto release
        = qScopeGuard([&b, nuova]() { b.manager.RilasciaKivCartella(nuova, false); });
    // Credits are negative: sales of -100 plus rent of 50 give -50, so a profit is proposed with a
    // minus sign.
    QCOMPARE(CDecimal(proposto), CDecimal(QStringLiteral("-50")));
    auto* motore = qobject_cast<ContDoppia*>(nuova->GetKivAction());
    QVERIFY(motore);
    // An account that is not found gives 999999, which no check expects. A missing account
    // therefore cannot pass for one with an empty opening, which reads as zero.
    const auto opening = [&b, motore](const QString& conto) {
        int riga = -1;
        return motore->tabConti->GetNrRiga(1011, conto, riga)
            ? CDecimal(b.cella(motore->tabConti, riga, 1024))
            : CDecimal(QStringLiteral("999999"));
    };
    // Cash opens with 108 - 50 = 58, VAT with -8 and equity with the profit of -50, which add up
    // to zero.
    QCOMPARE(opening(QStringLiteral("1000")), CDecimal(QStringLiteral("58")));
    QCOMPARE(opening(QStringLiteral("2200")), CDecimal(QStringLiteral("-8")));
    QCOMPARE(opening(QStringLiteral("2800")), CDecimal(QStringLiteral("-50")));
    // Sales belong to the income statement and start the new year from nothing.
    QCOMPARE(opening(QStringLiteral("3000")), CDecimal());
    QCOMPARE(motore->datiBaseConta.DataFine, QStringLiteral("20271231"));

    // The new year's openings taken again from the old file: after the
    // openings were lost, the command brings them back.
    motore->datiBaseConta.NomeFileAnnoPrecedente = vecchio;
    int riga = -1;
    QVERIFY(motore->tabConti->GetNrRiga(1011, QStringLiteral("1000"), riga));
    QString vuoto;
    // Empties the opening of 1000 only. The next check confirms that it is gone, so the later 58
    // must come from the update.
    motore->tabConti->CampoDatiSet(riga, 1024, vuoto);
    QCOMPARE(opening(QStringLiteral("1000")), CDecimal());
    DoppiaBaseWindow nuovaWindow(nuova, nullptr);
    answerModal([](QWidget* modal) {
        auto* conto = modal->findChild<QComboBox*>(QStringLiteral("accountToAllocate1Combobox"));
        auto* conti = conto ? qobject_cast<KivPairModel*>(conto->model()) : nullptr;
        // OK is pressed only if 2800 is already selected. The choice made when the year was
        // created must have been kept; otherwise the dialog is cancelled.
        if (!qobject_cast<DlgDoppiaRiportaSaldi*>(modal) || !conti
            || conti->kivGetKey(conto->currentIndex()) != QLatin1String("2800"))
            return false;
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    nuovaWindow.AggiornaSaldiApertura();
    QCOMPARE(opening(QStringLiteral("1000")), CDecimal(QStringLiteral("58")));
    // Still -50 and not -100: the update sets the openings and does not add to them.
    QCOMPARE(opening(QStringLiteral("2800")), CDecimal(QStringLiteral("-50")));

    // Cancelled: nothing is made.
    answerModal([](QWidget*) { return false; });
    QVERIFY(!window.CreaNuovoAnno());
}

// Accounting > Update opening balances of an income-and-expense book: the
// previous year's file is picked in the file dialog and its balances become
// the openings and previous-year figures.
void ContaBaseWindowTablesTest::incomeExpenseOpeningsFromTheChosenFile()
{
    ReportSempliceBooks vecchio;
    QVERIFY(vecchio.valido());
    KivCartMgr manager;
    vecchio.gestori.set(&manager);
    vecchio.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    vecchio.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    // Cash opens with 100 and takes in 50, so it closes at 150, the figure expected in the new
    // book.
    vecchio.conto({ { 1011, "CASH" }, { 1012, "Cash" }, { 1024, "100" } });
    vecchio.categoria({ { 1011, "SALES" }, { 1012, "Sales" } });
    vecchio.entrata("20260105", "CASH", "SALES", "50");
    vecchio.motore->RicalcolaTutto();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("2026.ac2"));
    // Saved only after the recalculation, since the other book reads its balances from this file.
    QVERIFY(vecchio.cartella->SalvaInFile(file, false, false));

    // This year's book: the same chart, no openings yet.
    ReportSempliceBooks nuovo;
    QVERIFY(nuovo.valido());
    nuovo.gestori.set(&manager);
    // The same account and category keys as in the old book, as the figures have to land on
    // matching rows.
    nuovo.conto({ { 1011, "CASH" }, { 1012, "Cash" } });
    nuovo.categoria({ { 1011, "SALES" }, { 1012, "Sales" } });
    nuovo.motore->RicalcolaTutto();
    CassaBaseWindow window(nuovo.cartella.get(), nullptr);
    QAction* aggiorna = action(window, "saldiAperturaAction");
    QVERIFY(aggiorna);
    QVERIFY(action(window, "nuovoAnnoAction"));
    answerModal([file](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        dialog->selectFile(file);
        // QFileDialog declares accept as protected, so it is called by name through the
        // meta-object system.
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    });
    aggiorna->trigger();
    int riga = -1;
    QVERIFY(nuovo.motore->tabConti->GetNrRiga(1011, QStringLiteral("CASH"), riga));
    QCOMPARE(
        CDecimal(nuovo.cella(nuovo.motore->tabConti, riga, 1024)), CDecimal(QStringLiteral("150")));
    // The closing balance is expected twice, as the opening in column 1024 and as the previous
    // year's figure in 1037.
    QCOMPARE(
        CDecimal(nuovo.cella(nuovo.motore->tabConti, riga, 1037)), CDecimal(QStringLiteral("150")));
    QVERIFY(nuovo.motore->tabCategorie->GetNrRiga(1011, QStringLiteral("SALES"), riga));
    // Categories get no opening check, only the previous year's figure. It is compared with column
    // 1025 of the old book, where SALES is row 0.
    QCOMPARE(nuovo.cella(nuovo.motore->tabCategorie, riga, 1037),
        vecchio.cella(vecchio.motore->tabCategorie, 0, 1025));
    // Guards the comparison above, which two empty cells would also satisfy.
    QVERIFY(!vecchio.cella(vecchio.motore->tabCategorie, 0, 1025).isEmpty());

    // Cancelled dialog: nothing changes.
    QString vuoto;
    // The row variable was last used for the categories, so the cash row has to be looked up
    // again.
    QVERIFY(nuovo.motore->tabConti->GetNrRiga(1011, QStringLiteral("CASH"), riga));
    nuovo.motore->tabConti->CampoDatiSet(riga, 1024, vuoto);
    answerModal([](QWidget*) { return false; });
    aggiorna->trigger();
    // The cell was emptied just before, so a value here would mean that the cancelled command had
    // still written the openings.
    QVERIFY(nuovo.cella(nuovo.motore->tabConti, riga, 1024).isEmpty());
}

// Tools > Convert to new file offers the book's own type first, then the
// accounting types its engine converts into.
void ContaBaseWindowTablesTest::conversionOffersTheOtherTypes()
{
    // Returns the types offered by the conversion dialog. If the command makes a document in spite
    // of the cancelled dialog, the list comes back empty, and the checks on its contents fail.
    const auto offered = [](KivDataWindow& window) {
        QStringList keys;
        answerModal([&keys](QWidget* modal) {
            auto* dialog = qobject_cast<DlgInputBoxLista*>(modal);
            if (!dialog)
                return false;
            for (int i = 0; i < dialog->listView()->model()->rowCount(); ++i) {
                // The dialog gives the key of the selected entry only, so each entry is selected
                // in turn to read its key.
                dialog->SetListaIndice(i);
                // Keeps the first two parts of a dotted key, so that, for example, 100.110.100
                // becomes 100.110 and types are compared without their last part.
                keys << dialog->ChiaveScelta().section(QLatin1Char('.'), 0, 1);
            }
            return false;
        });
        // Cancelled after reading: no document is made.
        return window.ConvertiFile() ? QStringList() : keys;
    };
    WindowBook doppia;
    QVERIFY(doppia.valido());
    DoppiaBaseWindow doppiaWindow(doppia.cartella.get(), nullptr);
    const QStringList daDoppia = offered(doppiaWindow);
    QVERIFY(daDoppia.size() > 2);
    QCOMPARE(daDoppia.first(), QStringLiteral("100.110"));
    // The book's own type is put first and must not appear a second time among the conversion
    // targets.
    QCOMPARE(daDoppia.count(QStringLiteral("100.110")), 1);
    QVERIFY(daDoppia.contains(QStringLiteral("100.100")));
    QVERIFY(daDoppia.contains(QStringLiteral("110.100")));
    // A double-entry book must not be offered any type whose key starts with 130, while the
    // income-and-expense book below is offered 130.100.
    for (const QString& tipo : daDoppia)
        QVERIFY2(!tipo.startsWith(QLatin1String("130.")), qPrintable(tipo));

    ReportSempliceBooks cassa;
    QVERIFY(cassa.valido());
    CassaBaseWindow cassaWindow(cassa.cartella.get(), nullptr);
    const QStringList daCassa = offered(cassaWindow);
    // The expected first entry is taken from the document's own type, so the test does not fix
    // which one the helper book uses.
    QCOMPARE(daCassa.first(),
        cassa.cartella->GetDatiBase().GetTipo().GetSelectionValue().section(
            QLatin1Char('.'), 0, 1));
    QVERIFY(daCassa.contains(QStringLiteral("100.100")));
    QVERIFY(daCassa.contains(QStringLiteral("130.100")));
}

// Accounting > Sort transactions by date: one undoable command.
void ContaBaseWindowTablesTest::sortTransactionsByDate()
{
    WindowBook b;
    QVERIFY(b.valido());
    // Dated 5 January but added last, after 20 and 31 January, so sorting has to move it to the
    // top.
    LibroContabile::aggiungi(b.motore->tabMov,
        { { 1010, "20260105" }, { 1012, "early" }, { 1350, "1000" }, { 1351, "3000" },
            { 1352, "5.00" } });
    // The undo history gets its limit before the sort, as the sort is the operation to be undone.
    b.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* ordina = action(window, "ordinaDataAction");
    QVERIFY(ordina);
    QVERIFY(!ordina->text().isEmpty());
    ordina->trigger();
    QCOMPARE(b.column(b.motore->tabMov, 1012).mid(0, 3), (QStringList { "early", "sale", "rent" }));
    // A single undo step must bring back the order of entry, so the sort may not be recorded as
    // several operations.
    QVERIFY(b.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(b.column(b.motore->tabMov, 1012).mid(0, 3), (QStringList { "sale", "rent", "early" }));
}

namespace {

// A prompt that declines every question and keeps what it was asked.
ScriptedUserPrompt* decliningPrompt()
{
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    // The plain pointer is taken before ownership moves into the global prompt. It is good only
    // while that prompt stays installed, so callers fetch a new one after each call.
    ScriptedUserPrompt* script = prompt.get();
    IUserPrompt::Set(std::move(prompt));
    return script;
}

bool askedOfImbalances(const ScriptedUserPrompt& prompt)
{
    // Any recorded question that contains the word will do, so other questions may come before or
    // after it.
    for (const ScriptedUserPrompt::Domanda& d : prompt.Domande())
        if (d.messaggio.contains(QLatin1String("imbalances")))
            return true;
    return false;
}

} // namespace

// An opening without its other side: the new year and the conversion tell
// of the imbalance first, and stop when the person does not go on.
void ContaBaseWindowTablesTest::imbalancesAreToldBeforeNewYearAndConversion()
{
    WindowBook b;
    QVERIFY(b.valido());
    // The prompt is shared by the whole application. The guard removes the scripted one even when
    // a failing check leaves the test early.
    const auto ripristina = qScopeGuard([]() { IUserPrompt::Set(nullptr); });
    // Row 0 is account 1000. An opening of 100.00 with nothing against it leaves the openings off
    // by 100.
    b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)
        ->CampoDatiSet(0, 1024, QStringLiteral("100.00"));
    // Class 1 puts the account in the balance sheet, so its opening counts there.
    b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)
        ->CampoDatiSet(0, 1013, QStringLiteral("1"));
    b.motore->RicalcolaTutto();
    auto* doppia = qobject_cast<ContDoppia*>(b.motore);
    QVERIFY(doppia);
    // Confirms the starting point: without an imbalance the commands would have no reason to ask,
    // and the test would prove nothing.
    QVERIFY(doppia->Verifica_CiSonoSbilanci());
    QVERIFY(doppia->Verifica_CiSonoSbilanci_Apertura());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    // Taken after the book is set up, so that a document left behind by a refused command shows up
    // as a higher count.
    const int documenti = b.manager.GetKivCartellaCount();

    ScriptedUserPrompt* prompt = decliningPrompt();
    // Any dialog that still opens is closed: the command must stop before.
    answerModal([](QWidget*) { return false; });
    QVERIFY(!window.CreaNuovoAnno());
    QVERIFY(askedOfImbalances(*prompt));
    QCOMPARE(b.manager.GetKivCartellaCount(), documenti);

    // A new prompt starts with no questions recorded, so the one asked for the new year cannot
    // satisfy the check for the conversion.
    prompt = decliningPrompt();
    answerModal([](QWidget*) { return false; });
    QVERIFY(!window.ConvertiFile());
    QVERIFY(askedOfImbalances(*prompt));
    QCOMPARE(b.manager.GetKivCartellaCount(), documenti);
}

// A multi-currency book out of balance: the exchange-difference command
// tells of it first and stops when the person does not go on.
void ContaBaseWindowTablesTest::imbalancesAreToldBeforeExchangeDifferences()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 120, 100));
    o.lingua = QLocale::c();
    LibroContabile b(o);
    QVERIFY(b.valido());
    KivCartMgr manager;
    b.gestori.set(&manager);
    // Makes sure that the chosen file type really is a multi-currency one before the test builds
    // on it.
    QVERIFY(b.motore->datiBaseConta.ConMultidivisa);
    const auto ripristina = qScopeGuard([]() { IUserPrompt::Set(nullptr); });
    b.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    LibroContabile::svuota(b.motore->tabConti);
    // The only account is kept in the base currency and holds 100.00, with no second account to
    // balance it.
    LibroContabile::aggiungi(b.motore->tabConti,
        { { 1011, "1000" }, { 1013, "1" }, { 1050, "CHF" }, { 1051, "100.00" } });
    b.motore->RicalcolaTutto();
    auto* doppia = qobject_cast<ContDoppia*>(b.motore);
    QVERIFY(doppia);
    QVERIFY(doppia->Verifica_CiSonoSbilanci());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    ScriptedUserPrompt* prompt = decliningPrompt();
    // Cancels a dialog that might still open, so the command cannot hang the test or go on by that
    // route.
    answerModal([](QWidget*) { return false; });
    QVERIFY(!window.CreaDifferenzeCambio());
    QVERIFY(askedOfImbalances(*prompt));
}

// As the class is declared in this source file, its generated meta-object code is included right
// after the registration.
KIVARA_REGISTER_TEST(ContaBaseWindowTablesTest)
#include "tst_contabasewindow_tables.moc"
