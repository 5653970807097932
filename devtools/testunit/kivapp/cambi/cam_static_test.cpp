#include "devtools/testunit/kivapp/cambi/cam_static_test.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/doppiaba/contdoppia.h"

#include <QTest>

namespace {

constexpr int ncdDataMov = 1010;
constexpr int ncdDivisaMov = 1370;
constexpr int ncdCambioMov = 1372;
constexpr int ncdMoltMov = 1373;
constexpr int ncdMoltCambio = 1013;
constexpr int ncdCambio = 1014;

} // namespace

bool TestStoricoCambi::comparaCambioConMov(TipoRiga& rigaCambio, TipoRiga& rigaMov)
{
    if (rigaCambio.CampoDatiGetString(ncdCambio) != rigaMov.CampoDatiGetString(ncdCambioMov))
        return false;
    return rigaCambio.CampoDatiGetString(ncdMoltCambio) == rigaMov.CampoDatiGetString(ncdMoltMov);
}

void TestStoricoCambi::testCambio_TrovaRiga()
{
    ScopedCartella documento;
    KivCartella* kivCartella = documento.LeggiDaFile(
        TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/test_cambi_diretto_inverso.ac2"), QString(), false);
    QVERIFY(kivCartella);
    auto* contaDoppia = dynamic_cast<ContDoppia*>(kivCartella->GetKivAction());
    QVERIFY(contaDoppia);
    KDTabDati* tabCambi = contaDoppia->tabCambi;
    QVERIFY(tabCambi);
    KDTabDati* tabMov = contaDoppia->tabMov;

    QString dataMov;
    const int righe = tabMov->GetRigheMap(RigaList::ListaBase)->count();
    for (int i = 0; i < righe; ++i) {
        QString divisaMov;
        tabMov->CampoDatiGet(i, ncdDivisaMov, divisaMov);
        if (divisaMov.isEmpty())
            continue;
        TipoRiga laRigaMov;
        tabMov->RigaGet(i, laRigaMov);
        TipoRiga laRigaCambio;
        TipoRiga laRigaCambioStorico;
        // One line each: a failure quotes the call as written.
        // clang-format off
        QVERIFY(StoricoCambi::Cambio_TrovaRiga(contaDoppia->datiBaseConta, tabCambi, divisaMov, laRigaCambio));
        // clang-format on
        QVERIFY(comparaCambioConMov(laRigaCambio, laRigaMov));
        // clang-format off
        QVERIFY(StoricoCambi::Cambio_Storico_TrovaRiga(contaDoppia->datiBaseConta, tabCambi, dataMov, divisaMov, laRigaCambioStorico));
        // clang-format on
        QVERIFY(comparaCambioConMov(laRigaCambioStorico, laRigaMov));
    }
}

void TestStoricoCambi::testCambio_Storico_TrovaRiga()
{
    ScopedCartella documento;
    KivCartella* kivCartella = documento.LeggiDaFile(
        TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/test_cambi_storico.ac2"), QString(), false);
    QVERIFY(kivCartella);
    auto* contaDoppia = dynamic_cast<ContDoppia*>(kivCartella->GetKivAction());
    QVERIFY(contaDoppia);
    KDTabDati* tabCambi = contaDoppia->tabCambi;
    QVERIFY(tabCambi);
    KDTabDati* tabMov = contaDoppia->tabMov;

    const int righe = tabMov->GetRigheMap(RigaList::ListaBase)->count();
    for (int i = 0; i < righe; ++i) {
        QString divisaMov;
        tabMov->CampoDatiGet(i, ncdDivisaMov, divisaMov);
        if (divisaMov.isEmpty())
            continue;
        QString dataMov;
        tabMov->CampoDatiGet(i, ncdDataMov, dataMov);
        TipoRiga laRigaMov;
        tabMov->RigaGet(i, laRigaMov);
        TipoRiga laRigaCambioStorico;
        // clang-format off
        QVERIFY(StoricoCambi::Cambio_Storico_TrovaRiga(contaDoppia->datiBaseConta, tabCambi, dataMov, divisaMov, laRigaCambioStorico));
        // clang-format on
        QVERIFY(comparaCambioConMov(laRigaCambioStorico, laRigaMov));
    }
}

KIVARA_REGISTER_SELFTEST(TestStoricoCambi)

bool TestFAssets::comparaCambioConMov(TipoRiga&, TipoRiga&)
{
    return true;
}

KIVARA_REGISTER_SELFTEST(TestFAssets)
