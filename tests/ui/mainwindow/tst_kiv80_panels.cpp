// The information area of the main window as a user meets it: the find
// window opened from the Edit menu, the find results tab following the
// active document, and the main window kept open while a replace runs.
#include "base/document/kivcartella.h"
#include "base/services/findmgr.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/msgtopanel.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "system/cstart.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/support/documentbuilder.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/panels/dlgfindandreplace.h"
#include "ui/panels/wdgfindlist.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/kivtabwidget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace {

class Program
{
public:
    Program()
    {
        ToolMgr::Start();
        ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
    // The find window is reached through a static instance and may outlast the main window of a
    // test. It is closed first, then the pending deletions are carried out, since no event loop is
    // running to do it, and only then do the managers stop; a later deletion would run with the
    // managers already stopped.
    ~Program()
    {
        DlgFindAndReplace::CloseDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ToolMgr::Stop();
    }

private:
    // Being a member, it exists before ToolMgr::Start runs and goes only after ToolMgr::Stop.
    CStart start;
};

// A book of one table whose rows 1 and 4 hold "x", open in the program.
KivCartella* openBook(const QString& name)
{
    // For "Alpha" the texts run "Alpha 0", "Alpha 1x", "Alpha 2", "Alpha 3", "Alpha 4x", "Alpha
    // 5". The tests count two matches for "x", so a book name that itself contains an x would
    // upset their numbers.
    DocumentBuilder builder;
    builder.systemKeys().table(100, name);
    for (int i = 0; i < 6; ++i)
        builder.row({ { 10,
            QStringLiteral("%1 %2%3").arg(name).arg(i).arg(i == 1 || i == 4 ? "x" : "") } });
    // The smart pointer gives the document up because cartMgr lists it from here on; kept, it
    // would delete the document at the end of this function.
    KivCartella* doc = builder.build().release();
    KDTabDati* table = doc->GetTabDati(100);
    table->SetVisibile(true);
    // The column is added only if the table has none with this number, so that the texts can be
    // shown and found without a duplicate column.
    if (!table->ExistColonna(10))
        table->AppendColonna(TipoColonna(QStringLiteral("F10"), 10, TipoDefCampo(TVC_TESTO), 300));
    ToolMgr::cartMgr->AddKivCartella(doc);
    doc->ReferenceAdd();
    return doc;
}

// Compares the complete text, dots included, over all descendants of the window. It returns
// nullptr when nothing matches, so a caller has to check before it triggers.
QAction* actionNamed(const QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class Kiv80PanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void findResultsFollowTheActiveDocument();
    void theProgramStaysOpenWhileAReplaceRuns();
    void theFindWindowGoesWhenTheUserTurnsToAnotherProgram();
    void messagesFiledWithoutAlertsBringTheirPanelForward();
    void helpIconsShowAfterABookIsOpenedAgain();
};

void Kiv80PanelsTest::findResultsFollowTheActiveDocument()
{
    Program program;
    kiv80 window;
    window.createUi();
    window.show();
    auto* tabs = window.findChild<KivTabWidget*>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    // The results tab does not exist yet; the number of tabs now is the base for proving that the
    // search adds exactly one.
    const int before = tabs->count();
    KivCartella* alpha = openBook(QStringLiteral("Alpha"));
    KivCartella* beta = openBook(QStringLiteral("Beta"));
    KDWindowMangager* windows = window.windowManager();
    KivDataWindow* betaWindow = windows->showKivWindow(beta);
    // Alpha is shown after Beta and so becomes the current window, the one the first search is
    // about.
    KivDataWindow* alphaWindow = windows->showKivWindow(alpha);
    QVERIFY(alphaWindow && betaWindow);
    QCOMPARE(windows->currentKivWindow(), alphaWindow);

    // Edit > Find..., then "Find all".
    QAction* find = actionNamed(window, QStringLiteral("Find..."));
    QVERIFY(find);
    find->trigger();
    DlgFindAndReplace* dialog = DlgFindAndReplace::instance();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find"));
    dialog->findCombo->setCurrentText(QStringLiteral("x"));
    dialog->findAllButton->click();

    // The results tab comes up in front with the active book's two matches.
    QCOMPARE(tabs->count(), before + 1);
    auto* results = qobject_cast<WdgFindList*>(tabs->currentWidget());
    QVERIFY(results);
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Find results"));
    QCOMPARE(results->count(), 2);
    QCOMPARE(results->filtroCartella(), alpha);

    // The other book: its own results only, found from the same window.
    windows->setCurrentKivWindow(betaWindow);
    QCOMPARE(windows->currentKivWindow(), betaWindow);
    // Beta has not been searched yet, so the list is empty although Alpha's two matches are still
    // kept; they are only filtered out.
    QCOMPARE(results->count(), 0);
    dialog->findAllButton->click();
    QCOMPARE(results->count(), 2);
    // With nullptr the messages are not limited to one document: two from Alpha and two from Beta
    // make four. The second search therefore did not discard the first.
    QCOMPARE(ToolMgr::findMgr->GetListaMessaggi(nullptr).size(), 4);
    // Going back needs no new search: Alpha's matches reappear through the filter alone.
    windows->setCurrentKivWindow(alphaWindow);
    QCOMPARE(results->count(), 2);

    // A row leads to its cell.
    results->setCurrentRow(1);
    results->goToRowAction()->trigger();
    QCOMPARE(windows->currentKivWindow(), alphaWindow);
    QVERIFY(alphaWindow->IsCurrentPosition(100, 4, 10));
}

// A recheck files its findings for the panel without an alert each; the
// panel then comes forward with them, once.
void Kiv80PanelsTest::messagesFiledWithoutAlertsBringTheirPanelForward()
{
    Program program;
    kiv80 window;
    window.createUi();
    window.show();
    auto* tabs = window.findChild<KivTabWidget*>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    KivCartella* book = openBook(QStringLiteral("Alpha"));
    QVERIFY(window.windowManager()->showKivWindow(book));
    // Puts a known tab in front, so that a change of tab can be told from the panel having been in
    // front already.
    tabs->setCurrentIndex(0);
    QWidget* info = tabs->currentWidget();
    // Program switched the display off; this test needs it on and switches it off again at its
    // end.
    ToolMgr::msgMgr->SetMsgDisplay(true);
    {
        // The braces matter: while the scope lives the message is filed and the front tab stays,
        // and the panel comes forward when the scope is destroyed. Hence one check inside and one
        // after the closing brace.
        const MsgToPanel scope;
        ToolMgr::msgMgr->Aggiungi(QStringLiteral("Possible duplicate"), book);
        QCOMPARE(tabs->currentWidget(), info);
    }
    QVERIFY(tabs->currentWidget() != info);
    QVERIFY(tabs->tabText(tabs->currentIndex()).startsWith(QLatin1String("Messages")));
    ToolMgr::msgMgr->SetMsgDisplay(false);
}

void Kiv80PanelsTest::theProgramStaysOpenWhileAReplaceRuns()
{
    Program program;
    auto window = std::make_unique<kiv80>();
    window->createUi();
    window->show();
    KivCartella* alpha = openBook(QStringLiteral("Alpha"));
    KivDataWindow* alphaWindow = window->windowManager()->showKivWindow(alpha);
    QVERIFY(alphaWindow);
    alphaWindow->CurrentTabDatiView()->TestoReplace();
    DlgFindAndReplace* dialog = DlgFindAndReplace::instance();
    QVERIFY(dialog);
    dialog->findCombo->setCurrentText(QStringLiteral("x"));
    dialog->replaceCombo->setCurrentText(QStringLiteral("y"));
    // A preview beside it is asked only once the find window agreed.
    DlgPrintPreview2* preview = DlgPrintPreview2::showPreview(
        QSharedPointer<Report::DocumentNode>::create(),
        QSharedPointer<Report::CssStyleSheet>::create(), QString());
    QVERIFY(preview);
    // Runs the event loop briefly so that the preview is really on screen before the replace
    // starts.
    QTest::qWait(50);
    QVERIFY(preview->isVisible());
    // Both flags start with the value the test does not want. If the signal never came, closed
    // would still be true and the check below would fail instead of passing unnoticed.
    bool closed = true;
    bool previewShown = false;
    // The slot runs directly, in the middle of the replace, as soon as the wait tool reports its
    // start. The close is thus attempted while the work is under way, and the preview is looked at
    // right after the refusal.
    connect(ToolMgr::waitTool, &WaitTool::started, dialog, [&]() {
        closed = window->close();
        previewShown = DlgPrintPreview2::getPreview() && DlgPrintPreview2::getPreview()->isVisible();
    });
    dialog->replaceAllButton->click();
    QVERIFY(!closed);
    QVERIFY(previewShown);
    QVERIFY(window->isVisible());
    QCOMPARE(DlgFindAndReplace::instance(), dialog);
    // Afterwards both close.
    QTRY_VERIFY(window->close());
    // Closed windows may still be waiting for deletion; carrying it out here lets the two instance
    // checks below see null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!DlgFindAndReplace::instance());
    QVERIFY(!DlgPrintPreview2::getPreview());
}

// The program's filter sees the application turn inactive and closes the
// find window; turning active again leaves it.
void Kiv80PanelsTest::theFindWindowGoesWhenTheUserTurnsToAnotherProgram()
{
    Program program;
    kiv80 window;
    window.createUi();
    window.show();
    KivDataWindow* alphaWindow
        = window.windowManager()->showKivWindow(openBook(QStringLiteral("Alpha")));
    QVERIFY(alphaWindow);
    actionNamed(window, QStringLiteral("Find..."))->trigger();
    QVERIFY(DlgFindAndReplace::instance());
    // The state changes are simulated by sending the events straight to the application object, so
    // no real change of focus is needed. The active state comes first, to show that it is not just
    // any change of state that closes the find window.
    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QCoreApplication::sendEvent(qApp, &active);
    QVERIFY(DlgFindAndReplace::instance());
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &inactive);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!DlgFindAndReplace::instance());
}

// A row in error shows its message in the information panel with a help
// icon; with every book closed the panel is empty, and a book opened again
// shows the icon as before.
void Kiv80PanelsTest::helpIconsShowAfterABookIsOpenedAgain()
{
    Program program;
    kiv80 window;
    window.createUi();
    window.show();
    auto* info = window.findChild<QTextBrowser*>(QStringLiteral("infoWidget"));
    QVERIFY(info);
    const QUrl icon(QStringLiteral("mydata://help.png"));
    // Builds a new book at every call, so the second opening shares no document with the first.
    // Account 1000 is the only one entered, while the transaction names 9999 in field 1350; the
    // window opens on row 0 at that very column, where the information panel has an error to show.
    const auto openWithError = [&window]() {
        auto* books = new JournalBooks;
        books->conto({ { 1011, QStringLiteral("1000") }, { 1012, QStringLiteral("Cash") } });
        books->mov({ { 1010, QStringLiteral("20260105") }, { 1350, QStringLiteral("9999") },
            { 1351, QStringLiteral("1000") }, { 1352, QStringLiteral("10.00") } });
        books->motore->RicalcolaTutto();
        // Closed without a question.
        books->cartella->SetModified(false);
        // The id is read while the helper object still exists, because the table is reached
        // through it and it is deleted three steps further on.
        const int transactions = books->motore->tabMov->GetId();
        books->motore->tabMov->SetVisibile(true);
        // The document must be taken out before the helper is deleted, or it would be destroyed
        // along with it.
        KivCartella* doc = books->cartella.release();
        delete books;
        ToolMgr::cartMgr->AddKivCartella(doc);
        doc->ReferenceAdd();
        KDWindowMangager* windows = window.windowManager();
        KivDataWindow* shown = windows->showKivWindow(doc, transactions, 0, 1350);
        // Gives back the reference taken above, but only after the window is shown, so that the
        // document is in use throughout.
        ToolMgr::cartMgr->RilasciaKivCartella(doc, true);
        return shown;
    };
    QVERIFY(openWithError());
    // Called by name, and directly because both sides are in one thread: the panel is up to date
    // when the call returns, with no wait for an event.
    QMetaObject::invokeMethod(&window, "updateInfoWindow");
    QVERIFY(info->toHtml().contains(icon.toString()));
    // The HTML only names the picture. This second check makes sure the text document can also
    // supply the image for that address; without it the icon would be missing though the HTML
    // looks right.
    QVERIFY(!info->document()->resource(QTextDocument::ImageResource, icon).isNull());

    window.windowManager()->closeAllKivWindows();
    // Carries out the pending deletions of the closed windows before the panel is refreshed and
    // expected to be empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMetaObject::invokeMethod(&window, "updateInfoWindow");
    QVERIFY(info->toPlainText().isEmpty());

    // The same checks again after the panel has been emptied: an image registered only for the
    // first book would be missing now.
    QVERIFY(openWithError());
    QMetaObject::invokeMethod(&window, "updateInfoWindow");
    QVERIFY(info->toHtml().contains(icon.toString()));
    QVERIFY(!info->document()->resource(QTextDocument::ImageResource, icon).isNull());
    window.windowManager()->closeAllKivWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

KIVARA_REGISTER_TEST(Kiv80PanelsTest)
#include "tst_kiv80_panels.moc"
