/*
 * Checks how TabDatiView::EseguiMacro hands a cell's command to the document's engine and what the
 * view does with the outcome. MacroDoc builds a three-row document around a MacroEngine, which
 * logs what it is given and writes its results straight into the table. The engine asks for a
 * cursor move through macro.columnAfter, so the move itself is the view's work. The tests put the
 * cursor on a cell, run the command with given, typed or edit-bar text, then compare the log, the
 * stored cells and the current index.
 */
#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/infomessages.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/testengine.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QTest>

namespace {

constexpr int ItemsId = 100;
constexpr int Code = 10;
constexpr int Text = 11;
constexpr int Amount = 12;

// The command of column "Code": writes what it was given into "Text", fills
// "Amount" and asks the view to go there.
class MacroEngine : public TestEngine
{
public:
    using TestEngine::TestEngine;
    // Offers a command for column Code alone. On a refusal macroText is left untouched, so the
    // empty text that enablingFollowsTheEngine expects must come from the view's side.
    bool EseguiMacroEnabled(StruEseguiMacro& macro) override
    {
        if (macro.position.nrColonna != Code)
            return false;
        macro.macroText = QStringLiteral("Fill the row");
        return true;
    }
    // Logs before looking at the column, so even a refused column leaves an entry. An empty log
    // therefore proves that the view did not call the engine at all.
    bool EseguiMacro(StruEseguiMacro& macro) override
    {
        views.append(macro.nrVista);
        // Table, row, column, input text and description, as in "100:1:10:abc|chosen". The two
        // texts go in through a single arg call, so a percent sign in the first is not replaced by
        // the second.
        calls.append(QStringLiteral("%1:%2:%3:%4|%5")
                         .arg(macro.position.nrTabella)
                         .arg(macro.position.nrRiga)
                         .arg(macro.position.nrColonna)
                         .arg(macro.inputText, macro.listBoxDescriptionText));
        if (macro.position.nrColonna != Code)
            return false;
        // The row is read into a local, changed there and stored again with RigaSet. The Code
        // field is not written, which lets the tests check that it keeps its value.
        KDTabDati* table = GetCartella()->GetTabDati(ItemsId);
        TipoRiga riga;
        table->RigaGet(macro.position.nrRiga, riga);
        riga.CampoDatiSet(Text, QStringLiteral("from ") + macro.inputText);
        riga.CampoDatiSet(Amount, QStringLiteral("filled"));
        table->GetRigheMap(KDTabDati::ListaBase)->RigaSet(macro.position.nrRiga, riga);
        // This is a column number, not a model index: the view has to turn 12 into index 2, the
        // place of "Amount" in the column order.
        macro.columnAfter = Amount;
        return true;
    }
    QStringList calls;
    QList<int> views;
};

// Members are destroyed in reverse order: the view goes before the document, and the managers
// before the messages and settings they were given. Keep that order when adding members; engine
// and table are plain pointers for the tests to read through.
struct MacroDoc
{
    MacroDoc()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys()
            .engine([this](KivCartella* c, const OpzioniCreaCartella& o) {
                // The pointer is kept as well as returned, so that the tests can read the engine's
                // log.
                engine = new MacroEngine(c, o);
                return engine;
            })
            .table(ItemsId, QStringLiteral("Items"));
        // Code holds "0", "1" and "2"; Text and Amount start empty, so whatever they hold later
        // was put there by the command.
        for (int i = 0; i < 3; ++i)
            builder.row({ { Code, QStringLiteral("%1").arg(i) } });
        doc = builder.build();
        table = doc->GetTabDati(ItemsId);
        ColonnaList base;
        // This is the view number the engine logs by default; commandNamesTheViewItComesFrom
        // copies this view to make number 5.
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        // The order of this list gives the model columns the tests use: index 0 is Code, 1 is Text
        // and 2 is Amount.
        for (const auto& c : { qMakePair(QStringLiteral("Code"), Code),
                 qMakePair(QStringLiteral("Text"), Text),
                 qMakePair(QStringLiteral("Amount"), Amount) }) {
            TipoColonna column(c.first, c.second, TipoDefCampo(TVC_TESTO), 200);
            column.SetNomeCampoXML(c.first);
            table->AppendColonna(column);
        }
        doc->GetStoriaUndo().SetNrMaxUndo(20);
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(600, 400);
        // The typing tests need keyboard focus, which a widget in a hidden window does not get.
        view->show();
    }
    KivTableModel* model() const { return view->GetKivTableModel(); }
    KivTableView* grid() const { return view->GetTableView(); }
    QString cell(int row, int ncd) const
    {
        // Reads the table and not the model, so the tests compare stored data rather than what the
        // grid displays.
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }

    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    MacroEngine* engine = nullptr;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

}

class TabDatiViewMacroTest : public QObject
{
    Q_OBJECT

private slots:
    void commandFillsTheRowAndMovesToTheAskedColumn();
    void refusalsLeaveTheRowAlone();
    void bottomLineGetsARowFirst();
    void typedTextGoesToTheEngineNotToTheCell();
    void editBarTextGoesToTheEngineNotToTheCell();
    void enablingFollowsTheEngine();
    void commandNamesTheViewItComesFrom();
};

void TabDatiViewMacroTest::commandFillsTheRowAndMovesToTheAskedColumn()
{
    MacroDoc d;
    d.grid()->setCurrentIndex(d.model()->index(1, 0));
    // Text and description are given here, so no editor is involved. The tests that type call
    // EseguiMacro without arguments, and the view has to find the text itself.
    QVERIFY(d.view->EseguiMacro(QStringLiteral("abc"), QStringLiteral("chosen")));
    QCOMPARE(d.engine->calls, QStringList { QStringLiteral("100:1:10:abc|chosen") });
    QCOMPARE(d.cell(1, Text), QStringLiteral("from abc"));
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(1, 2));
}

void TabDatiViewMacroTest::refusalsLeaveTheRowAlone()
{
    MacroDoc d;
    // A column without a command: the engine answers no and the cursor stays.
    d.grid()->setCurrentIndex(d.model()->index(0, 1));
    QVERIFY(!d.view->EseguiMacro(QStringLiteral("x"), QString()));
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(0, 1));

    // A protected row never reaches the engine.
    TipoRiga riga;
    d.table->RigaGet(2, riga);
    riga.protezione = TipoRiga::Protetta;
    d.table->GetRigheMap(KDTabDati::ListaBase)->RigaSet(2, riga);
    // The refusal above may have left an entry, and the check below must count calls for the
    // protected row alone.
    d.engine->calls.clear();
    d.grid()->setCurrentIndex(d.model()->index(2, 0));
    QVERIFY(!d.view->EseguiMacro(QStringLiteral("x"), QString()));
    QVERIFY(d.engine->calls.isEmpty());
    QVERIFY(d.cell(2, Text).isEmpty());
    bool told = false;
    // Looks for part of the wording in the whole list, so other messages do not disturb the check.
    for (const TipoMessaggio& m : d.messages.GetListaMessaggi())
        told = told || m.testo.contains(QStringLiteral("Protected rows"));
    QVERIFY(told);
}

void TabDatiViewMacroTest::bottomLineGetsARowFirst()
{
    MacroDoc d;
    const int rows = d.table->GetNrRighe();
    // With stored rows 0 to 2, index 3 is the extra empty line of the model. The engine reads and
    // writes a stored row, so the view has to append row 3 before it calls the engine.
    QVERIFY(d.model()->isEmptyBottomLine(rows));
    d.grid()->setCurrentIndex(d.model()->index(rows, 0));
    QVERIFY(d.view->EseguiMacro(QStringLiteral("new"), QString()));
    QCOMPARE(d.table->GetNrRighe(), rows + 1);
    QCOMPARE(d.cell(rows, Text), QStringLiteral("from new"));
    // Appending the row is one step the user can take back.
    QVERIFY(d.doc->GetStoriaUndo().GetUndoCount() >= 1);
}

void TabDatiViewMacroTest::typedTextGoesToTheEngineNotToTheCell()
{
    MacroDoc d;
    const QModelIndex code = d.model()->index(0, 0);
    d.grid()->setCurrentIndex(code);
    d.grid()->edit(code);
    auto* editor = qobject_cast<KivLineEdit*>(d.grid()->indexWidget(code));
    QVERIFY(editor);
    editor->setFocus();
    // Lets the focus change arrive before the keys are sent.
    QApplication::processEvents();
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("typed"));
    QVERIFY(d.view->EseguiMacro());
    QCOMPARE(d.engine->calls, QStringList { QStringLiteral("100:0:10:typed|") });
    // The code keeps its value: the typed text only fed the command.
    QCOMPARE(d.cell(0, Code), QStringLiteral("0"));
    QCOMPARE(d.cell(0, Text), QStringLiteral("from typed"));
    // Gives pending events a turn before checking that no editor is left on the cell.
    QApplication::processEvents();
    QVERIFY(!d.grid()->indexWidget(code));
}

void TabDatiViewMacroTest::editBarTextGoesToTheEngineNotToTheCell()
{
    MacroDoc d;
    KivLineEdit bar;
    bar.show();
    d.view->editBarSetEdit(&bar);
    d.grid()->setCurrentIndex(d.model()->index(1, 0));
    bar.setFocus();
    QApplication::processEvents();
    // Selecting everything makes the keys replace the bar's text; otherwise they would be added to
    // what it already holds.
    bar.selectAll();
    QTest::keyClicks(&bar, QStringLiteral("typed"));
    QVERIFY(d.view->EseguiMacro());
    QCOMPARE(d.engine->calls, QStringList { QStringLiteral("100:1:10:typed|") });
    QCOMPARE(d.cell(1, Code), QStringLiteral("1"));
    QCOMPARE(d.cell(1, Text), QStringLiteral("from typed"));
    // The bar follows the cell the command moved to.
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(1, 2));
    // "filled" is what the engine wrote into Amount of row 1, so the bar must have dropped "typed"
    // and loaded the new cell.
    QCOMPARE(bar.text(), QStringLiteral("filled"));
    // The bar is declared after d and so is destroyed first; detaching it keeps the view from
    // holding a pointer to a dead widget.
    d.view->editBarSetEdit(nullptr);
}

void TabDatiViewMacroTest::enablingFollowsTheEngine()
{
    MacroDoc d;
    // Starts non-empty so that the check below shows the text being cleared on a refusal.
    QString text = QStringLiteral("stale");
    d.grid()->setCurrentIndex(d.model()->index(0, 1));
    QVERIFY(!d.view->EseguiMacroEnabled(text));
    QVERIFY(text.isEmpty());
    d.grid()->setCurrentIndex(d.model()->index(0, 0));
    QVERIFY(d.view->EseguiMacroEnabled(text));
    QCOMPARE(text, QStringLiteral("Fill the row"));
    // The information panel names the cell's command first.
    InfoMessages info;
    d.view->RecuperaInfo(info);
    QVERIFY(info.count() >= 1);
    QCOMPARE(info.at(0).descr, QStringLiteral("Fill the row"));
    QVERIFY(info.at(0).amount1.isEmpty());
    d.grid()->setCurrentIndex(d.model()->index(0, 1));
    // A second, fresh list, so that the entries gathered for the Code cell do not count here. An
    // empty list passes too.
    InfoMessages none;
    d.view->RecuperaInfo(none);
    for (int i = 0; i < none.count(); ++i)
        QVERIFY(none.at(i).descr != QLatin1String("Fill the row"));
}

void TabDatiViewMacroTest::commandNamesTheViewItComesFrom()
{
    MacroDoc d;
    ColonnaList other = d.table->GetVisteList().GetVista(1);
    // The copy keeps the columns of view 1, so index 0 is still Code after the switch and the same
    // command runs in both views.
    other.SetNrVista(5);
    d.table->GetVisteList().SetVista(other);
    d.grid()->setCurrentIndex(d.model()->index(0, 0));
    QVERIFY(d.view->EseguiMacro(QStringLiteral("a"), QString()));
    d.view->setVista(5);
    // The cursor is placed again, so the test does not depend on where setVista leaves it.
    d.grid()->setCurrentIndex(d.model()->index(0, 0));
    QVERIFY(d.view->EseguiMacro(QStringLiteral("b"), QString()));
    QCOMPARE(d.engine->views, (QList<int> { 1, 5 }));
}

KIVARA_REGISTER_TEST(TabDatiViewMacroTest)
#include "tst_tabdatiview_macro.moc"
