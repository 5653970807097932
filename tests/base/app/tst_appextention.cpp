/*
 * Checks four helpers of AppExtention: adding base columns to a view, building group paths from
 * parent codes, telling whether a row holds data, and formatting a percentage. Each test builds
 * its own columns, rows or values, so none depends on another having run. The percentage test runs
 * once for each row of the table its _data slot fills.
 */
#include "base/app/appextention.h"
#include "base/document/datibasecartella.h"
#include "base/document/opzionicreacartella.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"

#include <QMap>
#include <QTest>

class AppExtentionTest : public QObject
{
    Q_OBJECT

private slots:
    void appendsTheBaseColumns();
    void groupPathsRunTopGroupFirst();
    void rowWithOnlySystemFieldsIsEmptyOfData();
    void percentageOfAReference_data();
    void percentageOfAReference();
};

void AppExtentionTest::appendsTheBaseColumns()
{
    OpzioniCreaCartella opzioni;
    opzioni.lingua = QLocale::c();
    const DatiBaseCartella dati(opzioni);
    ColonnaList vista;
    vista.append(
        BaseColumns::CreateColonna(BaseColumns::CD_BASE_DESCRIPTION, dati, {}, 0, QString()));
    vista.append(BaseColumns::CreateColonna(BaseColumns::CD_BASE_SYSCOD, dati, {}, 0, QString()));
    AppExtention::CreateCampiBase(vista, dati, 7);
    // QCOMPARE leaves the test on a mismatch, so the loop below only asks for positions that
    // exist. Two columns were there before the call, so it has to add exactly two.
    QCOMPARE(vista.length(), 4);
    const QList<int> expected { 102, 2, 1, 4 };
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(vista.GetColonnaAtPosition(i).GetNrCampoDati(), expected.at(i));
    const TipoColonna index = vista.GetColonnaByNcd(1);
    const TipoColonna reference
        = BaseColumns::CreateColonna(BaseColumns::CD_BASE_INDEX, dati, {}, 0, QString());
    QCOMPARE(index.GetNomeCampoXML(), reference.GetNomeCampoXML());
    QCOMPARE(index.GetLargUnit(), reference.GetLargUnit());
}

// Field 1010 holds a row's group code and 1014 the code of the group above it. C comes before its
// parents B and A, so a path cannot rely on parents having been read first.
void AppExtentionTest::groupPathsRunTopGroupFirst()
{
    RigaList righe;
    const auto riga = [&](const QString& gruppo, const QString& gr) {
        TipoRiga r;
        r.CampoDatiSet(1010, gruppo);
        r.CampoDatiSet(1014, gr);
        righe.AddRiga(r, true);
    };
    riga(QStringLiteral("C"), QStringLiteral("B"));
    // A row without a code of its own must not get a path.
    riga(QString(), QStringLiteral("C"));
    riga(QStringLiteral("B"), QStringLiteral("A"));
    riga(QStringLiteral("A"), QString());
    riga(QStringLiteral("X"), QStringLiteral("Y"));
    riga(QStringLiteral("Y"), QStringLiteral("X"));
    riga(QStringLiteral("LOOSE"), QStringLiteral("MISSING"));
    QMap<QString, QString> percorsi;
    AppExtention::GroupPathCrea_All(righe, 1010, 1014, percorsi);
    QCOMPARE(percorsi.value(QStringLiteral("C")), QStringLiteral("A/B/C/"));
    QCOMPARE(percorsi.value(QStringLiteral("A")), QStringLiteral("A/"));
    // A cycle ends where a code comes back.
    QCOMPARE(percorsi.value(QStringLiteral("X")), QStringLiteral("Y/X/"));
    // A parent that has no row still appears in the path.
    QCOMPARE(percorsi.value(QStringLiteral("LOOSE")), QStringLiteral("MISSING/LOOSE/"));
    // Seven rows less the one without a code: C, B, A, X, Y and LOOSE. MISSING is only named as a
    // parent and gets no entry.
    QCOMPARE(percorsi.size(), 6);
}

void AppExtentionTest::rowWithOnlySystemFieldsIsEmptyOfData()
{
    TipoRiga riga;
    QVERIFY(AppExtention::IsRigaDatiVuota(riga));
    riga.CampoDatiSet(2, QStringLiteral("sys"));
    riga.CampoDatiSet(998, QStringLiteral("x"));
    QVERIFY(AppExtention::IsRigaDatiVuota(riga));
    // The fields pile up on one row, so only 999 can have changed the answer: 998 is still a
    // system field, 999 already counts as data.
    riga.CampoDatiSet(999, QStringLiteral("x"));
    QVERIFY(!AppExtention::IsRigaDatiVuota(riga));
}

void AppExtentionTest::percentageOfAReference_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* tag, const QString& value, const QString& reference, int decimals,
                   int limit, const QString& expected) {
        QTest::newRow(tag) << value << reference << decimals << limit << expected;
    };
    row("quarter", "25", "100", 1, 1000, "25.0");
    // 1 of 16 is 6.25 %, exactly half way at one decimal. It rounds away from zero, and the
    // negative row mirrors it.
    row("half up", "1", "16", 1, 1000, "6.3");
    row("negative half up", "-1", "16", 1, 1000, "-6.3");
    row("two decimals", "1", "3", 2, 0, "33.33");
    row("zero value", "0", "50", 1, 1000, "0.0");
    // 10 of 1 is 1000 %, which equals the limit and gives asterisks; 9.999 of 1 is 999.9 % and is
    // still printed. A limit of 0 switches the check off.
    row("limit reached", "10", "1", 1, 1000, "****");
    row("just below limit", "9.999", "1", 1, 1000, "999.9");
    row("no limit", "10", "1", 1, 0, "1000.0");
    // Without a usable value or reference the result is empty, which keeps it apart from the "0.0"
    // of a real zero value.
    row("empty value", "", "1", 1, 1000, "");
    row("empty reference", "1", "", 1, 1000, "");
    row("zero reference", "1", "0.00", 1, 1000, "");
    row("no number", "abc", "10", 1, 1000, "");
}

// The names and types fetched here have to match the columns added in the _data slot.
void AppExtentionTest::percentageOfAReference()
{
    QFETCH(QString, value);
    QFETCH(QString, reference);
    QFETCH(int, decimals);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(AppExtention::CalcolaPercentuale(value, reference, decimals, limit), expected);
}

KIVARA_REGISTER_TEST(AppExtentionTest)
#include "tst_appextention.moc"
