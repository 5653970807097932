/*
 * Checks the functions that decide by document type, a group, a number and a version: creating the
 * matching logic object, describing the type and telling whether two documents can be merged. Only
 * the first needs options as well as a document; the description works from the type alone, and
 * the merge check compares the types held by two documents.
 */
#include "base/appsystem.h"
#include "base/gruppiapplicazioni.h"
#include "base/kivcartella.h"
#include "base/opzionicreacartella.h"
#include "devtools/testregistry.h"

#include <QTest>

#include <memory>

// Lets the test data table hold this type in its columns and fetch it back.
Q_DECLARE_METATYPE(CartellaAppDes)

namespace {

OpzioniCreaCartella options(const CartellaAppDes& tipo)
{
    OpzioniCreaCartella o(tipo);
    // A fixed locale keeps the results independent of the machine's settings.
    o.lingua = QLocale::c();
    return o;
}

} // namespace

class GruppiApplicazioniTest : public QObject
{
    Q_OBJECT

private slots:
    void createsLogicOnlyForKnownTypes();
    void descriptions_data();
    void descriptions();
    void sameTypeForMerge_data();
    void sameTypeForMerge();
};

void GruppiApplicazioniTest::createsLogicOnlyForKnownTypes()
{
    const OpzioniCreaCartella system = options(CartellaAppDes(600, 100, 100));
    KivCartella doc(system);
    // The caller owns the result here. Declared after the document, it is destroyed before the
    // document it points to.
    std::unique_ptr<KivAction> action(GruppiApplicazioni::CreaKivAction(&doc, system));
    QVERIFY(dynamic_cast<AppSystem*>(action.get()));
    QCOMPARE(doc.GetDatiBase().GetTipo().versione, 100);

    // A type without logic gives null and leaves the type stored in the document as it was.
    const OpzioniCreaCartella unknown = options(CartellaAppDes(400, 150, 100));
    KivCartella other(unknown);
    QVERIFY(!GruppiApplicazioni::CreaKivAction(&other, unknown));
    QCOMPARE(other.GetDatiBase().GetTipo(), CartellaAppDes(400, 150, 100));
    QVERIFY(!GruppiApplicazioni::CreaKivAction(nullptr, unknown));
}

void GruppiApplicazioniTest::descriptions_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("expected");
    QTest::newRow("double entry") << 100 << 100 << "Double-entry";
    QTest::newRow("rates") << 100 << 200 << "Exchange rate history";
    QTest::newRow("xbrl") << 100 << 510 << "Xbrl taxonomy";
    QTest::newRow("system") << 600 << 100 << "App System";
    // A known group with an undescribed number gives the same empty text as an unknown group.
    QTest::newRow("unnamed type") << 100 << 140 << QString();
    QTest::newRow("unknown type") << 999 << 1 << QString();
}

void GruppiApplicazioniTest::descriptions()
{
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    QFETCH(QString, expected);
    // Version 0 is passed for each row, so group and number are enough to find the text.
    QCOMPARE(GruppiApplicazioni::GetAppDescrizione(CartellaAppDes(gruppo, numero, 0), nullptr),
        expected);
}

void GruppiApplicazioniTest::sameTypeForMerge_data()
{
    QTest::addColumn<CartellaAppDes>("a");
    QTest::addColumn<CartellaAppDes>("b");
    QTest::addColumn<bool>("expected");
    // The version plays no part: 100 and 0 still match.
    QTest::newRow("same, other version")
        << CartellaAppDes(100, 200, 100) << CartellaAppDes(100, 200, 0) << true;
    // Different numbers can match when both belong to one family within the same group. Equal
    // numbers in different groups do not, as 100/100 against 110/100 shows further down.
    QTest::newRow("double entry family")
        << CartellaAppDes(100, 100, 100) << CartellaAppDes(100, 130, 100) << true;
    QTest::newRow("income family")
        << CartellaAppDes(110, 110, 100) << CartellaAppDes(110, 100, 100) << true;
    QTest::newRow("cash book family")
        << CartellaAppDes(130, 100, 100) << CartellaAppDes(130, 110, 100) << true;
    QTest::newRow("tables") << CartellaAppDes(400, 120, 100) << CartellaAppDes(400, 140, 100)
                            << true;
    QTest::newRow("across families")
        << CartellaAppDes(100, 100, 100) << CartellaAppDes(110, 100, 100) << false;
    // Sharing the group is not enough: 140 lies outside the family that joins 100 and 130.
    QTest::newRow("outside the family")
        << CartellaAppDes(100, 140, 100) << CartellaAppDes(100, 100, 100) << false;
    QTest::newRow("cash book with currency")
        << CartellaAppDes(130, 140, 100) << CartellaAppDes(130, 100, 100) << false;
}

void GruppiApplicazioniTest::sameTypeForMerge()
{
    QFETCH(CartellaAppDes, a);
    QFETCH(CartellaAppDes, b);
    QFETCH(bool, expected);
    // Both documents start with the same default type and get the tested one afterwards, so the
    // answer must come from their current data.
    KivCartella first(options(CartellaAppDes()));
    KivCartella second(options(CartellaAppDes()));
    first.GetDatiBase().SetTipo(a);
    second.GetDatiBase().SetTipo(b);
    QCOMPARE(GruppiApplicazioni::IsSameTypeForMerge(&first, &second), expected);
    // The relation must hold in both directions, and a null document on either side matches
    // nothing.
    QCOMPARE(GruppiApplicazioni::IsSameTypeForMerge(&second, &first), expected);
    QVERIFY(!GruppiApplicazioni::IsSameTypeForMerge(&first, nullptr));
    QVERIFY(!GruppiApplicazioni::IsSameTypeForMerge(nullptr, &second));
}

KIVARA_REGISTER_TEST(GruppiApplicazioniTest)
#include "tst_gruppiapplicazioni.moc"
