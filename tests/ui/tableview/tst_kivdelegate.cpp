/*
 * Exercises an in-place cell editor delegate against a real document table shown in a live grid.
 * Except for the validator check, a test builds its own Grid, opens an editor or calls the
 * delegate directly, and then reads the result from the place it should have reached: the stored
 * cell, the undo count, a signal, the clipboard or the painted pixels. Dialogs run modally inside
 * the call under test, so the handler that answers or watches for them has to be installed before
 * that call. Tests share no document, but the clipboard and the tool tip belong to the whole
 * application.
 */
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/tables/campomimetype.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jstools.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/htmleditor/dlghtmleditor.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivnumericvalidator.h"
#include "ui/widgets/kivtableview.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QDialogButtonBox>
#include <QImage>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

constexpr int TableId = 100;
// These are the keys the table stores cell data under, not positions in the grid. The columns are
// appended in this order, so Testo is model column 0, Importo 1, Allegato 2 and Corto 3.
constexpr int Testo = 10;
constexpr int Importo = 11;
constexpr int Allegato = 12;
constexpr int Corto = 13;

// The grid, opening editors the way its key handling does.
class TestTableView : public KivTableView
{
public:
    using KivTableView::edit;
};

// A document table shown in the grid with the program's delegate.
struct Grid
{
    // The managers are installed before the document is built, and the columns are complete before
    // the model is created on the table. Both rows hold only a Testo value, so their amount,
    // attachment and short cells start without one.
    Grid()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        doc = DocumentBuilder()
                  .systemKeys()
                  .table(TableId, QStringLiteral("Items"))
                  .row({ { Testo, QStringLiteral("first") } })
                  .row({ { Testo, QStringLiteral("second") } })
                  .build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        // A maximum length of 0 stands for no limit: editorLimitsFollowTheColumn expects such a
        // column's editor to keep a length of 32767, while the Corto column with 5 gets exactly 5.
        TipoDefCampo unlimited(TVC_TESTO);
        unlimited.lunMax = 0;
        table->AppendColonna(TipoColonna(QStringLiteral("Text"), Testo, unlimited, 300));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Amount"), Importo, TipoDefCampo(TVC_IMPORTO), 300));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Attachment"), Allegato, TipoDefCampo(TVC_MIME), 300));
        TipoDefCampo shortText(TVC_TESTO);
        shortText.lunMax = 5;
        table->AppendColonna(TipoColonna(QStringLiteral("Short"), Corto, shortText, 300));
        model = std::make_unique<KivTableModel>(table, nullptr);
        view.setModel(model.get());
        delegate = new KivDelegate(&view);
        view.setItemDelegate(delegate);
        // The view starts editing for a trigger only if it is enabled here.
        // startKeysOpenAnEmptyEditor passes AnyKeyPressed and depends on this; the edit call in
        // open() names no trigger.
        view.setEditTriggers(QAbstractItemView::AnyKeyPressed);
        view.resize(800, 400);
        view.show();
        view.activateWindow();
    }

    // Reads from the table and not through the model, so a test sees what was stored rather than
    // how it is displayed. The second argument is a data key such as Testo, not a model column.
    QString cell(int row, int ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    // Null while no line editor exists. A view normally disposes of a closed editor through the
    // event loop, which is why the tests poll with QTRY_VERIFY(!g.editor()) before going on to
    // another cell.
    KivLineEdit* editor() const { return view.findChild<KivLineEdit*>(); }
    // Takes model positions. The cell is made current first, so a move made by the view afterwards
    // starts from the edited cell.
    void open(int row, int column)
    {
        view.setCurrentIndex(model->index(row, column));
        view.edit(model->index(row, column));
    }

    // Members are destroyed in reverse order, and the declarations rely on it: the view goes
    // before the model it shows, the model before the document owning its table, and the managers
    // last.
    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<KivTableModel> model;
    TestTableView view;
    KivDelegate* delegate = nullptr;
};

// Notes, for each cell the grid draws, the text and elide mode it is drawn
// with.
class DrawnCells : public QProxyStyle
{
public:
    struct Drawn
    {
        QString text;
        Qt::TextElideMode elide = Qt::ElideNone;
    };

    // The option arrives after the delegate has prepared it, so its text and elide mode are the
    // delegate's decision, before the style lays the text out. The call is then passed on so the
    // cell is still painted.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (element == CE_ItemViewItem) {
            // The cast gives null for an option of another kind. Inserting under the same row and
            // column replaces the earlier entry, so the last paint of a cell counts.
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option))
                drawn.insert({ item->index.row(), item->index.column() },
                    { item->text, item->textElideMode });
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Mutable because drawControl is const and still has to record.
    mutable QHash<QPair<int, int>, Drawn> drawn;
};

// Sends the first chord of a sequence, which must not be empty. The chord is one number holding
// key and modifiers together, so the mask splits it: Alt+Return gives Key_Return on one side and
// AltModifier on the other.
void pressKeySequence(QWidget* w, const QKeySequence& seq)
{
    QTest::keyClick(w, Qt::Key(seq[0] & ~Qt::KeyboardModifierMask),
        Qt::KeyboardModifiers(seq[0] & Qt::KeyboardModifierMask));
}

} // namespace

// Qt Test finds the private slots through the meta-object. A slot ending in _data fills a table
// first, and the slot of the same name then runs once for each row, with QFETCH reading that row's
// columns.
class KivDelegateTest : public QObject
{
    Q_OBJECT

private slots:
    void numericValidator_data();
    void numericValidator();
    void startKeysOpenAnEmptyEditor_data();
    void startKeysOpenAnEmptyEditor();
    void typedTextIsWrittenThroughTheModel();
    void escapeClosesWithoutWriting();
    void moveKeysCommitAndAskForTheNextCell_data();
    void moveKeysCommitAndAskForTheNextCell();
    void moveKeysGoOnAfterABoxFromTheChecks_data();
    void moveKeysGoOnAfterABoxFromTheChecks();
    void editorLimitsFollowTheColumn();
    void writingACellEndsTheCopiedArea();
    void scriptRunsWithoutAQuestion();
    void newAttachmentAsksItsType();
    void attachmentCellHoldingOtherTextShowsNothing();
    void copiedBlockIsFramedOnItsOutsideOnly_data();
    void copiedBlockIsFramedOnItsOutsideOnly();
    void cutCellShowsThatItIsCut_data();
    void cutCellShowsThatItIsCut();
};

// The letter row has a capital O in place of a zero, and the other digits are Arabic-Indic ones.
// Two rows contain a full stop and so also reach the decimal point check.
void KivDelegateTest::numericValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("empty") << "";
    QTest::newRow("expression") << "(12+3)*4/2-1";
    QTest::newRow("full stop") << "12.5";
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662");
    QTest::newRow("letter") << "1O00.00";
    QTest::newRow("space") << "1 2";
}

// No key is refused: the editor holds the whole typed text, which the
// cell's check reads or refuses.
void KivDelegateTest::numericValidator()
{
    QFETCH(QString, input);
    KivNumericValidator validator;
    int pos = 0;
    QString text = input;
    // The validator gets the text by reference and may rewrite it. Swapping a character is
    // allowed, dropping one is not: where the system uses a decimal comma, 12.5 becomes 12,5 and
    // still has four characters.
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
    QCOMPARE(text.size(), input.size());
    if (input.contains(QLatin1Char('.')))
        QVERIFY(text.contains(QLocale::system().decimalPoint()));
}

void KivDelegateTest::startKeysOpenAnEmptyEditor_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("backspace") << int(Qt::Key_Backspace);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void KivDelegateTest::startKeysOpenAnEmptyEditor()
{
    QFETCH(int, key);
    Grid g;
    QSignalSpy created(g.delegate, &KivDelegate::editorCreated);
    g.view.setCurrentIndex(g.model->index(0, 0));
    // The key as the grid hands it on when it starts editing.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
        key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\b"));
    // The three-argument edit is used because it carries the key event, so the delegate's editor
    // opens as it would from typing and not as from a plain request to edit.
    QVERIFY(g.view.edit(g.model->index(0, 0), QAbstractItemView::AnyKeyPressed, &press));
    QCOMPARE(created.count(), 1);
    QVERIFY(g.editor());
    // The cell holds "first", so an empty editor shows that the old value was not loaded. Trimming
    // lets the space row pass even if the key's own blank ends up in the editor.
    QVERIFY(g.editor()->text().trimmed().isEmpty());
}

void KivDelegateTest::typedTextIsWrittenThroughTheModel()
{
    Grid g;
    // Taken as a baseline, so the check does not depend on how many undo steps building the
    // document left behind. Five typed letters must add one step, not five.
    const int steps = g.doc->GetStoriaUndo().GetUndoCount();
    g.open(1, 0);
    QVERIFY(g.editor());
    // Selecting everything makes the first typed letter replace "second"; without it the new
    // letters would be mixed with the old value.
    g.editor()->selectAll();
    QTest::keyClicks(g.editor(), QStringLiteral("typed"));
    QTest::keyClick(g.editor(), Qt::Key_Tab);
    QTRY_VERIFY(!g.editor());
    QCOMPARE(g.cell(1, Testo), QStringLiteral("typed"));
    QCOMPARE(g.doc->GetStoriaUndo().GetUndoCount(), steps + 1);
}

void KivDelegateTest::escapeClosesWithoutWriting()
{
    Grid g;
    g.open(0, 0);
    QVERIFY(g.editor());
    QTest::keyClicks(g.editor(), QStringLiteral("zz"));
    QTest::keyClick(g.editor(), Qt::Key_Escape);
    QTRY_VERIFY(!g.editor());
    // The typed letters did change the editor's text, so finding "first" here shows that Escape
    // closed it without committing.
    QCOMPARE(g.cell(0, Testo), QStringLiteral("first"));
}

void KivDelegateTest::moveKeysCommitAndAskForTheNextCell_data()
{
    QTest::addColumn<QKeySequence>("keys");
    // A negative direction means the key commits the value but the delegate must not emit
    // moveCursorRequired.
    QTest::addColumn<int>("direction");
    // The platform's block moves, where it has them.
    if (!kivKeySequence::get(kivKeySequence::EndOfBlock).isEmpty())
        QTest::newRow("end of block")
            << kivKeySequence::get(kivKeySequence::EndOfBlock) << int(KivTableView::NextDown);
    // A platform without this shortcut yields an empty sequence. Its row is left out, since
    // pressKeySequence needs a first chord to send.
    if (!kivKeySequence::get(kivKeySequence::StartOfBlock).isEmpty())
        QTest::newRow("start of block")
            << kivKeySequence::get(kivKeySequence::StartOfBlock) << int(KivTableView::NextUp);
    QTest::newRow("alt return") << QKeySequence(Qt::ALT | Qt::Key_Return)
                                << int(KivTableView::NextDown);
    QTest::newRow("return") << QKeySequence(Qt::Key_Return) << -1;
}

void KivDelegateTest::moveKeysCommitAndAskForTheNextCell()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, direction);
    Grid g;
    // The spy has to exist before the key is pressed, because the signal may be emitted while the
    // key event is still being handled.
    QSignalSpy moves(g.delegate, &KivDelegate::moveCursorRequired);
    g.open(0, 0);
    g.editor()->selectAll();
    QTest::keyClicks(g.editor(), QStringLiteral("moved"));
    pressKeySequence(g.editor(), keys);
    QTRY_VERIFY(!g.editor());
    QCOMPARE(g.cell(0, Testo), QStringLiteral("moved"));
    if (direction < 0) {
        QCOMPARE(moves.count(), 0);
    } else {
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.first().at(0).value<KivTableView::selectNextDirection>(),
            KivTableView::selectNextDirection(direction));
    }
}

void KivDelegateTest::moveKeysGoOnAfterABoxFromTheChecks_data()
{
    // Takes over the rows and columns of the plain move test, so both run the same keys. Tab asks
    // for no move through the signal, so for that row the final current cell is what shows where
    // the key led.
    moveKeysCommitAndAskForTheNextCell_data();
    QTest::newRow("tab") << QKeySequence(Qt::Key_Tab) << -1;
}

// A box opened while the value is written changes nothing of where the key
// takes the cursor: the same moves are asked for, the same keys reach the view.
void KivDelegateTest::moveKeysGoOnAfterABoxFromTheChecks()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, direction);
    // Filled by the pass without a box and compared in the pass with one, so false must come
    // first. The grid it came from is gone by then: only its row and column may be read, never its
    // model or data.
    QModelIndex withoutBox;
    for (const bool box : { false, true }) {
        Grid g;
        int boxes = 0;
        if (box) {
            // Connected after the view's own slot, which setItemDelegate attached in the Grid
            // constructor, so the box opens once the view has handled the commit. Its event loop
            // runs inside the signal, before the delegate's key handling can continue.
            connect(g.delegate, &QAbstractItemDelegate::commitData, &g.view, [&g, &boxes] {
                QMessageBox refused(QMessageBox::Warning, QStringLiteral("Check"),
                    QStringLiteral("refused"), QMessageBox::Close, &g.view);
                // Installed before exec(), which does not return until the box is closed.
                answerModal([&boxes](QWidget* modal) {
                    auto* shown = qobject_cast<QMessageBox*>(modal);
                    if (!shown)
                        return false;
                    ++boxes;
                    shown->button(QMessageBox::Close)->click();
                    return true;
                });
                refused.exec();
            });
        }
        QSignalSpy moves(g.delegate, &KivDelegate::moveCursorRequired);
        g.open(0, 0);
        g.editor()->selectAll();
        QTest::keyClicks(g.editor(), QStringLiteral("moved"));
        pressKeySequence(g.editor(), keys);
        QTRY_VERIFY(!g.editor());
        // A second commit, for example one caused by the editor losing focus to the box, would
        // open another box and make this 2.
        QCOMPARE(boxes, box ? 1 : 0);
        QCOMPARE(g.cell(0, Testo), QStringLiteral("moved"));
        QCOMPARE(moves.count(), direction < 0 ? 0 : 1);
        if (direction >= 0)
            QCOMPARE(moves.first().at(0).value<KivTableView::selectNextDirection>(),
                KivTableView::selectNextDirection(direction));
        // Row and column are folded into one number for a single comparison: row 1, column 0 gives
        // 100. With four columns no two cells share a number.
        if (!box)
            withoutBox = g.view.currentIndex();
        else
            QCOMPARE(g.view.currentIndex().row() * 100 + g.view.currentIndex().column(),
                withoutBox.row() * 100 + withoutBox.column());
    }
}

void KivDelegateTest::editorLimitsFollowTheColumn()
{
    Grid g;
    g.open(0, 0);
    // 32767 is the length a QLineEdit allows by default, so the unlimited column leaves it
    // untouched.
    QCOMPARE(g.editor()->maxLength(), 32767);
    QVERIFY(!g.editor()->validator());
    QTest::keyClick(g.editor(), Qt::Key_Escape);
    QTRY_VERIFY(!g.editor());
    g.open(0, 3);
    QCOMPARE(g.editor()->maxLength(), 5);
    QTest::keyClick(g.editor(), Qt::Key_Escape);
    QTRY_VERIFY(!g.editor());
    g.open(0, 1);
    QVERIFY(qobject_cast<const KivNumericValidator*>(g.editor()->validator()));
    QTest::keyClicks(g.editor(), QStringLiteral("12+3"));
    QTest::keyClick(g.editor(), Qt::Key_Tab);
    // The amount editor accepts an expression and the cell stores its result, here 12+3 as 15.
    // That figure is also the value the refused input below must leave in place.
    QCOMPARE(g.cell(0, Importo), QStringLiteral("15"));
    // A mistyped letter reaches the cell's check with the rest: the value
    // is refused with its message, never stored as the figure the other
    // keys make (100.00).
    QTRY_VERIFY(!g.editor());
    const int before = g.messages.GetListaMessaggi().size();
    g.open(0, 1);
    QVERIFY(g.editor());
    // The cell now holds 15, and typing after it would give a different text from the one under
    // test.
    g.editor()->clear();
    QTest::keyClicks(g.editor(), QStringLiteral("1O00.00"));
    QCOMPARE(g.editor()->text().size(), 7);
    QTest::keyClick(g.editor(), Qt::Key_Tab);
    QTRY_VERIFY(!g.editor());
    QCOMPARE(g.cell(0, Importo), QStringLiteral("15"));
    QCOMPARE(g.messages.GetListaMessaggi().size(), before + 1);
    // Only the part before the decimal point is looked for, because the validator may have
    // replaced the point with the system's own character.
    QVERIFY(g.messages.GetListaMessaggi().last().valore.contains(QLatin1String("1O00")));
    // Attachment cells ask for their own editor instead.
    QSignalSpy external(g.delegate, &KivDelegate::requestExternalEditor);
    g.open(0, 2);
    QTRY_VERIFY(!g.editor());
    QCOMPARE(external.count(), 1);
}

void KivDelegateTest::writingACellEndsTheCopiedArea()
{
    Grid g;
    QApplication::clipboard()->setText(QStringLiteral("copied"));
    // Marks columns 0 to 1 of row 0 as copied. The cell written next is in row 1, so the copied
    // area ends even when the edit falls outside it.
    g.delegate->setCopiedCells(0, 1, 0, 0);
    g.open(1, 0);
    QTest::keyClicks(g.editor(), QStringLiteral("x"));
    QTest::keyClick(g.editor(), Qt::Key_Tab);
    QVERIFY(QApplication::clipboard()->text().isEmpty());
}

// The cell's command runs the script through the editor at once, asking
// nothing; the grid's document has no window to run it on, so nothing shows.
void KivDelegateTest::scriptRunsWithoutAQuestion()
{
    Grid g;
    CampoMimeType mime;
    mime.SetAttachmentType(CampoMimeType::ContentTypeJavascript, CampoMimeType::ATTACHEMENTKEY0);
    mime.SetAttachment(
        QStringLiteral("// the script\nthrow 'it ran';\n"), CampoMimeType::ATTACHEMENTKEY0);
    TipoRiga riga;
    // The row is read, changed and set back as a whole, which puts the attachment in the table
    // without going through the model or the delegate.
    g.table->RigaGet(0, riga);
    riga.CampoDatiSet(Allegato, mime.ToJson());
    g.table->GetRigheMap(1)->RigaSet(0, riga);

    // Shared ownership keeps the list alive for as long as the handler holds it. No box is
    // expected, so the handler may still be waiting when this function returns.
    auto shown = std::make_shared<QStringList>();
    answerModal([shown](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            shown->append(box->text());
        return false;
    });
    g.delegate->executeExternalOperation(&g.view, g.model.get(), g.model->index(0, 2));
    // Gives a box that opens late, through the event loop, time to appear. If one does, its text
    // becomes the failure message.
    QTest::qWait(50);
    QVERIFY2(shown->isEmpty(), qPrintable(shown->join(QLatin1Char('\n'))));
}

void KivDelegateTest::newAttachmentAsksItsType()
{
    Grid g;
    const int steps = g.doc->GetStoriaUndo().GetUndoCount();
    // Cancelling the choice of type changes nothing.
    answerModal([](QWidget* modal) {
        if (!qobject_cast<DlgInputBoxLista*>(modal))
            return false;
        static_cast<QDialog*>(modal)->reject();
        return true;
    });
    g.delegate->executeExternalEditor(&g.view, g.model.get(), g.model->index(1, 2));
    QVERIFY(g.cell(1, Allegato).isEmpty());
    QCOMPARE(g.doc->GetStoriaUndo().GetUndoCount(), steps);

    // A script starts from the program's template and is stored as one edit.
    QString offered;
    QStringList seen;
    // One call opens two dialogs in turn, the list of types and then the text editor, and the
    // handler serves both. Class names are noted before the casts, so an unexpected dialog also
    // shows up in the comparison.
    answerModalRepeatedly(2, [&offered, &seen](QWidget* modal) {
        seen << QString::fromLatin1(modal->metaObject()->className());
        if (auto* choice = qobject_cast<DlgInputBoxLista*>(modal)) {
            // Key 6 is the entry that leads to a script, as the JavaScript type of the stored
            // attachment confirms below.
            choice->SetChiaveScelta(QStringLiteral("6"));
            choice->accept();
            return true;
        }
        auto* editor = qobject_cast<DlgHtmlEditor*>(modal);
        if (!editor)
            return false;
        // Read before accepting and left unedited, so the text offered must equal both the
        // template and what is stored afterwards.
        offered = editor->getText();
        editor->accept();
        return true;
    });
    g.delegate->executeExternalEditor(&g.view, g.model.get(), g.model->index(1, 2));
    QCOMPARE(
        seen, QStringList({ QStringLiteral("DlgInputBoxLista"), QStringLiteral("DlgHtmlEditor") }));
    QCOMPARE(offered, JsScripts::JsTools::GetDefaultScriptTemplateForEditor());
    QVERIFY(offered.startsWith(QStringLiteral("// @api = 1.0\n// @id = xx.template.apps.\n")));
    QVERIFY(offered.contains(QStringLiteral("function exec()")));
    CampoMimeType stored;
    QVERIFY(stored.FromJson(g.cell(1, Allegato)));
    QCOMPARE(stored.GetAttachmentType(CampoMimeType::ATTACHEMENTKEY0),
        CampoMimeType::ContentTypeJavascript);
    QCOMPARE(stored.GetAttachmentString(CampoMimeType::ATTACHEMENTKEY0), offered);
    // The cancelled attempt added nothing, so the earlier baseline still holds and the whole
    // creation counts as one step.
    QCOMPARE(g.doc->GetStoriaUndo().GetUndoCount(), steps + 1);
}

void KivDelegateTest::attachmentCellHoldingOtherTextShowsNothing()
{
    Grid g;
    TipoRiga riga;
    g.table->RigaGet(0, riga);
    riga.CampoDatiSet(Allegato, QStringLiteral("plain words, no attachment"));
    g.table->GetRigheMap(1)->RigaSet(0, riga);
    const QModelIndex cell = g.model->index(0, 2);
    // Text that is not an attachment reads as an empty one. The two are compared through their
    // JSON form, the empty one being default constructed.
    QCOMPARE(g.model->getCampoMime(cell).ToJson(), CampoMimeType().ToJson());
    bool asked = false;
    answerModal([&asked](QWidget*) {
        asked = true;
        return false;
    });
    g.delegate->executeExternalOperation(&g.view, g.model.get(), cell);
    QCoreApplication::processEvents();
    QVERIFY(!asked);
    // Trying to open the cell must not replace its unreadable content with an empty attachment.
    QCOMPARE(g.cell(0, Allegato), QStringLiteral("plain words, no attachment"));
}

void KivDelegateTest::copiedBlockIsFramedOnItsOutsideOnly_data()
{
    // Edges drawn: l(eft), t(op), r(ight), b(ottom).
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("edges");
    // Rows and columns count from the block's top left cell. The letters must keep the order l, t,
    // r, b, in which the test collects the edges it finds.
    QTest::newRow("top left") << 0 << 0 << "lt";
    QTest::newRow("top right") << 0 << 1 << "tr";
    QTest::newRow("middle left") << 1 << 0 << "l";
    QTest::newRow("middle right") << 1 << 1 << "r";
    QTest::newRow("bottom right") << 2 << 1 << "rb";
    QTest::newRow("outside") << 1 << 2 << "";
}

void KivDelegateTest::copiedBlockIsFramedOnItsOutsideOnly()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, edges);
    Grid g;
    // The grid starts with rows 0 and 1, so the appended ones are 2 to 4. setCopiedCells takes
    // first and last column, then first and last row: 0, 1, 2, 4. This is why 2 is added to the
    // tested row when painting.
    for (int i = 0; i < 3; ++i)
        g.table->RigaAppend();
    // A block of 3 rows by 2 columns, on empty rows: only the frame draws
    // on the edges.
    g.delegate->setCopiedCells(0, 1, 2, 4);
    QImage framed(200, 20, QImage::Format_RGB32);
    framed.fill(Qt::white);
    {
        // The inner block ends the painter before any pixel of the image is read.
        QPainter painter(&framed);
        QStyleOptionViewItem option;
        option.initFrom(&g.view);
        // Set after initFrom, which fills in the widget's own rectangle and would overwrite it.
        option.rect = framed.rect();
        g.delegate->paint(&painter, option, g.model->index(row + 2, column));
    }
    // Both ends of the ranges are included. One pixel darker than mid grey is enough, so a dashed
    // line counts as drawn.
    auto drawn = [&framed](int x0, int y0, int x1, int y1) {
        int dark = 0;
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y)
                dark += qGray(framed.pixel(x, y)) < 128 ? 1 : 0;
        }
        return dark > 0;
    };
    QString found;
    // Each strip is one pixel thick and stops two pixels short of the corners. Otherwise the end
    // of a top line, at x 0, would be taken for a left edge.
    if (drawn(0, 2, 0, 17))
        found += QLatin1Char('l');
    if (drawn(2, 0, 197, 0))
        found += QLatin1Char('t');
    if (drawn(199, 2, 199, 17))
        found += QLatin1Char('r');
    if (drawn(2, 19, 197, 19))
        found += QLatin1Char('b');
    QCOMPARE(found, edges);
    // Dashed, not solid.
    if (edges.contains(QLatin1Char('t'))) {
        // A solid line would darken nearly all 200 pixels of the top row, and stray marks only a
        // few; dashes fall between the two limits.
        int dark = 0;
        for (int x = 0; x < 200; ++x)
            dark += qGray(framed.pixel(x, 0)) < 128 ? 1 : 0;
        QVERIFY(dark > 20 && dark < 190);
    }
}

void KivDelegateTest::cutCellShowsThatItIsCut_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    QTest::newRow("amount of sixteen digits") << 1 << "99999999999999.99" << 70 << true;
    // The same amount appears again at width 400, where it must not be cut, so the outcome depends
    // on the room and not on the number of digits.
    QTest::newRow("amount of twelve digits") << 1 << "1234567890.12" << 70 << true;
    QTest::newRow("amount that fits") << 1 << "12.50" << 70 << false;
    QTest::newRow("wide amount column") << 1 << "1234567890.12" << 400 << false;
    // A text column keeps the view's clipping and gets no tool tip of its own.
    QTest::newRow("text wider than its cell") << 0 << "100000000000" << 40 << false;
    QTest::newRow("text that fits") << 0 << "Rent" << 200 << false;
}

// A figure cut to the digits that fit read as another figure: a cut cell
// shows that it is cut, and its whole value in the tool tip.
void KivDelegateTest::cutCellShowsThatItIsCut()
{
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(bool, cut);
    // Declared before the grid so that it outlives the view: setStyle does not take ownership, and
    // the view may use its style until it is destroyed.
    DrawnCells style;
    Grid g;
    g.view.setStyle(&style);
    QVERIFY(g.table->CampoDatiSet(0, column == 1 ? Importo : Testo, value));
    g.view.setColumnWidth(column, width);
    const QModelIndex index = g.model->index(0, column);
    // The expected text comes from the model, since the displayed form of an amount can differ
    // from the value that was stored.
    const QString whole = index.data(Qt::DisplayRole).toString();
    QVERIFY(!whole.isEmpty());
    // Drops what earlier paints recorded, possibly with the old value or width. Rendering the
    // viewport then paints at once, without waiting for the event loop.
    style.drawn.clear();
    QImage shown(g.view.viewport()->size(), QImage::Format_RGB32);
    g.view.viewport()->render(&shown);
    QVERIFY(style.drawn.contains({ 0, column }));
    const DrawnCells::Drawn drawn = style.drawn.value({ 0, column });
    if (column == 1) {
        QCOMPARE(drawn.text, cut ? QStringLiteral("###") : whole);
    } else {
        QCOMPARE(drawn.text, whole);
        // No elision is asked for, so a long text is clipped at the cell's edge and does not end
        // in dots.
        QCOMPARE(drawn.elide, Qt::ElideNone);
    }

    // The tool tip is shared by the application, and one left by an earlier row could be read back
    // as this row's, so it is told to hide before and after.
    QToolTip::hideText();
    const QPoint at = g.view.visualRect(index).center();
    // The event goes to the viewport in viewport coordinates, the same ones visualRect uses, and
    // takes the path of a real hover through the view to the delegate.
    QHelpEvent help(QEvent::ToolTip, at, g.view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(g.view.viewport(), &help);
    QCOMPARE(QToolTip::text(), cut ? whole : QString());
    QToolTip::hideText();
}

// The moc output is included at the end because the Q_OBJECT class is defined in this source file
// and the generated code needs its full definition.
KIVARA_REGISTER_TEST(KivDelegateTest)
#include "tst_kivdelegate.moc"
