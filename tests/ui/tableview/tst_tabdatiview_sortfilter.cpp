/*
 * Drives the column header and the text filter of a table view, first with no sort and filter
 * proxy on its model, then with one the test creates itself. SortDoc supplies a shown view over
 * three rows of a single text column, in the order b, c, a; the model adds an empty bottom line,
 * hence the row count of 4. A header click is simulated by handing a header position straight to
 * the view, while filter texts reach their slot by name through the meta-object.
 */
#include "base/models/kivsortfilterproxymodel.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include <qpa/qwindowsysteminterface.h>

namespace {

constexpr int TableId = 100;
constexpr int ColA = 10;

struct SortDoc
{
    SortDoc()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        for (const char* value : { "b", "c", "a" })
            builder.row({ { ColA, QLatin1String(value) } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(TipoColonna(QStringLiteral("A"), ColA, TipoDefCampo(TVC_TESTO), 300));
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(600, 400);
        view->show();
    }

    // Members are destroyed from the last to the first: the view goes before the document its
    // table pointer leads into, and the managers' registration ends before the settings and
    // messages it refers to.
    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

QPoint headerPoint(TabDatiView& view, int column)
{
    // sectionViewportPosition already allows for horizontal scrolling; 5 pixels further in, the
    // point lies inside the section.
    QHeaderView* header = view.GetTableView()->horizontalHeader();
    return QPoint(header->sectionViewportPosition(column) + 5, 5);
}

} // namespace

class TabDatiViewSortFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutProxyTheHeaderSelectsTheColumn();
    void headerCyclesAscendingDescendingAndTableOrder();
    void textFilterGoesToTheProxy();
    void textFilterDeliversTheKeysWaitingMeanwhile();
};

void TabDatiViewSortFilterTest::withoutProxyTheHeaderSelectsTheColumn()
{
    SortDoc d;
    // With no proxy, neither a quick sort nor a filter text may create one behind the caller's
    // back; the header then falls back to selecting the column.
    d.view->filterToggleQuickSort(0);
    QMetaObject::invokeMethod(
        d.view.get(), "filterTextChanged", Q_ARG(QString, QStringLiteral("a")));
    QCOMPARE(d.view->GetKivTableModel()->getSortFilterProxy(), nullptr);
    d.view->tableHorizHeaderContextMenu(headerPoint(*d.view, 0));
    QVERIFY(d.view->GetTableView()->selectionModel()->isColumnSelected(0, QModelIndex()));
}

void TabDatiViewSortFilterTest::headerCyclesAscendingDescendingAndTableOrder()
{
    SortDoc d;
    KivSortfilterProxyModel* proxy
        = d.view->GetKivTableModel()->createSortFilterProxy(d.view.get());
    const QPoint point = headerPoint(*d.view, 0);

    d.view->tableHorizHeaderContextMenu(point);
    QCOMPARE(proxy->sortColumn(), 0);
    QCOMPARE(proxy->sortOrder(), Qt::AscendingOrder);
    QCOMPARE(proxy->index(0, 0).data().toString(), QStringLiteral("a"));
    QVERIFY(!d.view->GetTableView()->selectionModel()->isColumnSelected(0, QModelIndex()));

    d.view->tableHorizHeaderContextMenu(point);
    QCOMPARE(proxy->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(proxy->index(0, 0).data().toString(), QStringLiteral("c"));

    d.view->tableHorizHeaderContextMenu(point);
    // Qt reports -1 for "not sorted", so the third click brings back the table's own order, b
    // first, and not merely another direction.
    QCOMPARE(proxy->sortColumn(), -1);
    QVERIFY(!proxy->isFilteringOrSorting());
    QCOMPARE(proxy->index(0, 0).data().toString(), QStringLiteral("b"));
    QCOMPARE(proxy->rowCount(), 4);
}

void TabDatiViewSortFilterTest::textFilterGoesToTheProxy()
{
    SortDoc d;
    KivSortfilterProxyModel* proxy
        = d.view->GetKivTableModel()->createSortFilterProxy(d.view.get());
    QMetaObject::invokeMethod(
        d.view.get(), "filterTextChanged", Q_ARG(QString, QStringLiteral("C")));
    // A capital C finds the row "c", so case does not matter, and the empty bottom line is
    // filtered out too. Proxy row 0 must then map to table row 1, the place of "c" in b, c, a.
    QCOMPARE(proxy->rowCount(), 1);
    QCOMPARE(d.view->GetKivTableModel()->getNumeroRigaTabDati(0), 1);
    QMetaObject::invokeMethod(d.view.get(), "filterTextChanged", Q_ARG(QString, QString()));
    QCOMPARE(proxy->rowCount(), 4);
}

// The filter lets every pending event through, the keys typed meanwhile
// into the filter's own field too.
void TabDatiViewSortFilterTest::textFilterDeliversTheKeysWaitingMeanwhile()
{
    SortDoc d;
    d.view->GetKivTableModel()->createSortFilterProxy(d.view.get());
    QLineEdit field;
    field.show();
    field.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    QWindow* window = field.windowHandle();
    // Asynchronous delivery leaves the key events in the window system's queue. No event loop runs
    // between here and the filter call, so the "x" checked below can reach the field only while
    // filterTextChanged is working.
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QMetaObject::invokeMethod(
        d.view.get(), "filterTextChanged", Q_ARG(QString, QStringLiteral("C")));
    QCOMPARE(field.text(), QStringLiteral("x"));
    QCOMPARE(d.view->GetKivTableModel()->getSortFilterProxy()->rowCount(), 1);
}

KIVARA_REGISTER_TEST(TabDatiViewSortFilterTest)
#include "tst_tabdatiview_sortfilter.moc"
