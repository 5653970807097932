#include "base/app/appextention.h"
#include "base/document/datibasecartella.h"
#include "base/document/opzionicreacartella.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "devtools/testregistry.h"

#include <QTest>

class AppExtentionTest : public QObject
{
    Q_OBJECT

private slots:
    void appendsTheBaseColumns();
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

KIVARA_REGISTER_TEST(AppExtentionTest)
#include "tst_appextention.moc"
