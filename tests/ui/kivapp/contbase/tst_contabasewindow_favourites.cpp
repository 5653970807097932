/*
 * Runs two stored balance sheet favourites from the two menus that offer them and reads the
 * printed result back as text. Each favourite has its own header and period end, so the PDF
 * exported from the preview shows which one ran. storeFavourite writes a favourite, previewText
 * turns the open preview into text, and PreviewCloser takes the preview down before the book goes.
 * The steps share one preview and one book, so their order matters: postings and recalculation
 * first, then favourites, then the menus.
 */
#include "base/document/ipreferiti.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/actionpreferiti.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/menucomposizionipreferite.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Balance = QStringLiteral("ReportEnhancedSemplice");

// Stores a balance sheet favourite that goes straight to the preview, with
// its own first header row and period.
void storeFavourite(BilancioBooks& b, const QString& name, const QString& header,
    const QString& end, bool inFavoritesMenu)
{
    IPreferiti preferiti = b.motore->PreferitiGetParam(Balance);
    ReportBilancioOpzioni opzioni(b.cartella.get());
    // No modal answer is armed when the menus are triggered, so a settings dialog would leave the
    // test waiting.
    opzioni.apriDialogoImpostazioni = false;
    opzioni.aggiungiAiPreferiti = inFavoritesMenu;
    opzioni.csIntestazione1 = header;
    opzioni.periodo.SetPeriodo(QStringLiteral("20260101"), end);
    opzioni.periodo.periodoSpecificato = true;
    // A failed QVERIFY here leaves only this helper; the test goes on, though already marked as
    // failed.
    QVERIFY(preferiti.SetParametriPreferito(name, opzioni));
    QVERIFY(preferiti.Salva(false));
}

// The text of the preview's pages, through its PDF export.
QString previewText(const QString& path)
{
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    if (!preview)
        return QString();
    QAction* esporta = nullptr;
    for (QAction* a : preview->findChildren<QAction*>())
        if (a->text() == QLatin1String("Create P&df..."))
            esporta = a;
    if (!esporta)
        return QString();
    // Armed before the trigger, because the export opens a modal dialog and trigger returns only
    // after it closes.
    answerModal([path](QWidget* modal) {
        auto* salva = qobject_cast<DlgSaveAndDisplay*>(modal);
        if (!salva)
            return false;
        salva->fileNameLineEdit()->setText(path);
        salva->SetDisplayAfterSave(false);
        salva->accept();
        return true;
    });
    esporta->trigger();
    return PdfTest::pdfText(path);
}

// A guard so that the preview is also closed when a failed check returns early. Declared after the
// book and before the window, it runs once the window is gone and while the book still exists.
struct PreviewCloser
{
    ~PreviewCloser()
    {
        if (DlgPrintPreview2::getPreview())
            DlgPrintPreview2::closePreview();
        // Objects handed to deleteLater would otherwise wait for an event loop and could outlive
        // the book.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// Favourites of a report run as a user runs them: from the Reports menu's
// drop-down and from the main window's Favorites menu.
class ContaBaseWindowFavouritesTest : public QObject
{
    Q_OBJECT

private slots:
    void balanceSheetFavouritesFromTheDropDownAndTheFavoritesMenu();
};

void ContaBaseWindowFavouritesTest::balanceSheetFavouritesFromTheDropDownAndTheFavoritesMenu()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    b.chart();
    // 10 January lies in both periods, 11 June only in the one ending 30 June, so 200.00 marks the
    // half year.
    b.post("20260110", "1000", "4000", "500");
    b.post("20260611", "3000", "1000", "200");
    b.motore->RicalcolaTutto();
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    auto* action = window.findChild<ActionPreferiti*>(QStringLiteral("bilancioAction"));
    QVERIFY(action);
    // Without a stored favourite the action has no menu; the two stored next must give it one
    // while the window is open.
    QVERIFY(!action->menu());

    storeFavourite(b, QStringLiteral("First quarter"), QStringLiteral("Header Q1"),
        QStringLiteral("20260331"), false);
    storeFavourite(b, QStringLiteral("Half year"), QStringLiteral("Header H1"),
        QStringLiteral("20260630"), false);
    // Three visible now, with the default composition: the drop-down.
    QMenu* menu = action->menu();
    QVERIFY(menu);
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
    MenuComposizioniPreferite favorites(nullptr);
    favorites.SetKivDataWindow(&window);
    QVERIFY(favorites.HaPreferiti());
    QCOMPARE(favorites.actions().size(), 1);
    QCOMPARE(favorites.actions().first()->text(), QStringLiteral("First quarter"));
    favorites.actions().first()->trigger();
    // The preview is already open from the first run, so the title, not its existence, tells that
    // the second report arrived.
    QTRY_VERIFY(preview->windowTitle().contains(QLatin1String("First quarter")));
    text = previewText(dir.filePath(QStringLiteral("q1.pdf")));
    QVERIFY2(text.contains(QLatin1String("Header Q1")), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("Header H1")));
    QVERIFY2(!text.contains(QLatin1String("200.00")), qPrintable(text));
}

KIVARA_REGISTER_TEST(ContaBaseWindowFavouritesTest)
#include "tst_contabasewindow_favourites.moc"
