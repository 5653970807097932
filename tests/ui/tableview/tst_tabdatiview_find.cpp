// Find and replace from the table view: the cursor, the selected area, the
// program's shared request and what the user is told.
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/findmgr.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/strufindreplace.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QItemSelectionModel>
#include <QTest>

#include <memory>

namespace {

constexpr int TableId = 100;
constexpr int Testo = 10;

// Ten rows "r0".."r9" in one text column, shown in a view.
struct FindView
{
    // The managers are registered before the document is built and the view comes last, on a table
    // that already has its view and column. Row i holds "r" followed by i, so expected texts can
    // be read off the row number.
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
    void goTo(int row) { grid()->setCurrentIndex(model()->index(row, 0)); }
    QString cell(int row) const
    {
        QString out;
        table->CampoDatiGet(row, Testo, out);
        return out;
    }
    // Counts the messages whose text is exactly that of the given id. A test can thus tell one
    // message from two, and none at all.
    int messagesWith(AppMsg::TextId id) const
    {
        int n = 0;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            n += m.testo == QString(AppMsg(id, -1)) ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order: the view goes before the document whose table it
    // shows, and the managers holder before the four objects registered in it. Keep this order
    // when adding members.
    MsgMgr messages;
    ImpostazioniBase settings;
    FindMgr finds;
    StruFindReplace shared;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

} // namespace

// Each test builds its own FindView, so cursor, messages, undo steps and the shared request start
// fresh. The tests drive TabDatiView directly and then check the grid, the table and the message
// list.
class TabDatiViewFindTest : public QObject
{
    Q_OBJECT

private slots:
    void findNextRepeatsTheSharedRequest();
    void notFoundIsToldAndTheCursorStays();
    void findAllKeepsToTheSelectedArea();
    void replaceCurrentCell();
};

void TabDatiViewFindTest::findNextRepeatsTheSharedRequest()
{
    FindView v;
    v.shared.findText = QStringLiteral("r3");
    // Row 7 now contains "r3" as well, as part of a longer text. The search has two hits, rows 3
    // and 7, which is the least that shows both stepping on and wrapping round.
    QString again = QStringLiteral("r3 again");
    QVERIFY(v.table->CampoDatiSet(7, Testo, again));
    v.goTo(0);
    v.view->TestoFindNext();
    QCOMPARE(v.grid()->currentIndex().row(), 3);
    v.view->TestoFindNext();
    QCOMPARE(v.grid()->currentIndex().row(), 7);
    QCOMPARE(v.shared.foundRow, 7);
    // From the last hit, row 7, the search wraps to row 3; searching backwards from there wraps to
    // row 7 again.
    v.view->TestoFindNext();
    QCOMPARE(v.grid()->currentIndex().row(), 3);
    v.view->TestoFindPrevious();
    QCOMPARE(v.grid()->currentIndex().row(), 7);
    // Moving to a hit leaves just that cell selected, so hits visited earlier do not pile up in
    // the selection.
    QCOMPARE(v.grid()->selectionModel()->selectedIndexes().size(), 1);
}

void TabDatiViewFindTest::notFoundIsToldAndTheCursorStays()
{
    FindView v;
    v.goTo(4);
    StruFindReplace request(TableId, false);
    request.findText = QStringLiteral("nowhere");
    QVERIFY(!v.view->TestoFindNext(request, false, true));
    QCOMPARE(v.grid()->currentIndex().row(), 4);
    QCOMPARE(v.messagesWith(AppMsg::ERR_TESTONONTROV), 1);
    // The message keeps the text searched for in valore, apart from its wording.
    QCOMPARE(v.messages.GetListaMessaggi().last().valore, QStringLiteral("nowhere"));
}

void TabDatiViewFindTest::findAllKeepsToTheSelectedArea()
{
    FindView v;
    StruFindReplace request(TableId, false);
    request.textForm = StruFindReplace::EditorText;
    // Every row contains "r", so the number of hits equals the number of rows searched: 10 for the
    // table, 4 for rows 2 to 5.
    request.findText = QStringLiteral("r");
    request.selectedAreaOnly = true;
    // One cell is no area: the whole table.
    v.goTo(2);
    QCOMPARE(v.view->TestoFindAll(request), 10);
    v.grid()->selectionModel()->select(
        QItemSelection(v.model()->index(2, 0), v.model()->index(5, 0)),
        QItemSelectionModel::ClearAndSelect);
    QCOMPARE(v.view->TestoFindAll(request), 4);
    request.replaceText = QStringLiteral("s");
    QCOMPARE(v.view->TestoReplaceAll(request), 4);
    // Rows 1 and 6 border the area and must keep their "r"; rows 2 and 5 are its first and last
    // and must change.
    QCOMPARE(v.cell(1), QStringLiteral("r1"));
    QCOMPARE(v.cell(2), QStringLiteral("s2"));
    QCOMPARE(v.cell(5), QStringLiteral("s5"));
    QCOMPARE(v.cell(6), QStringLiteral("r6"));
    // Four cells were replaced, yet there is a single step to undo.
    QCOMPARE(v.doc->GetStoriaUndo().GetUndoCount(), 1);
}

void TabDatiViewFindTest::replaceCurrentCell()
{
    FindView v;
    v.doc->GetStoriaUndo().VuotaUndo();
    StruFindReplace request(TableId, true);
    request.textForm = StruFindReplace::EditorText;
    request.findText = QStringLiteral("r");
    request.replaceText = QStringLiteral("R");
    // The second attempt below relies on this mode telling "r" from "R": after the first one the
    // cell holds "R1", which must no longer match.
    request.caseMode = 1;
    v.goTo(1);
    QVERIFY(v.view->TestoReplace(request));
    QCOMPARE(v.cell(1), QStringLiteral("R1"));
    QCOMPARE(v.doc->GetStoriaUndo().GetUndoCount(), 1);
    // The cell no longer holds the text: passed over without a word.
    QVERIFY(!v.view->TestoReplace(request));
    QCOMPARE(v.messagesWith(AppMsg::ERR_CELLAPROT), 0);

    // Protecting row 2 is a step in the history too, on top of the replacement. That is why two
    // undos are needed at the end before row 1 reads "r1" again.
    v.model()->setProtezioneRighe(2, 2, TipoRiga::Protetta);
    v.goTo(2);
    QVERIFY(!v.view->TestoReplace(request));
    QCOMPARE(v.cell(2), QStringLiteral("r2"));
    // Here the cell does hold the text, so the refusal is told, unlike the silent miss above.
    QCOMPARE(v.messagesWith(AppMsg::ERR_CELLAPROT), 1);

    QVERIFY(v.doc->GetStoriaUndo().UndoOperazione()); // the protection
    QVERIFY(v.doc->GetStoriaUndo().UndoOperazione()); // the replacement
    QCOMPARE(v.cell(1), QStringLiteral("r1"));
}

KIVARA_REGISTER_TEST(TabDatiViewFindTest)
#include "tst_tabdatiview_find.moc"
