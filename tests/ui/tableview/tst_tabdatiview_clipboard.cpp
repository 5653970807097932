#include "base/commands/copiarighebuffer.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

constexpr int TableId = 100;
constexpr int ColA = 10;
constexpr int ColB = 11;

// A shown grid over a table of two text columns and four rows.
struct GridDoc
{
    GridDoc()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        for (int i = 0; i < 4; ++i)
            builder.row(
                { { ColA, QStringLiteral("a%1").arg(i) }, { ColB, QStringLiteral("b%1").arg(i) } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(TipoColonna(QStringLiteral("A"), ColA, TipoDefCampo(TVC_TESTO), 300));
        table->AppendColonna(TipoColonna(QStringLiteral("B"), ColB, TipoDefCampo(TVC_TESTO), 300));
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(600, 400);
        view->show();
    }

    void select(int top, int left, int bottom, int right)
    {
        KivTableModel* model = view->GetKivTableModel();
        QItemSelectionModel* selection = view->GetTableView()->selectionModel();
        selection->setCurrentIndex(model->index(top, left), QItemSelectionModel::NoUpdate);
        selection->select(QItemSelection(model->index(top, left), model->index(bottom, right)),
            QItemSelectionModel::ClearAndSelect);
    }
    QString cell(int row, int ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    bool framed() const { return view->GetKivDelegate()->hasCopiedCells(); }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            out.append(m.testo);
        return out;
    }

    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

QString bufferCell(const CopiaRigheBuffer& buffer, int i, int ncd)
{
    TipoRiga riga;
    return buffer.RigaGet(i, riga) ? riga.CampoDatiGetString(ncd) : QStringLiteral("<none>");
}

} // namespace

class TabDatiViewClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void copyFramesTheCellsUntilTheClipboardChanges();
    void cutEmptiesTheCellsInOneStepWithoutFrame();
    void pasteSelectsTheBlockAndReportsRefusals();
    void copyPutsTheRowsTouchedInTheRowsBuffer();
    void deletingOneBlockedCellTellsWhy_data();
    void deletingOneBlockedCellTellsWhy();
};

void TabDatiViewClipboardTest::copyFramesTheCellsUntilTheClipboardChanges()
{
    GridDoc d;
    d.select(1, 0, 2, 1);
    d.view->EditCopy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a1\tb1\na2\tb2"));
    QVERIFY(d.framed());
    QCoreApplication::processEvents();
    QVERIFY(d.framed());

    QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
    QVERIFY(!d.framed());

    d.view->EditCopy();
    QVERIFY(d.framed());
    d.view->GetKivTableModel()->insertRows(0, 1);
    QVERIFY(!d.framed());

    // A selection of separate blocks is refused with a message.
    QItemSelectionModel* selection = d.view->GetTableView()->selectionModel();
    KivTableModel* model = d.view->GetKivTableModel();
    selection->select(model->index(0, 0), QItemSelectionModel::ClearAndSelect);
    selection->select(model->index(3, 1), QItemSelectionModel::Select);
    const QString before = QGuiApplication::clipboard()->text();
    d.view->EditCopy();
    QVERIFY(!d.framed());
    QCOMPARE(d.messageTexts(),
        QStringList { QStringLiteral("That command cannot be used on multiple selections") });
    QCOMPARE(QGuiApplication::clipboard()->text(), before);
}

void TabDatiViewClipboardTest::cutEmptiesTheCellsInOneStepWithoutFrame()
{
    GridDoc d;
    d.select(0, 0, 1, 1);
    const int steps = d.doc->GetStoriaUndo().GetUndoCount();
    d.view->EditCut();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a0\tb0\na1\tb1"));
    QVERIFY(!d.framed());
    QCOMPARE(d.cell(0, ColA), QString());
    QCOMPARE(d.cell(1, ColB), QString());
    QCOMPARE(d.cell(2, ColA), QStringLiteral("a2"));
    QCOMPARE(d.doc->GetStoriaUndo().GetUndoCount(), steps + 1);
    QCOMPARE(d.doc->GetStoriaUndo().GetStringUndo(), QStringLiteral("Cut"));
}

void TabDatiViewClipboardTest::pasteSelectsTheBlockAndReportsRefusals()
{
    GridDoc d;
    QGuiApplication::clipboard()->setText(QStringLiteral("p\tq\nr\ts"));
    d.select(2, 0, 2, 0);
    d.view->GetTableView()->setCurrentIndex(d.view->GetKivTableModel()->index(2, 0));
    d.view->EditPaste();
    QCOMPARE(d.cell(2, ColA), QStringLiteral("p"));
    QCOMPARE(d.cell(3, ColB), QStringLiteral("s"));
    const QModelIndexList selected = d.view->GetTableView()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 4);

    // Inserting puts each clipboard row into a new row above.
    d.view->GetTableView()->setCurrentIndex(d.view->GetKivTableModel()->index(0, 0));
    d.view->EditInsert();
    QCOMPARE(d.table->GetNrRighe(), 6);
    QCOMPARE(d.cell(0, ColA), QStringLiteral("p"));
    QCOMPARE(d.cell(2, ColA), QStringLiteral("a0"));

    TipoRiga riga;
    d.table->RigaGet(3, riga);
    riga.protezione = TipoRiga::Protetta;
    d.table->GetRigheMap(1)->RigaSet(3, riga);
    d.view->GetTableView()->setCurrentIndex(d.view->GetKivTableModel()->index(3, 0));
    d.view->EditPaste();
    QCOMPARE(
        d.messageTexts(), QStringList { QStringLiteral("Protected rows: cannot delete or edit") });
}

void TabDatiViewClipboardTest::copyPutsTheRowsTouchedInTheRowsBuffer()
{
    GridDoc d;
    CopiaRigheBuffer buffer;
    ScopedManagers own;
    own.set(&buffer);
    QAction* pasteRows = d.view->findChild<QAction*>(QStringLiteral("actionInsertCopiedRows"));
    QVERIFY(!pasteRows->isEnabled());

    // One cell brings its whole row.
    d.select(2, 1, 2, 1);
    d.view->GetTableView()->setCurrentIndex(d.view->GetKivTableModel()->index(2, 1));
    d.view->EditCopy();
    QCOMPARE(buffer.count(), 1);
    QCOMPARE(bufferCell(buffer, 0, ColA), QStringLiteral("a2"));
    QVERIFY(pasteRows->isEnabled());

    // A new copy replaces the rows; the empty bottom line brings none.
    const int bottom = d.view->GetKivTableModel()->rowCount() - 1;
    d.select(3, 0, bottom, 0);
    d.view->EditCopy();
    QCOMPARE(buffer.count(), 1);
    QCOMPARE(bufferCell(buffer, 0, ColB), QStringLiteral("b3"));
    d.select(bottom, 0, bottom, 1);
    d.view->GetTableView()->setCurrentIndex(d.view->GetKivTableModel()->index(bottom, 0));
    d.view->EditCopy();
    QVERIFY(buffer.isEmpty());
    QVERIFY(!pasteRows->isEnabled());
}

void TabDatiViewClipboardTest::deletingOneBlockedCellTellsWhy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    const QStringList refused { QStringLiteral("Protected rows: cannot delete or edit") };
    QTest::newRow("empty cell of a protected row") << QString() << refused;
    QTest::newRow("filled cell of a protected row") << QStringLiteral("a1") << refused;
}

void TabDatiViewClipboardTest::deletingOneBlockedCellTellsWhy()
{
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    GridDoc d;
    TipoRiga riga;
    d.table->RigaGet(1, riga);
    riga.CampoDatiSet(ColA, text);
    riga.protezione = TipoRiga::Protetta;
    d.table->GetRigheMap(1)->RigaSet(1, riga);
    d.select(1, 0, 1, 0);
    d.view->GetTableView()->setCurrentIndex(d.view->GetKivTableModel()->index(1, 0));
    const int steps = d.doc->GetStoriaUndo().GetUndoCount();
    d.view->eliminaContenutoSelezioneConUndo(AppText::UNDO_MODIFICA);
    QCOMPARE(d.messageTexts(), messages);
    QCOMPARE(d.cell(1, ColA), text);
    QCOMPARE(d.doc->GetStoriaUndo().GetUndoCount(), steps);
}

KIVARA_REGISTER_TEST(TabDatiViewClipboardTest)
#include "tst_tabdatiview_clipboard.moc"
