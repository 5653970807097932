/*
 * Runs one long clipboard scenario on a table of a test document, with a real view supplying the
 * current cell and the selection. The steps build on each other: the rows, the clipboard content,
 * the column format and the row protection left by one step are what the next one starts from, so
 * they can't be reordered freely. Fixture wraps the moves that recur, namely select, set the
 * current cell, copy, paste and read the display text. The scenario also changes the program-wide
 * regional settings, which cleanup puts back after the test function.
 */
#include "devtools/testunit/base/kivtablemodel_test.h"

#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"
#include "base/models/tabviewselection.h"
#include "ui/widgets/kivtableview.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLocale>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

constexpr int TransactionsId = 103;
constexpr int LinkField = 1027;

// Gives the clipboard time to settle after a copy.
void waitForClipboard()
{
    QElapsedTimer timer;
    timer.start();
    // Events have to be processed during the wait, since on some platforms the clipboard exchange
    // runs through the event loop and a plain sleep would hold it up.
    while (timer.elapsed() < 100) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QTest::qSleep(10);
    }
}

// A missing format or missing clipboard data gives an empty string, which the callers' isEmpty
// checks turn into a failure.
QString clipboardFormat(const QString& format)
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime ? QString::fromUtf8(mime->data(format)) : QString();
}

// Works on a model and a view that belong to the test function. It keeps bare pointers, so it must
// not be used once the model has been reset.
class Fixture
{
public:
    Fixture(KivTableModel* model, KivTableView* view)
        : model(model)
        , view(view)
    {
    }

    // Replaces the whole selection with the given block, both corners included, and leaves the
    // current cell where it was.
    void select(int top, int left, int bottom, int right)
    {
        QItemSelection selection;
        selection.select(model->index(top, left), model->index(bottom, right));
        view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    // Drops the old selection before moving, because paste is handed the view's selection as well
    // as its current cell.
    void setCurrent(int row, int column)
    {
        view->selectionModel()->clearSelection();
        view->setCurrentIndex(model->index(row, column));
    }
    // The copy takes the selection of the view at that moment.
    void copy()
    {
        model->copyToClipboard(TabViewSelection(view->selectionModel()));
        waitForClipboard();
    }
    int paste(QModelIndex& finalIndex)
    {
        return model->pasteFromClipboard(
            view->currentIndex(), view->selectionModel()->selection(), finalIndex, false);
    }
    int paste()
    {
        QModelIndex finalIndex;
        return paste(finalIndex);
    }
    QString display(int row, int column) const
    {
        return model->index(row, column).data(Qt::DisplayRole).toString();
    }
    // Copies (2, c1) into the emptied (3, c1).
    void copyCellDown(int c1)
    {
        QString empty;
        // Row 3 still holds the copy from an earlier round, so without emptying it the final
        // comparison could pass although the paste wrote nothing.
        model->setCampoDati(3, c1, empty, false);
        setCurrent(2, c1);
        select(2, c1, 2, c1);
        copy();
        setCurrent(3, c1);
        QCOMPARE(paste(), int(KivTableModel::pasteOk));
        QCOMPARE(display(3, c1), display(2, c1));
    }
    // RigaGet fills a local row, so the new protection reaches the table only when RigaSet writes
    // the row back into the base list.
    void setProtection(KDTabDati* table, int row, TipoRiga::TipoProtezione value)
    {
        TipoRiga riga;
        table->RigaGet(row, riga);
        riga.protezione = value;
        table->GetRigheMap(KDTabDati::ListaBase)->RigaSet(row, riga);
    }

    KivTableModel* model;
    KivTableView* view;
};

} // namespace

void TestKivTableModel::TestClipboard()
{
    // Step 1.
    const QString fileName = TestSuite::getInstance()->getTestBaseDir()
        + QStringLiteral("unittest/test_sbilanci_arrotondamento.ac2");
    // Declared before the model and the view, so it is destroyed after both of them.
    ScopedCartella holder;
    KivCartella* doc = holder.LeggiDaFile(fileName, QString(), false);
    QVERIFY2(doc, qPrintable(fileName));
    QVERIFY(dynamic_cast<ContDoppia*>(doc->GetKivAction()));
    KDTabDati* table = doc->GetTabDati(TransactionsId);
    QVERIFY(table);
    auto model = std::make_unique<KivTableModel>(table, nullptr);
    KivTableView view;
    view.setModel(model.get());
    Fixture f(model.get(), &view);

    const int c1 = model->getNextVisibleColumnIndexInVista(0);
    const int colDoc = model->getNextVisibleColumnIndexInVista(c1);
    const int c3 = model->getNextVisibleColumnIndexInVista(colDoc);
    int colChf = c3;
    for (int i = 0; i < 6; ++i)
        colChf = model->getNextVisibleColumnIndexInVista(colChf);
    // The column positions come from walking the visible columns, not from fixed indexes. This
    // check stops the test if the walk does not move forward between the four positions.
    QVERIFY(c1 < colDoc && colDoc < c3 && c3 < colChf);
    // The fixed row numbers below reach 9, where the three rows pasted on row 7 end.
    QVERIFY(table->GetNrRighe() >= 10);

    // Step 2.
    f.select(2, c1, 4, colChf);
    f.copy();
    const QString clipText = QGuiApplication::clipboard()->text();
    const QString clipHtml = clipboardFormat(QStringLiteral("text/html"));
    const QString clipIntern = clipboardFormat(QStringLiteral("kivaraInternal"));
    QVERIFY(!clipText.isEmpty() && !clipHtml.isEmpty() && !clipIntern.isEmpty());

    // Step 3.
    view.selectionModel()->clearSelection();
    // Takes out rows 2 to 4 and puts three new ones in their place, so the content found there
    // later must come from the paste.
    QVERIFY(model->removeRows(2, 3));
    QVERIFY(model->insertRows(2, 3));
    view.setCurrentIndex(model->index(2, c1));
    view.selectionModel()->clearSelection();
    QModelIndex finalIndex;
    QCOMPARE(f.paste(finalIndex), int(KivTableModel::pasteOk));
    // The final index is the bottom right cell of the pasted block: three rows from row 2 end on
    // row 4.
    QCOMPARE(finalIndex, model->index(4, colChf));

    // Step 4.
    f.select(2, c1, 4, colChf);
    f.copy();
    // Copying the pasted block again must give the same text in all three formats, which shows
    // that the paste lost nothing they carry.
    QCOMPARE(QGuiApplication::clipboard()->text(), clipText);
    QCOMPARE(clipboardFormat(QStringLiteral("text/html")), clipHtml);
    QCOMPARE(clipboardFormat(QStringLiteral("kivaraInternal")), clipIntern);

    // Step 5.
    int lastRow = model->getLastVisibleRow();
    f.setCurrent(lastRow, c1);
    QCOMPARE(f.paste(), int(KivTableModel::pasteOk));
    // If the last visible row were 20, a three-row block starting there would end on 22, yet 23 is
    // expected: one more row has to follow the block.
    QCOMPARE(model->getLastVisibleRow(), lastRow + 3);

    // Steps 6 and 7.
    for (const QLocale& locale : { QLocale(QLocale::German, QLocale::Switzerland),
             QLocale(QLocale::Afrikaans, QLocale::SouthAfrica) }) {
        CStart::setupInt->AggiornaDati(locale);
        f.copyCellDown(c1);
        // A failed QCOMPARE inside the helper returns only from the helper, so the failure has to
        // be asked for here to stop the test.
        if (QTest::currentTestFailed())
            return;
    }

    // Step 8.
    CStart::setupInt->AggiornaDati();
    table->GetVisteList().SetColonnaParametro(
        LinkField, TipoColonna::COL_FORMATO, QStringLiteral("yyyy dd mmmm "));
    f.copyCellDown(c1);
    if (QTest::currentTestFailed())
        return;

    // Step 9.
    table->GetVisteList().SetColonnaParametro(LinkField, TipoColonna::COL_FORMATO, QString());
    f.setProtection(table, 6, TipoRiga::Protetta);
    f.select(2, c1, 4, colChf);
    // copyCellDown left a single cell on the clipboard; the pastes below need the three-row block
    // again.
    f.copy();

    // Steps 10 to 14.
    struct ProtectedPaste
    {
        int row;
        // With -1 there is only the current cell set before; otherwise the selection runs from row
        // down to this row.
        int lastSelectedRow;
        KivTableModel::PasteResult expected;
    };
    // The block is three rows high and row 6 is protected. Pasted on 4 it would cover 4 to 6 and
    // is refused, and selecting only rows 4 and 5 does not cut it short. Selecting 4 to 8 or
    // starting on 6 meets the protected row as well, while a paste on 7 covers 7 to 9 and goes
    // through.
    const ProtectedPaste pastes[] = {
        { 4, -1, KivTableModel::protectedRow },
        { 4, 5, KivTableModel::protectedRow },
        { 4, 8, KivTableModel::protectedRow },
        { 6, -1, KivTableModel::protectedRow },
        { 7, -1, KivTableModel::pasteOk },
    };
    for (const ProtectedPaste& p : pastes) {
        f.setCurrent(p.row, c1);
        if (p.lastSelectedRow >= 0) {
            view.setCurrentIndex(model->index(p.row, c1));
            f.select(p.row, c1, p.lastSelectedRow, colChf);
        }
        QCOMPARE(f.paste(), int(p.expected));
    }

    // Step 15.
    f.setProtection(table, 6, TipoRiga::NonProtetta);
    // Read again, because the earlier pastes may have moved the end of the table.
    lastRow = model->getLastVisibleRow();
    f.select(0, c3, lastRow, c3);
    f.copy();
    QVERIFY(!clipboardFormat(QStringLiteral("FullColumns")).isEmpty());

    // Step 16.
    f.setCurrent(0, colDoc);
    QCOMPARE(f.paste(finalIndex), int(KivTableModel::pasteOk));
    QCOMPARE(model->getLastVisibleRow(), lastRow);
    // Unlike the block pasted on the bottom line in step 5, a full column adds no rows: the last
    // visible row stays the same, and the paste ends one row above it.
    QCOMPARE(finalIndex, model->index(lastRow - 1, colDoc));
    QCOMPARE(f.display(6, colDoc), f.display(6, c3));

    // Step 17: the model goes before the view that shows it.
    view.setModel(nullptr);
    model.reset();
}

// Qt Test calls this after the test function even when a check has failed, so an early return
// under a foreign locale does not leave that locale set for later tests.
void TestKivTableModel::cleanup()
{
    if (CStart::setupInt)
        CStart::setupInt->AggiornaDati();
}

KIVARA_REGISTER_SELFTEST(TestKivTableModel)
