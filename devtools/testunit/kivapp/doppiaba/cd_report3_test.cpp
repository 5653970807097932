/*
 * Feeds charts of accounts with structural faults to the report with groups and expects it to
 * finish and flag errors. Each chart goes through the macro below, which loads it, builds the
 * parameters and the report, computes the data and checks the error flag. The checks inside it
 * leave the whole test method when they fail, so later charts in that method are then not tried.
 */
#include "devtools/testunit/kivapp/doppiaba/cd_report3_test.h"

#include "base/document/kivcartella.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"

#include <QTest>

#include <list>

namespace {

// The same number is given to the parameters and to the report built from them, so it is kept in
// one place.
constexpr int ncdOpzioni = 24000;

} // namespace

// One document: read, report built with the default options, its data
// computed and its errors verified, then whatever `more` checks on the
// report. The report is gone before the next document is read.
#define KIV_CHECK_CHART(name, report, more)                                                        \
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
        more                                                                                       \
    }

// Covers a chart without sections, where any error will do, and one with a faulty structure, which
// must give exactly five messages. The count is compared by a direct call that returns on a
// mismatch, as QCOMPARE would.
void TestReportSezioniDoppiaJC::testVerificaErroriPianoConti()
{
    // Declared outside the macro blocks, so it outlives each report and is reused for the next
    // document.
    ScopedCartella scopedCartella;
    // The last argument is left empty on purpose: this chart needs no check beyond those in the
    // macro.
    KIV_CHECK_CHART("unittest/test_bilancio_errore_senza_sezioni.ac2", report, );
    // The messages are counted as a list's size, and a failure names that type.
    KIV_CHECK_CHART(
        "unittest/test_bilancio_errore_piano_conti.ac2", report2,
        if (!QTest::qCompare(std::list<TipoMessaggio>::size_type(report2.GetErrori().size()),
                std::list<TipoMessaggio>::size_type(5), "report2.GetErrori().size()",
                "(std::list<TipoMessaggio>::size_type) 5", __FILE__, __LINE__)) return;)
}

// Groups that sum into themselves could keep a naive calculation going without end. The test
// therefore shows two things: that the computation returns at all and that the loop is reported as
// an error.
void TestReportSezioniDoppiaJC::testVerificaErroriRicursivita()
{
    ScopedCartella scopedCartella;
    KIV_CHECK_CHART("unittest/test_bilancio_errore_ricursione.ac2", report, );
    // A second document with a loop gets the same checks, in its own block with a fresh report.
    KIV_CHECK_CHART("unittest/test_bilancio_errore_ricursione_2.ac2", report2, );
}

#undef KIV_CHECK_CHART

KIVARA_REGISTER_SELFTEST(TestReportSezioniDoppiaJC)
