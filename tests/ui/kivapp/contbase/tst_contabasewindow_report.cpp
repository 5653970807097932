/*
 * Runs the report commands of the double-entry and the income-and-expense window and checks what
 * ends up in the print preview. A test fills a small book, opens a window on it and triggers a
 * command. Where the command asks for settings, an answer for the modal dialog is set up before
 * the trigger, because the dialog opens and closes while the trigger is still running. The preview
 * is one shared object reached through a static getter, so tests that expect none depend on the
 * earlier ones having closed theirs. Page counts and titles are polled, since they change only as
 * the event loop paints the preview.
 */
#include "base/document/ipreferiti.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"
#include "tests/kivapp/contbase/statements/reportsemplicebooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/dlgtabbase.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/documentwindow/menucomposizionipreferite.h"
#include "ui/kivapp/cassa/dlgreportsemplice.h"
#include "ui/kivapp/cassa/reportsemplicecreator.h"
#include "ui/kivapp/contbase/cassabasewindow.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa.h"
#include "ui/kivapp/doppiaba/doppiabasestampacreator.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Looks one level deep: the entries of the window's own menus are compared, those of submenus are
// not. The whole text must match, trailing dots included, and the first hit wins. A null result
// means the command is not offered, so callers verify it before triggering.
QAction* reportAction(KivDataWindow& window, const QString& text)
{
    for (QMenu* menu : window.GetApplicationMenus())
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
    return nullptr;
}

// Presses OK on the next settings dialog of the given kind after typing a
// first header row; false for another window.
template <typename Dialog> void acceptSettings(const QString& header, bool* seen)
{
    // The handler runs later, when the dialog opens, so the header is captured by copy while the
    // flag is a pointer to a local of the test that must still be alive at that moment.
    answerModal([header, seen](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        auto* row = modal->findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"));
        // With the wrong dialog or a missing field the flag stays false, which makes the caller's
        // check after the trigger fail.
        if (!dialog || !row)
            return false;
        *seen = true;
        row->setText(header);
        // Clicked last, so that the typed header is already in its field when the dialog is
        // accepted.
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
}

// Stores a balance sheet favourite that goes straight to the preview, with
// its own first header row and period.
void storeFavourite(BilancioBooks& b, const QString& name, const QString& header,
    const QString& end, bool inFavoritesMenu)
{
    // The same report id is used by the window's favourite commands, which is how a favourite
    // stored here through the engine is found there.
    IPreferiti preferiti = b.motore->PreferitiGetParam(QStringLiteral("ReportEnhancedSemplice"));
    ReportBilancioOpzioni opzioni(b.cartella.get());
    opzioni.apriDialogoImpostazioni = false;
    opzioni.aggiungiAiPreferiti = inFavoritesMenu;
    opzioni.csIntestazione1 = header;
    // The start is fixed at 1 January 2026 and the caller picks the end: 20260331 makes the first
    // quarter, 20260630 the half year.
    opzioni.periodo.SetPeriodo(QStringLiteral("20260101"), end);
    opzioni.periodo.periodoSpecificato = true;
    // Storing under a name already in use is how a test changes a favourite: "First quarter" is
    // written twice, the second time with the Favorites menu flag on.
    QVERIFY(preferiti.SetParametriPreferito(name, opzioni));
    QVERIFY(preferiti.Salva(false));
}

} // namespace

// The report commands of the accounting windows, driven through the
// windows' Reports menu: settings dialog first, then the print preview.
class ContaBaseWindowReportTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function, when its locals are already destroyed. A
    // preview still open at this point would be picked up by the next test through the static
    // getter.
    void cleanup() { QVERIFY(!DlgPrintPreview2::getPreview()); }
    void balanceSheetMenuReachesThePreview();
    void cancelledSettingsShowNothing();
    void favouritesAreReachedThroughTheWindow();
    void balanceSheetFavouritesFromTheDropDownAndTheFavoritesMenu();
    void incomeExpenseStatementReachesThePreview();
    void incomeExpenseWithoutDatesIsRefused();
};

void ContaBaseWindowReportTest::balanceSheetMenuReachesThePreview()
{
    // The window below gets a plain pointer to this book's cartella, so the book is declared first
    // and therefore destroyed last.
    BilancioBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    b.chart();
    // Account 1000 ends at 500 - 200 + 100 = 400, and the profit is revenue 500 less expenses 200
    // = 300. These are the 400.00 and 300.00 looked for in the exported text.
    b.post("20260110", "1000", "4000", "500");
    b.post("20260111", "3000", "1000", "200");
    b.post("20260112", "1000", "2000", "100");
    // Has to follow the postings, so that the balances the report prints include them.
    b.motore->RicalcolaTutto();
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, QStringLiteral("Balance sheet by account classes..."));
    QVERIFY(azione);
    bool visto = false;
    acceptSettings<DlgDoppiabaseStampa>(QStringLiteral("From the menu"), &visto);
    azione->trigger();
    QVERIFY(visto);
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    auto* pagine = preview->findChild<QPrintPreviewWidget*>();
    QVERIFY(pagine);
    // Pages are laid out once the event loop runs, so the count is polled instead of being read
    // once.
    QTRY_VERIFY(pagine->pageCount() >= 1);

    // The preview's PDF export writes the balance sheet and the income
    // statement: accounts, class totals and the profit of 300 on both.
    // Exports work on the pages painted; painting names the report's
    // favourites in the title.
    QTRY_VERIFY(preview->windowTitle().contains(QLatin1String("Enhanced balance sheet")));
    QTemporaryDir dir;
    const QString testo = previewText(dir.filePath(QStringLiteral("balance.pdf")));
    for (const char* atteso :
        { "From the menu", "TOTAL ASSETS", "TOTAL LIABILITIES", "TOTAL EXPENSES", "TOTAL REVENUE",
            "Account 1000", "Account 4000", "400.00", "300.00", "Profit" })
        QVERIFY2(testo.contains(QLatin1String(atteso)),
            qPrintable(atteso + QStringLiteral("\n") + testo));

    // The settings were stored as the report's favourite.
    IPreferiti preferiti = b.motore->GetContDoppia()->BilReport1_Preferiti();
    // A fresh options object is filled from the favourite kept under the default id, so the header
    // compared below can only have come from storage.
    ReportBilancioOpzioni letto(b.cartella.get());
    QVERIFY(preferiti.GetParametriPreferito(
        QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), letto));
    QCOMPARE(letto.csIntestazione1, QStringLiteral("From the menu"));
}

// No accounts or postings are needed here, because the command ends at its settings dialog.
void ContaBaseWindowReportTest::cancelledSettingsShowNothing()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, QStringLiteral("Balance sheet by account classes..."));
    QVERIFY(azione);
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        visto = qobject_cast<DlgDoppiabaseStampa*>(modal) != nullptr;
        // Returning false without pressing a button is how a test cancels a dialog. The flag set
        // just before still proves that the right dialog had opened.
        return false;
    });
    azione->trigger();
    QVERIFY(visto);
    QVERIFY(!DlgPrintPreview2::getPreview());
}

void ContaBaseWindowReportTest::favouritesAreReachedThroughTheWindow()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    const QString id = QStringLiteral("ReportEnhancedSemplice");
    // The editor is handed over to the caller, so it is held in a unique_ptr; the cast then checks
    // which creator the window picked for this id.
    std::unique_ptr<IParametriEditor> editor(window.PreferitiGetEditor(id));
    QVERIFY(dynamic_cast<DoppiaBaseStampaCreator*>(editor.get()));
    // A stored favourite that does not ask for its dialog goes straight to
    // the preview.
    IPreferiti preferiti = b.motore->PreferitiGetParam(id);
    ReportBilancioOpzioni opzioni(b.cartella.get());
    opzioni.apriDialogoImpostazioni = false;
    opzioni.csIntestazione1 = QStringLiteral("Quarter");
    QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Quarter"), opzioni));
    preferiti.Salva(false);
    // No modal answer is set up: the favourite has its dialog switched off, so the call must open
    // the preview unaided.
    QVERIFY(window.PreferitiVisualizza(id, QStringLiteral("Quarter")));
    QVERIFY(DlgPrintPreview2::getPreview());
    // An unknown report id must be reported as false and not open anything.
    QVERIFY(!window.PreferitiVisualizza(
        QStringLiteral("Unknown"), QStringLiteral("x"), KivDataWindow::VisualizzaDaPreferito));
}

void ContaBaseWindowReportTest::balanceSheetFavouritesFromTheDropDownAndTheFavoritesMenu()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    b.chart();
    b.post("20260110", "1000", "4000", "500");
    // Dated in June, this posting lies inside the half year but outside the first quarter. Its
    // 200.00 is what tells the two reports apart further down.
    b.post("20260611", "3000", "1000", "200");
    b.motore->RicalcolaTutto();
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    auto* action = window.findChild<ActionPreferiti*>(QStringLiteral("bilancioAction"));
    QVERIFY(action);
    // Before any favourite is stored the action has no menu, and a plain click runs the report.
    QVERIFY(!action->menu());

    storeFavourite(b, QStringLiteral("First quarter"), QStringLiteral("Header Q1"),
        QStringLiteral("20260331"), false);
    storeFavourite(b, QStringLiteral("Half year"), QStringLiteral("Header H1"),
        QStringLiteral("20260630"), false);
    // Three visible now, with the default composition: the drop-down.
    QMenu* menu = action->menu();
    QVERIFY(menu);
    // The menu is never popped up, so the signal that precedes showing it is emitted by hand
    // before its entries are read.
    emit menu->aboutToShow();
    QAction* second = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == QLatin1String("Half year"))
            second = entry;
    QVERIFY(second);
    second->trigger();
    QTRY_VERIFY(DlgPrintPreview2::getPreview());
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QTRY_VERIFY(preview->findChild<QPrintPreviewWidget*>()->pageCount() >= 1);
    QTRY_VERIFY(preview->windowTitle().contains(QLatin1String("Half year")));
    QTemporaryDir dir;
    QString text = previewText(dir.filePath(QStringLiteral("h1.pdf")));
    QVERIFY2(text.contains(QLatin1String("Header H1")), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("Header Q1")));
    // The half year holds the June transaction: expenses of 200.
    QVERIFY2(text.contains(QLatin1String("200.00")), qPrintable(text));

    // Marked for the Favorites menu, the first quarter runs from there.
    storeFavourite(b, QStringLiteral("First quarter"), QStringLiteral("Header Q1"),
        QStringLiteral("20260331"), true);
    // This menu works on whichever window it is given, so the window has to be set before its
    // favourites are asked for.
    MenuComposizioniPreferite favorites(nullptr);
    favorites.SetKivDataWindow(&window);
    QVERIFY(favorites.HaPreferiti());
    // One entry only: "Half year" was stored with the Favorites flag off and must stay out.
    QCOMPARE(favorites.actions().size(), 1);
    QCOMPARE(favorites.actions().first()->text(), QStringLiteral("First quarter"));
    favorites.actions().first()->trigger();
    // The earlier preview is reused and already has pages, so the page count could not show that
    // the new report has arrived; the title can.
    QTRY_VERIFY(preview->windowTitle().contains(QLatin1String("First quarter")));
    text = previewText(dir.filePath(QStringLiteral("q1.pdf")));
    QVERIFY2(text.contains(QLatin1String("Header Q1")), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("Header H1")));
    // With the June posting outside the period, the text must not contain 200.00 at all.
    QVERIFY2(!text.contains(QLatin1String("200.00")), qPrintable(text));
}

void ContaBaseWindowReportTest::incomeExpenseStatementReachesThePreview()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    // Both dates are set because this report is refused without them, as the last test shows.
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    b.conto({ { 1011, "CASH" }, { 1012, "Cash" } });
    b.categoria({ { 1011, "SALES" }, { 1012, "Sales" } });
    b.entrata("20260105", "CASH", "SALES", "100");
    b.motore->RicalcolaTutto();
    CassaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, QStringLiteral("Enhanced statement..."));
    QVERIFY(azione);
    bool visto = false;
    acceptSettings<DlgReportSemplice>(QStringLiteral("Cash book"), &visto);
    azione->trigger();
    QVERIFY(visto);
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    QTRY_VERIFY(preview->findChild<QPrintPreviewWidget*>()->pageCount() >= 1);
    // Besides the menu path, the window must offer its own creator under the same id that the
    // double-entry window uses for another one.
    std::unique_ptr<IParametriEditor> editor(
        window.PreferitiGetEditor(QStringLiteral("ReportEnhancedSemplice")));
    QVERIFY(dynamic_cast<ReportSempliceCreator*>(editor.get()));
}

void ContaBaseWindowReportTest::incomeExpenseWithoutDatesIsRefused()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    // Clearing the start date alone is enough for the refusal; the end date is left as the book
    // has it.
    b.motore->datiBaseConta.DataInizio.clear();
    CassaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, QStringLiteral("Enhanced statement..."));
    QVERIFY(azione);
    bool avviso = false;
    // A settings dialog instead of the message box returns false here and leaves the flag unset,
    // so opening the settings too early fails the test.
    answerModal([&avviso](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        avviso = box->text().contains(QLatin1String("start and end dates"));
        // Closes the message box so that the trigger can return.
        box->accept();
        return true;
    });
    azione->trigger();
    QVERIFY(avviso);
    QVERIFY(!DlgPrintPreview2::getPreview());
}

// The class is declared in a source file and uses Q_OBJECT, so its generated meta-object code has
// to be included at the end, after the class.
KIVARA_REGISTER_TEST(ContaBaseWindowReportTest)
#include "tst_contabasewindow_report.moc"
