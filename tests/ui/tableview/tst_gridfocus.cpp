#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/undo/storiaundo.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/xvfbtest.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int TableId = 100;
constexpr int Testo = 10;
constexpr int Numero = 11;

// A window with an edit bar over a table view of four rows "r0".."r3" in a
// text and a number column; row 2 is protected.
struct EditBarWindow
{
    EditBarWindow()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        for (int i = 0; i < 4; ++i)
            builder.row(
                { { Testo, QStringLiteral("r%1").arg(i) }, { Numero, QString::number(i) } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(
            TipoColonna(QStringLiteral("Text"), Testo, TipoDefCampo(TVC_TESTO), 300));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Number"), Numero, TipoDefCampo(TVC_NUMERO), 300));
        auto* layout = new QVBoxLayout(&window);
        bar = new KivLineEdit(&window);
        bar->addButton(KivLineEdit::ButtonCancel);
        bar->addButton(KivLineEdit::ButtonOk);
        bar->setResetValue(QString());
        view = new TabDatiView(table, &window);
        layout->addWidget(bar);
        layout->addWidget(view);
        window.resize(800, 400);
        view->GetKivTableModel()->setProtezioneRighe(2, 2, TipoRiga::Protetta);
        doc->GetStoriaUndo().VuotaUndo();
        view->editBarSetEdit(bar);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        grid()->setFocus();
        if (!QTest::qWaitFor([this] { return grid()->hasFocus(); }))
            return false;
        // The bar may have held the focus first and stored the cell it
        // passed through; the tests count their own steps.
        doc->GetStoriaUndo().VuotaUndo();
        return true;
    }
    KivTableModel* model() const { return view->GetKivTableModel(); }
    KivTableView* grid() const { return view->GetTableView(); }
    void goTo(int row, int column) { grid()->setCurrentIndex(model()->index(row, column)); }
    QString value(int row, int ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    QString shown(int row, int column) const
    {
        return model()->index(row, column).data(Qt::DisplayRole).toString();
    }

    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    QWidget window;
    KivLineEdit* bar = nullptr;
    TabDatiView* view = nullptr;
};

} // namespace

// The grid's editors and view as the window system's focus moves.
class GridFocusTest : public QObject
{
    Q_OBJECT

private slots:
    void editorButtonsShowOnlyWithFocus();
    void editStartPlacesTheCursor();
    void viewHandsItsFocusToTheGridAndReportsChanges();
    void editBarShowsTheCurrentCell();
    void editBarTypingShowsInTheCellUntilReset();
    void editBarCommitsWithTabAndReturn();
    void editBarRefusesABlockedCell();
    void closeAndCommitEditorStoresPendingText();
    void editBarListEntryOfAMacroEndsTheEditUnstored();
    void editBarKeepsTypedTextThroughADataChange();
    void editBarEditEndedWhileHiddenGivesTheFloatingBarBack_data();
    void editBarEditEndedWhileHiddenGivesTheFloatingBarBack();
};

void GridFocusTest::editorButtonsShowOnlyWithFocus()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new KivLineEdit(&window);
    bar->addButton(KivLineEdit::ButtonCancel);
    bar->addButton(KivLineEdit::ButtonOk);
    auto* other = new QLineEdit(&window);
    auto* readOnly = new KivLineEdit(&window);
    readOnly->addButton(KivLineEdit::ButtonOk);
    readOnly->setReadOnly(true);
    layout->addWidget(bar);
    layout->addWidget(other);
    layout->addWidget(readOnly);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), 2);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(!buttons.first()->isVisible());

    QSignalSpy got(bar, &KivLineEdit::gotFocus);
    QSignalSpy lost(bar, &KivLineEdit::lostFocus);
    bar->focusLostSinceInit = false;
    bar->setFocus();
    QTRY_VERIFY(bar->hasFocus());
    QVERIFY(buttons.first()->isVisible() && buttons.last()->isVisible());
    QCOMPARE(got.count(), 1);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(!buttons.first()->isVisible());
    QCOMPARE(lost.count(), 1);
    QVERIFY(bar->focusLostSinceInit);

    readOnly->setFocus();
    QTRY_VERIFY(readOnly->hasFocus());
    QVERIFY(!readOnly->findChild<QToolButton*>()->isVisible());
}

void GridFocusTest::editStartPlacesTheCursor()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* edit = new KivLineEdit(&window);
    edit->setAlignment(Qt::AlignRight);
    edit->setText(QStringLiteral("1234567"));
    layout->addWidget(other);
    layout->addWidget(edit);
    window.resize(300, 80);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    // Opened with the edit key: the cursor goes to the end.
    edit->setCursorPosition(0);
    edit->setEditStartWithEditKey();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->cursorPosition(), 7);

    // Opened by a click: the cursor goes under the click.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    edit->setCursorPosition(3);
    const QPoint click
        = edit->mapToGlobal(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    edit->setCursorPosition(0);
    edit->setEditStartWithMouseClick(click);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY2(
        qAbs(edit->cursorPosition() - 3) <= 1, qPrintable(QString::number(edit->cursorPosition())));
}

void GridFocusTest::viewHandsItsFocusToTheGridAndReportsChanges()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&messages).set(&settings);
    const auto doc = DocumentBuilder().programEngine().build();
    QVERIFY(doc);
    KDTabDati* table = doc->GetTabDati(103);
    TabDatiView view(table, nullptr);
    view.resize(900, 500);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    QTRY_VERIFY(view.GetTableView()->hasFocus());
    // Shown without a restored position: the top-left cell is current.
    QVERIFY(view.GetTableView()->currentIndex().isValid());

    QSignalSpy changed(&view, &TabDatiView::currentChanged);
    const int row = view.GetTableView()->currentIndex().row();
    table->NotifyViewRowsDataChanged(row, 1);
    QCOMPARE(changed.count(), 1);
    table->NotifyViewRowsDataChanged(row + 5, 1);
    QCOMPARE(changed.count(), 1);
}

void GridFocusTest::editBarShowsTheCurrentCell()
{
    EditBarWindow w;
    QVERIFY(w.show());
    w.goTo(1, 0);
    QCOMPARE(w.bar->text(), QStringLiteral("r1"));
    QVERIFY(!w.bar->isReadOnly());
    w.goTo(2, 1);
    QCOMPARE(w.bar->text(), QStringLiteral("2"));
    QVERIFY(w.bar->isReadOnly());
    // A value changed elsewhere shows at once.
    QString text = QStringLiteral("r3 new");
    w.goTo(3, 0);
    QVERIFY(w.table->CampoDatiSet(3, Testo, text));
    QCOMPARE(w.bar->text(), QStringLiteral("r3 new"));
    // It also becomes the value a reset goes back to, in a bar that had none.
    {
        KivLineEdit plain(&w.window);
        w.view->editBarSetEdit(&plain);
        text = QStringLiteral("r3 newer");
        QVERIFY(w.table->CampoDatiSet(3, Testo, text));
        QCOMPARE(plain.text(), text);
        QCOMPARE(plain.getResetValue(), text);
        w.view->editBarSetEdit(w.bar);
    }
    // Unbound, the bar is left alone.
    w.view->editBarReset();
    QVERIFY(!w.view->GetEditBar());
    w.goTo(0, 0);
    QCOMPARE(w.bar->text(), QStringLiteral("r3 new"));
}

void GridFocusTest::editBarTypingShowsInTheCellUntilReset()
{
    EditBarWindow w;
    QVERIFY(w.show());
    w.goTo(1, 0);
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.bar->selectAll();
    QTest::keyClicks(w.bar, QStringLiteral("typed"));
    QCOMPARE(w.shown(1, 0), QStringLiteral("typed"));
    QCOMPARE(w.value(1, Testo), QStringLiteral("r1"));
    QCOMPARE(w.model()->index(1, 0).data(Qt::EditRole).toString(), QStringLiteral("r1"));
    // Escape resets: the cell shows its value again, nothing is written.
    QTest::keyClick(w.bar, Qt::Key_Escape);
    QTRY_VERIFY(w.grid()->hasFocus());
    QCOMPARE(w.shown(1, 0), QStringLiteral("r1"));
    QCOMPARE(w.bar->text(), QStringLiteral("r1"));
    QCOMPARE(w.value(1, Testo), QStringLiteral("r1"));
    QCOMPARE(w.doc->GetStoriaUndo().GetUndoCount(), 0);
    QVERIFY(!w.model()->editBarIndex.isValid());

    // The reset button does the same.
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    QTest::keyClicks(w.bar, QStringLiteral("x"));
    QCOMPARE(w.shown(1, 0), QStringLiteral("r1x"));
    w.bar->findChildren<QToolButton*>().first()->click();
    QCOMPARE(w.shown(1, 0), QStringLiteral("r1"));
    QCOMPARE(w.value(1, Testo), QStringLiteral("r1"));
}

void GridFocusTest::editBarCommitsWithTabAndReturn()
{
    EditBarWindow w;
    QVERIFY(w.show());
    // Leaving the bar stores its text, changed or not: the cell keeps its
    // value, and the store is an edit that can be undone.
    w.goTo(1, 0);
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.grid()->setFocus();
    QTRY_VERIFY(w.grid()->hasFocus());
    QCOMPARE(w.value(1, Testo), QStringLiteral("r1"));
    QCOMPARE(w.doc->GetStoriaUndo().GetUndoCount(), 1);
    QVERIFY(!w.model()->editBarIndex.isValid());

    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.bar->selectAll();
    QTest::keyClicks(w.bar, QStringLiteral("one"));
    QTest::keyClick(w.bar, Qt::Key_Tab);
    QCOMPARE(w.value(1, Testo), QStringLiteral("one"));
    QCOMPARE(w.grid()->currentIndex(), w.model()->index(1, 1));
    QTRY_VERIFY(w.grid()->hasFocus());
    QCOMPARE(w.bar->text(), QStringLiteral("1"));

    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.bar->selectAll();
    QTest::keyClicks(w.bar, QStringLiteral("42"));
    QTest::keyClick(w.bar, Qt::Key_Return);
    QCOMPARE(w.value(1, Numero), QStringLiteral("42"));
    QCOMPARE(w.grid()->currentIndex(), w.model()->index(1, 1));
    QTRY_VERIFY(w.grid()->hasFocus());
    QCOMPARE(w.doc->GetStoriaUndo().GetUndoCount(), 3);

    // The platform's block key commits and goes down; where the platform has
    // no such key, Ctrl+Down passed as the committing key commits and goes
    // down to the next cell that can be edited, past the protected row 2.
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.bar->selectAll();
    QTest::keyClicks(w.bar, QStringLiteral("5"));
    const QKeySequence block = kivKeySequence::get(kivKeySequence::EndOfBlock);
    if (!block.isEmpty()) {
        QTest::keyClick(w.bar, Qt::Key(block[0] & ~Qt::KeyboardModifierMask),
            Qt::KeyboardModifiers(block[0] & Qt::KeyboardModifierMask));
    } else {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier, QString());
        emit w.bar->clickOk(&down);
    }
    QCOMPARE(w.value(1, Numero), QStringLiteral("5"));
    QCOMPARE(w.grid()->currentIndex(), w.model()->index(block.isEmpty() ? 3 : 2, 1));

    // The bar's Return button (the key Alt+Down it passes) commits and stays.
    w.goTo(3, 1);
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.bar->selectAll();
    QTest::keyClicks(w.bar, QStringLiteral("7"));
    QKeyEvent returnButton(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier, QString());
    emit w.bar->clickOk(&returnButton);
    QCOMPARE(w.value(3, Numero), QStringLiteral("7"));
    QCOMPARE(w.grid()->currentIndex(), w.model()->index(3, 1));

    // Backtab commits and goes left.
    w.goTo(3, 1);
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.bar->selectAll();
    QTest::keyClicks(w.bar, QStringLiteral("6"));
    QTest::keyClick(w.bar, Qt::Key_Backtab);
    QCOMPARE(w.value(3, Numero), QStringLiteral("6"));
    QCOMPARE(w.grid()->currentIndex(), w.model()->index(3, 0));
    QCOMPARE(w.doc->GetStoriaUndo().GetUndoCount(), 6);

    // Leaving the bar for the grid keeps what was typed.
    w.goTo(0, 0);
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    QTest::keyClicks(w.bar, QStringLiteral("!"));
    w.grid()->setFocus();
    QTRY_VERIFY(w.grid()->hasFocus());
    QCOMPARE(w.value(0, Testo), QStringLiteral("r0!"));
    QVERIFY(!w.model()->editBarIndex.isValid());
}

void GridFocusTest::editBarRefusesABlockedCell()
{
    EditBarWindow w;
    QVERIFY(w.show());
    w.goTo(2, 0);
    w.bar->setFocus();
    QTRY_VERIFY(w.grid()->hasFocus());
    QVERIFY(!w.model()->editBarIndex.isValid());
    QCOMPARE(w.messages.GetListaMessaggi().size(), 1);
    QCOMPARE(
        w.messages.GetListaMessaggi().first().testo, QString(AppMsg(AppMsg::ERR_RIGHEPROT, -1)));
    QCOMPARE(w.value(2, Testo), QStringLiteral("r2"));
}

void GridFocusTest::closeAndCommitEditorStoresPendingText()
{
    EditBarWindow w;
    QVERIFY(w.show());
    // A cell editor, whose typing the bar follows.
    w.goTo(0, 0);
    QTest::keyClick(w.grid(), Qt::Key_Z);
    auto* editor = qobject_cast<QLineEdit*>(w.grid()->indexWidget(w.model()->index(0, 0)));
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("ed"));
    QCOMPARE(w.bar->text(), QStringLiteral("zed"));
    w.view->CloseAndCommitEditor();
    QCOMPARE(w.value(0, Testo), QStringLiteral("zed"));
    QVERIFY(!w.grid()->indexWidget(w.model()->index(0, 0)));
    QTRY_VERIFY(w.grid()->hasFocus());

    // The edit bar.
    w.goTo(3, 1);
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.bar->selectAll();
    QTest::keyClicks(w.bar, QStringLiteral("9"));
    w.view->CloseAndCommitEditor();
    QCOMPARE(w.value(3, Numero), QStringLiteral("9"));
    QVERIFY(!w.model()->editBarIndex.isValid());
    // The bar's edit ends with its own store, then the text is written
    // again into the current cell.
    QCOMPARE(w.doc->GetStoriaUndo().GetUndoCount(), 3);

    // No step of the commit holds the cell emptied.
    w.goTo(1, 0);
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.bar->selectAll();
    QTest::keyClicks(w.bar, QStringLiteral("abc"));
    w.view->CloseAndCommitEditor();
    QCOMPARE(w.value(1, Testo), QStringLiteral("abc"));
    QTRY_VERIFY(w.grid()->hasFocus());
    QVERIFY(w.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(w.value(1, Testo), QStringLiteral("abc"));
    QVERIFY(w.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(w.value(1, Testo), QStringLiteral("r1"));
    const int steps = w.doc->GetStoriaUndo().GetUndoCount();

    // Nothing pending: nothing written.
    w.view->CloseAndCommitEditor();
    QCOMPARE(w.doc->GetStoriaUndo().GetUndoCount(), steps);
}

// A list entry that names a macro runs it in place of storing the bar's text,
// and ends the edit all the same: leaving the bar later stores nothing. The
// cell's list is only lent to the bar for the edit.
void GridFocusTest::editBarListEntryOfAMacroEndsTheEditUnstored()
{
    EditBarWindow w;
    QVERIFY(w.show());
    w.goTo(1, 0);
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    QVERIFY(w.model()->editBarIndex.isValid());
    QVERIFY(w.bar->removeCompleterOnFocusOut);
    const int steps = w.doc->GetStoriaUndo().GetUndoCount();
    w.bar->selectAll();
    QTest::keyClicks(w.bar, QStringLiteral("macro entry"));
    w.bar->setExecuteMacroOnCompletionDone(true);
    emit w.bar->completionDone();
    QVERIFY(!w.model()->editBarIndex.isValid());
    QTRY_VERIFY(w.grid()->hasFocus());
    QCOMPARE(w.value(1, Testo), QStringLiteral("r1"));
    QCOMPARE(w.doc->GetStoriaUndo().GetUndoCount(), steps);
    QCOMPARE(w.grid()->currentIndex(), w.model()->index(1, 0));
}

// A change of the table while the user types in the bar (a script, a web
// request, a recalculation) leaves the typed text alone, and Return stores it.
void GridFocusTest::editBarKeepsTypedTextThroughADataChange()
{
    EditBarWindow w;
    QVERIFY(w.show());
    w.goTo(1, 0);
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.bar->selectAll();
    QTest::keyClicks(w.bar, QStringLiteral("typed"));
    QString other = QStringLiteral("elsewhere");
    QVERIFY(w.table->CampoDatiSet(3, Testo, other));
    QVERIFY(w.table->CampoDatiSet(1, Numero, other = QStringLiteral("8")));
    QCOMPARE(w.bar->text(), QStringLiteral("typed"));
    QCOMPARE(w.shown(1, 0), QStringLiteral("typed"));
    QTest::keyClick(w.bar, Qt::Key_Return);
    QCOMPARE(w.value(1, Testo), QStringLiteral("typed"));
    QCOMPARE(w.value(3, Testo), QStringLiteral("elsewhere"));
}

// The bar's edit of a tab may end while another tab is shown (OK, reset, or
// leaving the bar); shown again, the tab offers its floating tool bar.
void GridFocusTest::editBarEditEndedWhileHiddenGivesTheFloatingBarBack_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("ok") << "ok";
    QTest::newRow("reset") << "reset";
    QTest::newRow("leave") << "leave";
}

void GridFocusTest::editBarEditEndedWhileHiddenGivesTheFloatingBarBack()
{
    QFETCH(QString, end);
    constexpr int Allegato = 12;
    EditBarWindow w;
    w.table->AppendColonna(
        TipoColonna(QStringLiteral("Attachment"), Allegato, TipoDefCampo(TVC_MIME), 300));
    w.table->NotifyViewResetTable();
    QVERIFY(w.show());
    auto* delegate = w.view->findChild<KivDelegate*>();
    QVERIFY(delegate);
    // An attachment cell offers its editor on the floating bar.
    const auto offered = [&]() {
        w.goTo(1, 2);
        bool show = false;
        emit delegate->paintedCurrentIndex(show);
        return show;
    };
    QVERIFY(offered());
    w.goTo(1, 0);
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    QVERIFY(w.model()->editBarIndex.isValid());
    QVERIFY(!offered());

    w.view->hide();
    if (end == QLatin1String("ok"))
        emit w.bar->clickOk(nullptr);
    else if (end == QLatin1String("reset"))
        emit w.bar->clickReset();
    else
        emit w.bar->editingFinished();
    w.view->show();
    QVERIFY(offered());
}

KIVARA_REGISTER_XVFB_TEST(GridFocusTest)
#include "tst_gridfocus.moc"
