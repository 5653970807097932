/*
 * Drives a live TabDatiView over a small seven-row table and checks copying from the row above,
 * renaming through the engine, row styles, marks and page breaks. Each test body builds its own
 * CellDoc, which holds the message manager, the document and the shown view, so no state passes
 * from one test to the next. A test selects cells or rows, calls a view command, then compares row
 * snapshots, undo counts and collected messages with what it expects. Answers to modal dialogs
 * have to be set up before the command that opens the dialog is called.
 */
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/dialogs/dlgstileriga.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int ItemsId = 100;
// These are field numbers, not view positions. The view columns run from 0 to 3 in the order
// CellDoc appends them, so ColA (field 11) is model column 1 and ColC (field 13) is model column
// 3.
constexpr int Code = 10;
constexpr int ColA = 11;
constexpr int ColB = 12;
constexpr int ColC = 13;
// Data rows are 0 to 6. Index 7, equal to Rows, is the empty line the model shows below them.
constexpr int Rows = 7;

// Renames codes of column "Code" only, recording what it was asked.
class RenameEngine : public TestEngine
{
public:
    using TestEngine::TestEngine;
    // nrColonna is compared with the field number 10, not with view column 0.
    bool Rinomina_IsAvailable(const TabDatiPosition& p) override { return p.nrColonna == Code; }
    // Drops every '#', so "10#02" becomes "1002". The rename test relies on this to show that a
    // typed value is cleaned before it is compared with the old one and before it reaches
    // Rinomina.
    void ChangeNotifyTestValore_Pulisci(const TabDatiPosition&, QString& valore) override
    {
        valore.remove(QLatin1Char('#'));
    }
    // Records the request as "row:value", for example "2:2002", and reports success without
    // touching the table, so a test sees what was asked and not a changed cell.
    bool Rinomina(const TabDatiPosition& p, const QString& nuovo) override
    {
        renamed.append(QStringLiteral("%1:%2").arg(p.nrRiga).arg(nuovo));
        return true;
    }
    // Requests in call order; an empty list proves that Rinomina was not called.
    QStringList renamed;
};

// "Items": Code, A, B and C over seven rows; "Code" refuses values above "8".
struct CellDoc
{
    // Order counts here: the managers are set before the document is built, and the columns are
    // appended before the view is created, so the view starts with its complete column list.
    explicit CellDoc(bool protectColumnB = false)
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys()
            .engine([this](KivCartella* c, const OpzioniCreaCartella& o) {
                // The pointer is kept so that tests can read `renamed`; CellDoc itself never
                // deletes the engine.
                engine = new RenameEngine(c, o);
                return engine;
            })
            .table(ItemsId, QStringLiteral("Items"));
        // Row 3 becomes 1003, a3, b3, c3. Each value names its own row and column, so a copied
        // value shows where it came from.
        for (int i = 0; i < Rows; ++i)
            builder.row({ { Code, QStringLiteral("%1").arg(1000 + i) },
                { ColA, QStringLiteral("a%1").arg(i) }, { ColB, QStringLiteral("b%1").arg(i) },
                { ColC, QStringLiteral("c%1").arg(i) } });
        doc = builder.build();
        table = doc->GetTabDati(ItemsId);
        // An empty column list is installed as view 1 first, so the columns appended below are the
        // only ones and take positions 0 to 3.
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        TipoDefCampo code(TVC_TESTO);
        // The column holds text and the limit works as text: "2002" sorts before "8" and is
        // accepted, while "9999" sorts after it and is refused. Read as numbers, both would be
        // above 8.
        code.valMax = QStringLiteral("8");
        addColumn(QStringLiteral("Code"), Code, code);
        for (const auto& c : { qMakePair(QStringLiteral("A"), ColA),
                 qMakePair(QStringLiteral("B"), ColB), qMakePair(QStringLiteral("C"), ColC) })
            addColumn(
                c.first, c.second, TipoDefCampo(TVC_TESTO), protectColumnB && c.second == ColB);
        doc->GetStoriaUndo().SetNrMaxUndo(20);
        // The view has no parent widget, so the unique_ptr is its only owner.
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(600, 400);
        view->show();
    }
    void addColumn(const QString& xml, int ncd, const TipoDefCampo& def, bool locked = false)
    {
        TipoColonna column(xml, ncd, def, 200);
        column.SetNomeCampoXML(xml);
        column.SetUserProtetto(locked);
        table->AppendColonna(column);
    }
    KivTableModel* model() const { return view->GetKivTableModel(); }
    KivTableView* grid() const { return view->GetTableView(); }
    // Takes view columns, not field numbers. The current cell is set first because setCurrentIndex
    // changes the selection too; ClearAndSelect then leaves exactly the rectangle, with the
    // current cell at its top left corner.
    void select(int top, int left, int bottom, int right)
    {
        grid()->setCurrentIndex(model()->index(top, left));
        grid()->selectionModel()->select(
            QItemSelection(model()->index(top, left), model()->index(bottom, right)),
            QItemSelectionModel::ClearAndSelect);
    }
    // The range covers column 0 only and the Rows flag widens it to whole rows. The first row also
    // becomes the current one, which matters to commands that read their state from the current
    // row, such as bold.
    void selectRows(int first, int last)
    {
        grid()->setCurrentIndex(model()->index(first, 0));
        grid()->selectionModel()->select(
            QItemSelection(model()->index(first, 0), model()->index(last, 0)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Reads the table directly by field number, so the result does not depend on what the view
    // displays.
    QString cell(int row, int ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    // One text per row: the four fields, then style, page break and protection. Untouched row 2
    // starts with "1002|a2|b2|c2|0". Comparing two snapshots therefore also catches a change in
    // the row attributes, not only in the cells.
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < table->GetNrRighe(); ++r) {
            TipoRiga riga;
            table->RigaGet(r, riga);
            out.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                           .arg(riga.CampoDatiGetString(Code), riga.CampoDatiGetString(ColA),
                               riga.CampoDatiGetString(ColB), riga.CampoDatiGetString(ColC))
                           .arg(riga.stileNr)
                           .arg(riga.nuovaPagina)
                           .arg(int(riga.protezione)));
        }
        return out;
    }
    int style(int row) const
    {
        TipoRiga riga;
        table->RigaGet(row, riga);
        return riga.stileNr;
    }
    // Reads the whole row, lets `change` edit it and writes it back straight into the base list.
    // No undo step is recorded this way, so a test can prepare rows without disturbing the steps
    // it counts.
    void setRow(int row, const std::function<void(TipoRiga&)>& change)
    {
        TipoRiga riga;
        table->RigaGet(row, riga);
        change(riga);
        table->GetRigheMap(KDTabDati::ListaBase)->RigaSet(row, riga);
    }
    int undoSteps() const { return doc->GetStoriaUndo().GetUndoCount(); }
    // Returns only the messages added since the previous call and moves `seen` to the end, so each
    // part of a test can count its own messages.
    QStringList takeMessages()
    {
        QStringList out;
        const QList<TipoMessaggio> all = messages.GetListaMessaggi();
        for (int i = seen; i < all.size(); ++i)
            out.append(all.at(i).testo);
        seen = all.size();
        return out;
    }

    // Members are destroyed in reverse order: the view goes before the document it shows, and the
    // managers object before the messages and settings it was given. Keep this order when adding
    // members.
    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    RenameEngine* engine = nullptr;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
    int seen = 0;
};

// Types `value` into the next rename dialog, then records the text of the
// information box that may follow.
void answerRename(const QString& value, QString& label, QString& info)
{
    // Both strings are captured by reference and written later, while the dialogs are open, so the
    // caller's variables must outlive the command. `label` is filled only if an input dialog
    // opens, which lets a test read an empty label as "not offered".
    answerModal([value, &label, &info](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog)
            return false;
        label = dialog->labelText();
        dialog->setTextValue(value);
        // Set up before accept(), because the information box can open only once the rename dialog
        // has closed. If no box follows, `info` stays empty.
        answerModal([&info](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            if (!message)
                return false;
            info = message->text();
            message->accept();
            return true;
        });
        dialog->accept();
        return true;
    });
}

} // namespace

// Copy from above and renaming through the engine.
class TabDatiViewRiprendiTest : public QObject
{
    Q_OBJECT

private slots:
    void blockTakesTheRowAboveInOneUndo();
    void protectedColumnKeepsItsValues();
    void refusalsChangeNothing();
    void bottomLineAppendsARowAndKeepsTheSelection();
    void copyThenNextMovesRight();
    void ctrlShift4CopiesTheSelectionThenMovesRight();
    // Qt Test pairs this slot with rename() through the _data suffix and runs rename() once for
    // each row.
    void rename_data();
    void rename();
    void renameIsNotOfferedWhereTheEngineRefuses();
};

void TabDatiViewRiprendiTest::blockTakesTheRowAboveInOneUndo()
{
    CellDoc d;
    const QStringList before = d.rows();
    const int steps = d.undoSteps();
    // Rows 4 to 6 in columns A and B. The row above the block is 3, so all six cells must end as
    // a3 or b3, while Code and column C lie outside the block and keep their own values.
    d.select(4, 1, 6, 2);
    d.view->CampoRiprendiDaSopra();
    for (int r = 4; r <= 6; ++r) {
        QCOMPARE(d.cell(r, ColA), QStringLiteral("a3"));
        QCOMPARE(d.cell(r, ColB), QStringLiteral("b3"));
        QCOMPARE(d.cell(r, ColC), QStringLiteral("c%1").arg(r));
        QCOMPARE(d.cell(r, Code), QStringLiteral("%1").arg(1000 + r));
    }
    QCOMPARE(d.undoSteps(), steps + 1);
    QVERIFY(d.takeMessages().isEmpty());
    // A single undo must bring back the full snapshot, which confirms that the six cells were
    // recorded together.
    d.view->Undo();
    QCOMPARE(d.rows(), before);
}

void TabDatiViewRiprendiTest::protectedColumnKeepsItsValues()
{
    CellDoc d(true);
    // The block spans A, which is free, and B, which is locked. The locked column is skipped and
    // the copy still goes ahead in the other one.
    d.select(2, 1, 3, 2);
    d.view->CampoRiprendiDaSopra();
    QCOMPARE(d.cell(2, ColA), QStringLiteral("a1"));
    QCOMPARE(d.cell(3, ColA), QStringLiteral("a1"));
    QCOMPARE(d.cell(2, ColB), QStringLiteral("b2"));
    QCOMPARE(d.cell(3, ColB), QStringLiteral("b3"));
}

void TabDatiViewRiprendiTest::refusalsChangeNothing()
{
    CellDoc d;
    const QStringList before = d.rows();
    const int steps = d.undoSteps();

    // A block starting in row 0 has no row above it. This refusal is silent, whereas the next two
    // each leave one message.
    d.select(0, 1, 1, 2);
    d.view->CampoRiprendiDaSopra();
    QVERIFY(d.takeMessages().isEmpty());

    // Cells (2,1) and (4,2) do not form one rectangle, so there is no single row above to copy
    // from.
    QItemSelectionModel* selection = d.grid()->selectionModel();
    selection->select(d.model()->index(2, 1), QItemSelectionModel::ClearAndSelect);
    selection->select(d.model()->index(4, 2), QItemSelectionModel::Select);
    d.view->CampoRiprendiDaSopra();
    QCOMPARE(d.takeMessages().size(), 1);

    // One protected row refuses the whole block: row 4 is free but must keep its values too.
    // `locked` is a new snapshot because the protection itself shows in rows(); the final
    // comparison with `before` then covers all three refusals.
    d.setRow(5, [](TipoRiga& r) { r.protezione = TipoRiga::Protetta; });
    const QStringList locked = d.rows();
    d.select(4, 1, 5, 2);
    d.view->CampoRiprendiDaSopra();
    QCOMPARE(d.takeMessages().size(), 1);
    QCOMPARE(d.rows(), locked);
    QCOMPARE(d.undoSteps(), steps);
    d.setRow(5, [](TipoRiga& r) { r.protezione = TipoRiga::NonProtetta; });
    QCOMPARE(d.rows(), before);
}

void TabDatiViewRiprendiTest::bottomLineAppendsARowAndKeepsTheSelection()
{
    CellDoc d;
    QVERIFY(d.model()->isEmptyBottomLine(Rows));
    d.select(Rows - 1, 1, Rows, 1);
    d.view->CampoRiprendiDaSopra();
    QCOMPARE(d.table->GetNrRighe(), Rows + 1);
    QCOMPARE(d.cell(Rows, ColA), QStringLiteral("a%1").arg(Rows - 2));
    QCOMPARE(d.cell(Rows - 1, ColA), QStringLiteral("a%1").arg(Rows - 2));
    // Both cells must still be selected although the model grew while the command ran.
    const QModelIndexList selected = d.grid()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 2);
    QVERIFY(d.grid()->selectionModel()->isSelected(d.model()->index(Rows, 1)));
    d.view->Undo();
    QCOMPARE(d.table->GetNrRighe(), Rows);
}

void TabDatiViewRiprendiTest::copyThenNextMovesRight()
{
    CellDoc d;
    d.grid()->setCurrentIndex(d.model()->index(3, 1));
    // The move follows a successful copy: (3,1) takes a2 and the cursor goes to (3,2). In row 0
    // nothing is copied, and the cursor must stay where it was.
    d.view->CampoRiprendiDaSopraPoiNext();
    QCOMPARE(d.cell(3, ColA), QStringLiteral("a2"));
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(3, 2));
    // The first row has nothing above it.
    d.grid()->setCurrentIndex(d.model()->index(0, 1));
    d.view->CampoRiprendiDaSopraPoiNext();
    QCOMPARE(d.cell(0, ColA), QStringLiteral("a0"));
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(0, 1));
}

// The key copies from above over the whole selection as one step, then moves
// right with only the new cell selected.
void TabDatiViewRiprendiTest::ctrlShift4CopiesTheSelectionThenMovesRight()
{
    CellDoc d;
    const int steps = d.undoSteps();
    d.select(4, 1, 6, 2);
    d.grid()->setFocus();
    // The shortcut is looked up and not written out here, so the test follows the key assigned to
    // the command.
    const QKeySequence keys = kivKeySequence::get(kivKeySequence::CopyPreviousCellAdvance);
    // keys[0] packs the key and its modifiers into one number, and keyClick wants them apart,
    // hence the two masks.
    QTest::keyClick(d.grid(), Qt::Key(keys[0] & ~Qt::KeyboardModifierMask),
        Qt::KeyboardModifiers(keys[0] & Qt::KeyboardModifierMask));
    for (int r = 4; r <= 6; ++r) {
        QCOMPARE(d.cell(r, ColA), QStringLiteral("a3"));
        QCOMPARE(d.cell(r, ColB), QStringLiteral("b3"));
    }
    QCOMPARE(d.undoSteps(), steps + 1);
    // The current cell was (4,1), the top left of the block, so moving right lands on (4,2). That
    // cell was already selected, and only the check on the full selection shows that the rest of
    // the block was dropped.
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(4, 2));
    QCOMPARE(d.grid()->selectionModel()->selectedIndexes(),
        QModelIndexList({ d.model()->index(4, 2) }));
}

// `typed` goes into the dialog, `info` is the text of the box that follows, or empty for none, and
// `renamed` is what the engine must have recorded. The test renames row 2, whose code is 1002.
void TabDatiViewRiprendiTest::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("same") << "1002"
                          << "New value same as precedent."
                          << "";
    QTest::newRow("same once cleaned") << "10#02"
                                       << "New value same as precedent."
                                       << "";
    QTest::newRow("empty") << ""
                           << "New value can't be empty."
                           << "";
    QTest::newRow("above the column's maximum") << "9999"
                                                << "New value not valid."
                                                << "";
    // "2002#" is cleaned to "2002", differs from 1002, is not empty and stays within the text
    // limit "8", so the engine is asked once, for row 2.
    QTest::newRow("renamed") << "2002#"
                             << ""
                             << "2:2002";
}

void TabDatiViewRiprendiTest::rename()
{
    QFETCH(QString, typed);
    CellDoc d;
    d.grid()->setCurrentIndex(d.model()->index(2, 0));
    QString label;
    QString info;
    answerRename(typed, label, info);
    d.view->CampoRinomina();
    // The dialog opens in every data row, even when the value is then refused, so the label is the
    // same throughout.
    QCOMPARE(label, QStringLiteral("Rename Code 1002 to"));
    QTEST(info, "info");
    QFETCH(QString, renamed);
    QCOMPARE(d.engine->renamed.join(QLatin1Char(',')), renamed);
}

void TabDatiViewRiprendiTest::renameIsNotOfferedWhereTheEngineRefuses()
{
    CellDoc d;
    // Column 1 is A, for which Rinomina_IsAvailable answers false, so no dialog may open.
    d.grid()->setCurrentIndex(d.model()->index(2, 1));
    QString label;
    QString info;
    answerRename(QStringLiteral("x"), label, info);
    d.view->CampoRinomina();
    // Gives pending events 20 ms to run, so that a dialog answered late would have filled `label`
    // before it is checked.
    QTest::qWait(20);
    QVERIFY(label.isEmpty());
    // Here the engine accepts the column, but the emptied cell has no value to rename, so again no
    // dialog may open.
    d.setRow(3, [](TipoRiga& r) { r.CampoDatiVuota(Code); });
    d.grid()->setCurrentIndex(d.model()->index(3, 0));
    d.view->CampoRinomina();
    QTest::qWait(20);
    QVERIFY(label.isEmpty());
    QVERIFY(d.engine->renamed.isEmpty());
}

// Row styles, the default style, marks and page breaks.
class TabDatiViewStiliTest : public QObject
{
    Q_OBJECT

private slots:
    void boldFollowsTheCurrentRowForTheWholeSelection();
    void sizesKeepTheOtherBits_data();
    void sizesKeepTheOtherBits();
    void defaultStyleDialogRecordsOnlyAChange();
    void marksAndTheNextVisibleMark();
    void pageBreakOfTheFirstSelectedRowOnly();
};

void TabDatiViewStiliTest::boldFollowsTheCurrentRowForTheWholeSelection()
{
    CellDoc d;
    // Rows 2 and 4 start bold and row 3 does not. Row 2 is current and bold, so the first call
    // removes bold from all three; after that row 2 is plain, and the second call makes all three
    // bold.
    d.setRow(2, [](TipoRiga& r) { r.stileNr = StileRiga::BitBold | 120; });
    d.setRow(4, [](TipoRiga& r) { r.stileNr = StileRiga::BitBold; });
    d.selectRows(2, 4);
    d.view->StileSetBold();
    for (int r = 2; r <= 4; ++r)
        QVERIFY(!StileRiga::IsStileNrBold(d.style(r)));
    // Only the bold bit goes and the size 120 stays. Row 1 lies outside the selection and keeps
    // style 0.
    QCOMPARE(d.style(2), 120);
    QCOMPARE(d.style(1), 0);
    d.view->StileSetBold();
    for (int r = 2; r <= 4; ++r)
        QVERIFY(StileRiga::IsStileNrBold(d.style(r)));
    d.view->StileSetItalic();
    QVERIFY(StileRiga::IsStileNrItalic(d.style(3)));
    d.view->Undo();
    QVERIFY(!StileRiga::IsStileNrItalic(d.style(3)));
}

void TabDatiViewStiliTest::sizesKeepTheOtherBits_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("after");
    // A style number combines the size in tenths of a point with flag bits, so 14 points bold is
    // 140 | BitBold. The plain sizes replace the size and keep the flags; the bold variants also
    // set the bold bit.
    const int italic = StileRiga::BitItalic;
    const int bold = StileRiga::BitBold;
    QTest::newRow("12 bold on italic") << italic << "StileSet12PointsBold" << (120 | bold | italic);
    QTest::newRow("14 bold") << 0 << "StileSet14PointsBold" << (140 | bold);
    QTest::newRow("8 keeps bold") << (140 | bold) << "StileSet8Points" << (80 | bold);
    QTest::newRow("10") << 80 << "StileSet10Points" << 100;
    QTest::newRow("12") << italic << "StileSet12Points" << (120 | italic);
    QTest::newRow("14") << 0 << "StileSet14Points" << 140;
    // Size 0 stands for the default size: 140 | bold becomes bold alone.
    QTest::newRow("default size keeps bold") << (140 | bold) << "StileSetDefault" << bold;
}

void TabDatiViewStiliTest::sizesKeepTheOtherBits()
{
    QFETCH(int, before);
    QFETCH(QString, slot);
    CellDoc d;
    d.setRow(1, [before](TipoRiga& r) { r.stileNr = before; });
    d.selectRows(1, 1);
    // invokeMethod returns false if the view has no slot of that name, so a misspelt name in the
    // data fails here.
    QVERIFY(QMetaObject::invokeMethod(d.view.get(), slot.toLatin1().constData()));
    QTEST(d.style(1), "after");
    QCOMPARE(d.style(0), 0);
}

void TabDatiViewStiliTest::defaultStyleDialogRecordsOnlyAChange()
{
    CellDoc d;
    QSignalSpy fontChanged(d.doc.get(), &KivCartella::DefaultFontChanged);
    const int steps = d.undoSteps();
    // Prepares the answer for the next style dialog: `shown` receives the style it opened with,
    // then the entry whose UserRole data equals `wanted` is selected and accepted. `shown` is
    // written while the dialog is open and must still exist then.
    const auto choose = [](int wanted, int& shown) {
        answerModal([wanted, &shown](QWidget* modal) {
            auto* dialog = qobject_cast<DlgStileRiga*>(modal);
            if (!dialog)
                return false;
            shown = dialog->GetStile();
            QListWidget* list = dialog->listWidget();
            for (int r = 0; r < list->count(); ++r) {
                if (list->item(r)->data(Qt::UserRole).toInt() == wanted)
                    list->setCurrentRow(r);
            }
            dialog->accept();
            return true;
        });
    };
    // Starts at -1 so that the comparison with 0 fails if the dialog never opened.
    int shown = -1;
    // Accepting the style already in force must record no undo step and emit no signal.
    choose(0, shown);
    d.view->StileModificaDefault();
    QCOMPARE(shown, 0);
    QCOMPARE(d.undoSteps(), steps);
    QCOMPARE(fontChanged.count(), 0);

    const int wanted = 120 | StileRiga::BitBold;
    choose(wanted, shown);
    d.view->StileModificaDefault();
    QCOMPARE(d.doc->GetDatiBase().stileDefault, wanted);
    QCOMPARE(d.undoSteps(), steps + 1);
    QCOMPARE(fontChanged.count(), 1);

    // The dialog must now open on the style stored by the previous change, not on 0.
    choose(0, shown);
    d.view->StileModificaDefault();
    QCOMPARE(shown, wanted);
    QCOMPARE(d.doc->GetDatiBase().stileDefault, 0);
    QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(d.doc->GetDatiBase().stileDefault, wanted);
}

void TabDatiViewStiliTest::marksAndTheNextVisibleMark()
{
    CellDoc d;
    d.selectRows(2, 3);
    d.view->SetMarkColor(QColor(Qt::red), MarksDetails::backgroundColor);
    QVERIFY(d.model()->findNextMark(0) == 2);
    d.grid()->setCurrentIndex(d.model()->index(0, 1));
    // From (0,1) the cursor goes to row 2 and stays in column 1; the next call goes on to row 3.
    d.view->FindNextMark();
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(2, 1));
    d.view->FindNextMark();
    QCOMPARE(d.grid()->currentIndex().row(), 3);

    // Marked rows hidden by the filter leave the cursor where it is.
    d.grid()->setRowHidden(2, true);
    d.grid()->setRowHidden(3, true);
    d.grid()->setCurrentIndex(d.model()->index(5, 1));
    d.view->FindNextMark();
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(5, 1));

    // The same colour again removes the marks.
    d.grid()->setRowHidden(2, false);
    d.grid()->setRowHidden(3, false);
    d.selectRows(2, 3);
    d.view->SetMarkColor(QColor(Qt::red), MarksDetails::backgroundColor);
    // With no marks left, the search from row 0 gives back 0, the row passed in.
    QCOMPARE(d.model()->findNextMark(0), 0);
}

void TabDatiViewStiliTest::pageBreakOfTheFirstSelectedRowOnly()
{
    CellDoc d;
    d.selectRows(2, 4);
    d.view->TogglePageBreak();
    QVERIFY(d.model()->isNewPageStart(2));
    QVERIFY(!d.model()->isNewPageStart(3));
    QVERIFY(!d.model()->isNewPageStart(4));
    d.grid()->clearSelection();
    d.grid()->setCurrentIndex(d.model()->index(2, 0));
    // setCurrentIndex also selects the cell, so the selection is cleared once more. With nothing
    // selected the command works on the current row, and row 2 loses its break.
    d.grid()->selectionModel()->clearSelection();
    d.view->TogglePageBreak();
    QVERIFY(!d.model()->isNewPageStart(2));

    // Rows picked out of order: the first one picked, not the topmost.
    QItemSelectionModel* selection = d.grid()->selectionModel();
    selection->clearSelection();
    selection->select(d.model()->index(5, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(d.model()->index(2, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Confirms the premise of this part: GetSelectedRows lists row 5 first because it was picked
    // first, and the command goes by that order.
    QCOMPARE(d.grid()->GetSelectedRows().first().row(), 5);
    d.view->TogglePageBreak();
    QVERIFY(d.model()->isNewPageStart(5));
    QVERIFY(!d.model()->isNewPageStart(2));
}

// The classes use Q_OBJECT inside a .cpp file, so the .moc include below is needed for their
// meta-object code.
KIVARA_REGISTER_TEST(TabDatiViewRiprendiTest)
KIVARA_REGISTER_TEST(TabDatiViewStiliTest)
#include "tst_tabdatiview_riprendi.moc"
