// The show and hide steps of the data analysis filter.
#include "devtools/analizzadatiproxymodel.h"
#include "devtools/testregistry.h"

#include <QStandardItemModel>
#include <QTest>

namespace {

// Builds filter steps, hands lists of them to an AnalizzaDatiProxyModel over a small item model
// and compares the rows left with the rows expected. The step helper makes one step, fill loads
// the source from "a|b" strings, and shown reads the proxy back in that same form, so both sides
// compare as plain string lists. One table-driven test covers single and combined steps; the other
// two cover a source without columns and a list that is set twice.
OperazioneFiltroDati step(qint32 tipo, qint32 confronto, const QStringList& testi, qint32 colonna)
{
    OperazioneFiltroDati operazione;
    operazione.tipo = tipo;
    operazione.confronto = confronto;
    operazione.testi = testi;
    operazione.colonna = colonna;
    return operazione;
}

// Rows of two columns, "a|b" each.
void fill(QStandardItemModel& model, const QStringList& rows)
{
    for (const QString& row : rows) {
        QList<QStandardItem*> items;
        // The split keeps empty parts, so "|cAB" gives an empty first cell and "cAB".
        for (const QString& cell : row.split(QLatin1Char('|')))
            items.append(new QStandardItem(cell));
        model.appendRow(items);
    }
}

QStringList shown(const QSortFilterProxyModel& proxy)
{
    QStringList rows;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < proxy.columnCount(); ++column)
            cells.append(proxy.index(row, column).data().toString());
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

using Steps = QList<OperazioneFiltroDati>;
// The test table stores its values by meta type, so the list type has to be declared. The macro
// specialises a Qt template and must therefore stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

class AnalizzaDatiProxyModelTest : public QObject
{
    Q_OBJECT

private slots:
    void stepsLetRowsThrough_data();
    void stepsLetRowsThrough();
    void rowsOfAModelWithoutColumns();
    void settingTheSameListFiltersAgain();
};

void AnalizzaDatiProxyModelTest::stepsLetRowsThrough_data()
{
    using O = OperazioneFiltroDati;
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("rows");
    // These are the rows, in the same order, that stepsLetRowsThrough loads into its model; change
    // both lists together.
    const QStringList all = { "ALFA|z1", "beta|x", "alfa |y", "Xylo|ab", "|cAB", "a|q", "A|zz" };

    QTest::newRow("no step") << Steps() << all;
    QTest::newRow("show, no texts")
        << Steps { step(O::Visualizza, O::Uguale, {}, 0) } << QStringList();
    QTest::newRow("hide, no texts") << Steps { step(O::Nascondi, O::Contiene, {}, 0) } << all;
    // "alfa " differs from "alfa" by its trailing blank, so that row drops out, while "ALFA"
    // passes.
    QTest::newRow("show equals, case ignored, blanks kept")
        << Steps { step(O::Visualizza, O::Uguale, { "alfa", "Beta" }, 0) }
        << QStringList { "ALFA|z1", "beta|x" };
    QTest::newRow("show starts with") << Steps { step(O::Visualizza, O::IniziaPer, { "AL" }, 0) }
                                      << QStringList { "ALFA|z1", "alfa |y" };
    QTest::newRow("hide starts with, empty cell shown")
        << Steps { step(O::Nascondi, O::IniziaPer, { "x" }, 0) }
        << QStringList { "ALFA|z1", "beta|x", "alfa |y", "|cAB", "a|q", "A|zz" };
    // Column -1 stands for the whole row: "ab" is found in the second cells "ab" and "cAB".
    QTest::newRow("show contains in any column, case ignored")
        << Steps { step(O::Visualizza, O::Contiene, { "ab" }, -1) }
        << QStringList { "Xylo|ab", "|cAB" };
    QTest::newRow("show contains an empty text in any column")
        << Steps { step(O::Visualizza, O::Contiene, { "" }, -1) } << all;
    QTest::newRow("hide contains") << Steps { step(O::Nascondi, O::Contiene, { "Z", "q" }, 1) }
                                   << QStringList { "beta|x", "alfa |y", "Xylo|ab", "|cAB" };
    QTest::newRow("equals only an empty cell with an empty text")
        << Steps { step(O::Visualizza, O::Uguale, { "" }, 0) } << QStringList { "|cAB" };
    // The first step leaves "a|q" and "A|zz"; the second then drops "A|zz" for its "z".
    QTest::newRow("two steps joined by and") << Steps { step(O::Visualizza, O::Uguale, { "a" }, 0),
        step(O::Nascondi, O::Contiene, { "z" }, 1) }
                                             << QStringList { "a|q" };
    // Kinds 0 and 3 are neither show nor hide, and such a step lets the rows pass whatever its
    // texts are.
    QTest::newRow("no kind of step")
        << Steps { step(0, O::Uguale, { "x" }, 0), step(3, O::Uguale, {}, 0) } << all;
    // Comparison 1 matches no cell, so showing keeps nothing and hiding, below, drops nothing.
    QTest::newRow("show with no test")
        << Steps { step(O::Visualizza, 1, { "ALFA" }, 0) } << QStringList();
    QTest::newRow("hide with no test") << Steps { step(O::Nascondi, 1, { "ALFA" }, 0) } << all;
    QTest::newRow("wildcards are plain characters")
        << Steps { step(O::Visualizza, O::Contiene, { "*" }, 0) } << QStringList();
}

void AnalizzaDatiProxyModelTest::stepsLetRowsThrough()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, rows);
    QStandardItemModel model;
    fill(model, { "ALFA|z1", "beta|x", "alfa |y", "Xylo|ab", "|cAB", "a|q", "A|zz" });
    AnalizzaDatiProxyModel proxy(nullptr);
    proxy.setSourceModel(&model);
    proxy.SetFiltroDati(steps);
    QCOMPARE(shown(proxy), rows);
}

void AnalizzaDatiProxyModelTest::rowsOfAModelWithoutColumns()
{
    QStandardItemModel model(3, 0);
    AnalizzaDatiProxyModel proxy(nullptr);
    proxy.setSourceModel(&model);
    QCOMPARE(proxy.rowCount(), 3);
    // Even an empty text needs a cell to be found in. Without columns there is none, so the three
    // rows fail the show step.
    proxy.SetFiltroDati(
        { step(OperazioneFiltroDati::Visualizza, OperazioneFiltroDati::Contiene, { "" }, -1) });
    QCOMPARE(proxy.rowCount(), 0);
}

void AnalizzaDatiProxyModelTest::settingTheSameListFiltersAgain()
{
    QStandardItemModel model;
    fill(model, { "a|1", "b|2" });
    AnalizzaDatiProxyModel proxy(nullptr);
    proxy.setSourceModel(&model);
    const Steps steps
        = { step(OperazioneFiltroDati::Visualizza, OperazioneFiltroDati::Uguale, { "a" }, 0) };
    proxy.SetFiltroDati(steps);
    QCOMPARE(proxy.rowCount(), 1);
    // A source change the filter model was not told of.
    {
        // With its signals blocked the model changes silently, so the proxy still counts one row
        // until it is told to filter.
        const QSignalBlocker blocker(&model);
        model.item(1, 0)->setText(QStringLiteral("A"));
    }
    QCOMPARE(proxy.rowCount(), 1);
    // An equal list must not be skipped as unchanged: filtering again finds "A" equal to "a",
    // which makes two rows.
    proxy.SetFiltroDati(steps);
    QCOMPARE(proxy.rowCount(), 2);
}

KIVARA_REGISTER_TEST(AnalizzaDatiProxyModelTest)
#include "tst_analizzadatiproxymodel.moc"
