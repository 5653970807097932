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
    QCOMPARE(percorsi.value(QStringLiteral("LOOSE")), QStringLiteral("MISSING/LOOSE/"));
    QCOMPARE(percorsi.size(), 6);
}

void AppExtentionTest::rowWithOnlySystemFieldsIsEmptyOfData()
{
    TipoRiga riga;
    QVERIFY(AppExtention::IsRigaDatiVuota(riga));
    riga.CampoDatiSet(2, QStringLiteral("sys"));
    riga.CampoDatiSet(998, QStringLiteral("x"));
    QVERIFY(AppExtention::IsRigaDatiVuota(riga));
    riga.CampoDatiSet(999, QStringLiteral("x"));
    QVERIFY(!AppExtention::IsRigaDatiVuota(riga));
}

KIVARA_REGISTER_TEST(AppExtentionTest)
#include "tst_appextention.moc"
