/*
 * Loads one document and asks its accounting object twice about opening differences: first as
 * loaded, where none may be found, then with explicit roundings, where some must be.
 */
#include "devtools/testunit/kivapp/doppiaba/cb_base_test.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/carrotonda.h"

#include <QTest>

void TestContDoppia::testVerifica_CiSonoSbilanci_Apertura_Con_Arrotondamento()
{
    const QString fileName = TestSuite::getInstance()->getTestBaseDir()
        + QStringLiteral("unittest/test_sbilanci_arrotondamento.ac2");
    ScopedCartella scopedCartella;
    KivCartella* kivCartella = scopedCartella.LeggiDaFile(fileName, QString(), false);
    QVERIFY(kivCartella);
    // For a pointer, the cast gives null when the document holds another kind of accounting, and
    // the check below then ends the test.
    auto* contaDoppia = dynamic_cast<ContDoppia*>(kivCartella->GetKivAction());
    QVERIFY(contaDoppia);
    // Both roundings come from the loaded document, one from its base data and one from the
    // accounting data, and are converted with ToNormale before being passed on.
    const CArrotonda arrotonda = kivCartella->GetDatiBase().GetArrotondaImporto().ToNormale();
    const CArrotonda arrotondaDivisa = contaDoppia->datiBaseConta.ArrotondaDivisa.ToNormale();
    QVERIFY(!contaDoppia->Verifica_CiSonoSbilanci_Apertura());
    QVERIFY(contaDoppia->Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(
        arrotonda, arrotondaDivisa));
}

KIVARA_REGISTER_SELFTEST(TestContDoppia)
