// The find and replace window driven offscreen on real document windows:
// it works on the table view current when a button is pressed.
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/findmgr.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/windowfixture.h"
#include "tests/support/xvfbtest.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/panels/dlgfindandreplace.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopWidget>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Two tables of ten rows, "a0".."a9" and "b0".."b9", each with "x" in
// rows 2 and 6, in one document window.
DocumentBuilder book()
{
    // A row's text is built as letter, row number, then "x" in rows 2 and 6 only: i = 2 gives
    // "a2x", i = 3 gives "a3". A search for "x" therefore has two matches in each table, four in
    // the document, and the expected rows and counts below rest on that.
    DocumentBuilder builder;
    builder.systemKeys().table(100, QStringLiteral("First"));
    for (int i = 0; i < 10; ++i)
        builder.row({ { 10, QStringLiteral("a%1%2").arg(i).arg(i == 2 || i == 6 ? "x" : "") } });
    // The second table has the same shape with another first letter, so a value shows which table
    // it came from. Its matches lie in the same rows, 2 and 6.
    builder.table(110, QStringLiteral("Second"));
    for (int i = 0; i < 10; ++i)
        builder.row({ { 10, QStringLiteral("b%1%2").arg(i).arg(i == 2 || i == 6 ? "x" : "") } });
    return builder;
}

// The setting shared by the tests: a document window open on table 100, with the managers that the
// find window works through. Tests set the cursor, selection or shared options first and call
// open() afterwards, because the window takes them over when it is requested.
struct Find
{
    Find()
    {
        // The managers are registered before the document is added and its window shown. The
        // object set here as shared is the one ToolMgr::GetDatiFind() hands back, so a test can
        // fill in the last search beforehand and read the stored one afterwards.
        managers.set(&finds).set(&shared).set(&wait);
        doc = f.add(book());
        // Makes table 100 the one shown first, so that view, grid() and the default table of
        // text() all refer to the same table.
        doc->SetTabellaIniziale(100);
        window = f.manager->showKivWindow(doc);
        QVERIFY(window);
        view = window->CurrentTabDatiView();
        QVERIFY(view);
    }
    ~Find()
    {
        // The destructor body runs before the members are destroyed, so the find window closes
        // while the document window, the settings and the managers still exist.
        DlgFindAndReplace::CloseDialog();
        // A deleteLater() is carried out only when its event is delivered. Sending the pending
        // ones here removes the single find window now, so the next test starts without it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    KivTableView* grid() const { return view->GetTableView(); }
    QModelIndex cell(int row) const { return view->GetKivTableModel()->index(row, 0); }
    void goTo(int row) { grid()->setCurrentIndex(cell(row)); }
    // Selects the rows top to bottom, both included, with the cursor on a row of its own choice.
    // The cursor moves first with NoUpdate, which leaves the selection alone; ClearAndSelect then
    // replaces the selection without moving the cursor. A plain setCurrentIndex() on the view, as
    // in goTo(), would reduce the selection to one cell.
    void select(int top, int bottom, int current)
    {
        grid()->selectionModel()->setCurrentIndex(cell(current), QItemSelectionModel::NoUpdate);
        grid()->selectionModel()->select(
            QItemSelection(cell(top), cell(bottom)), QItemSelectionModel::ClearAndSelect);
    }
    // Requests the window through the view, as a user command would, so the view fills in the
    // text, options and area first. The given text then replaces the prepared one. A null string,
    // the default, keeps what the view prepared; an empty string that is not null would clear the
    // field.
    DlgFindAndReplace* open(bool replace, const QString& text = QString())
    {
        if (replace)
            view->TestoReplace();
        else
            view->TestoFind();
        DlgFindAndReplace* dialog = DlgFindAndReplace::instance();
        if (dialog && !text.isNull())
            dialog->findCombo->setCurrentText(text);
        return dialog;
    }
    // Reads field 10 from the table's data rather than from the grid, so a replacement counts only
    // once it has reached the document. It also reads table 110 while the grid shows table 100.
    QString text(int row, int table = 100) const
    {
        QString out;
        doc->GetTabDati(table)->CampoDatiGet(row, 10, out);
        return out;
    }
    // Counts the "text not found" messages that carry this value. Each comparison adds 1 or 0, so
    // a test can ask for exactly one message and notice a repeated one.
    int notFound(const QString& value) const
    {
        int n = 0;
        for (const TipoMessaggio& m : f.messages.GetListaMessaggi())
            n += m.testo == QString(AppMsg(AppMsg::ERR_TESTONONTROV, -1)) && m.valore == value;
        return n;
    }

    // Members are destroyed in reverse order of declaration. The managers object goes first, while
    // finds, shared and wait, which it was given by address, still exist; the window fixture goes
    // last.
    WindowFixture f;
    FindMgr finds;
    StruFindReplace shared;
    WaitTool wait;
    ScopedManagers managers;
    KivCartella* doc = nullptr;
    KivDataWindow* window = nullptr;
    TabDatiView* view = nullptr;
};

} // namespace

// Each test builds its own Find, so no cursor, history or message carries over to the next. A
// function with a _data twin runs once for each row the twin adds.
class DlgFindAndReplaceTest : public QObject
{
    Q_OBJECT

private slots:
    void theViewPreparesTheRequest();
    void theTwoModes_data();
    void theTwoModes();
    void returnRunsFindNextInFindMode();
    void reuseKeepsThePlaceAndTakesTheRequest();
    void worksOnTheViewCurrentWhenPressed();
    void aSecondFindAllDuringASearchIsIgnored();
    void closingDuringReplaceAllCancelsAndStays();
    void selectedAreaRules();
    void historyKeepsEachTextOnceNewestOnTop();
    void aFailedFindNextStoresNothing();
    void findAllThatFindsNothingTellsTheUser();
    void replaceAndReplaceAll();
    void geometryIsRestoredOnlyOnTheDesktop_data();
    void geometryIsRestoredOnlyOnTheDesktop();
};

void DlgFindAndReplaceTest::theViewPreparesTheRequest()
{
    Find t;
    // Both options differ from the state a plain search starts with and are set before open(), so
    // checked boxes can only come from the shared data.
    t.shared.caseMode = 1;
    t.shared.wholeWord = true;
    t.goTo(6);
    // The current cell's value, the options of the last search, and no
    // area for a single cell.
    DlgFindAndReplace* dialog = t.open(true);
    QVERIFY(dialog);
    QCOMPARE(dialog->findCombo->currentText(), QStringLiteral("a6x"));
    QVERIFY(dialog->matchCaseCheckBox->isChecked());
    QVERIFY(dialog->wholeWordsOnlyCheckBox->isChecked());
    QVERIFY(!dialog->selectedAreaOnlyCheckBox->isEnabled());
    QVERIFY(!dialog->selectedAreaOnlyCheckBox->isChecked());
    // Two cells selected offer the area, checked.
    t.select(1, 2, 1);
    // The second request must return the same object: there is one window, and it switches mode
    // and reads the selection afresh instead of being built again.
    QCOMPARE(t.open(false), dialog);
    QVERIFY(dialog->selectedAreaOnlyCheckBox->isEnabled());
    QVERIFY(dialog->selectedAreaOnlyCheckBox->isChecked());
}

void DlgFindAndReplaceTest::theTwoModes_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("find") << false;
    QTest::newRow("find and replace") << true;
}

void DlgFindAndReplaceTest::theTwoModes()
{
    QFETCH(bool, replace);
    Find t;
    DlgFindAndReplace* dialog = t.open(replace);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->Mode(),
        replace ? DlgFindAndReplace::ModeFindAndReplace : DlgFindAndReplace::ModeFind);
    QCOMPARE(dialog->windowTitle(),
        replace ? QStringLiteral("Find and replace") : QStringLiteral("Find"));
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    // isVisibleTo() asks whether the widget is hidden within the dialog, whatever the state of the
    // dialog itself. Find previous is the one button here that find mode has and replace mode
    // lacks.
    QCOMPARE(dialog->replaceCombo->isVisibleTo(dialog), replace);
    QCOMPARE(dialog->replaceLabel->isVisibleTo(dialog), replace);
    QCOMPARE(dialog->replaceButton->isVisibleTo(dialog), replace);
    QCOMPARE(dialog->replaceAllButton->isVisibleTo(dialog), replace);
    QCOMPARE(dialog->findPreviousButton->isVisibleTo(dialog), !replace);
    // The default button is the one Return presses, so Return replaces in one mode and finds the
    // next match in the other.
    QCOMPARE(dialog->replaceButton->isDefault(), replace);
    QCOMPARE(dialog->findNextButton->isDefault(), !replace);
    QCOMPARE(dialog->findNextButton->text(), QStringLiteral("&Find next"));
    QCOMPARE(dialog->findPreviousButton->text(), QStringLiteral("Find &previous"));
    QVERIFY(dialog->buttonBox->button(QDialogButtonBox::Close));
    QVERIFY(dialog->buttonBox->button(QDialogButtonBox::Help));
    QVERIFY(dialog->findCombo->isEditable());
    // The completer that an editable QComboBox creates ignores case by default. With that, typing
    // "A3" could be completed to a stored "a3", which is a different text when case matters.
    QCOMPARE(dialog->findCombo->completer()->caseSensitivity(), Qt::CaseSensitive);
}

void DlgFindAndReplaceTest::returnRunsFindNextInFindMode()
{
    Find t;
    t.goTo(0);
    DlgFindAndReplace* dialog = t.open(false, QStringLiteral("x"));
    // Return in the search field reaches the default button. From row 0 the first press finds row
    // 2 and the second row 6, since each search starts from the cursor that the last one moved.
    QTest::keyClick(dialog->findCombo->lineEdit(), Qt::Key_Return);
    QCOMPARE(t.grid()->currentIndex().row(), 2);
    QTest::keyClick(dialog->findCombo->lineEdit(), Qt::Key_Return);
    QCOMPARE(t.grid()->currentIndex().row(), 6);
    QCOMPARE(ToolMgr::GetDatiFind().findText, QStringLiteral("x"));
    // The stored start row follows the match, so after the second search it is 6, not the row
    // where the searching began.
    QCOMPARE(ToolMgr::GetDatiFind().startRow, 6);
    dialog->findPreviousButton->click();
    QCOMPARE(t.grid()->currentIndex().row(), 2);
}

void DlgFindAndReplaceTest::reuseKeepsThePlaceAndTakesTheRequest()
{
    Find t;
    t.goTo(3);
    DlgFindAndReplace* dialog = t.open(false);
    dialog->resize(520, 260);
    dialog->move(40, 50);
    const QRect place = dialog->geometry();
    t.goTo(6);
    // The box is ticked but no search is run, so the option is never stored. The next request must
    // clear it again, because it takes the stored options and not the state of the open window.
    dialog->wholeWordsOnlyCheckBox->setChecked(true);
    QCOMPARE(t.open(false), dialog);
    QCOMPARE(dialog->geometry(), place);
    QCOMPARE(dialog->findCombo->currentText(), QStringLiteral("a6x"));
    QVERIFY(!dialog->wholeWordsOnlyCheckBox->isChecked());
    // The other mode in the same window.
    QCOMPARE(t.open(true), dialog);
    // Only the corner is compared, as the other mode shows more fields and may need another size.
    QCOMPARE(dialog->geometry().topLeft(), place.topLeft());
    QCOMPARE(dialog->Mode(), DlgFindAndReplace::ModeFindAndReplace);
}

void DlgFindAndReplaceTest::worksOnTheViewCurrentWhenPressed()
{
    Find t;
    t.goTo(0);
    DlgFindAndReplace* dialog = t.open(false, QStringLiteral("x"));
    // The user turns to the second table while the window stays open.
    t.window->ShowKivDataUnit(t.doc->GetTabDati(110));
    TabDatiView* second = t.window->CurrentTabDatiView();
    QVERIFY(second && second != t.view);
    QCOMPARE(dialog->GetTabDatiView(), second);
    // Starting from row 3 makes the next match row 6. The first table's cursor must stay on row 0,
    // which shows that the search left the view the window was opened from alone.
    second->GetTableView()->setCurrentIndex(second->GetKivTableModel()->index(3, 0));
    QVERIFY(dialog->FindNextClicked());
    QCOMPARE(second->GetTableView()->currentIndex().row(), 6);
    QCOMPARE(t.grid()->currentIndex().row(), 0);

    // Without a document window nothing runs.
    t.f.area->closeAllSubWindows();
    // Deletions queued by closing the windows are carried out first, so the dialog is asked when
    // the document window is really gone. The dialog itself stays open, and its commands must
    // return false.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog->GetKivDataWindow());
    QVERIFY(!dialog->FindNextClicked());
    QVERIFY(!dialog->FindAllClicked());
}

void DlgFindAndReplaceTest::aSecondFindAllDuringASearchIsIgnored()
{
    Find t;
    DlgFindAndReplace* dialog = t.open(false, QStringLiteral("x"));
    int secondClicks = 0;
    // Starts as true, so the false expected below can only come from the nested call.
    bool secondResult = true;
    // The search lets events through; a click that arrives meanwhile is
    // ignored.
    connect(&t.finds, &FindMgr::MessageAdded, dialog, [&]() {
        // The counter goes up before the nested call, so messages from a search that wrongly
        // started would be counted without starting yet another. Two matches in each of two tables
        // must give exactly 4.
        if (secondClicks++ == 0)
            secondResult = dialog->FindAllClicked();
    });
    QVERIFY(dialog->FindAllClicked());
    QVERIFY(!secondResult);
    // One search of both tables: four matches, each once.
    QCOMPARE(t.finds.GetListaMessaggi(t.doc).size(), 4);
    QCOMPARE(secondClicks, 4);
}

void DlgFindAndReplaceTest::closingDuringReplaceAllCancelsAndStays()
{
    Find t;
    DlgFindAndReplace* dialog = t.open(true, QStringLiteral("x"));
    dialog->replaceCombo->setCurrentText(QStringLiteral("y"));
    // Both flags start with the opposite of the expected result, so the test also fails if the
    // started signal never arrives and the handler does not run.
    bool closed = true;
    bool canceled = false;
    connect(&t.wait, &WaitTool::started, dialog, [&]() {
        closed = DlgFindAndReplace::CloseDialog();
        // Read inside the handler, while the command is still running: the refused close must
        // already have asked the wait tool to cancel.
        canceled = t.wait.CancelPending();
    });
    dialog->ReplaceAllClicked();
    QVERIFY(!closed);
    QVERIFY(canceled);
    // Had the close queued the window for deletion after all, this would delete it, and the next
    // check would notice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(DlgFindAndReplace::instance(), dialog);
    QVERIFY(dialog->isVisible());
    // Once the command is over the window closes.
    QVERIFY(DlgFindAndReplace::CloseDialog());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!DlgFindAndReplace::instance());
}

void DlgFindAndReplaceTest::selectedAreaRules()
{
    Find t;
    // Rows 1 to 7 selected, the cursor on row 1.
    t.select(1, 7, 1);
    DlgFindAndReplace* dialog = t.open(false, QStringLiteral("x"));
    QVERIFY(dialog->selectedAreaOnlyCheckBox->isEnabled());
    QVERIFY(dialog->selectedAreaOnlyCheckBox->isChecked());
    QVERIFY(dialog->FindNextClicked());
    // The match is the cursor cell inside the area, which stays selected.
    QCOMPARE(t.grid()->currentIndex().row(), 2);
    QCOMPARE(t.view->GetTabViewSelection().isEmpty(), false);
    QVERIFY(t.grid()->selectionModel()->isSelected(t.cell(1)));
    QVERIFY(t.grid()->selectionModel()->isSelected(t.cell(7)));
    // The match in row 2 is the cursor and is left out of the selection, while both ends of the
    // area, rows 1 and 7, are still in it.
    QVERIFY(!t.grid()->selectionModel()->isSelected(t.cell(2)));
    // A find-all keeps to the area of the current table.
    QVERIFY(dialog->FindAllClicked());
    QVERIFY(!dialog->Parametri().allTables);
    // Rows 2 and 6 both lie within rows 1 to 7, so the area gives two results and the second table
    // none.
    QCOMPARE(t.finds.GetListaMessaggi(t.doc).size(), 2);

    // One cell selected: moving into the window takes the option away,
    // the check stays; find next searches the table, find all every table.
    t.goTo(8);
    // The window looks at the selection again when the mouse enters it. The event is sent by hand,
    // and since sendEvent() does not take ownership, the same object on the stack serves again
    // below.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(dialog, &enter);
    QVERIFY(!dialog->selectedAreaOnlyCheckBox->isEnabled());
    QVERIFY(dialog->selectedAreaOnlyCheckBox->isChecked());
    QVERIFY(dialog->FindNextClicked());
    // From row 8 there is no match down to the end of the table, so the search goes on from the
    // top and stops at row 2.
    QCOMPARE(t.grid()->currentIndex().row(), 2);
    QVERIFY(dialog->FindAllClicked());
    QVERIFY(dialog->Parametri().allTables);
    QCOMPARE(t.finds.GetListaMessaggi(t.doc).size(), 4);
    // Selecting again and moving in gives it back.
    t.select(0, 4, 0);
    QApplication::sendEvent(dialog, &enter);
    QVERIFY(dialog->selectedAreaOnlyCheckBox->isEnabled());
}

void DlgFindAndReplaceTest::historyKeepsEachTextOnceNewestOnTop()
{
    Find t;
    t.goTo(0);
    DlgFindAndReplace* dialog = t.open(true);
    // After each step the stored list is "a3"; then "a3", "a5"; then "a5", "a3", because a
    // repeated text moves to the end; the empty text adds nothing. The replace texts are the same
    // in capitals, so a mix-up of the two lists would show.
    for (const char* text : { "a3", "a5", "a3", "" }) {
        dialog->findCombo->setCurrentText(QString::fromLatin1(text));
        dialog->replaceCombo->setCurrentText(QString::fromLatin1(text).toUpper());
        dialog->FindAllClicked();
    }
    QCOMPARE(ToolMgr::GetDatiFind().findHistory, (QStringList { "a5", "a3" }));
    QCOMPARE(ToolMgr::GetDatiFind().replaceHistory, (QStringList { "A5", "A3" }));

    // A new request from the view: the current cell on top, then the
    // searches, newest first.
    t.goTo(7);
    QCOMPARE(t.open(true), dialog);
    QStringList finds;
    for (int i = 0; i < dialog->findCombo->count(); ++i)
        finds.append(dialog->findCombo->itemText(i));
    QCOMPARE(finds, (QStringList { "a7", "a3", "a5" }));
    QCOMPARE(dialog->findCombo->currentText(), QStringLiteral("a7"));
    // The replace list has no cell value put in front: its first entry is simply the newest
    // replacement.
    QCOMPARE(dialog->replaceCombo->itemText(0), QStringLiteral("A3"));
    // A current text the history holds is listed again on top; the history
    // itself keeps it once.
    t.goTo(3);
    QCOMPARE(t.open(true), dialog);
    finds.clear();
    for (int i = 0; i < dialog->findCombo->count(); ++i)
        finds.append(dialog->findCombo->itemText(i));
    QCOMPARE(finds, (QStringList { "a3", "a3", "a5" }));
    // Opening the window only fills the combo box. A text enters the history when a search is run,
    // so the prepared "a3" changes nothing here.
    QCOMPARE(ToolMgr::GetDatiFind().findHistory, (QStringList { "a5", "a3" }));

    // The lists keep every search of the session, the oldest first.
    for (int i = 0; i < 25; ++i) {
        dialog->findCombo->setCurrentText(QStringLiteral("t%1").arg(i));
        dialog->FindAllClicked();
    }
    const QStringList history = ToolMgr::GetDatiFind().findHistory;
    QCOMPARE(history.size(), 27);
    QCOMPARE(history.last(), QStringLiteral("t24"));
    QCOMPARE(history.mid(0, 3), (QStringList { "a5", "a3", "t0" }));
}

void DlgFindAndReplaceTest::aFailedFindNextStoresNothing()
{
    Find t;
    // A known earlier text shows that a failed find next leaves the stored search as it was. Find
    // all differs and stores its text even when nothing is found.
    t.shared.findText = QStringLiteral("before");
    t.goTo(0);
    DlgFindAndReplace* dialog = t.open(false, QStringLiteral("nowhere"));
    QVERIFY(!dialog->FindNextClicked());
    QCOMPARE(ToolMgr::GetDatiFind().findText, QStringLiteral("before"));
    QCOMPARE(t.grid()->currentIndex().row(), 0);
    QCOMPARE(t.notFound(QStringLiteral("nowhere")), 1);
}

void DlgFindAndReplaceTest::findAllThatFindsNothingTellsTheUser()
{
    Find t;
    DlgFindAndReplace* dialog = t.open(false, QStringLiteral("x"));
    // This first search fills the result list, so the empty list checked later proves that the
    // failed search removed the old results.
    QVERIFY(dialog->FindAllClicked());
    QCOMPARE(t.finds.GetListaMessaggi(t.doc).size(), 4);
    dialog->findCombo->setCurrentText(QStringLiteral("nowhere"));
    QVERIFY(!dialog->FindAllClicked());
    // Stored before the search, the old results gone, and one message.
    QCOMPARE(ToolMgr::GetDatiFind().findText, QStringLiteral("nowhere"));
    QVERIFY(t.finds.GetListaMessaggi(t.doc).isEmpty());
    QCOMPARE(t.notFound(QStringLiteral("nowhere")), 1);
}

void DlgFindAndReplaceTest::replaceAndReplaceAll()
{
    Find t;
    // The cursor starts on a match, so Replace changes this very cell, "a2x" to "a2y", before it
    // moves on.
    t.goTo(2);
    DlgFindAndReplace* dialog = t.open(true, QStringLiteral("x"));
    dialog->replaceCombo->setCurrentText(QStringLiteral("y"));
    dialog->replaceButton->click();
    QCOMPARE(t.text(2), QStringLiteral("a2y"));
    // Then on to the next match.
    QCOMPARE(t.grid()->currentIndex().row(), 6);
    dialog->replaceAllButton->click();
    QCOMPARE(t.text(6), QStringLiteral("a6y"));
    // Replace all keeps to the current table: the same row of the second table still has its "x".
    QCOMPARE(t.text(6, 110), QStringLiteral("b6x"));
    QCOMPARE(t.notFound(QStringLiteral("x")), 0);
    // Table 100 has no "x" left, so this press reports it once, although table 110 still has two
    // matches.
    dialog->replaceAllButton->click();
    QCOMPARE(t.notFound(QStringLiteral("x")), 1);
}

void DlgFindAndReplaceTest::geometryIsRestoredOnlyOnTheDesktop_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("applied");
    const QRect desktop = QApplication::desktop()->geometry();
    // The stored form is x, y, width and height, each followed by a space. A place is applied only
    // if all four numbers can be read and it lies on the desktop.
    QTest::newRow("on the desktop") << "30 40 1000 400 " << true;
    // The corner is placed 100 pixels beyond the right and bottom edges, taken from the actual
    // desktop, so the row holds for any screen size.
    QTest::newRow("off the desktop")
        << QStringLiteral("%1 %2 1000 400 ").arg(desktop.right() + 100).arg(desktop.bottom() + 100)
        << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("three numbers") << "30 40 1000" << false;
    QTest::newRow("not numbers") << "a b c d" << false;
}

void DlgFindAndReplaceTest::geometryIsRestoredOnlyOnTheDesktop()
{
    QFETCH(QString, stored);
    QFETCH(bool, applied);
    Find t;
    // Set before the window is opened, because the place is read when the window is created.
    t.f.settings.FindAndReplaceWindow = stored;
    DlgFindAndReplace* dialog = t.open(false);
    if (applied) {
        QCOMPARE(dialog->size(), QSize(1000, 400));
        QCOMPARE(dialog->pos(), QPoint(30, 40));
    } else {
        // Only the size is checked, as the position the window gets without a stored place is not
        // fixed.
        QVERIFY(dialog->size() != QSize(1000, 400));
    }
    // A close saves where the window is.
    dialog->resize(1010, 420);
    dialog->move(60, 70);
    QVERIFY(DlgFindAndReplace::CloseDialog());
    // The new numbers differ from those in the data rows, so the text can only have been written
    // by this close.
    QCOMPARE(t.f.settings.FindAndReplaceWindow, QStringLiteral("60 70 1010 420 "));
}

KIVARA_REGISTER_TEST(DlgFindAndReplaceTest)

// The window's place above the others and its focus, on a real window server.
class DlgFindAndReplaceWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void staysOnTopUntilAskedNotTo();
};

void DlgFindAndReplaceWindowTest::staysOnTopUntilAskedNotTo()
{
    Find t;
    DlgFindAndReplace* dialog = t.open(false, QStringLiteral("x"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(dialog->findCombo->hasFocus() || dialog->isActiveWindow());
    // The second call asks for the state already reached and must not turn the flag back on.
    DlgFindAndReplace::SetDialogStayOnTop(false);
    DlgFindAndReplace::SetDialogStayOnTop(false);
    QVERIFY(!(dialog->windowFlags() & Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags change, so it has to be shown again after each switch.
    // Waiting for it to be exposed checks that it came back on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    DlgFindAndReplace::SetDialogStayOnTop(true);
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Typing goes to the search field of the open window.
    dialog->activateWindow();
    // Key input needs an active window, and changing the flags can lose that state, so it is
    // activated again before the typing.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    dialog->findCombo->setFocus();
    // Removes the "x" put in by open(); otherwise the typed text would be added to it. "a6" then
    // matches part of "a6x" in row 6.
    dialog->findCombo->lineEdit()->clear();
    QTest::keyClicks(dialog->findCombo->lineEdit(), QStringLiteral("a6"));
    QTest::keyClick(dialog->findCombo->lineEdit(), Qt::Key_Return);
    QCOMPARE(t.grid()->currentIndex().row(), 6);
}

KIVARA_REGISTER_XVFB_TEST(DlgFindAndReplaceWindowTest)
#include "tst_dlgfindandreplace.moc"
