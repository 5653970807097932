/*
 * These tests check the item model that shows a chart's tree in two columns, the description and
 * the options. The model works on the root item of a Tree and hides the sections the reader opened
 * without a code, so indexes, parents and row numbers differ from those of the items. Setters
 * change an item's options and announce it with dataChanged, while a new options text, changed
 * defaults or a rebuilt tree reset the model. The tests read the result through model roles, the
 * setters' counterparts and signal spies.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/reportsezionimodelindex.h"
#include "tests/kivapp/contbase/report/reportchart.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QSignalSpy>
#include <QTest>

using namespace reportchart;

class ReportSezioniModelIndexTest : public QObject
{
    Q_OBJECT

private slots:
    void implicitSectionsAreSkipped();
    void displayFlagsAndChecks();
    void uncheckingASectionGreysItsRows();
    void optionSettersAndResets();
};

namespace {

// Group and account stay empty, so such a row is a title, a section or plain text, and its label
// is made of code and description.
Row row(const QString& code, const QString& options, const QString& desc)
{
    return { code, options, QString(), QString(), desc, QString() };
}

// Rows before the first code and after each title fall into sections that
// the reader opens by itself.
QList<Row> chart()
{
    // Row 2 is the title, row 4 a section with group 5 and account 6, row 7 a heading 2 with
    // section 8. Rows 0, 1 and 3 have data but no section before them, and row 9 belongs to
    // section 8.
    return { row("", "", "Intro"), row("", "", "Intro 2"), row("*", "", "Balance"),
        row("", "", "Lead"), row("1", "", "Assets"),
        { QString(), QString(), "G", QString(), "Group", QString() },
        { QString(), QString(), QString(), "1000", "Cash", "G" }, row("**", "", "Sub"),
        row("2", "", "Liabilities"), row("", "", "Debt") };
}

// Reads column 0 of the direct children only, so each level of the model is compared by itself.
QStringList labels(const QAbstractItemModel& m, const QModelIndex& parent)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(parent); ++r)
        out << m.index(r, 0, parent).data().toString();
    return out;
}

} // namespace

void ReportSezioniModelIndexTest::implicitSectionsAreSkipped()
{
    Tree t(chart());
    // The two S-1 items are the ones the model must hide: their rows 0, 1 and 3 show up one level
    // higher.
    QCOMPARE(render(&t.root), QStringLiteral("R[S-1[r0,r1],T2[S-1[r3],S4[r5,r6],T7[S8[r9]]]]"));
    ParametriReport defaults;
    ReportSezioniModelIndex model(&defaults, &t.root, nullptr);
    // The tester checks the model's consistency at once and again whenever it signals a change, so
    // it also covers the reset further down.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(labels(model, QModelIndex()), QStringList({ "Intro", "Intro 2", "* Balance" }));
    const QModelIndex title = model.index(2, 0, QModelIndex());
    // "Lead" lies in a hidden section and "1 Assets" is a section itself, yet both are direct
    // children of the title, numbered without a gap.
    QCOMPARE(labels(model, title), QStringList({ "Lead", "1 Assets", "** Sub" }));
    const QModelIndex lead = model.index(0, 1, title);
    // The parent has to skip the hidden section too, and it is an index in column 0 even for a
    // child in column 1.
    QCOMPARE(model.parent(lead), title);
    QCOMPARE(model.reportItem(lead), t.at(3));
    const QModelIndex sub = model.index(2, 0, title);
    QCOMPARE(labels(model, sub), QStringList({ "2 Liabilities" }));
    QCOMPARE(model.parent(model.index(0, 0, sub)), sub);
    QCOMPARE(model.itemRow(t.at(9)), 0);
    QCOMPARE(model.itemParent(t.at(3)), t.at(2));
    // Only column 0 has children; the same title in column 1 has none.
    QCOMPARE(model.rowCount(model.index(2, 1, QModelIndex())), 0);
    QVERIFY(!model.reportItem(QModelIndex()));

    // A rebuild between the root's reset signals resets the model.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Three rows remain, so the title in row 2 loses everything below it. The title index is
    // fetched anew afterwards, since a reset makes older ones invalid.
    t.table.GetRigheMap(KDTabDati::ListaBase)->listaRighe.resize(3);
    t.rebuild();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(labels(model, QModelIndex()), QStringList({ "Intro", "Intro 2", "* Balance" }));
    QCOMPARE(model.rowCount(model.index(2, 0, QModelIndex())), 0);
}

void ReportSezioniModelIndexTest::displayFlagsAndChecks()
{
    Tree t(chart());
    ParametriReport defaults;
    ReportSezioniModelIndex model(&defaults, &t.root, nullptr);
    const QModelIndex title = model.index(2, 0, QModelIndex());
    const QModelIndex assets = model.index(1, 0, title);
    const QModelIndex group = model.index(0, 0, assets);
    const QModelIndex cash = model.index(1, 0, assets);
    // Groups and accounts put their own code before the description, as sections do with theirs.
    QCOMPARE(group.data().toString(), QStringLiteral("G Group"));
    QCOMPARE(cash.data().toString(), QStringLiteral("1000 Cash"));

    QVERIFY(title.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(group.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!cash.data(Qt::FontRole).isValid());
    // Of these items only the section has a check box, and only in column 0; group and account
    // rows are left out by other options.
    QVERIFY(model.flags(assets) & Qt::ItemIsUserCheckable);
    QVERIFY(!(model.flags(group) & Qt::ItemIsUserCheckable));
    QVERIFY(!(model.flags(cash) & Qt::ItemIsUserCheckable));
    QVERIFY(!(model.flags(assets.sibling(assets.row(), 1)) & Qt::ItemIsUserCheckable));
    QCOMPARE(assets.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!cash.data(Qt::CheckStateRole).isValid());
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
        QStringLiteral("Description"));
    // The orientation makes no difference to the header text, but a column past the second gives
    // an invalid value.
    QCOMPARE(
        model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Options"));
    QVERIFY(!model.headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());

    const QModelIndex options = group.sibling(group.row(), 1);
    QCOMPARE(options.data().toString(), QString());
    model.setParaEscludiFigli(group, true);
    QCOMPARE(options.data().toString(), QStringLiteral("[exclude childs]"));
    model.setParaStampaRiga(group, false);
    // The excluded row hides the text about its children, although that option is still set; the
    // page break is shown beside it.
    QCOMPARE(options.data().toString(), QStringLiteral("[exclude row]"));
    model.setParaSaltoPaginaPrima(group, true);
    QCOMPARE(options.data().toString(), QStringLiteral("[exclude row] [new page]"));
    QVERIFY(!model.paraStampaRiga(group));
    // An invalid index counts as not printed, while a null item counts as included.
    QVERIFY(!model.paraStampaRiga(QModelIndex()));
    QVERIFY(model.inclusoInStampa(nullptr));
}

void ReportSezioniModelIndexTest::uncheckingASectionGreysItsRows()
{
    Tree t(chart());
    // Group 5 and account 6 have amounts, so the account starts without a grey colour and the grey
    // seen later comes from the section.
    t.dati.amounts = { 5, 6 };
    ParametriReport defaults;
    ReportSezioniModelIndex model(&defaults, &t.root, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex title = model.index(2, 0, QModelIndex());
    const QModelIndex assets = model.index(1, 0, title);
    const QModelIndex cash = model.index(1, 0, assets);
    QVERIFY(!cash.data(Qt::ForegroundRole).isValid());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(assets, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(t.at(4)->Parametri()->GetVariabile(), QStringLiteral("XS"));
    QCOMPARE(assets.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(cash.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::lightGray));
    // The second signal covers the section's children, rows 0 to 1, because their colour depends
    // on the section's check box.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).value<QModelIndex>(), model.index(0, 0, assets));
    QCOMPARE(changed.at(1).at(1).value<QModelIndex>(), model.index(1, 0, assets));
    QVERIFY(!model.paraStampaRiga(assets));

    QVERIFY(model.setData(assets, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!cash.data(Qt::ForegroundRole).isValid());
    // In column 1 the call is accepted but does nothing: the section is still checked below. A
    // different role or an invalid index is refused.
    QVERIFY(model.setData(assets.sibling(assets.row(), 1), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!model.setData(assets, QStringLiteral("x"), Qt::EditRole));
    QVERIFY(!model.setData(QModelIndex(), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(assets.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // A title left out greys everything below it.
    model.setParaEscludiSezione(title, true);
    // This is "Lead", whose hidden section lies between it and the title, so the exclusion reaches
    // it through that section.
    QCOMPARE(
        model.index(0, 0, title).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::lightGray));
}

void ReportSezioniModelIndexTest::optionSettersAndResets()
{
    Tree t(chart());
    ParametriReport defaults;
    ReportSezioniModelIndex model(&defaults, &t.root, nullptr);
    const QModelIndex title = model.index(2, 0, QModelIndex());
    const QModelIndex assets = model.index(1, 0, title);
    const QModelIndex group = model.index(0, 0, assets);

    model.setParaEcludiLivello(assets, 2);
    QCOMPARE(model.paraEcludiLivello(assets), 2);
    model.setParaEcludiLivello(assets, 0);
    // Level 0 means no limit and removes the option, leaving the options text empty. A negative
    // level, here -3, reads back as 0.
    QCOMPARE(model.paraEcludiLivello(assets), 0);
    QCOMPARE(model.parametri(assets), QString());
    model.setParaEcludiLivello(assets, -3);
    QCOMPARE(model.paraEcludiLivello(assets), 0);

    model.setParaGruppoTotale(group, true);
    QVERIFY(model.paraGruppoTotale(group));
    QCOMPARE(model.parametri(group), QStringLiteral("G1"));
    model.setParaGruppoTotale(group, false);
    QVERIFY(!model.paraGruppoTotale(group));

    model.setParaGruppoRifPerc(assets, QStringLiteral("G"));
    QCOMPARE(model.paraGruppoRifPerc(assets), QStringLiteral("G"));
    model.setParaGruppoRifPerc(assets, QString());
    QCOMPARE(model.paraGruppoRifPerc(assets), QString());

    model.setParaDescrizione(group, QStringLiteral("Renamed"));
    QCOMPARE(model.paraDescrizione(group), QStringLiteral("Renamed"));
    model.setParaDescrizione(group, QString());
    // An empty description removes the override, and the row's own text "Group" shows again.
    QCOMPARE(model.paraDescrizione(group), QStringLiteral("Group"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setParaVisualizzaComeConto(group, true);
    QVERIFY(model.paraVisualizzaComeConto(group));
    // Showing a group as an account also excludes its children, so one setter changes what two
    // getters return.
    QVERIFY(model.paraEscludiFigli(group));
    QCOMPARE(changed.count(), 2);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Replacing the whole options text resets the model once, unlike the single setters above,
    // which use dataChanged.
    model.setParametri(title, QStringLiteral("PB;XS"));
    QVERIFY(model.paraSaltoPaginaPrima(title));
    QCOMPARE(reset.count(), 1);
    // The model also watches the defaults object it was given, so changing it resets the model
    // without any call to the model.
    defaults.EscludiConti(TriStateBool(true));
    QCOMPARE(reset.count(), 2);

    // Setters on an invalid index change nothing.
    model.setParaEscludiFigli(QModelIndex(), true);
    model.setParametri(QModelIndex(), QStringLiteral("XA"));
    QCOMPARE(reset.count(), 2);
    QCOMPARE(model.parametri(QModelIndex()), QString());
}

KIVARA_REGISTER_TEST(ReportSezioniModelIndexTest)

#include "tst_reportsezionimodelindex.moc"
