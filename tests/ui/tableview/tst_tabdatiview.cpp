/*
 * Builds a book in memory, shows its table in a real view and checks columns, widths, cursor and
 * selection against the table, the model and the grid. ViewDoc does the setup in a fixed order:
 * services, document, views and columns, and last the view, which needs all of them. The tests act
 * through the view's public methods and read the outcome from the grid or from the stored views. A
 * column goes by three numbers that must not be mixed: its model column (0 to 4), its field number
 * (10 to 14) and its place among the visible columns.
 */
#include "base/models/kivtablemodel.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/infomessages.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivlabel.h"
#include "ui/widgets/kivtablefloatingtoolbar.h"
#include "ui/widgets/kivtableview.h"

#include <QComboBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

namespace {

constexpr int TableId = 100;
// Field numbers of the five columns, in field-list order.
const QList<int> Fields { 10, 11, 12, 13, 14 };
// The one column of type TVC_IMPORTO; with the fields in order from 10 it is model column 3.
constexpr int AmountField = 13;

// Adds the views, then the columns, and hides fields last, when the fields named exist. View 1
// keeps all five, view 2 is left with fields 10 and 12 (columns 0 and 2), view 4 with 11 to 14
// (columns 1 to 4). View 3 is itself not visible, so a place in a list of visible views is not a
// view number.
void addViews(KDTabDati* table)
{
    ColonneVisteContainer& viste = table->GetVisteList();
    for (int nr : { 1, 2, 3, 4 }) {
        ColonnaList vista;
        vista.SetNrVista(nr);
        vista.SetNomeVista(QStringLiteral("View %1").arg(nr), false);
        vista.SetNomeVistaXML(QStringLiteral("View%1").arg(nr));
        vista.SetVisibile(nr != 3);
        viste.SetVista(vista);
    }
    for (int ncd : Fields) {
        const TipoDefCampo def(ncd == AmountField ? TVC_IMPORTO : TVC_TESTO);
        table->AppendColonna(TipoColonna(QStringLiteral("F%1").arg(ncd), ncd, def, 300));
    }
    // View 2 shows two columns, view 4 four.
    for (int ncd : { 11, 13, 14 })
        viste.SetColonnaVisibileInVista(2, ncd, false);
    viste.SetColonnaVisibileInVista(4, 10, false);
    viste.SetDefaultNrVista(1);
}

// A document from the builder whose table has 120 rows and four views, one
// of them hidden.
DocumentBuilder bookBuilder(int rows)
{
    DocumentBuilder builder;
    builder.systemKeys().table(TableId, QStringLiteral("Items"));
    for (int i = 0; i < rows; ++i) {
        // Rows 0, 3, 6 and so on have no amount; the others hold their own row number, so the sum
        // over a few rows is easy to work out.
        builder.row({ { 10, QStringLiteral("r%1").arg(i) },
            { AmountField, i % 3 == 0 ? QString() : QString::number(i) } });
    }
    return builder;
}

// The members are destroyed in reverse order: the view first, then the document it shows, then the
// managers, and last the services these were given. A new member has to keep to that order.
struct ViewDoc
{
    explicit ViewDoc(int rows = 120)
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        doc = bookBuilder(rows).build();
        table = doc->GetTabDati(TableId);
        addViews(table);
        show();
    }

    // A second call opens a fresh view on the same table. The new view is built before the old one
    // is destroyed, so both exist for a moment; a grid, model or delegate pointer taken earlier is
    // dead afterwards.
    void show()
    {
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(900, 700);
        view->show();
    }
    KivTableView* grid() const { return view->GetTableView(); }
    KivTableModel* model() const { return view->GetKivTableModel(); }
    // Counts the visible columns before the given one. In view 2, column 2 has column 0 shown and
    // column 1 hidden before it, so it gives 1.
    int visibleOrdinal(int column) const
    {
        int k = 0;
        for (int c = 0; c < column; ++c) {
            if (!grid()->isColumnHidden(c))
                ++k;
        }
        return k;
    }

    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

} // namespace

class TabDatiViewTest : public QObject
{
    Q_OBJECT

private slots:
    void viewLinksListTheVisibleViews();
    void widthsInPixels_data();
    void widthsInPixels();
    void switchingViewsKeepsTheVisibleColumn();
    void zoomResizesTheFloatingToolbar();
    void openingAnEditorHidesTheFloatingToolbarAtOnce();
    void copiedFrameBelongsToTheViewItWasCopiedIn();
    void narrowedColumnHidesInOneUndoStep();
    void resizedColumnStoresItsWidth();
    void columnsShowTheirStoredWidths();
    void viewStateComesBackWithTheDocument();
    void viewStateFromAFileIsCheckedFirst_data();
    void viewStateFromAFileIsCheckedFirst();
    void selectionSumAndPosition();
    void selectionOverVisibleColumns();
    void cursorPositionByField();
    void withoutATable();
};

void TabDatiViewTest::viewLinksListTheVisibleViews()
{
    ViewDoc d;
    const QList<KivLabel*>& labels = d.view->GetViewLabels();
    // Views 1, 2 and 4 have a link, view 3 has none: index 1 is view 2 and index 2 is view 4. Link
    // state 2 marks the view shown, state 1 a view that can be chosen.
    QCOMPARE(labels.size(), 3);
    QCOMPARE(labels.at(0)->text(), QStringLiteral("View 1"));
    QCOMPARE(labels.at(0)->getLinkState(), 2);
    QCOMPARE(labels.at(1)->getLinkState(), 1);
    // The selected link does nothing; another switches the view.
    d.view->vistaClicked(labels.at(0));
    QCOMPARE(d.model()->getNrVistaAttuale(), 1);
    d.view->vistaClicked(labels.at(1));
    QCOMPARE(d.model()->getNrVistaAttuale(), 2);
    QCOMPARE(labels.at(1)->getLinkState(), 2);
    QCOMPARE(labels.at(0)->getLinkState(), 1);
    QCOMPARE(d.table->GetVisteList().GetDefaultNrVista(), 2);
    QVERIFY(d.grid()->isColumnHidden(1));

    // The same choice through a combo box offered by a window.
    QComboBox combo;
    // The call fills the box and also ties it to the view: picking entry 2 switches to view 4,
    // which hides field 10 in column 0.
    d.view->aggiornaComboViste(&combo);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.currentIndex(), 1);
    combo.setCurrentIndex(2);
    QCOMPARE(d.model()->getNrVistaAttuale(), 4);
    QVERIFY(d.grid()->isColumnHidden(0));
}

void TabDatiViewTest::widthsInPixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("pixels");
    // The expected values are cut to whole numbers twice: 500 * 72 / 254 gives 141, and 141 * 120
    // / 100 gives 169. A single cut at the end would give 170.
    QTest::newRow("500 at 72 dpi, zoom 120") << 500 << 72 << 120 << 169;
    QTest::newRow("narrow width as stored") << 50 << 96 << 120 << 21;
    QTest::newRow("width 0") << 0 << 96 << 120 << 0;
    QTest::newRow("negative width truncates towards zero") << -300 << 96 << 120 << -135;
    QTest::newRow("huge width") << 1000000000 << 96 << 400 << 1511811020;
    // The product is far beyond the range of int, so the result stops at INT_MAX.
    QTest::newRow("largest width does not wrap") << INT_MAX << 600 << 400 << INT_MAX;
}

void TabDatiViewTest::widthsInPixels()
{
    QFETCH(int, width);
    QFETCH(int, dpi);
    QFETCH(int, zoom);
    QFETCH(int, pixels);
    QCOMPARE(TabDatiView::columnWidthToPixels(width, dpi, zoom), pixels);
    // The way back loses a little: 169 * 254 / 72 is cut to 596, and 596 * 100 / 120 to 496, not
    // 500.
    if (width == 500)
        QCOMPARE(TabDatiView::pixelsToColumnWidth(169, 72, 120), 496);
    // A resolution of 0 gives width 0 instead of a division by zero.
    QCOMPARE(TabDatiView::pixelsToColumnWidth(100, 0, 120), 0);
}

void TabDatiViewTest::switchingViewsKeepsTheVisibleColumn()
{
    ViewDoc d;
    // Posizione takes the model column first and then the row, while GetCurrentPosition gives back
    // a field number as colonna. In view 4 the third visible column is model column 3, hence 13
    // below.
    d.view->SetCurrentPosition(Posizione(2, 5));
    QCOMPARE(d.visibleOrdinal(d.grid()->currentIndex().column()), 2);
    // Four columns: still the third visible one, whatever field it is.
    d.view->ShowVista(4);
    QCOMPARE(d.grid()->currentIndex().row(), 5);
    QCOMPARE(d.visibleOrdinal(d.grid()->currentIndex().column()), 2);
    QCOMPARE(d.view->GetCurrentPosition().colonna, 13);
    // Two columns: the last visible one.
    d.view->ShowVista(2);
    // View 2 has no third visible column, so the cursor falls back to its last one, column 2.
    QCOMPARE(d.grid()->currentIndex().column(), d.model()->getLastVisibleColumn());
    QCOMPARE(d.grid()->currentIndex().row(), 5);
}

void TabDatiViewTest::zoomResizesTheFloatingToolbar()
{
    ViewDoc d;
    auto* toolbar = d.view->findChild<KivTableFloatingToolbar*>();
    QVERIFY(toolbar);
    const int before = d.grid()->verticalHeader()->defaultSectionSize();
    const QSize iconBefore = toolbar->iconSize();
    d.view->SetCurrentPosition(Posizione(1, 40));
    // Changing the setting alone does not touch the view; RifareZoom applies it.
    d.settings.Zoom = 300;
    d.view->RifareZoom();
    const int after = d.grid()->verticalHeader()->defaultSectionSize();
    QVERIFY(after > before);
    QVERIFY(toolbar->iconSize() != iconBefore);
    const QSize zoomed = toolbar->iconSize();
    // Setting the height again from the new row size must change nothing, which shows that the
    // zoom had already fitted the icons to it.
    toolbar->resetHeight(after);
    QCOMPARE(zoomed, toolbar->iconSize());
    // The cursor is where it was.
    QCOMPARE(d.grid()->currentIndex().row(), 40);
}

void TabDatiViewTest::openingAnEditorHidesTheFloatingToolbarAtOnce()
{
    ViewDoc d;
    auto* toolbar = d.view->findChild<KivTableFloatingToolbar*>();
    QVERIFY(toolbar);
    d.view->SetCurrentPosition(Posizione(0, 3));
    toolbar->show();
    QVERIFY(toolbar->isVisible());
    // No paint in between: the bar goes as the editor comes.
    d.grid()->edit(d.grid()->currentIndex());
    // The editor has to be there as well, or the hidden bar would prove nothing.
    QVERIFY(d.grid()->indexWidget(d.grid()->currentIndex()));
    QVERIFY(!toolbar->isVisible());
}

void TabDatiViewTest::copiedFrameBelongsToTheViewItWasCopiedIn()
{
    ViewDoc d;
    KivDelegate* delegate = d.view->GetKivDelegate();
    const int first = d.model()->getNrVistaAttuale();
    d.view->SetCurrentPosition(Posizione(0, 1));
    d.view->EditCopy();
    QVERIFY(delegate->hasCopiedCells());
    // The copied cells are not forgotten on a switch: the delegate reports none in view 4 and has
    // them again once the first view is back.
    d.view->ShowVista(4);
    QVERIFY(!delegate->hasCopiedCells());
    d.view->ShowVista(first);
    QVERIFY(delegate->hasCopiedCells());
}

void TabDatiViewTest::narrowedColumnHidesInOneUndoStep()
{
    ViewDoc d;
    StoriaUndo& undo = d.doc->GetStoriaUndo();
    const int steps = undo.GetUndoCount();
    // The arguments are the column and its new width in pixels, so this 12 is no field number,
    // unlike the 12 passed to GetColonnaByNcd. At 12 pixels the column is hidden;
    // columnsShowTheirStoredWidths drags one to 16, which stays.
    d.view->columnMouseResized(2, 12);
    QVERIFY(d.grid()->isColumnHidden(2));
    QVERIFY(!d.table->GetVisteList().GetVista(1).GetColonnaByNcd(12).IsVisible());
    QCOMPARE(undo.GetUndoCount(), steps + 1);
    QVERIFY(undo.UndoOperazione());
    QVERIFY(d.table->GetVisteList().GetVista(1).GetColonnaByNcd(12).IsVisible());
    // A table no favourite made writes into no favourites.
    QVERIFY(d.table->GetPreferitiParamId().isEmpty());
}

void TabDatiViewTest::resizedColumnStoresItsWidth()
{
    ViewDoc d;
    // The expected width is computed from the screen's own resolution, so the test holds on any
    // screen. At 96 dpi and zoom 120, 169 pixels are stored as 372 and come back as 168, which is
    // why the last check converts both ways instead of expecting 169.
    const int dpi = int(d.view->screen()->logicalDotsPerInchX());
    d.view->columnMouseResized(1, 169);
    QCOMPARE(d.table->GetVisteList().GetVista(1).GetColonnaByNcd(11).GetLargUnit(),
        TabDatiView::pixelsToColumnWidth(169, dpi, d.settings.Zoom));
    QVERIFY(d.doc->IsModified());
    d.view->RifareVisualizzazione();
    QCOMPARE(d.grid()->columnWidth(1),
        TabDatiView::columnWidthToPixels(
            TabDatiView::pixelsToColumnWidth(169, dpi, d.settings.Zoom), dpi, d.settings.Zoom));
}

// The columns of a new book are shown in the widths it stores, converted
// by the screen's resolution and the zoom, however narrow, and a column
// dragged narrow keeps that width through a zoom change.
void TabDatiViewTest::columnsShowTheirStoredWidths()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&messages).set(&settings);
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 110, 100);
    o.lingua = QLocale(QStringLiteral("en_US"));
    const auto doc = DocumentBuilder(o).programEngine().build();
    QVERIFY(doc);
    for (int id : { 100, 103, 110 }) {
        TabDatiView view(doc->GetTabDati(id), nullptr);
        view.resize(1800, 600);
        view.show();
        const int dpi = int(view.screen()->logicalDotsPerInchX());
        KivTableView* grid = view.GetTableView();
        KivTableModel* model = view.GetKivTableModel();
        for (int c = 0; c < model->columnCount(); ++c) {
            // A hidden column has width 0 in the grid, whatever width it stores.
            if (grid->isColumnHidden(c))
                continue;
            QCOMPARE(grid->columnWidth(c),
                TabDatiView::columnWidthToPixels(
                    model->retrieveColonna(c).GetLargUnit(), dpi, settings.Zoom));
        }
    }

    // From here on the services of d are in force, so the zoom to change is d.settings.Zoom and
    // not the one in settings above.
    ViewDoc d;
    const int dpi = int(d.view->screen()->logicalDotsPerInchX());
    d.model()->SetColonnaParametro(11, TipoColonna::COL_LARGUNIT, QStringLiteral("50"));
    d.view->RifareVisualizzazione();
    QCOMPARE(d.grid()->columnWidth(1), TabDatiView::columnWidthToPixels(50, dpi, d.settings.Zoom));
    d.view->columnMouseResized(1, 16);
    d.settings.Zoom = 100;
    d.view->RifareZoom();
    // The width was stored at zoom 120, so it is converted with 120 and shown with 100. At 96 dpi,
    // 16 pixels become width 35, and that becomes 13 pixels.
    QCOMPARE(d.grid()->columnWidth(1),
        TabDatiView::columnWidthToPixels(TabDatiView::pixelsToColumnWidth(16, dpi, 120), dpi, 100));
}

void TabDatiViewTest::viewStateComesBackWithTheDocument()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ViewDoc d;
    d.view->ShowVista(2);
    d.grid()->scrollTo(d.model()->index(30, 0), QAbstractItemView::PositionAtTop);
    QCOMPARE(d.grid()->rowAt(0), 30);
    // Row 40 is already in sight below row 30, so moving the cursor there must not scroll. Scroll
    // position and cursor row thus differ and are checked apart after the reload.
    d.view->SetCurrentPosition(Posizione(2, 40));
    QCOMPARE(d.grid()->rowAt(0), 30);
    QCOMPARE(d.visibleOrdinal(d.grid()->currentIndex().column()), 1);
    // Puts the view's state into the document's keys. It has to come before the save, as the
    // reloaded view reads its state from those keys.
    d.view->SysKey_SetSysKeyConValoriVariabili();

    QString error;
    const auto reread = saveAndReload(
        *d.doc, dir.filePath(QStringLiteral("view.ac2")), DocumentBuilder(), &error);
    QVERIFY2(reread, qPrintable(error));
    KDTabDati* table = reread->GetTabDati(TableId);
    QVERIFY(table);
    TabDatiView view(table, nullptr);
    view.resize(900, 700);
    view.show();
    view.SysKey_SetVaribiliConValoriSysKey();
    QCOMPARE(view.GetKivTableModel()->getNrVistaAttuale(), 2);
    QCOMPARE(view.GetTableView()->rowAt(0), 30);
    QCOMPARE(view.GetTableView()->currentIndex().row(), 40);
    QCOMPARE(view.GetTableView()->currentIndex().column(), 2);
}

void TabDatiViewTest::viewStateFromAFileIsCheckedFirst_data()
{
    QTest::addColumn<int>("vista");
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("scrollRiga");
    QTest::newRow("all out of range") << 99 << 100000 << 50 << 99999;
    QTest::newRow("all negative") << -4 << -7 << -3 << -9;
    QTest::newRow("huge") << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
}

void TabDatiViewTest::viewStateFromAFileIsCheckedFirst()
{
    QFETCH(int, vista);
    QFETCH(int, riga);
    QFETCH(int, col);
    QFETCH(int, scrollRiga);
    ViewDoc d;
    const QString key = d.table->GetDataID_CsKey1();
    const QString group = TabDatiView::SysKeyGroup;
    // The state is written under the table's key and the view's group, where the view looks for
    // it, as a damaged file would bring it.
    d.doc->SysKey_SetValue(long(vista), key, group, QStringLiteral("vista"));
    d.doc->SysKey_SetValue(long(riga), key, group, QStringLiteral("riga"));
    d.doc->SysKey_SetValue(long(col), key, group, QStringLiteral("col"));
    d.doc->SysKey_SetValue(long(scrollRiga), key, group, QStringLiteral("scrollRiga"));
    // Widths stored as nonsense change nothing the grid cannot take.
    d.table->GetVisteList().SetColonnaParametro(
        1, 10, TipoColonna::COL_LARGUNIT, QStringLiteral("-80"));
    d.table->GetVisteList().SetColonnaParametro(
        1, 11, TipoColonna::COL_LARGUNIT, QStringLiteral("2000000000"));
    // A new view is needed for the widths just stored to be read from the start. Width -80 must
    // still give at least 12 pixels and 2000000000 at most 4000.
    d.show();
    d.view->SysKey_SetVaribiliConValoriSysKey();
    QCOMPARE(d.model()->getNrVistaAttuale(), 1);
    QVERIFY(d.grid()->columnWidth(0) >= 12);
    QVERIFY(d.grid()->columnWidth(1) <= 4000);
    QVERIFY(d.grid()->indexAt(QPoint(0, 0)).isValid());
}

void TabDatiViewTest::selectionSumAndPosition()
{
    ViewDoc d;
    const int amountColumn = 3;
    d.grid()->setCurrentIndex(d.model()->index(4, 0));
    // Rows 2, 3 and 4: row 3 has no amount.
    d.grid()->selectionModel()->select(
        QItemSelection(d.model()->index(2, amountColumn), d.model()->index(4, amountColumn)),
        QItemSelectionModel::ClearAndSelect);
    // Rows 2 and 4 hold 2 and 4, so the sum is 6 over 2 cells; the empty cell is not counted.
    QCOMPARE(d.view->selectionSum(), qMakePair(QStringLiteral("6"), 2));
    InfoMessages info;
    d.view->RecuperaInfo(info);
    // The current cell stays in row 4, counted from 1 as 5, since selecting through the selection
    // model does not move it. The total is one more than the 120 rows built.
    QCOMPARE(info.statusBarText, QStringLiteral("5/121"));
    QVERIFY(info.labelText.contains(QStringLiteral("Count: 2")));
    QVERIFY(info.labelText.contains(QStringLiteral("Sum: ")));

    // Text cells add nothing; one cell shows no sum.
    d.grid()->selectionModel()->select(
        QItemSelection(d.model()->index(2, 0), d.model()->index(4, 0)),
        QItemSelectionModel::ClearAndSelect);
    QCOMPARE(d.view->selectionSum().second, 0);
    d.grid()->selectionModel()->select(
        d.model()->index(2, amountColumn), QItemSelectionModel::ClearAndSelect);
    InfoMessages single;
    d.view->RecuperaInfo(single);
    QVERIFY(single.labelText.isEmpty());
    // A single selected cell does not count as a selection, so even its own row is not in it.
    QVERIFY(!d.view->IsInCurrentSelection(2, 0));

    d.settings.SumSelection = false;
    d.grid()->selectionModel()->select(
        QItemSelection(d.model()->index(2, amountColumn), d.model()->index(4, amountColumn)),
        QItemSelectionModel::ClearAndSelect);
    QCOMPARE(d.view->selectionSum().second, 0);
}

void TabDatiViewTest::selectionOverVisibleColumns()
{
    ViewDoc d;
    d.grid()->selectionModel()->select(d.model()->index(1, 1), QItemSelectionModel::ClearAndSelect);
    QVERIFY(d.view->GetTabDatiSelection().tuttaTabella);

    d.model()->SetColonnaParametro(13, TipoColonna::COL_VISIBILE, QString());
    d.view->aggiornaColonneVista();
    d.grid()->selectionModel()->select(
        QItemSelection(d.model()->index(3, 2), d.model()->index(6, 4)),
        QItemSelectionModel::ClearAndSelect);
    const TabDatiSelection selection = d.view->GetTabDatiSelection();
    QVERIFY(!selection.tuttaTabella);
    QCOMPARE(selection.primaRiga, 3);
    QCOMPARE(selection.ultimaRiga, 6);
    // The column bounds are places among the visible columns: with column 3 hidden, column 4 is
    // the fourth visible one and has place 3. The list then holds 4 rows times 2 visible columns,
    // 8 cells.
    QCOMPARE(selection.primaColonna, 2);
    QCOMPARE(selection.ultimaColonna, 3);
    QVERIFY(d.view->IsInCurrentSelection(5, 0));
    QCOMPARE(d.view->GetTabDatiSelectionList().size(), 8);
}

void TabDatiViewTest::cursorPositionByField()
{
    ViewDoc d;
    // This overload takes the row and then a field number, the other way round from Posizione;
    // field 12 is column 2.
    d.view->SetCurrentPosition(7, 12);
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(7, 2));
    // Row -1 asks for no particular row and matches wherever the cursor is.
    QVERIFY(d.view->IsCurrentPosition(-1, 0));
    QVERIFY(d.view->IsCurrentPosition(7, 12));
    d.model()->SetColonnaParametro(14, TipoColonna::COL_VISIBILE, QString());
    d.view->aggiornaColonneVista();
    // A hidden field keeps the current column.
    d.view->SetCurrentPosition(9, 14);
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(9, 2));
    // A position that no longer exists leaves no current cell.
    d.view->SetCurrentPosition(Posizione(1, 500));
    QVERIFY(!d.grid()->currentIndex().isValid());
    QCOMPARE(d.view->GetCurrentPosition().riga, -1);
    d.view->SetCurrentPosition(Posizione(1, 9));
    QCOMPARE(d.grid()->currentIndex(), d.model()->index(9, 1));
    QVERIFY(!d.view->campoVisibile(14));
    QVERIFY(!d.view->IsTabClosable());
    QCOMPARE(d.view->GetHeader(), QStringLiteral("Items"));
}

void TabDatiViewTest::withoutATable()
{
    // A view without a table must answer its queries with neutral values: no position, the whole
    // table as selection and no status text.
    TabDatiView view(nullptr, nullptr);
    QVERIFY(!view.GetTabDati());
    QVERIFY(view.IsTabClosable());
    QCOMPARE(view.GetCurrentPosition().riga, -1);
    QVERIFY(view.GetPrintableSelection().tuttaTabella);
    InfoMessages info;
    view.RecuperaInfo(info);
    QVERIFY(info.statusBarText.isEmpty());
}

// The moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file.
KIVARA_REGISTER_TEST(TabDatiViewTest)
#include "tst_tabdatiview.moc"
