// The keys of the table view: moving like a spreadsheet, rows added at the
// end, edits started and refused with the reason, dates and times entered
// with a dot, tables and views switched; going to a row and to linked rows.
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "system/cdate.h"
#include "system/ctime.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/htmleditor/dlghtmleditor.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivlabel.h"
#include "ui/widgets/kivtableview.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The numbers from Testo to Allegato are field numbers, not column positions; KeysView::cell() and
// at() convert between the two. Rows counts table rows only, without the bottom line.
constexpr int TableId = 100;
constexpr int Testo = 10;
constexpr int Numero = 11;
constexpr int Data = 12;
constexpr int Ora = 13;
constexpr int Allegato = 14;
constexpr int Rows = 5;

// Five rows "r0".."r4" over a text, a number, a date and a time column, with
// three views: 1 all columns, 2 text and date, 4 text only.
struct KeysView
{
    // With bottomLine the model shows one empty line more than the table has rows: 6 against 5,
    // the line at index 5 being no table row yet. The attachment column exists only on request,
    // since its cells open dialogs instead of a line editor.
    explicit KeysView(bool bottomLine = true, bool withAttachment = false)
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        // Only text and number are filled in. Date and time cells start empty, which the tests for
        // the dot and for blocked cells count on.
        for (int i = 0; i < Rows; ++i)
            builder.row(
                { { Testo, QStringLiteral("r%1").arg(i) }, { Numero, QString::number(i) } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        table->SetSalvaConRighe(bottomLine);
        ColonneVisteContainer& viste = table->GetVisteList();
        // The numbers leave a gap at 3, so moving from view 2 to the next must follow the list of
        // views and not add one.
        for (int nr : { 1, 2, 4 }) {
            ColonnaList vista;
            vista.SetNrVista(nr);
            vista.SetNomeVista(QStringLiteral("View %1").arg(nr), false);
            vista.SetNomeVistaXML(QStringLiteral("View%1").arg(nr));
            viste.SetVista(vista);
        }
        table->AppendColonna(
            TipoColonna(QStringLiteral("Text"), Testo, TipoDefCampo(TVC_TESTO), 300));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Number"), Numero, TipoDefCampo(TVC_NUMERO), 300));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Date"), Data, TipoDefCampo(TVC_DATA), 300));
        table->AppendColonna(TipoColonna(QStringLiteral("Time"), Ora, TipoDefCampo(TVC_ORA), 300));
        if (withAttachment) {
            table->AppendColonna(
                TipoColonna(QStringLiteral("Attachment"), Allegato, TipoDefCampo(TVC_MIME), 300));
        }
        // Columns are hidden per view once both the views and the columns exist. View 2 keeps text
        // and date, view 4 text alone.
        for (int ncd : { Numero, Ora })
            viste.SetColonnaVisibileInVista(2, ncd, false);
        for (int ncd : { Numero, Data, Ora })
            viste.SetColonnaVisibileInVista(4, ncd, false);
        viste.SetDefaultNrVista(1);
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(900, 400);
        view->show();
        // Emptied last, so that no step of the setup is left and tests can compare the undo count
        // with plain numbers.
        doc->GetStoriaUndo().VuotaUndo();
    }

    KivTableModel* model() const { return view->GetKivTableModel(); }
    KivTableView* grid() const { return view->GetTableView(); }
    // Looks the field up in row 0 to learn its column, then takes that column in the row wanted.
    QModelIndex cell(int row, int ncd) const
    {
        return model()->index(row, model()->indexNcd(0, ncd).column());
    }
    void goTo(int row, int ncd) { grid()->setCurrentIndex(cell(row, ncd)); }
    // The reverse of cell(): gives the cursor as row and field number, so expectations do not
    // depend on where a column stands. It expects a current cell.
    QPair<int, int> at() const
    {
        const QModelIndex current = grid()->currentIndex();
        return { current.row(), model()->retrieveColonna(current.column()).GetNrCampoDati() };
    }
    QString value(int row, int ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    // Returned in list order, so comparing the whole list also catches a message too many.
    QStringList messageTexts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            out.append(m.testo);
        return out;
    }
    // Looks at the current cell only, and gives null when there is no line editor in it. An editor
    // left open in a cell the cursor has moved away from would go unnoticed here.
    QLineEdit* editor() const
    {
        return qobject_cast<QLineEdit*>(grid()->indexWidget(grid()->currentIndex()));
    }

    // Reverse destruction takes the view down before the document, and the managers holder before
    // the messages and settings registered in it.
    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

using Cell = QPair<int, int>;

} // namespace

// Each test, and each data row of the two data-driven ones, gets a fresh KeysView. Keys go to the
// grid while no editor is open and to the editor afterwards, because a key click reaches just the
// widget it is sent to.
class TabDatiViewKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void movingKeys_data();
    void movingKeys();
    void tabInTheLastCellAddsARow();
    void returnOnTheBottomLineAddsARowFirst();
    void typedCellCommitsAndMovesOn();
    void dotEntersTodayInDateAndTimeCells();
    void blockedCellsSayWhy_data();
    void blockedCellsSayWhy();
    void editKeysOpenTheEditor();
    void deleteKeyEmptiesTheSelectionInOneStep();
    void escapeEndsTheCopiedFrame();
    void tablesAndViewsByKey();
    void goToRowAsksWithinTheTable();
    void linkedRows();
    void currentCellCommands();
    void attachmentCellsOpenTheirEditor();
};

void TabDatiViewKeysTest::movingKeys_data()
{
    QTest::addColumn<Cell>("from");
    // Key and modifiers travel as plain int and are cast back to their Qt types when the key is
    // sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("nextCellOnEnter");
    QTest::addColumn<Cell>("to");
    const int none = int(Qt::NoModifier);
    QTest::newRow("tab right") << Cell(1, Testo) << int(Qt::Key_Tab) << none << false
                               << Cell(1, Numero);
    // Time is the last column of view 1 and text the first, so a step to the right from (1, Ora)
    // lands on (2, Testo).
    QTest::newRow("tab wraps to the next row")
        << Cell(1, Ora) << int(Qt::Key_Tab) << none << false << Cell(2, Testo);
    QTest::newRow("backtab wraps to the previous row")
        << Cell(2, Testo) << int(Qt::Key_Backtab) << none << false << Cell(1, Ora);
    QTest::newRow("return like tab")
        << Cell(1, Testo) << int(Qt::Key_Return) << none << false << Cell(1, Numero);
    QTest::newRow("keypad enter like tab")
        << Cell(1, Ora) << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << Cell(2, Testo);
    // With NextCellOnEnter Return keeps the column and goes down a row; in the next case Alt does
    // the same with the setting off.
    QTest::newRow("return down with the setting")
        << Cell(1, Numero) << int(Qt::Key_Return) << none << true << Cell(2, Numero);
    QTest::newRow("alt return down") << Cell(1, Numero) << int(Qt::Key_Return)
                                     << int(Qt::AltModifier) << false << Cell(2, Numero);
}

void TabDatiViewKeysTest::movingKeys()
{
    QFETCH(Cell, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, nextCellOnEnter);
    QFETCH(Cell, to);
    KeysView v;
    v.settings.NextCellOnEnter = nextCellOnEnter;
    v.goTo(from.first, from.second);
    QTest::keyClick(v.grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(v.at(), to);
    // A moving key must neither start an edit nor add a row. The count is that of the table, so
    // the bottom line plays no part in it.
    QVERIFY(!v.editor());
    QCOMPARE(v.table->GetNrRighe(), Rows);
}

void TabDatiViewKeysTest::tabInTheLastCellAddsARow()
{
    // Without a bottom line the last row's last cell is the table's last.
    KeysView v(false);
    QCOMPARE(v.model()->rowCount(), Rows);
    v.goTo(Rows - 1, Ora);
    QTest::keyClick(v.grid(), Qt::Key_Tab);
    QCOMPARE(v.table->GetNrRighe(), Rows + 1);
    // The new row follows the old last one: the cursor is at index 5, in its first column, while
    // "r4" stays at index 4.
    QCOMPARE(v.at(), Cell(Rows, Testo));
    QCOMPARE(v.value(Rows, Testo), QString());
    QCOMPARE(v.value(Rows - 1, Testo), QStringLiteral("r4"));
    // One step, named, that takes the row away again.
    QString text;
    QVERIFY(v.view->UndoEnabled(text));
    // The step's name is built from two texts, the one for inserted rows filled into the general
    // undo wording.
    QCOMPARE(text,
        QString(AppText(AppText::UNDO_COMPOSE, -1))
            .arg(QString(AppText(AppText::UNDO_RIGHEINSERISCI, -1))));
    v.view->Undo();
    QCOMPARE(v.table->GetNrRighe(), Rows);

    // Elsewhere in the last column Tab only moves on.
    v.goTo(2, Ora);
    QTest::keyClick(v.grid(), Qt::Key_Tab);
    QCOMPARE(v.at(), Cell(3, Testo));
    QCOMPARE(v.table->GetNrRighe(), Rows);
}

void TabDatiViewKeysTest::returnOnTheBottomLineAddsARowFirst()
{
    KeysView v;
    v.settings.NextCellOnEnter = true;
    QCOMPARE(v.model()->rowCount(), Rows + 1);
    // Index 5 is the bottom line. Return turns it into a table row and a new bottom line appears
    // at index 6; only then is there a line below for the cursor to move to, in the same column.
    v.goTo(Rows, Numero);
    QTest::keyClick(v.grid(), Qt::Key_Return);
    QCOMPARE(v.table->GetNrRighe(), Rows + 1);
    QCOMPARE(v.at(), Cell(Rows + 1, Numero));
    QVERIFY(v.model()->isEmptyBottomLine(Rows + 1));
    // On a table row it only moves down.
    v.goTo(1, Numero);
    QTest::keyClick(v.grid(), Qt::Key_Return);
    QCOMPARE(v.at(), Cell(2, Numero));
    QCOMPARE(v.table->GetNrRighe(), Rows + 1);
}

void TabDatiViewKeysTest::typedCellCommitsAndMovesOn()
{
    KeysView v;
    // Typing on the bottom line appends the row; Tab stays on it and moves.
    v.goTo(Rows, Testo);
    // The first letter goes to the grid, which opens the editor with it; the rest must be sent to
    // the editor. Together they make "new".
    QTest::keyClick(v.grid(), Qt::Key_N);
    QVERIFY(v.editor());
    QTest::keyClicks(v.editor(), QStringLiteral("ew"));
    QTest::keyClick(v.editor(), Qt::Key_Tab);
    // Asks the cell that was edited, since editor() would by now look at the cell the cursor moved
    // to.
    QVERIFY(!v.grid()->indexWidget(v.cell(Rows, Testo)));
    QCOMPARE(v.table->GetNrRighe(), Rows + 1);
    QCOMPARE(v.value(Rows, Testo), QStringLiteral("new"));
    // The cursor remains in row 5, now a table row, and does not jump to the new bottom line.
    QCOMPARE(v.at(), Cell(Rows, Numero));
    QTest::keyClick(v.grid(), Qt::Key_7);
    QVERIFY(v.editor());
    // With NextCellOnEnter not set, Return commits and goes right like Tab, from number to date.
    QTest::keyClick(v.editor(), Qt::Key_Return);
    QCOMPARE(v.value(Rows, Numero), QStringLiteral("7"));
    QCOMPARE(v.at(), Cell(Rows, Data));
    // Appending the row together with its text is one step, the number typed afterwards the
    // second.
    QCOMPARE(v.doc->GetStoriaUndo().GetUndoCount(), 2);
}

void TabDatiViewKeysTest::dotEntersTodayInDateAndTimeCells()
{
    KeysView v;
    v.goTo(1, Data);
    QTest::keyClick(v.grid(), Qt::Key_Period);
    // The dot writes the value straight into the cell; no editor is left waiting for a commit.
    QVERIFY(!v.editor());
    QCOMPARE(v.value(1, Data), CDate::DataOggi());
    QCOMPARE(v.doc->GetStoriaUndo().GetUndoCount(), 1);

    // The clock is read before and after the key and just the first four characters are compared.
    // If they change between the two readings, the stored time still equals one of them.
    const QString before = CTime::OraAdesso().left(4);
    v.goTo(1, Ora);
    QTest::keyClick(v.grid(), Qt::Key_Period);
    const QString after = CTime::OraAdesso().left(4);
    QVERIFY(!v.editor());
    const QString stored = v.value(1, Ora).left(4);
    QVERIFY2(stored == before || stored == after, qPrintable(v.value(1, Ora)));

    // In a text cell the dot is typed into the editor.
    v.goTo(1, Testo);
    QTest::keyClick(v.grid(), Qt::Key_Period);
    QVERIFY(v.editor());
    // The editor holds the dot alone, in place of "r1", while the table keeps "r1" because nothing
    // has been committed.
    QCOMPARE(v.editor()->text(), QStringLiteral("."));
    QCOMPARE(v.value(1, Testo), QStringLiteral("r1"));
}

void TabDatiViewKeysTest::blockedCellsSayWhy_data()
{
    QTest::addColumn<bool>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const QList<QPair<const char*, QPair<int, int>>> keys {
        { "letter", { Qt::Key_X, Qt::NoModifier } },
        { "dot", { Qt::Key_Period, Qt::NoModifier } },
        { "space", { Qt::Key_Space, Qt::NoModifier } },
        { "backspace", { Qt::Key_Backspace, Qt::NoModifier } },
        { "edit key", { Qt::Key_2, Qt::ControlModifier } },
        { "shift return", { Qt::Key_Return, Qt::ShiftModifier } },
    };
    // Six keys for a protected row and the same six for a protected column make twelve cases,
    // named for example "row, letter" or "column, dot".
    for (bool row : { true, false }) {
        for (const auto& k : keys) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                QLatin1String(row ? "row" : "column"), QLatin1String(k.first))))
                << row << k.second.first << k.second.second;
        }
    }
}

void TabDatiViewKeysTest::blockedCellsSayWhy()
{
    QFETCH(bool, row);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    KeysView v;
    // Either row 2 or the whole date column is protected. Both cover cell (2, Data), so the rest
    // of the test is the same and only the reason expected differs.
    if (row)
        v.model()->setProtezioneRighe(2, 2, TipoRiga::Protetta);
    else
        v.model()->SetColonnaParametro(Data, TipoColonna::COL_VERSIONPROTETTO, QStringLiteral("1"));
    v.goTo(2, Data);
    // Read after the protection, which may be a step of its own; what counts is that the key adds
    // none.
    const int steps = v.doc->GetStoriaUndo().GetUndoCount();
    QTest::keyClick(v.grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!v.editor());
    QCOMPARE(v.value(2, Data), QString());
    QCOMPARE(v.doc->GetStoriaUndo().GetUndoCount(), steps);
    // Shift with Return must not move the cursor either when the cell refuses the edit.
    QCOMPARE(v.at(), Cell(2, Data));
    const AppMsg expected(row ? AppMsg::ERR_RIGHEPROT : AppMsg::ERR_COLPROT, -1);
    // Comparing the whole list means the reason is told exactly once, with no other message beside
    // it.
    QCOMPARE(v.messageTexts(), QStringList { QString(expected) });
    QCOMPARE(v.messages.GetListaMessaggi().first().nrRiga, -1);
}

void TabDatiViewKeysTest::editKeysOpenTheEditor()
{
    KeysView v;
    // The edit key keeps the text, with the cursor at its end.
    v.goTo(3, Testo);
    // Control with 2 is the edit key, sent here as a plain key click.
    QTest::keyClick(v.grid(), Qt::Key_2, Qt::ControlModifier);
    QVERIFY(v.editor());
    QCOMPARE(v.editor()->text(), QStringLiteral("r3"));
    QTest::keyClick(v.editor(), Qt::Key_Escape);
    QVERIFY(!v.editor());
    QCOMPARE(v.value(3, Testo), QStringLiteral("r3"));
    // Space and Backspace start from an empty text.
    for (Qt::Key key : { Qt::Key_Space, Qt::Key_Backspace }) {
        v.goTo(3, Testo);
        QTest::keyClick(v.grid(), key);
        QVERIFY(v.editor());
        // Only the editor starts empty. Escape drops it without a commit, so the cell still holds
        // "r3" and the next key of the loop starts from the same state.
        QCOMPARE(v.editor()->text(), QString());
        QTest::keyClick(v.editor(), Qt::Key_Escape);
        QCOMPARE(v.value(3, Testo), QStringLiteral("r3"));
    }
    QVERIFY(v.messages.GetListaMessaggi().isEmpty());
}

void TabDatiViewKeysTest::deleteKeyEmptiesTheSelectionInOneStep()
{
    KeysView v;
    v.goTo(1, Testo);
    // Adds a block of three rows by two columns, six cells, to the selection. Rows 0 and 4 lie
    // just outside it and serve as the check that nothing more is emptied.
    v.grid()->selectionModel()->select(
        QItemSelection(v.cell(1, Testo), v.cell(3, Numero)), QItemSelectionModel::Select);
    QTest::keyClick(v.grid(), Qt::Key_Delete);
    for (int r = 1; r <= 3; ++r) {
        QCOMPARE(v.value(r, Testo), QString());
        QCOMPARE(v.value(r, Numero), QString());
    }
    QCOMPARE(v.value(0, Testo), QStringLiteral("r0"));
    QCOMPARE(v.value(4, Testo), QStringLiteral("r4"));
    QCOMPARE(v.doc->GetStoriaUndo().GetUndoCount(), 1);
    QCOMPARE(v.doc->GetStoriaUndo().GetStringUndo(), QString(AppText(AppText::UNDO_MODIFICA, -1)));
    // A single undo must bring all six cells back; the number in row 2 stands for them.
    v.view->Undo();
    QCOMPARE(v.value(2, Numero), QStringLiteral("2"));
}

void TabDatiViewKeysTest::escapeEndsTheCopiedFrame()
{
    KeysView v;
    v.goTo(1, Testo);
    v.view->EditCopy();
    QVERIFY(v.view->GetKivDelegate()->hasCopiedCells());
    // The clipboard belongs to the whole application, not to the view, so its content is checked
    // separately from the frame.
    QVERIFY(!QApplication::clipboard()->text().isEmpty());
    // The first Escape does two things: it removes the frame and empties the clipboard.
    QTest::keyClick(v.grid(), Qt::Key_Escape);
    QVERIFY(!v.view->GetKivDelegate()->hasCopiedCells());
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    // Without a frame Escape leaves the clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(v.grid(), Qt::Key_Escape);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void TabDatiViewKeysTest::tablesAndViewsByKey()
{
    KeysView v;
    // Control with a page key leaves the change of table to whoever receives gotoTab; its argument
    // is true for the next table and false for the previous one.
    QSignalSpy tabs(v.view.get(), &TabDatiView::gotoTab);
    QTest::keyClick(v.grid(), Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(v.grid(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.at(0).at(0).toBool(), true);
    QCOMPARE(tabs.at(1).at(0).toBool(), false);

    const QList<KivLabel*>& labels = v.view->GetViewLabels();
    QCOMPARE(labels.size(), 3);
    QCOMPARE(v.model()->getNrVistaAttuale(), 1);
    // At the first label there is nothing before it.
    QTest::keyClick(v.grid(), Qt::Key_PageUp, Qt::AltModifier);
    QCOMPARE(v.model()->getNrVistaAttuale(), 1);
    QTest::keyClick(v.grid(), Qt::Key_PageDown, Qt::AltModifier);
    QCOMPARE(v.model()->getNrVistaAttuale(), 2);
    QTest::keyClick(v.grid(), Qt::Key_PageDown, Qt::AltModifier);
    // From view 2 the next is 4, the neighbour in the row of labels.
    QCOMPARE(v.model()->getNrVistaAttuale(), 4);
    QCOMPARE(v.view->GetViewLabels().last()->getLinkState(), 2);
    // At the last label there is no wrap-around, and the key is taken.
    const QModelIndex current = v.grid()->currentIndex();
    QTest::keyClick(v.grid(), Qt::Key_PageDown, Qt::AltModifier);
    QCOMPARE(v.model()->getNrVistaAttuale(), 4);
    QCOMPARE(v.grid()->currentIndex(), current);
    QTest::keyClick(v.grid(), Qt::Key_PageUp, Qt::AltModifier);
    QCOMPARE(v.model()->getNrVistaAttuale(), 2);
    QVERIFY(v.messages.GetListaMessaggi().isEmpty());
}

void TabDatiViewKeysTest::goToRowAsksWithinTheTable()
{
    KeysView v;
    v.goTo(3, Data);
    QString label;
    int proposed = 0;
    int minimum = 0;
    int maximum = 0;
    // The answer is set up before the call because VaiAllaRiga stays in its dialog until that is
    // closed. The callback notes what the dialog offers, then answers it; false means the widget
    // was not the dialog expected.
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog)
            return false;
        label = dialog->labelText();
        proposed = dialog->intValue();
        minimum = dialog->intMinimum();
        maximum = dialog->intMaximum();
        dialog->setIntValue(1);
        dialog->accept();
        return true;
    });
    v.view->VaiAllaRiga();
    // The dialog counts rows from 1: the cursor at index 3 is proposed as 4, and the answer 1
    // leads to index 0. The maximum of 6 includes the bottom line. The column stays the same.
    QCOMPARE(proposed, 4);
    QCOMPARE(minimum, 1);
    QCOMPARE(maximum, Rows + 1);
    QCOMPARE(label, QStringLiteral("Go to row (max: %1)").arg(Rows + 1));
    QCOMPARE(v.at(), Cell(0, Data));

    v.goTo(2, Numero);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog)
            return false;
        // A number is entered before the dialog is cancelled, so the cursor staying put shows that
        // the number is ignored and not merely missing.
        dialog->setIntValue(5);
        dialog->reject();
        return true;
    });
    v.view->VaiAllaRiga();
    QCOMPARE(v.at(), Cell(2, Numero));
}

void TabDatiViewKeysTest::linkedRows()
{
    KeysView v;
    QSignalSpy shown(v.view.get(), &TabDatiView::ShowKivDataUnitRequested);
    // A row without origin in a table that was not extracted: nothing.
    v.goTo(1, Data);
    v.view->VaiAllaRigaCollegata();
    QCOMPARE(shown.count(), 0);

    TipoRiga riga;
    // The row is read into a local, given an origin and written back. The origin names table 103
    // and row 7, which come back as the first two arguments of the signal; the third is the field
    // under the cursor.
    v.table->RigaGet(2, riga);
    riga.SetRigaOrigine(TabDatiPosition(103, 1, 7, 0, TabDatiPosition::SourceNone));
    v.table->RigaSet(2, riga);
    v.goTo(2, Data);
    v.view->VaiAllaRigaCollegata();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.last(), (QList<QVariant> { 103, 7, Data }));

    // An extracted table names its source for a row number given.
    v.table->SetIdTabellaOrigine(104);
    // The cursor is still on row 2 with its own origin in table 103, yet a row number passed in
    // takes the table's source instead: 104, row 9, and -1 for no particular field.
    v.view->VaiAllaRigaCollegata(9);
    QCOMPARE(shown.last(), (QList<QVariant> { 104, 9, -1 }));

    // The cursor goes to the row copied from row 7, in the field asked when
    // the view shows it.
    v.goTo(0, Testo);
    // Searches the other way round: row 2 is the one whose origin is row 7.
    v.view->setIndexAllaRigaCollegata(7, Data);
    QCOMPARE(v.at(), Cell(2, Data));
    // Field 63 is in no column, so the right row is kept and the cursor falls back to the first
    // column.
    v.view->setIndexAllaRigaCollegata(7, Ora + 50);
    QCOMPARE(v.at(), Cell(2, Testo));
    // No row comes from row 99. The cursor goes to the first row, but the field asked for is still
    // respected.
    v.view->setIndexAllaRigaCollegata(99, Numero);
    QCOMPARE(v.at(), Cell(0, Numero));
}

void TabDatiViewKeysTest::currentCellCommands()
{
    KeysView v;
    QSignalSpy cards(v.view.get(), &TabDatiView::SchedaContoRequested);
    QSignalSpy invoices(v.view.get(), &TabDatiView::DocInvoiceOpenRequested);
    v.goTo(1, Testo);
    // The slot is called by its name, so a renamed slot shows up only here at run time, as a false
    // result.
    QVERIFY(QMetaObject::invokeMethod(v.view.get(), "schedaVisualizzaTriggered"));
    QCOMPARE(cards.count(), 1);
    QCOMPARE(cards.last(), (QList<QVariant> { TableId, 1, Testo, QStringLiteral("r1") }));
    // Several rows selected: the command stands for no single value.
    v.grid()->selectionModel()->select(
        QItemSelection(v.cell(1, Testo), v.cell(2, Testo)), QItemSelectionModel::Select);
    QVERIFY(QMetaObject::invokeMethod(v.view.get(), "schedaVisualizzaTriggered"));
    QCOMPARE(cards.last(), (QList<QVariant> { TableId, 1, Testo, QString() }));
    QVERIFY(QMetaObject::invokeMethod(v.view.get(), "apriDocInvoiceTriggered"));
    QCOMPARE(invoices.last(), (QList<QVariant> { TableId, 1, Testo, QString() }));
    // Moving the cursor brings the selection back to one cell, and the value is passed again.
    v.goTo(3, Numero);
    QVERIFY(QMetaObject::invokeMethod(v.view.get(), "apriDocInvoiceTriggered"));
    QCOMPARE(invoices.last(), (QList<QVariant> { TableId, 3, Numero, QStringLiteral("3") }));
}

void TabDatiViewKeysTest::attachmentCellsOpenTheirEditor()
{
    KeysView v(true, true);
    v.goTo(1, Allegato);
    QStringList seen;
    // Two dialogs follow each other, the choice list and then the text editor, and the same
    // callback answers both. The class name is noted before anything is decided, so the order and
    // an unexpected dialog both show in seen.
    answerModalRepeatedly(2, [&seen](QWidget* modal) {
        seen << QString::fromLatin1(modal->metaObject()->className());
        if (auto* choice = qobject_cast<DlgInputBoxLista*>(modal)) {
            // The entry with key "2" is the one that leads on to DlgHtmlEditor.
            choice->SetChiaveScelta(QStringLiteral("2"));
            choice->accept();
            return true;
        }
        auto* editor = qobject_cast<DlgHtmlEditor*>(modal);
        if (!editor)
            return false;
        editor->setText(QStringLiteral("hello"), CampoMimeType::ContentTypeText);
        editor->accept();
        return true;
    });
    QTest::keyClick(v.grid(), Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(
        seen, QStringList({ QStringLiteral("DlgInputBoxLista"), QStringLiteral("DlgHtmlEditor") }));
    // The attachment is edited in dialogs only; no line editor may open in the cell as well.
    QVERIFY(!v.editor());
    CampoMimeType stored;
    // The cell stores the attachment as JSON, so it is parsed back and its content compared, not
    // the raw text.
    QVERIFY(stored.FromJson(v.value(1, Allegato)));
    QCOMPARE(stored.GetAttachmentString(CampoMimeType::ATTACHEMENTKEY0), QStringLiteral("hello"));
    // Two dialogs were answered, but the edit is a single step.
    QCOMPARE(v.doc->GetStoriaUndo().GetUndoCount(), 1);
}

KIVARA_REGISTER_TEST(TabDatiViewKeysTest)
#include "tst_tabdatiview_keys.moc"
