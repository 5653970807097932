/*
 * Checks how the pair model is filled, read, searched and copied, and how many columns it has,
 * against one shared list of key, value and selected entries. Qt Test runs initTestCase first,
 * which fills that list; the test functions only read it and build models of their own, so none
 * depends on what another did. Row i of a filled model has to match entry i of the list, and the
 * row-by-row comparisons rest on that order. The models are filled from single pairs, from the
 * fields of one ContCampo, from a ListaContCampo together with a selection, or from another model.
 */
#include "devtools/testunit/base/kivpairmodel_test.h"

#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"

#include <QItemSelection>
#include <QTest>

#include <memory>

void TestKivPairModel::initTestCase()
{
    // The order matters and is not sorted: "5100" stands before "4100", and "51" comes at index 6,
    // so a model that sorted its rows would fail the comparisons by row. The selected entries are
    // those at indexes 2, 4 and 6.
    testValues = {
        { QStringLiteral("1000"), QStringLiteral("Cassa"), false },
        { QStringLiteral("1020"), QStringLiteral("Conto corrente postale"), false },
        { QStringLiteral("1030"), QStringLiteral("Conto corrente bancario"), true },
        { QStringLiteral("2000"), QStringLiteral("Conto prestito (Raiffeisen 39774.02)"), false },
        { QStringLiteral("5100"), QStringLiteral("Manutenzione bosco e sentieri"), true },
        { QStringLiteral("4100"), QStringLiteral("Cancelleria, ufficio"), false },
        { QStringLiteral("51"), QStringLiteral("Manutenzione"), true },
        { QStringLiteral("6850"), QStringLiteral("Interessi avere"), false },
        { QStringLiteral("4300"), QStringLiteral("Assicurazioni"), false },
    };
}

void TestKivPairModel::cleanupTestCase()
{
    testValues.clear();
}

// The caller owns the returned model, so a test may change it without touching the others.
std::unique_ptr<KivPairModel> TestKivPairModel::filledModel() const
{
    auto model = std::make_unique<KivPairModel>();
    for (const Entry& entry : testValues)
        model->kivAddPair(entry.key, entry.value);
    return model;
}

void TestKivPairModel::testKivGetPair()
{
    auto model = filledModel();
    // An empty list would also give equal counts and skip the loop below, so the test asks for at
    // least one row first.
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(model->rowCount(), testValues.size());
    for (int i = 0; i < testValues.size(); ++i) {
        QString key;
        QString value;
        model->kivGetPair(i, key, value);
        QCOMPARE(key, testValues.at(i).key);
        QCOMPARE(value, testValues.at(i).value);
    }
}

void TestKivPairModel::testKivFillContCampo()
{
    QVERIFY(!testValues.isEmpty());
    ContCampo campi;
    // Field numbers start at 1 while list indexes start at 0: "Cassa" at index 0 goes into field
    // 1, and the last entry into field 9.
    for (int i = 0; i < testValues.size(); ++i)
        campi.CampoDatiSet(i + 1, testValues.at(i).value);
    auto model = std::make_unique<KivPairModel>();
    model->kivFill(campi);
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(model->rowCount(), testValues.size());
    for (int i = 0; i < testValues.size(); ++i) {
        // The field number comes back as the key, so row 0 must read "1" and row 8 must read "9".
        QCOMPARE(model->kivGetKey(i).toInt(), i + 1);
        QCOMPARE(model->kivGetValue(i), testValues.at(i).value);
    }
}

void TestKivPairModel::testKivFillListaCc()
{
    ListaContCampo lista;
    for (const Entry& entry : qAsConst(testValues)) {
        ContCampo campi;
        campi.CampoDatiSet(3, entry.value);
        campi.CampoDatiSet(1, entry.key);
        // Field 1 carries the key and field 3 the value; field 6 is set to "1" for selected
        // entries only and stays unset for the others.
        if (entry.selected)
            campi.CampoDatiSet(6, QStringLiteral("1"));
        lista.AddContCampo(campi);
    }
    auto model = std::make_unique<KivPairModel>();
    auto selection = std::make_unique<QItemSelection>();
    model->kivFill(lista, selection.get());
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(model->rowCount(), lista.count());
    for (int i = 0; i < testValues.size(); ++i) {
        QCOMPARE(model->kivGetKey(i), testValues.at(i).key);
        QCOMPARE(model->kivGetValue(i), testValues.at(i).value);
    }
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(model->rowCount(), testValues.size());
    // How the selected cells are split into ranges is left open. Each range only has to be well
    // formed, and the loop after this one checks membership cell by cell.
    for (const QItemSelectionRange& range : qAsConst(*selection)) {
        QVERIFY(range.topLeft().isValid());
        QVERIFY(range.bottomRight().isValid());
        QCOMPARE(range.topLeft().parent(), range.bottomRight().parent());
        QVERIFY(range.bottom() >= range.top());
        QVERIFY(range.right() >= range.left());
    }
    int selected = 0;
    for (int i = 0; i < testValues.size(); ++i) {
        // Column 0 is checked both ways, so a row selected by mistake fails too. Column 1 is
        // checked on the selected rows, where the selection has to cover key and value.
        const bool contained = selection->contains(model->index(i, 0));
        QCOMPARE(contained, testValues.at(i).selected);
        if (testValues.at(i).selected) {
            QVERIFY(selection->contains(model->index(i, 1)));
            ++selected;
        }
    }
    // With the present entries the count ends at 3. If no entry were marked, the selection checks
    // above would pass without having seen a selected row.
    QVERIFY(selected > 0);
}

void TestKivPairModel::testKivFindRowFromKey()
{
    auto model = filledModel();
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(model->rowCount(), testValues.size());
    for (int i = 0; i < testValues.size(); ++i)
        QCOMPARE(model->kivFindRowFromKey(testValues.at(i).key, KivPairModel::matchEqual), i);
    for (const QString& missing : { QStringLiteral("xxxx"), QStringLiteral("10"), QString() })
        QCOMPARE(model->kivFindRowFromValue(missing, KivPairModel::matchEqual), -1);
}

void TestKivPairModel::testKivFindRowFromValue()
{
    auto model = filledModel();
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(model->rowCount(), testValues.size());
    // "Manutenzione" must give row 6, although the value in row 4 begins with the same word and is
    // met first.
    for (int i = 0; i < testValues.size(); ++i)
        QCOMPARE(model->kivFindRowFromValue(testValues.at(i).value, KivPairModel::matchEqual), i);
    // No value equals one of these texts, and -1 is the answer for no match. The null string must
    // not match a row either.
    for (const QString& missing : { QStringLiteral("xxxx"), QStringLiteral("10"), QString() })
        QCOMPARE(model->kivFindRowFromValue(missing, KivPairModel::matchEqual), -1);
}

void TestKivPairModel::testKivSetPairs()
{
    auto a = filledModel();
    QVERIFY(a->rowCount() > 0);
    QCOMPARE(a->rowCount(), testValues.size());
    auto b = std::make_unique<KivPairModel>();
    b->kivSetPairs(*a);
    QCOMPARE(b->columnCount(), a->columnCount());
    QCOMPARE(b->rowCount(), a->rowCount());
    for (int i = 0; i < testValues.size(); ++i) {
        const int row = b->kivFindRowFromKey(testValues.at(i).key, KivPairModel::matchEqual);
        // A negative row would mean that the key did not arrive in the copy.
        QVERIFY(row >= 0 && row < b->rowCount());
        QCOMPARE(a->data(a->index(i, 1), Qt::DisplayRole).toString(), testValues.at(i).value);
    }
}

void TestKivPairModel::testColumnCount()
{
    auto model = std::make_unique<KivPairModel>();
    QCOMPARE(model->columnCount(), 2);
    model->setShowOnlyKey(true);
    QCOMPARE(model->columnCount(), 1);
}

void TestKivPairModel::testData()
{
    auto model = filledModel();
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(model->rowCount(), testValues.size());
    for (int i = 0; i < testValues.size(); ++i) {
        QCOMPARE(model->data(model->index(i, 0), Qt::DisplayRole).toString(), testValues.at(i).key);
        QCOMPARE(
            model->data(model->index(i, 1), Qt::DisplayRole).toString(), testValues.at(i).value);
    }
}

KIVARA_REGISTER_SELFTEST(TestKivPairModel)
