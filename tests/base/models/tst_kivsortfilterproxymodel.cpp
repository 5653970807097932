/*
 * Exercises sorting and filtering of a table through its proxy model, on a document built in
 * memory. The data flows from the document's table through the table model to the proxy; a test
 * acts on the proxy or the model and then compares cell texts, mapped row numbers, headers or
 * signal counts. The ownership test at the end needs no document and uses models with a null
 * table.
 */
#include "base/models/kivsortfilterproxymodel.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int TableId = 100;
constexpr int FirstField = 10;

// A real document with one table whose columns have the given value types
// (fields 10, 11, ...) and whose rows hold the given internal texts, with a
// table model and its proxy.
struct ProxyDoc
{
    // The managers are installed before the document is built, so the build and the table already
    // run with them in place. Values go in by field number, and column c is then bound to field 10
    // + c, so types and cell texts must be listed in the same column order.
    ProxyDoc(const QList<TipoValoreCampo>& types, const QList<QStringList>& rows)
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        for (const QStringList& values : rows) {
            DocumentBuilder::Row row;
            for (int c = 0; c < values.size(); ++c)
                row.append({ FirstField + c, values.at(c) });
            builder.row(row);
        }
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        for (int c = 0; c < types.size(); ++c)
            table->AppendColonna(TipoColonna(
                QStringLiteral("C%1").arg(c), FirstField + c, TipoDefCampo(types.at(c)), 300));
        model = std::make_unique<KivTableModel>(table, nullptr);
        proxy = model->createSortFilterProxy(nullptr);
    }

    // The internal texts of a column in the proxy's row order.
    QStringList column(int c) const
    {
        // While the model's empty bottom line is visible it adds a final "" to this list, so
        // comparing whole lists also checks whether that line is hidden.
        QStringList out;
        for (int r = 0; r < proxy->rowCount(); ++r)
            out << proxy->index(r, c).data(KivTableModel::RawValueRole).toString();
        return out;
    }

    // Members are destroyed in reverse order: the model goes first and takes the proxy with it,
    // then the document that the table pointer came from, then the managers and the two objects
    // registered in them. Keep this order when adding members.
    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<KivTableModel> model;
    KivSortfilterProxyModel* proxy = nullptr;
};

QList<QStringList> oneColumn(const QStringList& values)
{
    // An empty text still yields a row with one empty cell, which the sort cases with "" rely on.
    QList<QStringList> rows;
    for (const QString& v : values)
        rows << QStringList { v };
    return rows;
}

} // namespace

class KivSortfilterProxyModelTest : public QObject
{
    Q_OBJECT

private slots:
    void sortFollowsTheValueType_data();
    void sortFollowsTheValueType();
    void bottomLineHiddenOnlyWhileSortingOrFiltering();
    void filterPatterns_data();
    void filterPatterns();
    void rowsMapBackToTheTable();
    void headerArrowsShowTheSortOrder();
    void proxyIsMadeOnceAndOwnedByTheModel();
};

void KivSortfilterProxyModelTest::sortFollowsTheValueType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("ascending");
    // Dates are taken relative to the current day, because an empty date sorts as today: it must
    // land after the fixed 2024 dates and before the one a year ahead.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString nextYear = QDate::currentDate().addYears(1).toString(QStringLiteral("yyyyMMdd"));
    // Plain text order would put "10" before "9" and "B" before "a"; the expected order compares
    // digits as numbers and ignores case.
    QTest::newRow("text: 9 before 10, a before B")
        << int(TVC_TESTO) << QStringList { "B", "10", "a", "9" }
        << QStringList { "9", "10", "a", "B" };
    QTest::newRow("text: empty reads as zero among digits")
        << int(TVC_TESTO) << QStringList { "2", "", "1" } << QStringList { "", "1", "2" };
    // Compared as texts, "100" would come before "12"; as amounts the order is -5.50, 3.25, 12,
    // 100.
    QTest::newRow("amount: signed decimals")
        << int(TVC_IMPORTO) << QStringList { "12", "-5.50", "3.25", "100" }
        << QStringList { "-5.50", "3.25", "12", "100" };
    QTest::newRow("number: decimals, not texts")
        << int(TVC_NUMERO) << QStringList { "10.5", "9", "-1" }
        << QStringList { "-1", "9", "10.5" };
    QTest::newRow("date: calendar order, empty as today")
        << int(TVC_DATA) << QStringList { nextYear, "20240201", "", "20240131" }
        << QStringList { "20240131", "20240201", "", nextYear };
    // Both cells compare as equal, so this case fails if the sort does not keep equal rows in
    // table order.
    QTest::newRow("date: today and empty are equal, order kept")
        << int(TVC_DATA) << QStringList { today, "" } << QStringList { today, "" };
    QTest::newRow("boolean: empty values first")
        << int(TVC_BOOL) << QStringList { "1", "", "1", "" } << QStringList { "", "", "1", "1" };
}

void KivSortfilterProxyModelTest::sortFollowsTheValueType()
{
    QFETCH(int, type);
    QFETCH(QStringList, values);
    QFETCH(QStringList, ascending);
    ProxyDoc d({ TipoValoreCampo(type) }, oneColumn(values));
    // The spy is attached after the fixture is complete, so the count of 1 belongs to the single
    // sort() call.
    QSignalSpy changed(d.proxy, &KivSortfilterProxyModel::sortAndFilterChanged);

    d.proxy->sort(0, Qt::AscendingOrder);
    QCOMPARE(d.column(0), ascending);
    QCOMPARE(changed.count(), 1);
    // The table keeps its own order.
    for (int r = 0; r < values.size(); ++r) {
        QString stored;
        d.table->CampoDatiGet(r, FirstField, stored);
        QCOMPARE(stored, values.at(r));
    }
}

void KivSortfilterProxyModelTest::bottomLineHiddenOnlyWhileSortingOrFiltering()
{
    ProxyDoc d({ TVC_TESTO }, oneColumn({ "b", "a", "c" }));
    // Three stored rows plus the empty bottom line make four.
    QCOMPARE(d.model->rowCount(), 4);
    QCOMPARE(d.proxy->rowCount(), 4);
    QVERIFY(!d.proxy->isFilteringOrSorting());

    d.proxy->sort(0, Qt::DescendingOrder);
    QVERIFY(d.proxy->isFilteringOrSorting());
    QCOMPARE(d.column(0), (QStringList { "c", "b", "a" }));

    // "*" accepts all three rows yet still counts as a filter. Once column -1 switches sorting
    // off, the filter alone keeps the bottom line hidden, so 3 rows remain instead of 4.
    d.proxy->setStringFilter(QStringLiteral("*"));
    d.proxy->sort(-1, Qt::AscendingOrder);
    QVERIFY(d.proxy->isFilteringOrSorting());
    QCOMPARE(d.proxy->rowCount(), 3);

    // With sorting already off, an empty pattern ends the last reason to hide the bottom line: it
    // returns as row 3 and the others go back to table order.
    d.proxy->setStringFilter(QString());
    QVERIFY(!d.proxy->isFilteringOrSorting());
    QCOMPARE(d.column(0), (QStringList { "b", "a", "c", "" }));
    QVERIFY(d.model->isEmptyBottomLine(d.proxy->mapRowToModel(3)));
}

void KivSortfilterProxyModelTest::filterPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("accepted");
    // A pattern may match anywhere in a cell: "ABzzC" inside "xxABzzC" fits, and so does "abc",
    // where the star stands for nothing.
    QTest::newRow("star between letters, any case") << "ab*c" << QStringList { "0", "1" };
    // The question mark needs one character, so only row 3, with both cells empty, drops out; row
    // 4 passes through its second cell.
    QTest::newRow("question mark: any non-empty cell") << "?" << QStringList { "0", "1", "2", "4" };
    // Row 0 matches by the "Bz" in "xxABzzC", row 4 by the "qz" in its second cell.
    QTest::newRow("set of characters") << "[bq]z" << QStringList { "0", "4" };
    QTest::newRow("found in the second column") << "note" << QStringList { "4" };
    QTest::newRow("no match") << "zzzz" << QStringList {};
}

void KivSortfilterProxyModelTest::filterPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, accepted);
    // The first column holds the row number in the second cell of each row,
    // so that the accepted rows can be named.
    ProxyDoc d({ TVC_TESTO, TVC_TESTO },
        { { "xxABzzC", "" }, { "abc", "" }, { "nothing", "" }, { "", "" }, { "", "qz note" } });
    d.proxy->setStringFilter(pattern);
    // Accepted rows are named by their model row number, and filtering alone leaves them in table
    // order.
    QStringList rows;
    for (int r = 0; r < d.proxy->rowCount(); ++r)
        rows << QString::number(d.proxy->mapRowToModel(r));
    QCOMPARE(rows, accepted);
}

void KivSortfilterProxyModelTest::rowsMapBackToTheTable()
{
    ProxyDoc d({ TVC_TESTO, TVC_IMPORTO },
        { { "r0", "10.00" }, { "r1", "250.00" }, { "r2", "-3.00" }, { "r3", "99.50" } });
    QCOMPARE(d.model->getNumeroRigaTabDati(2), 2);
    // Descending amounts are 250.00, 99.50, 10.00, -3.00, so the proxy shows table rows 1, 3, 0,
    // 2. The model's getNumeroRigaTabDati() takes a row as displayed and follows the same mapping:
    // 1 gives 3, and 0 gives 1.
    d.proxy->sort(1, Qt::DescendingOrder);
    QCOMPARE(d.proxy->mapRowToModel(1), 3);
    QCOMPARE(d.model->getNumeroRigaTabDati(1), 3);
    QCOMPARE(d.model->getNumeroRigaTabDati(0), 1);
    // Four rows are shown, numbered 0 to 3, so row 4 is past the end and maps to -1.
    QCOMPARE(d.proxy->mapRowToModel(4), -1);

    // This time the filter is set through the model, which must pass it to the proxy and emit
    // layoutChanged itself, once. Only "r2" remains, so displayed row 0 is table row 2.
    QSignalSpy layout(d.model.get(), &QAbstractItemModel::layoutChanged);
    d.model->setStringFilter(QStringLiteral("r2"));
    QCOMPARE(layout.count(), 1);
    QCOMPARE(d.model->getNumeroRigaTabDati(0), 2);
}

void KivSortfilterProxyModelTest::headerArrowsShowTheSortOrder()
{
    ProxyDoc d({ TVC_TESTO, TVC_IMPORTO }, { { "a", "1" } });
    // The captions come from the source model and serve as the reference without arrows.
    const QString first = d.model->headerData(0, Qt::Horizontal).toString();
    const QString second = d.model->headerData(1, Qt::Horizontal).toString();
    QVERIFY(!second.isEmpty());

    d.proxy->sort(1, Qt::AscendingOrder);
    QCOMPARE(d.proxy->headerData(1, Qt::Horizontal).toString(), second + QStringLiteral(" \u25B2"));
    QCOMPARE(d.proxy->headerData(0, Qt::Horizontal).toString(), first);
    d.proxy->sort(1, Qt::DescendingOrder);
    QCOMPARE(d.proxy->headerData(1, Qt::Horizontal).toString(), second + QStringLiteral(" \u25BC"));
    // The arrow belongs to the display text only; the tooltip passes through unchanged.
    QCOMPARE(d.proxy->headerData(1, Qt::Horizontal, Qt::ToolTipRole),
        d.model->headerData(1, Qt::Horizontal, Qt::ToolTipRole));
    d.proxy->sort(-1, Qt::AscendingOrder);
    QCOMPARE(d.proxy->headerData(1, Qt::Horizontal).toString(), second);
}

void KivSortfilterProxyModelTest::proxyIsMadeOnceAndOwnedByTheModel()
{
    auto model = std::make_unique<KivTableModel>(nullptr);
    QCOMPARE(model->getSortFilterProxy(), nullptr);
    // With no proxy there is nothing to map, so the row number comes back as given.
    QCOMPARE(model->getNumeroRigaTabDati(5), 5);
    model->setStringFilter(QStringLiteral("x")); // without a proxy: nothing

    QObject parent;
    KivSortfilterProxyModel* proxy = model->createSortFilterProxy(&parent);
    // A second call returns the existing proxy, whatever parent it is given.
    QCOMPARE(model->createSortFilterProxy(nullptr), proxy);
    QCOMPARE(proxy->sourceModel(), model.get());
    // With dynamic sorting off, Qt does not sort or filter again by itself when source data
    // changes.
    QVERIFY(!proxy->dynamicSortFilter());
    QSignalSpy gone(proxy, &QObject::destroyed);
    // Destroying the model must delete the proxy even though it has another parent; a destroyed
    // QObject also leaves its parent's child list, which is therefore empty.
    model.reset();
    QCOMPARE(gone.count(), 1);
    QVERIFY(parent.children().isEmpty());

    // A parent that goes first leaves the model without a dangling proxy.
    auto other = std::make_unique<KivTableModel>(nullptr);
    auto owner = std::make_unique<QObject>();
    other->createSortFilterProxy(owner.get());
    owner.reset();
    QCOMPARE(other->getSortFilterProxy(), nullptr);
}

KIVARA_REGISTER_TEST(KivSortfilterProxyModelTest)
#include "tst_kivsortfilterproxymodel.moc"
