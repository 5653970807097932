#include "devtools/testunit/kivapp/doppiaba/cd_report3_test.h"

#include "base/document/kivcartella.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"

#include <QTest>

namespace {

constexpr int ncdOpzioni = 24000;

} // namespace

// Each document's report is gone before the next document is read.
#define KIV_CHECK_CHART(name, expectedCount)                                                       \
    {                                                                                              \
        KivCartella* kivCartella = scopedCartella.LeggiDaFile(                                     \
            TestSuite::getInstance()->getTestBaseDir() + QStringLiteral(name), QString(), false);  \
        QVERIFY(kivCartella);                                                                      \
        auto* contaDoppia = dynamic_cast<ContDoppia*>(kivCartella->GetKivAction());                \
        QVERIFY(contaDoppia);                                                                      \
        ReportBilancioPerGruppi_Parametri opzioni(contaDoppia, ncdOpzioni);                        \
        ReportSezioniDoppiaGruppi report(contaDoppia, opzioni, ncdOpzioni);                        \
        report.AggiornaDatiReport_Normale();                                                       \
        QVERIFY(report.Errori());                                                                  \
        if ((expectedCount) >= 0)                                                                  \
            QCOMPARE(report.GetErrori().size(), (expectedCount));                                  \
    }

void TestReportSezioniDoppiaJC::testVerificaErroriPianoConti()
{
    ScopedCartella scopedCartella;
    KIV_CHECK_CHART("unittest/test_bilancio_errore_senza_sezioni.ac2", -1);
    KIV_CHECK_CHART("unittest/test_bilancio_errore_piano_conti.ac2", 5);
}

void TestReportSezioniDoppiaJC::testVerificaErroriRicursivita()
{
    ScopedCartella scopedCartella;
    KIV_CHECK_CHART("unittest/test_bilancio_errore_ricursione.ac2", -1);
    KIV_CHECK_CHART("unittest/test_bilancio_errore_ricursione_2.ac2", -1);
}

#undef KIV_CHECK_CHART

KIVARA_REGISTER_SELFTEST(TestReportSezioniDoppiaJC)
