#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/testengine.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

constexpr int NotesId = 100;
constexpr int Note = 10;

// "Notes": one word-wrapped column; row 1 holds a text of many lines.
struct NotesDoc
{
    NotesDoc()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys()
            .engine([](KivCartella* c, const OpzioniCreaCartella& o) {
                return new TestEngine(c, o);
            })
            .table(NotesId, QStringLiteral("Notes"));
        builder.row({ { Note, QStringLiteral("short") } });
        builder.row({ { Note, QStringLiteral("many words ").repeated(40) } });
        builder.row({ { Note, QStringLiteral("short too") } });
        doc = builder.build();
        table = doc->GetTabDati(NotesId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        TipoColonna column(QStringLiteral("Note"), Note, TipoDefCampo(TVC_TESTO), 120);
        column.SetNomeCampoXML(QStringLiteral("Note"));
        column.SetWordWrap(true);
        table->AppendColonna(column);
        doc->GetStoriaUndo().SetNrMaxUndo(20);
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(400, 600);
        view->show();
        view->RifareVisualizzazione();
    }
    KivTableView* grid() const { return view->GetTableView(); }
    QList<bool> flags() const
    {
        QList<bool> out;
        for (int r = 0; r < table->GetNrRighe(); ++r) {
            TipoRiga riga;
            table->RigaGet(r, riga);
            out.append(riga.altezzaDaContenuto);
        }
        return out;
    }
    int height(int row) const { return grid()->verticalHeader()->sectionSize(row); }

    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

}

class TabDatiViewAltezzeTest : public QObject
{
    Q_OBJECT

private slots:
    void currentRowFitsItsTextInOneUndoStep();
    void allRowsFitThoughAStopIsAsked();
    void allRowsThenResetKeepTheFlagInTheRows();
    void rowsOpenAtTheHeightOfTheirStyleAndText();
};

void TabDatiViewAltezzeTest::currentRowFitsItsTextInOneUndoStep()
{
    NotesDoc d;
    const int plain = d.height(1);
    const int steps = d.doc->GetStoriaUndo().GetUndoCount();
    d.grid()->setCurrentIndex(d.view->GetKivTableModel()->index(1, 0));
    d.view->RigaCalcolaAltezza();
    QCOMPARE(d.flags(), (QList<bool> { false, true, false }));
    QVERIFY2(d.height(1) > 2 * plain, qPrintable(QString::number(d.height(1))));
    QCOMPARE(d.doc->GetStoriaUndo().GetUndoCount(), steps + 1);
    QVERIFY(d.doc->IsModified());

    QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(d.flags(), (QList<bool> { false, false, false }));

    // With nothing selected no row is fitted, and the command still ends
    // as every other: its step and the document's notification.
    d.grid()->clearSelection();
    d.doc->SetModified(false);
    d.view->RigaCalcolaAltezza();
    QCOMPARE(d.flags(), (QList<bool> { false, false, false }));
    QVERIFY(d.doc->IsModified());
}

// The command offers no cancel: a stop asked of the progress display
// during it leaves no row half done.
void TabDatiViewAltezzeTest::allRowsFitThoughAStopIsAsked()
{
    NotesDoc d;
    WaitTool tool;
    WaitTool* before = ToolMgr::waitTool;
    ToolMgr::waitTool = &tool;
    QObject::connect(&tool, &WaitTool::started, &tool, &WaitTool::Cancel);
    const QSignalSpy stopAsked(&tool, &WaitTool::canceled);
    d.view->RigheCalcolaAltezza();
    ToolMgr::waitTool = before;
    QVERIFY(!stopAsked.isEmpty());
    QCOMPARE(d.flags(), (QList<bool> { true, true, true }));
}

void TabDatiViewAltezzeTest::allRowsThenResetKeepTheFlagInTheRows()
{
    NotesDoc d;
    const int plain = d.height(0);
    d.view->RigheCalcolaAltezza();
    QCOMPARE(d.flags(), (QList<bool> { true, true, true }));
    QVERIFY(d.height(1) > d.height(0));

    const int steps = d.doc->GetStoriaUndo().GetUndoCount();
    d.view->RigheAzzeraAltezza();
    QCOMPARE(d.flags(), (QList<bool> { false, false, false }));
    QCOMPARE(d.height(1), plain);
    QCOMPARE(d.doc->GetStoriaUndo().GetUndoCount(), steps + 1);
}

// A view opens with each row at the height the grid measures for it: a
// row of a larger style above a plain one, a row fitted to its text taller.
void TabDatiViewAltezzeTest::rowsOpenAtTheHeightOfTheirStyleAndText()
{
    NotesDoc d;
    const auto change = [&d](int row, const std::function<void(TipoRiga&)>& set) {
        TipoRiga riga;
        d.table->RigaGet(row, riga);
        set(riga);
        d.table->RigaSet(row, riga);
    };
    change(0, [](TipoRiga& riga) { riga.stileNr = 140; });
    change(1, [](TipoRiga& riga) { riga.altezzaDaContenuto = true; });
    TabDatiView opened(d.table, nullptr);
    const KivTableView* grid = opened.GetTableView();
    const QHeaderView* rows = grid->verticalHeader();
    QCOMPARE(rows->sectionSize(2), grid->defaultRowHeight());
    QCOMPARE(rows->sectionSize(0), grid->sizeHintForRow(0));
    QVERIFY(rows->sectionSize(0) > rows->sectionSize(2));
    QCOMPARE(rows->sectionSize(1), grid->sizeHintForRow(1));
    QVERIFY(rows->sectionSize(1) > 2 * rows->sectionSize(2));
}

KIVARA_REGISTER_TEST(TabDatiViewAltezzeTest)
#include "tst_tabdatiview_altezze.moc"
