/*
 * Drives the print preview window through its static calls and through the actions, menus and
 * widgets found inside it, and checks what it shows, saves, exports and reports. A fake report
 * creator fills the documents; its counters show how often the window built a report or asked for
 * a dialog, and its fields steer the next build. The window is shared and outlives the call that
 * opens it, so the cleanup after a test closes it, carries out its deferred deletion and only then
 * restores the managers. Page counts are awaited, as the preview may paint only once events are
 * processed. The answer to a modal dialog has to be set up before the action that opens it is
 * triggered.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/outputs/qtmarginsf.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/childprocess.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/itemsbook.h"
#include "tests/support/managerfixture.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/iasyncreportcreator.h"
#include "ui/dialogs/ireportcreator.h"
#include "ui/report/dlgnumerazionepagina.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/widgets/wdgprogress.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/resource.h>

namespace {

// A report of `pages` pages whose paragraphs carry `text` and the number
// of the build; counts its builds and its dialogs.
class FakeCreator : public IReportCreator
{
public:
    // The counter goes up before the text is written, so the first document says "build 1". With
    // the default of three pages the text occurs three times, once per section, which the export
    // tests count.
    bool CreaDocumento(Report::DocumentNode* document, Report::CssStyleSheet* styleSheet,
        const QSizeF& page, const QtMarginsF&) override
    {
        ++builds;
        // Kept for the tests, which compare width with height to see the orientation the window
        // asked for.
        pageSize = page;
        document->SetTitle(title);
        for (int i = 0; i < pages; ++i) {
            // Only the sections after the first break the page: for i = 0, 1, 2 the styles are
            // none, break, break, which gives three pages.
            Report::SectionNode* section
                = document->AddSection(i > 0 ? QStringLiteral("pagebreakbefore") : QString());
            section->AddParagraph(QStringLiteral("%1 build %2").arg(text).arg(builds), QString());
        }
        if (cellRef >= 0) {
            // A cell that breaks onto the next page is reported by the layout.
            styleSheet->Parse(QStringLiteral(".next { page-break-before: always }"));
            Report::TableCellNode* cell
                = document->AddTable(QString())->AddRow(QString())->AddCell();
            // The number comes back with the layout warning and is used as an index into the list
            // of GetRiferimentiDoc: 1 leads to the second entry, 2 in a list of two leads to none.
            cell->SetDataRef(cellRef);
            cell->AddParagraph(QStringLiteral("two words"), QString());
            cell->AddParagraph(QStringLiteral("next page"), QStringLiteral("next"));
        }
        // Runs after the document is filled but before this method returns, so whatever the
        // callback asks of the window arrives in the middle of a build.
        if (duringBuild)
            duringBuild();
        return true;
    }
    int OrientamentoPagina() const override { return orientation; }
    QString TitoloReport() const override { return title; }
    QList<TipoMessaggio> GetRiferimentiDoc() const override { return references; }
    // Hands out the address of a member: the record lives as long as the creator, the caller must
    // not delete it, and a test may change it between two calls.
    ParametriDlgXML* GetParametriDlg() override { return &record; }
    // No dialog opens here. The answer stands for OK when true and for cancel when false; the
    // counter is shared with ModificaPreferito, so it doesn't tell which of the two was called.
    bool ModificaParametri(QWidget*) override
    {
        ++dialogs;
        return dialogAnswer;
    }
    bool ModificaPreferito(IPreferiti&, QString&, QWidget*) override
    {
        ++dialogs;
        return dialogAnswer;
    }

    int builds = 0;
    int dialogs = 0;
    bool dialogAnswer = true;
    int pages = 3;
    // 2 gives a portrait preview and 1 a landscape one.
    int orientation = 2;
    // Negative leaves the table out of the document; from 0 on the cell is added with this number
    // as its data reference.
    int cellRef = -1;
    QString title = QStringLiteral("Fake report");
    QString text = QStringLiteral("Fake text");
    QSizeF pageSize;
    QList<TipoMessaggio> references;
    ParametriDlgXML record;
    // Empty by default and tested before the call, because calling an empty std::function throws.
    std::function<void()> duringBuild;
};

// A progress service on a clock the test moves.
class SteppedWaitTool : public WaitTool
{
public:
    // Milliseconds, moved by hand: setting 4000 makes a step that was started at 0 four seconds
    // old without any waiting.
    qint64 now = 0;

protected:
    qint64 clockMs() const override { return now; }
};

// Produces no document; it only counts the requests, which is enough to see that the Refresh
// command reaches it.
class FakeAsyncCreator : public IAsyncReportCreator
{
public:
    void CreateDocumentAsync() override { ++runs; }
    int runs = 0;
};

// Null for a null window as well as for one without a preview widget. The search covers all
// descendants, not just direct children.
QPrintPreviewWidget* previewOf(DlgPrintPreview2* window)
{
    return window ? window->findChild<QPrintPreviewWidget*>() : nullptr;
}

// Compares the whole text, so the dots of "Refresh..." belong to the name. The button of the
// favourites is found under the description of the favourite in use, such as "Other". Null when no
// action matches.
QAction* actionNamed(DlgPrintPreview2* window, const QString& text)
{
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The label after the page number: "/ " and the page count.
QLabel* pageCountLabel(DlgPrintPreview2* window)
{
    // Recognised by its text alone, so the result is null until the window has written a page
    // count there; the orientation test waits for that.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().startsWith(QLatin1String("/ ")))
            return label;
    }
    return nullptr;
}

// The field of the page number: the line edit that is not the zoom's.
QLineEdit* pageNumberEdit(DlgPrintPreview2* window)
{
    // The line edit of an editable combo box is a child of the box, so the type of the parent
    // tells the zoom field from the page field.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            return edit;
    }
    return nullptr;
}

// The texts of the actions on the tool bar of the report's parameters.
QStringList parameterCommands(DlgPrintPreview2* window)
{
    // Relies on the parameter bar being the last one findChildren returns; a tool bar that came
    // after it would be read in its place.
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    QStringList texts;
    for (QAction* action : bars.last()->actions()) {
        // Separators would put empty strings between the commands and spoil the comparisons with
        // the expected lists.
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// Answers the save dialog of an export with `path` and no display.
void answerSave(const QString& path, QString* proposal = nullptr)
{
    // Both arguments are captured by value, since the handler runs after this function has
    // returned. The string behind the proposal pointer has to live until the dialog is answered.
    answerModal([path, proposal](QWidget* modal) {
        auto* dialog = qobject_cast<DlgSaveAndDisplay*>(modal);
        if (!dialog)
            return false;
        // Read before the next step overwrites the name the window suggested.
        if (proposal)
            *proposal = dialog->fileNameLineEdit()->text();
        dialog->fileNameLineEdit()->setText(path);
        dialog->SetDisplayAfterSave(false);
        dialog->accept();
        return true;
    });
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and once for each data row, so
// every row starts with its own window.
class DlgPrintPreview2Test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheCreatorsPagesInItsOrientation_data();
    void showsTheCreatorsPagesInItsOrientation();
    void oneSharedWindowThatRemembersItsSettings();
    void restoresSavedSettings_data();
    void restoresSavedSettings();
    void opensWithItsToolBarsInsideTheScreen_data();
    void opensWithItsToolBarsInsideTheScreen();
    void followsParametersFavouritesAndApply();
    void closesWhenTheSourceGoes();
    void reentrantRequestsAreRefusedWhileLayingOut();
    void closeAskedDuringALongLayoutIsRefusedAndTheWindowStays();
    void layoutWarningsPointAtTheCreatorsRows();
    void aFinishedDocumentHasNoSettings();
    void exportsThePaintedReportToPdf();
    void exportsToTheOtherFormats_data();
    void exportsToTheOtherFormats();
    void progressShowsOnlyForLongSteps();
    void failedExportKeepsTheExistingFile();
    void anExportOverAnOpenBookWritesNothing();
    void printingWithoutPrinterSaysSo();
    void pageNumberingIsKeptAndReoffered();
    void navigationAndZoom();

private:
    // Without a store the window works with no favourites.
    DlgPrintPreview2* show(
        const QSharedPointer<FakeCreator>& creator, const QSharedPointer<IPreferiti>& store = {});

    ImpostazioniBase settings;
    MsgMgr messages;
    WaitTool waitTool;
    // Declared after the services whose addresses it is given, so it is destroyed before they are.
    ScopedManagers managers;
    // Lives as long as the test object, so files written by one test stay for the next ones unless
    // they are removed or overwritten.
    QTemporaryDir folder;
};

void DlgPrintPreview2Test::init()
{
    messages.SetTestMode(true);
    messages.ClearList(true);
    // Closing a preview writes its placement and zoom into this string; without the reset the
    // window of the previous test would decide how the next one opens.
    settings.PreviewWindow.clear();
    // Set for each test, since cleanup takes the managers back and some tests put another wait
    // tool in place.
    managers.set(&settings).set(&messages).set(&waitTool);
}

void DlgPrintPreview2Test::cleanup()
{
    // A test may have closed the window already, so it can be missing here.
    if (DlgPrintPreview2* window = DlgPrintPreview2::getPreview())
        window->close();
    // Closing only schedules the deletion. No event loop runs at this point, so the pending
    // deletion is carried out by hand, while the managers are still in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!DlgPrintPreview2::getPreview());
    managers.restore();
}

DlgPrintPreview2* DlgPrintPreview2Test::show(
    const QSharedPointer<FakeCreator>& creator, const QSharedPointer<IPreferiti>& store)
{
    return DlgPrintPreview2::showPreview(creator, store, folder.path());
}

void DlgPrintPreview2Test::showsTheCreatorsPagesInItsOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("portrait") << 2 << false;
    QTest::newRow("landscape") << 1 << true;
}

void DlgPrintPreview2Test::showsTheCreatorsPagesInItsOrientation()
{
    QFETCH(int, orientation);
    QFETCH(bool, landscape);
    auto creator = QSharedPointer<FakeCreator>::create();
    creator->orientation = orientation;
    DlgPrintPreview2* window = show(creator);
    QVERIFY(window);
    QCOMPARE(DlgPrintPreview2::getPreview(), window);
    QCOMPARE(creator->builds, 1);
    // One comparison serves both rows: width greater than height is true for landscape and false
    // for portrait, whatever the paper size.
    QCOMPARE(creator->pageSize.width() > creator->pageSize.height(), landscape);
    QPrintPreviewWidget* preview = previewOf(window);
    QTRY_COMPARE(preview->pageCount(), 3);
    QCOMPARE(preview->orientation() == QPrinter::Landscape, landscape);
    QCOMPARE(window->windowTitle(), QStringLiteral("Fake report"));
    QTRY_VERIFY(pageCountLabel(window) != nullptr);
    // Painting never builds again.
    preview->updatePreview();
    QCOMPARE(creator->builds, 1);
}

void DlgPrintPreview2Test::oneSharedWindowThatRemembersItsSettings()
{
    auto first = QSharedPointer<FakeCreator>::create();
    // Becomes null when the last strong reference goes, which shows whether the window still holds
    // the first creator.
    const QWeakPointer<FakeCreator> firstHeld = first;
    DlgPrintPreview2* window = show(first);
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    // The test gives up its own reference; otherwise the check on the weak pointer could not
    // succeed.
    first.reset();

    auto second = QSharedPointer<FakeCreator>::create();
    second->title = QStringLiteral("Second");
    second->pages = 1;
    // A second report goes into the window that is already open instead of opening another one.
    QCOMPARE(show(second), window);
    QTRY_COMPARE(previewOf(window)->pageCount(), 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("Second"));
    // The window let the first report go.
    QVERIFY(firstHeld.isNull());

    previewOf(window)->setZoomFactor(1.5);
    QPointer<DlgPrintPreview2> closed(window);
    QVERIFY(DlgPrintPreview2::closePreview());
    QVERIFY(!DlgPrintPreview2::getPreview());
    // The window is no longer the current preview as soon as it is closed, but the object itself
    // goes only with this event.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    // The string holds the maximized flag, x, y, width, height, zoom mode and zoom factor, each
    // followed by a space. The trailing space makes split return eight parts, the last one empty.
    const QStringList saved = settings.PreviewWindow.split(QLatin1Char(' '));
    QCOMPARE(saved.size(), 8);
    QVERIFY(saved.last().isEmpty());
    // Mode 0 is CustomZoom, the mode setZoomFactor switched to; the next part is the factor that
    // goes with it.
    QCOMPARE(saved.at(5), QStringLiteral("0"));
    QCOMPARE(saved.at(6), QStringLiteral("1.5"));

    DlgPrintPreview2* again = show(second);
    QVERIFY(again);
    QCOMPARE(previewOf(again)->zoomMode(), QPrintPreviewWidget::CustomZoom);
    QCOMPARE(previewOf(again)->zoomFactor(), 1.5);
    QVERIFY(DlgPrintPreview2::closePreview());
}

void DlgPrintPreview2Test::restoresSavedSettings_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("zoomMode");
    // The last two numbers are the zoom mode and the factor. Mode 2 is FitInView, so the factor
    // 1.5 plays no part.
    QTest::newRow("maximized, fit page") << "1 10 10 500 400 2 1.5 " << true << QSize(800, 600)
                                         << int(QPrintPreviewWidget::FitInView);
    // A window at -5000, -5000 could not be seen, so neither its place nor its 100 by 100 is taken
    // and the size is 800 by 600. Mode 0 with the factor 0.5 opens as fit page.
    QTest::newRow("off the desktop, small factor")
        << "0 -5000 -5000 100 100 0 0.5 " << false << QSize(800, 600)
        << int(QPrintPreviewWidget::FitInView);
    // Read as not maximized, at 20, 30, 640 by 480, with mode 1, FitToWidth.
    QTest::newRow("placed, fit width") << "0 20 30 640 480 1 1 " << false << QSize(640, 480)
                                       << int(QPrintPreviewWidget::FitToWidth);
}

void DlgPrintPreview2Test::restoresSavedSettings()
{
    QFETCH(QString, saved);
    QFETCH(bool, maximized);
    QFETCH(QSize, size);
    QFETCH(int, zoomMode);
    settings.PreviewWindow = saved;
    // Built directly and not through showPreview: there is no report, which is why the title is
    // the general one, and the window ends with this function.
    DlgPrintPreview2 window;
    QCOMPARE(window.windowState().testFlag(Qt::WindowMaximized), maximized);
    // The size of a maximized window depends on the screen, so it is compared only for the other
    // rows.
    if (!maximized)
        QCOMPARE(window.size(), size);
    QCOMPARE(int(previewOf(&window)->zoomMode()), zoomMode);
    QCOMPARE(window.windowTitle(), QStringLiteral("Print Preview"));
    QAction* fitWidth = window.findChild<QAction*>(QStringLiteral("fitWidthAction"));
    QCOMPARE(fitWidth->isChecked(), zoomMode == QPrintPreviewWidget::FitToWidth);
}

void DlgPrintPreview2Test::opensWithItsToolBarsInsideTheScreen_data()
{
    QTest::addColumn<QString>("saved");
    QTest::newRow("first preview") << "";
    // The top at 450 and the height of 500 put the lower edge at 950.
    QTest::newRow("left below the screen") << "0 100 450 700 500 1 1 ";
    QTest::newRow("larger than the screen") << "0 0 0 3000 2000 1 1 ";
}

// Each preview shows all its commands, inside the screen's free area, and
// the next one opens where the last one was.
void DlgPrintPreview2Test::opensWithItsToolBarsInsideTheScreen()
{
    QFETCH(QString, saved);
    settings.PreviewWindow = saved;
    // The free area leaves out panels and docks, so it can be smaller than the screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint last;
    // The first run opens from the saved string of the row, the next two from what the previous
    // close stored. A window that moved a little each time would be noticed in the second or third
    // run.
    for (int run = 0; run < 3; ++run) {
        DlgPrintPreview2* window = show(QSharedPointer<FakeCreator>::create());
        QVERIFY(window);
        QCoreApplication::processEvents();
        QVERIFY2(area.contains(window->frameGeometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(window->frameGeometry().x())
                           .arg(window->frameGeometry().y())
                           .arg(window->frameGeometry().width())
                           .arg(window->frameGeometry().height())));
        const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
        QCOMPARE(bars.size(), 3);
        int widest = 0;
        for (QToolBar* bar : bars)
            widest = qMax(widest, bar->sizeHint().width());
        // As wide as its widest tool bar, as far as the screen allows.
        QVERIFY2(window->width() >= qMin(widest, area.width() - 16),
            qPrintable(QStringLiteral("%1 < %2").arg(window->width()).arg(widest)));
        for (QToolBar* bar : bars) {
            QTRY_VERIFY(bar->isVisible());
            // A bar wider than the window has to hide some buttons, so the check below would mean
            // nothing for it.
            if (bar->sizeHint().width() > window->width())
                continue;
            // A tool bar too short for its buttons hides the rest behind this.
            auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            // Qt may not have created the extension button, or may keep it hidden; both mean that
            // all commands of the bar fit.
            QVERIFY2(!more || !more->isVisible(), qPrintable(bar->actions().first()->text()));
        }
        // The first run has no earlier position to compare with.
        if (run > 0)
            QCOMPARE(window->pos(), last);
        last = window->pos();
        QVERIFY(DlgPrintPreview2::closePreview());
        // The old window has to be gone before the next run, which is meant to open a new one from
        // the settings.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void DlgPrintPreview2Test::followsParametersFavouritesAndApply()
{
    std::unique_ptr<KivCartella> book = DocumentBuilder().programEngine().build();
    QVERIFY(book);
    // The store holds the book: the window lets it go before the book ends.
    const auto closeFirst = qScopeGuard([] {
        // The guard also runs when a failed check leaves the function early.
        DlgPrintPreview2::closePreview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    auto store = QSharedPointer<IPreferiti>::create(
        book.get(), QStringLiteral("PreviewTest"), QStringLiteral("Preview test"));
    auto creator = QSharedPointer<FakeCreator>::create();
    DlgPrintPreview2* window = show(creator, store);
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    // Settings and Refresh are there because a creator is set; a fifth command joins them only
    // when there is a choice of favourites.
    QCOMPARE(parameterCommands(window),
        (QStringList { "Settings...", "Page numbering...", "Refresh...", "Close" }));

    // Applied in the creator's dialog: built and laid out again.
    creator->pages = 4;
    // The build happens inside the signal, so its count can be checked at once, while the page
    // count has to be awaited.
    emit creator->ModificheApplicate();
    QCOMPARE(creator->builds, 2);
    QTRY_COMPARE(previewOf(window)->pageCount(), 4);

    // A cancelled dialog changes nothing, but the default favourite exists.
    QVERIFY(!store->EsistePreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT)));
    // Stands for Cancel: the dialog is counted, but the number of builds stays at 2.
    creator->dialogAnswer = false;
    actionNamed(window, QStringLiteral("Settings..."))->trigger();
    QCOMPARE(creator->dialogs, 1);
    QCOMPARE(creator->builds, 2);
    QVERIFY(store->EsistePreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT)));
    creator->dialogAnswer = true;
    actionNamed(window, QStringLiteral("Settings..."))->trigger();
    QCOMPARE(creator->dialogs, 2);
    QCOMPARE(creator->builds, 3);
    // The title is that of the report, then " - ", then the description of the favourite in use.
    // The default favourite goes by the title given to the store.
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Fake report - Preview test"));

    // A second favourite brings the favourites button; choosing one shows it.
    creator->record.csDescrizioneParametri = QStringLiteral("Other");
    // Asking for parameters under a new name is enough to add the favourite to the store; the
    // refresh that follows makes the window offer it.
    QVERIFY(creator->GetParametri(*store, QStringLiteral("Other")));
    actionNamed(window, QStringLiteral("Refresh..."))->trigger();
    QCOMPARE(creator->builds, 4);
    QCOMPARE(parameterCommands(window).size(), 5);
    // Calls the slot by name, as a choice in the menu would. The call is direct because both sides
    // live in the same thread, so the results can be checked right after it.
    QMetaObject::invokeMethod(window, "_q_selezionaPreferito", Q_ARG(QString, store->Id()),
        Q_ARG(QString, QStringLiteral("Other")));
    QCOMPARE(creator->builds, 5);
    QCOMPARE(store->GetPreferitoInUso(), QStringLiteral("Other"));
    QCOMPARE(creator->PreferitoInUso(), QStringLiteral("Other"));
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Fake report - Other"));
    // A report without a title of its own: each paint keeps the same title,
    // it never takes the one already shown in again.
    creator->title.clear();
    // Two rounds are needed: after the first the window shows "Other", and a title taken from
    // there would make the second one read "Other - Other".
    for (int i = 0; i < 2; ++i) {
        actionNamed(window, QStringLiteral("Refresh..."))->trigger();
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Other"));
    }
    creator->title = QStringLiteral("Fake report");
    actionNamed(window, QStringLiteral("Refresh..."))->trigger();
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Fake report - Other"));
    QCOMPARE(parameterCommands(window).first(), QStringLiteral("Other"));
    QMenu* favourites = actionNamed(window, QStringLiteral("Other"))->menu();
    // Emitted by hand to fill the menu without opening it. The two entries are the default
    // favourite and "Other".
    emit favourites->aboutToShow();
    QCOMPARE(favourites->actions().size(), 2);
}

void DlgPrintPreview2Test::closesWhenTheSourceGoes()
{
    auto creator = QSharedPointer<FakeCreator>::create();
    const QWeakPointer<FakeCreator> held = creator;
    // The guarded pointer turns null when the window is deleted, so it can be tested afterwards
    // without touching freed memory.
    QPointer<DlgPrintPreview2> window(show(creator));
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    // The window has to stop using a report whose data is gone: it closes within the signal and
    // leaves only its deletion to the event loop.
    emit creator->sourceDataDeleted();
    QVERIFY(!DlgPrintPreview2::getPreview());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    // With the test's own reference dropped, a null weak pointer proves that the window kept none.
    creator.reset();
    QVERIFY(held.isNull());
}

void DlgPrintPreview2Test::reentrantRequestsAreRefusedWhileLayingOut()
{
    auto creator = QSharedPointer<FakeCreator>::create();
    DlgPrintPreview2* window = show(creator);
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);

    // Starts as true, so the check below fails if the callback never ran.
    bool closed = true;
    auto other = QSharedPointer<FakeCreator>::create();
    other->title = QStringLiteral("Other");
    bool once = true;
    // Set only after the first report is on screen, so that build passes undisturbed and the
    // requests fall into the rebuild.
    creator->duringBuild = [&]() {
        if (!once)
            return;
        // Cleared before the requests are made, so a build they might cause would not enter this
        // part again.
        once = false;
        closed = DlgPrintPreview2::closePreview();
        window->setReportCreator(other, {});
    };
    emit creator->ModificheApplicate();
    QVERIFY(!closed);
    // The refused close leaves a request to cancel with the wait tool, which is how a running
    // layout learns that it should stop.
    QVERIFY(waitTool.CancelPending());
    // The other report was refused as well: it was never built and its title never appeared.
    QCOMPARE(other->builds, 0);
    QCOMPARE(window->windowTitle(), QStringLiteral("Fake report"));
    // The close refused during the layout is not carried out afterwards.
    QTest::qWait(50);
    QCOMPARE(DlgPrintPreview2::getPreview(), window);
    QVERIFY(window->isVisible());
}

void DlgPrintPreview2Test::closeAskedDuringALongLayoutIsRefusedAndTheWindowStays()
{
    SteppedWaitTool stepped;
    // Put in place before the window is opened, so the window works with the stepped clock from
    // the start.
    managers.set(&stepped);
    auto creator = QSharedPointer<FakeCreator>::create();
    QPointer<DlgPrintPreview2> window(show(creator));
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    auto* progress = window->findChild<WdgProgress*>();

    bool refused = false;
    bool mainWindowMayClose = true;
    bool once = true;
    creator->duringBuild = [&]() {
        if (!once)
            return;
        once = false;
        // A step of ten parts starts, five seconds pass on the test clock, and the next Step
        // reports progress; that is long enough for the progress widget to appear.
        stepped.Start(QStringLiteral("Long"), 10);
        stepped.now += 5000;
        stepped.Step();
        // Waiting here processes events while the build is still under way, which is when a user
        // could try to close the window.
        QTRY_VERIFY(progress->isVisibleTo(window));
        // QWidget::close returns false when the window ignores the close event.
        refused = !window->close();
        QVERIFY(stepped.CancelPending());
        // The static call gives the same refusal to a caller that wants to close the preview along
        // with something else.
        mainWindowMayClose = DlgPrintPreview2::closePreview();
        QVERIFY(window->isVisible());
        // The step has to end before the build returns, or the wait tool would still count it as
        // running when closing is tried again.
        stepped.Stop();
    };
    emit creator->ModificheApplicate();
    QVERIFY(refused);
    QVERIFY(!mainWindowMayClose);
    // One build for opening and one for the applied changes; the refused close causes no further
    // one.
    QCOMPARE(creator->builds, 2);
    // The window stays open on the pages the cut-short layout made.
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QCOMPARE(DlgPrintPreview2::getPreview(), window.data());
    QVERIFY(window->isVisible());
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    // Once nothing runs, closing is accepted.
    QVERIFY(DlgPrintPreview2::closePreview());
    QVERIFY(!DlgPrintPreview2::getPreview());
}

void DlgPrintPreview2Test::layoutWarningsPointAtTheCreatorsRows()
{
    auto creator = QSharedPointer<FakeCreator>::create();
    creator->pages = 1;
    creator->cellRef = 1;
    // The first entry is empty and the second carries row 17, so a lookup that was off by one
    // would show in the row of the message.
    creator->references << TipoMessaggio()
                        << TipoMessaggio(QString(), QString(), nullptr, nullptr, 17, 4);
    show(creator);
    // No waiting is needed: the warning is in the list by the time show returns.
    const QList<TipoMessaggio> list = messages.GetListaMessaggi();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().level, TipoMessaggio::Warning);
    QCOMPARE(list.first().testo, QString(AppMsg(AppMsg::LAYOUT_TEXT_EXCEEDS_SIZE, -1)));
    QCOMPARE(list.first().nrRiga, 17);
    QCOMPARE(list.first().nrColonna, 0);

    // A reference outside the list adds nothing.
    messages.ClearList(true);
    // The list has two entries, 0 and 1, so 2 lies just beyond its end.
    creator->cellRef = 2;
    emit creator->ModificheApplicate();
    QCOMPARE(creator->builds, 2);
    QVERIFY(messages.GetListaMessaggi().isEmpty());
}

void DlgPrintPreview2Test::aFinishedDocumentHasNoSettings()
{
    auto document = QSharedPointer<Report::DocumentNode>::create();
    document->AddParagraph(QStringLiteral("Finished"), QString());
    auto sheet = QSharedPointer<Report::CssStyleSheet>::create();
    // There is no creator to ask for the orientation, so it has to come from the page rule of the
    // style sheet.
    sheet->Parse(QStringLiteral("@page { size: A5 landscape }"));
    DlgPrintPreview2* window = DlgPrintPreview2::showPreview(document, sheet, folder.path());
    QPrintPreviewWidget* preview = previewOf(window);
    QTRY_COMPARE(preview->pageCount(), 1);
    QVERIFY(preview->orientation() == QPrinter::Landscape);
    QCOMPARE(parameterCommands(window), (QStringList { "Page numbering...", "Close" }));
    QCOMPARE(window->windowTitle(), QStringLiteral("Print Preview"));

    auto async = QSharedPointer<FakeAsyncCreator>::create();
    // The open window takes the document again, now with an asynchronous creator. That brings the
    // Refresh command, but still no Settings.
    QCOMPARE(DlgPrintPreview2::showPreview(document, sheet, async, QString()), window);
    QCOMPARE(
        parameterCommands(window), (QStringList { "Page numbering...", "Refresh...", "Close" }));
    actionNamed(window, QStringLiteral("Refresh..."))->trigger();
    QCOMPARE(async->runs, 1);
}

void DlgPrintPreview2Test::exportsThePaintedReportToPdf()
{
    auto creator = QSharedPointer<FakeCreator>::create();
    creator->title = QStringLiteral("Report 1.5");
    DlgPrintPreview2* window = show(creator);
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    const QString path = folder.filePath(QStringLiteral("exported.pdf"));
    QString proposal;
    answerSave(path, &proposal);
    // The action runs the dialog and the export before it returns, so the file can be read on the
    // next line.
    actionNamed(window, QStringLiteral("Export"))->trigger();
    // What follows the last dot of the title is treated as a suffix and replaced: "Report 1.5"
    // becomes "Report 1.pdf".
    QCOMPARE(proposal, QStringLiteral("Report 1.pdf"));
    const QString text = PdfTest::pdfText(path);
    // "build 1" shows that the export used the document on screen and did not have the creator
    // build another.
    QVERIFY2(text.contains(QLatin1String("Fake text build 1")), qPrintable(text));
    QCOMPARE(text.count(QLatin1String("Fake text")), 3);

    // Cancelled: nothing is written.
    QFile::remove(path);
    answerModal([](QWidget* modal) {
        qobject_cast<QDialog*>(modal)->reject();
        return true;
    });
    actionNamed(window, QStringLiteral("Export"))->trigger();
    QVERIFY(!QFile::exists(path));
}

void DlgPrintPreview2Test::exportsToTheOtherFormats_data()
{
    // The position in the Export menu, or -1 when the command is called by its slot name. Position
    // 0, PDF, has its own test. An empty file name means that the result is read from the
    // clipboard.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("file");
    QTest::newRow("HTML") << 1 << QString() << "report.html";
    QTest::newRow("spreadsheet") << 2 << QString() << "report.xls";
    QTest::newRow("clipboard") << 3 << QString() << QString();
    // No entry offers LaTeX; the command exists all the same.
    QTest::newRow("LaTeX") << -1 << "_q_exportLatext"
                           << "report.tex";
}

void DlgPrintPreview2Test::exportsToTheOtherFormats()
{
    QFETCH(int, entry);
    QFETCH(QString, slot);
    QFETCH(QString, file);
    auto creator = QSharedPointer<FakeCreator>::create();
    DlgPrintPreview2* window = show(creator);
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    QMenu* menu = actionNamed(window, QStringLiteral("Export"))->menu();
    QCOMPARE(menu->actions().size(), 4);
    QCOMPARE(menu->defaultAction(), menu->actions().first());
    // Emptied so that text left there earlier cannot pass for the result of the clipboard row.
    QGuiApplication::clipboard()->clear();
    const QString path = folder.filePath(file);
    // The clipboard export opens no save dialog, so no answer is prepared for it.
    if (!file.isEmpty())
        answerSave(path);
    if (entry >= 0)
        menu->actions().at(entry)->trigger();
    else
        QMetaObject::invokeMethod(window, slot.toLatin1().constData());
    QString written = QGuiApplication::clipboard()->text();
    if (!file.isEmpty()) {
        QFile result(path);
        QVERIFY(result.open(QIODevice::ReadOnly));
        written = QString::fromUtf8(result.readAll());
    }
    // Once for each page, whatever the format.
    QCOMPARE(written.count(QLatin1String("Fake text build 1")), 3);
}

void DlgPrintPreview2Test::progressShowsOnlyForLongSteps()
{
    SteppedWaitTool stepped;
    managers.set(&stepped);
    DlgPrintPreview2 window;
    window.show();
    auto* progress = window.findChild<WdgProgress*>();
    stepped.Start(QStringLiteral("Long"), 10);
    stepped.Step();
    // Long enough for at least one re-check of the running step. The test clock still stands at 0,
    // so the step counts as new and nothing is shown.
    QTest::qWait(250);
    QVERIFY(!progress->isVisibleTo(&window));
    // The 200 ms re-check finds the step running for four seconds.
    stepped.now = 4000;
    QTRY_VERIFY(progress->isVisibleTo(&window));
    // Stop hides the widget at once and leaves a message in the status bar, with the text of the
    // step between quotes.
    stepped.Stop();
    QVERIFY(!progress->isVisibleTo(&window));
    QCOMPARE(window.findChild<QStatusBar*>()->currentMessage(), QStringLiteral("'Long' done."));
    // A step without a text is reported the same way.
    stepped.Start(QString(), 1);
    stepped.Stop();
    QCOMPARE(window.findChild<QStatusBar*>()->currentMessage(), QStringLiteral("'' done."));
}

void DlgPrintPreview2Test::failedExportKeepsTheExistingFile()
{
    auto creator = QSharedPointer<FakeCreator>::create();
    DlgPrintPreview2* window = show(creator);
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    // A folder of its own, since the last check lists every file in it and would also find a
    // temporary file left by the failed export.
    QTemporaryDir own;
    const QString path = own.filePath(QStringLiteral("kept.pdf"));
    {
        QFile previous(path);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous report");
    }
    // A full disk: no file may grow past 200 bytes in the child.
    const bool exported = runInChildProcess(
        [&] {
            // The default action of this signal ends the process. Ignored, it lets the write that
            // passes the limit fail with an error, which the export can handle.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit alike. The 15 bytes of the previous report lie below it, a PDF
            // of three pages does not.
            const rlimit limit { 200, 200 };
            // The limit applies to the child alone; the test process can go on writing files of
            // any size.
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return false;
            answerSave(path);
            actionNamed(window, QStringLiteral("Export"))->trigger();
            // Says only that the export returned; what became of the file is checked in the
            // parent.
            return true;
        },
        false);
    QVERIFY(exported);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("previous report"));
    QCOMPARE(QDir(own.path()).entryList(QDir::Files), QStringList { "kept.pdf" });
}

// The save dialog asks nothing before replacing a file.
void DlgPrintPreview2Test::anExportOverAnOpenBookWritesNothing()
{
    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("book.ac2"));
    QVERIFY(itemsbook::writeItemsBook(book, 2));
    // Opened through the manager, which thereby knows that the file is in use.
    KivCartella* open = f.mgr->LeggiDaFile(book, QString(), false);
    QVERIFY(open);
    // Declared after the fixture, so the book is released while its manager still exists, even
    // when a check fails.
    const auto release = qScopeGuard([&f, open]() { f.mgr->RilasciaKivCartella(open, false); });
    const QByteArray before = cartmgrtest::readBytes(book);
    auto creator = QSharedPointer<FakeCreator>::create();
    DlgPrintPreview2* window = show(creator);
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    QMenu* menu = actionNamed(window, QStringLiteral("Export"))->menu();
    // The first two entries, PDF and HTML, have to refuse alike.
    for (QAction* format : { menu->actions().at(0), menu->actions().at(1) }) {
        answerSave(book);
        format->trigger();
        QCOMPARE(cartmgrtest::readBytes(book), before);
    }
    QStringList said;
    for (const TipoMessaggio& m : f.messages.GetListaMessaggi()) {
        // Other messages are passed over. The value of this one is the path, so two refused
        // exports give the same path twice.
        if (m.testo == QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1)))
            said << m.valore;
    }
    QCOMPARE(said, QStringList({ book, book }));
}

void DlgPrintPreview2Test::printingWithoutPrinterSaysSo()
{
    // The action takes another course on a machine with a printer, so the expected message would
    // not come.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("This machine has a printer; the check needs a machine without one.");
    auto creator = QSharedPointer<FakeCreator>::create();
    DlgPrintPreview2* window = show(creator);
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    actionNamed(window, QStringLiteral("Print"))->trigger();
    const QList<TipoMessaggio> list = messages.GetListaMessaggi();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().testo, QStringLiteral("There is no default printer selected."));
}

void DlgPrintPreview2Test::pageNumberingIsKeptAndReoffered()
{
    auto creator = QSharedPointer<FakeCreator>::create();
    DlgPrintPreview2* window = show(creator);
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgNumerazionePagina*>(modal);
        // Checks the starting state before changing it: numbering from 1 and no prefix.
        if (!dialog || dialog->GetStartPageNumbering() != 1
            || !dialog->GetPageNumberingPrefix().isEmpty()) {
            return false;
        }
        dialog->SetStartPageNumbering(5);
        dialog->SetPageNumberingPrefix(QStringLiteral("A-"));
        dialog->accept();
        return true;
    });
    actionNamed(window, QStringLiteral("Page numbering..."))->trigger();
    // Laid out again, not built again.
    QCOMPARE(creator->builds, 1);
    QTRY_COMPARE(previewOf(window)->pageCount(), 3);

    bool shown = false;
    answerModal([&shown](QWidget* modal) {
        auto* dialog = qobject_cast<DlgNumerazionePagina*>(modal);
        // The dialog has to offer the values entered the first time. The handler only looks and
        // accepts nothing, so the numbering stays as it is.
        shown = dialog && dialog->GetStartPageNumbering() == 5
            && dialog->GetPageNumberingPrefix() == QLatin1String("A-");
        return false;
    });
    actionNamed(window, QStringLiteral("Page numbering..."))->trigger();
    QVERIFY(shown);

    // OK without a change lays nothing out.
    QSignalSpy repaints(window, &DlgPrintPreview2::updatePreviewRequested);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgNumerazionePagina*>(modal);
        if (!dialog)
            return false;
        dialog->accept();
        return true;
    });
    actionNamed(window, QStringLiteral("Page numbering..."))->trigger();
    QCOMPARE(repaints.count(), 0);

    // A rebuilt document starts from the creator's number again.
    emit creator->ModificheApplicate();
    QCOMPARE(creator->builds, 2);
    // The repaint shows the new document.
    QCoreApplication::processEvents();
    // Still true from the earlier check; without the reset the last one would pass even if no
    // dialog appeared.
    shown = false;
    answerModal([&shown](QWidget* modal) {
        auto* dialog = qobject_cast<DlgNumerazionePagina*>(modal);
        shown = dialog && dialog->GetStartPageNumbering() == 1
            && dialog->GetPageNumberingPrefix() == QLatin1String("A-");
        return false;
    });
    actionNamed(window, QStringLiteral("Page numbering..."))->trigger();
    QVERIFY(shown);
}

void DlgPrintPreview2Test::navigationAndZoom()
{
    auto creator = QSharedPointer<FakeCreator>::create();
    DlgPrintPreview2* window = show(creator);
    QPrintPreviewWidget* preview = previewOf(window);
    QTRY_COMPARE(preview->pageCount(), 3);
    QAction* first = actionNamed(window, QStringLiteral("First page"));
    QAction* previous = actionNamed(window, QStringLiteral("Previous page"));
    QAction* next = actionNamed(window, QStringLiteral("Next page"));
    QAction* last = actionNamed(window, QStringLiteral("Last page"));
    // The navigation buttons follow the page count, so they become usable only once the preview
    // has its pages.
    QTRY_VERIFY(next->isEnabled());
    QVERIFY(last->isEnabled() && !first->isEnabled() && !previous->isEnabled());
    last->trigger();
    QCOMPARE(preview->currentPage(), 3);
    QVERIFY(!next->isEnabled() && !last->isEnabled() && first->isEnabled());
    QVERIFY(pageCountLabel(window) && pageCountLabel(window)->text() == QLatin1String("/ 3"));

    // The page field is a plain line edit: its context menu is there, and
    // text its validator refuses stays when the focus leaves it.
    QLineEdit* pageEdit = pageNumberEdit(window);
    QVERIFY(pageEdit);
    QCOMPARE(pageEdit->contextMenuPolicy(), Qt::DefaultContextMenu);
    QCOMPARE(pageEdit->text(), QStringLiteral("3"));
    // Focus events are sent directly, so the check does not depend on the window system giving the
    // window the focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(pageEdit, &focusIn);
    pageEdit->selectAll();
    // Replaces the selected "3". A single 0 can be typed but is not an acceptable page number, so
    // the field keeps it and the preview stays on page 3.
    QTest::keyClicks(pageEdit, QStringLiteral("0"));
    QVERIFY(pageEdit->isModified() && !pageEdit->hasAcceptableInput());
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(pageEdit, &focusOut);
    QCOMPARE(pageEdit->text(), QStringLiteral("0"));
    QCOMPARE(preview->currentPage(), 3);
    QCOMPARE(window->findChild<QComboBox*>()->lineEdit()->contextMenuPolicy(), Qt::NoContextMenu);

    QAction* fitPage = window->findChild<QAction*>(QStringLiteral("fitPageAction"));
    QAction* fitWidth = window->findChild<QAction*>(QStringLiteral("fitWidthAction"));
    QVERIFY(fitPage->isChecked());
    auto* zoom = window->findChild<QComboBox*>();
    // Entry 3 of the list is 100% and entry 0 is 12.5%, a factor of 0.125. Choosing a factor ends
    // both fit modes, so neither button stays checked.
    zoom->setCurrentIndex(3);
    QCOMPARE(preview->zoomFactor(), 1.0);
    zoom->setCurrentIndex(0);
    QCOMPARE(preview->zoomFactor(), 0.125);
    QVERIFY(!fitPage->isChecked() && !fitWidth->isChecked());
    QCOMPARE(zoom->lineEdit()->text(), QStringLiteral("12.5%"));

    fitWidth->trigger();
    QVERIFY(fitWidth->isChecked());
    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    // Zooming in from fit width switches to a factor of its own, which again clears both fit
    // buttons.
    QMetaObject::invokeMethod(window, "_q_zoomIn");
    QVERIFY(!fitPage->isChecked() && !fitWidth->isChecked());

    QAction* overview = window->findChild<QAction*>(QStringLiteral("overviewModeAction"));
    // With all pages in view there is no current page to move from or to fit, so those actions are
    // disabled.
    overview->trigger();
    QCOMPARE(preview->viewMode(), QPrintPreviewWidget::AllPagesView);
    QVERIFY(!first->isEnabled() && !fitPage->isEnabled());
    // Returning to single pages selects fit page, not the custom factor that was set before.
    window->findChild<QAction*>(QStringLiteral("singleModeAction"))->trigger();
    // Back on page 1: onward only.
    QVERIFY(fitPage->isEnabled() && fitPage->isChecked() && next->isEnabled());
    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitInView);

    // Typed factors: checked by the validator, limited to 1 to 1000.
    const QValidator* validator = zoom->lineEdit()->validator();
    int position = 0;
    QString typed = QStringLiteral("150%");
    // The percent sign is optional decoration that the validator accepts; five digits or letters
    // are refused as they are typed.
    QCOMPARE(validator->validate(typed, position), QValidator::Acceptable);
    typed = QStringLiteral("12345");
    QCOMPARE(validator->validate(typed, position), QValidator::Invalid);
    typed = QStringLiteral("abc");
    QCOMPARE(validator->validate(typed, position), QValidator::Invalid);
    // setText goes past the validator, so the slot has to cope with text that is no number: the
    // zoom mode stays as it was.
    zoom->lineEdit()->setText(QStringLiteral("nonsense"));
    QMetaObject::invokeMethod(window, "_q_zoomFactorChanged");
    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitInView);
    // 2000 is cut to 1000, so the factor is 10.0 and the field is rewritten to match.
    zoom->lineEdit()->setText(QStringLiteral("2000%"));
    QMetaObject::invokeMethod(window, "_q_zoomFactorChanged");
    QCOMPARE(preview->zoomFactor(), 10.0);
    QCOMPARE(zoom->lineEdit()->text(), QStringLiteral("1000%"));

    // Control and the wheel turned towards the user zooms in.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &wheel);
    QVERIFY(wheel.isAccepted());
    // One step multiplies the factor by 1.1, from 10.0 to 11.0. The limit of 1000% holds for typed
    // factors and does not stop the wheel here.
    QCOMPARE(preview->zoomFactor(), 11.0);
    QCOMPARE(zoom->lineEdit()->text(), QStringLiteral("1100.0%"));
}

KIVARA_REGISTER_TEST(DlgPrintPreview2Test)
#include "tst_dlgprintpreview2.moc"
