// Find and replace from the table view: the cursor, the selected area, the
// program's shared request and what the user is told.
#include "base/app/appmsg.h"
#include "base/app/impostazionibase.h"
#include "base/app/msgmgr.h"
#include "base/commands/findmgr.h"
#include "base/commands/strufindreplace.h"
#include "base/models/kivtablemodel.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "ui/kivaraplugins/kivtableview.h"
#include "ui/panels/dlgfindandreplace.h"
#include "ui/tabdatiview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The table number serves both the document built below and the requests the tests make for it.
constexpr int TableId = 100;
// This field number ties the row values to the appended column. The view addresses the same column
// as 0.
constexpr int Testo = 10;

// Ten rows "r0".."r9" in one text column, shown in a view.
struct FindView
{
    // The managers are registered before the document is built and the view is shown, so both are
    // created with these instances in place.
    FindView()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings).set(&finds).set(&shared);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        for (int i = 0; i < 10; ++i)
            builder.row({ { Testo, QStringLiteral("r%1").arg(i) } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(
            TipoColonna(QStringLiteral("Text"), Testo, TipoDefCampo(TVC_TESTO), 300));
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(600, 400);
        view->show();
    }

    KivTableModel* model() const { return view->GetKivTableModel(); }
    KivTableView* grid() const { return view->GetTableView(); }
    // Column 0 is the single text column. Going to a cell leaves one cell selected, which the
    // searches do not count as an area.
    void goTo(int row) { grid()->setCurrentIndex(model()->index(row, 0)); }
    // Reads the stored value from the table and not from the model, so a test sees what a
    // replacement has really written.
    QString cell(int row) const
    {
        QString out;
        table->CampoDatiGet(row, Testo, out);
        return out;
    }
    // Messages are matched by their text: the id is turned into its text and compared with each
    // listed message, so a result of 1 also shows that the user was not told twice.
    int messagesWith(AppMsg::TextId id) const
    {
        int n = 0;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            n += m.testo == QString(AppMsg(id, -1)) ? 1 : 0;
        return n;
    }

    // Members are destroyed from the bottom up: the view goes before the document whose table it
    // shows, and the registrations go before the four objects they point to. Keep this order when
    // adding a member.
    MsgMgr messages;
    ImpostazioniBase settings;
    FindMgr finds;
    StruFindReplace shared;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    // Points into the document, which must outlive its use.
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

} // namespace

// Each test builds its own FindView, so cursor, undo history and shared request start fresh. The
// dialog is reached through a static instance instead, so a test that opens it also closes it and
// waits for its deletion.
class TabDatiViewFindTest : public QObject
{
    Q_OBJECT

private slots:
    void findNextRepeatsTheSharedRequest();
    void notFoundIsToldAndTheCursorStays();
    void findAllKeepsToTheSelectedArea();
    void replaceCurrentCell();
    void dialogRunsOnTheView();
    void dialogOffersTheTextsSearchedBefore();
};

// Without an argument the view takes the request from the registered StruFindReplace. Rows 3 and 7
// both hold "r3", so the cursor goes 0, 3, 7, wraps to 3, and going back from there wraps to 7.
void TabDatiViewFindTest::findNextRepeatsTheSharedRequest()
{
    FindView v;
    v.shared.findText = QStringLiteral("r3");
    QString again = QStringLiteral("r3 again");
    QVERIFY(v.table->CampoDatiSet(7, Testo, again));
    v.goTo(0);
    v.view->TestoFindNext();
    QCOMPARE(v.grid()->currentIndex().row(), 3);
    v.view->TestoFindNext();
    QCOMPARE(v.grid()->currentIndex().row(), 7);
    QCOMPARE(v.shared.foundRow, 7);
    v.view->TestoFindNext();
    QCOMPARE(v.grid()->currentIndex().row(), 3);
    v.view->TestoFindPrevious();
    QCOMPARE(v.grid()->currentIndex().row(), 7);
    // Each hit replaces the selection; the cells found earlier do not stay selected.
    QCOMPARE(v.grid()->selectionModel()->selectedIndexes().size(), 1);
}

// Passes its own request instead of the shared one. A failed search returns false, leaves the
// cursor on row 4 and adds one message that carries the searched text as its value.
void TabDatiViewFindTest::notFoundIsToldAndTheCursorStays()
{
    FindView v;
    v.goTo(4);
    StruFindReplace request(TableId, false);
    request.findText = QStringLiteral("nowhere");
    QVERIFY(!v.view->TestoFindNext(request, false, true));
    QCOMPARE(v.grid()->currentIndex().row(), 4);
    QCOMPARE(v.messagesWith(AppMsg::ERR_TESTONONTROV), 1);
    QCOMPARE(v.messages.GetListaMessaggi().last().valore, QStringLiteral("nowhere"));
}

void TabDatiViewFindTest::findAllKeepsToTheSelectedArea()
{
    FindView v;
    StruFindReplace request(TableId, false);
    request.findText = QStringLiteral("r");
    request.selectedAreaOnly = true;
    // One cell is no area: the whole table.
    v.goTo(2);
    QCOMPARE(v.view->TestoFindAll(request), 10);
    // Selecting through the selection model leaves the current cell at row 2, inside the area of
    // rows 2 to 5.
    v.grid()->selectionModel()->select(
        QItemSelection(v.model()->index(2, 0), v.model()->index(5, 0)),
        QItemSelectionModel::ClearAndSelect);
    QCOMPARE(v.view->TestoFindAll(request), 4);
    request.replaceText = QStringLiteral("s");
    // Works on four cells again, which also shows that finding all has left the selection in
    // place. Rows 1 and 6, just outside the area, prove its borders.
    QCOMPARE(v.view->TestoReplaceAll(request), 4);
    QCOMPARE(v.cell(1), QStringLiteral("r1"));
    QCOMPARE(v.cell(2), QStringLiteral("s2"));
    QCOMPARE(v.cell(5), QStringLiteral("s5"));
    QCOMPARE(v.cell(6), QStringLiteral("r6"));
    // The four replaced cells form one undo step.
    QCOMPARE(v.doc->GetStoriaUndo().GetUndoCount(), 1);
}

void TabDatiViewFindTest::replaceCurrentCell()
{
    FindView v;
    // Starts the undo count at zero, so that the counts below come from this test's own actions.
    v.doc->GetStoriaUndo().VuotaUndo();
    StruFindReplace request(TableId, true);
    request.findText = QStringLiteral("r");
    request.replaceText = QStringLiteral("R");
    // Matching case matters here: if case were ignored, "r" would be found in "R1" again and the
    // second replacement would not be passed over.
    request.caseMode = 1;
    v.goTo(1);
    QVERIFY(v.view->TestoReplace(request));
    QCOMPARE(v.cell(1), QStringLiteral("R1"));
    QCOMPARE(v.doc->GetStoriaUndo().GetUndoCount(), 1);
    // The cell no longer holds the text: passed over without a word.
    QVERIFY(!v.view->TestoReplace(request));
    QCOMPARE(v.messagesWith(AppMsg::ERR_CELLAPROT), 0);

    v.model()->setProtezioneRighe(2, 2, TipoRiga::Protetta);
    v.goTo(2);
    // A protected row refuses the replacement, and unlike a missing text this is told to the user.
    QVERIFY(!v.view->TestoReplace(request));
    QCOMPARE(v.cell(2), QStringLiteral("r2"));
    QCOMPARE(v.messagesWith(AppMsg::ERR_CELLAPROT), 1);

    // Steps are undone newest first. The refused replacement has left none, so the second undo
    // already reaches row 1.
    QVERIFY(v.doc->GetStoriaUndo().UndoOperazione()); // the protection
    QVERIFY(v.doc->GetStoriaUndo().UndoOperazione()); // the replacement
    QCOMPARE(v.cell(1), QStringLiteral("r1"));
}

void TabDatiViewFindTest::dialogRunsOnTheView()
{
    FindView v;
    // Set before the dialog opens, since the dialog takes its options from the shared request at
    // that moment.
    v.shared.caseMode = 1;
    v.goTo(6);
    v.view->TestoReplace();
    DlgFindAndReplace* dialog = DlgFindAndReplace::instance();
    QVERIFY(dialog);
    // The current cell's value, the options of the last search, and no area
    // for a single cell.
    QCOMPARE(dialog->findCombo->currentText(), QStringLiteral("r6"));
    QVERIFY(dialog->matchCaseCheckBox->isChecked());
    QVERIFY(!dialog->selectedAreaOnlyCheckBox->isEnabled());

    // The search starts at the cursor in row 6, moves it to row 8 and writes the text back to the
    // shared request. The replacement then works on that current cell.
    dialog->findCombo->setCurrentText(QStringLiteral("r8"));
    dialog->findNextButton->click();
    QCOMPARE(v.grid()->currentIndex().row(), 8);
    QCOMPARE(v.shared.findText, QStringLiteral("r8"));
    dialog->replaceCombo->setCurrentText(QStringLiteral("eight"));
    dialog->replaceButton->click();
    QCOMPARE(v.cell(8), QStringLiteral("eight"));

    // Two cells selected offer the area, checked.
    v.grid()->selectionModel()->select(
        QItemSelection(v.model()->index(1, 0), v.model()->index(2, 0)),
        QItemSelectionModel::ClearAndSelect);
    // Opening it again as a plain find reuses the open dialog and renews the state of its area
    // option.
    v.view->TestoFind();
    QCOMPARE(DlgFindAndReplace::instance(), dialog);
    QVERIFY(dialog->selectedAreaOnlyCheckBox->isEnabled());
    QVERIFY(dialog->selectedAreaOnlyCheckBox->isChecked());
    QVERIFY(DlgFindAndReplace::CloseDialog());
    // Closing only schedules the deletion. The pending delete events must be delivered before
    // instance() becomes null, and before the view goes out of scope.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!DlgFindAndReplace::instance());
}

// The first dialog is deleted before the second opens, so the remembered texts must live outside
// the dialog.
void TabDatiViewFindTest::dialogOffersTheTextsSearchedBefore()
{
    FindView v;
    v.goTo(0);
    v.view->TestoReplace();
    DlgFindAndReplace* dialog = DlgFindAndReplace::instance();
    QVERIFY(dialog);
    // "r3" is searched twice, with "r5" between: the repeat moves it to the front instead of
    // listing it again, which gives r3, r5. The replacement texts R3 and R5 follow the same order.
    for (const QString& text :
        { QStringLiteral("r3"), QStringLiteral("r5"), QStringLiteral("r3") }) {
        dialog->findCombo->setCurrentText(text);
        dialog->replaceCombo->setCurrentText(text.toUpper());
        dialog->findAllButton->click();
    }
    QVERIFY(DlgFindAndReplace::CloseDialog());
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!DlgFindAndReplace::instance());

    // A new dialog: the current cell's value on top, then the searches, the
    // latest first and each once.
    v.goTo(7);
    v.view->TestoReplace();
    dialog = DlgFindAndReplace::instance();
    QVERIFY(dialog);
    QStringList finds;
    for (int i = 0; i < dialog->findCombo->count(); ++i)
        finds.append(dialog->findCombo->itemText(i));
    QCOMPARE(
        finds, (QStringList { QStringLiteral("r7"), QStringLiteral("r3"), QStringLiteral("r5") }));
    QCOMPARE(dialog->findCombo->currentText(), QStringLiteral("r7"));
    QCOMPARE(dialog->replaceCombo->itemText(1), QStringLiteral("R3"));
    QCOMPARE(dialog->replaceCombo->itemText(2), QStringLiteral("R5"));
    QVERIFY(DlgFindAndReplace::CloseDialog());
    QTest::qWait(0);
    // Lets the dialog go before the view it works on is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

KIVARA_REGISTER_TEST(TabDatiViewFindTest)
#include "tst_tabdatiview_find.moc"
