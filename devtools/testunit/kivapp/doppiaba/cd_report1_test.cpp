#include "devtools/testunit/kivapp/doppiaba/cd_report1_test.h"

#include "base/document/kivcartella.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/statements/reportbilancio.h"
#include "kivapp/doppiaba/contdoppia.h"

#include <QTest>

#include <list>

void TestReportBilancio::testVerificaUtileBilancio()
{
    const QString base = TestSuite::getInstance()->getTestBaseDir();
    ScopedCartella scopedCartella;
    DatiSelezionaPeriodo periodo;
    periodo.periodoSpecificato = true;
    periodo.csPeriodo_DataInizio = QStringLiteral("20130201");
    periodo.csPeriodo_DataFine = QStringLiteral("20130228");

    const struct
    {
        const char* document;
        bool errors;
        std::size_t messagesYear;
        std::size_t messagesPeriod;
    } runs[] = {
        { "unittest/test_bilancio_errore_utile.ac2", true, 2, 1 },
        { "unittest/test_bilancio_senza_gruppi_2013.ac2", true, 1, 1 },
        { "unittest/test_bilancio_senza_gruppi_2013b.ac2", false, 0, 0 },
    };
    for (const auto& run : runs) {
        KivCartella* kivCartella
            = scopedCartella.LeggiDaFile(base + QLatin1String(run.document), QString(), false);
        QVERIFY(kivCartella);
        auto* contDoppia = dynamic_cast<ContDoppia*>(kivCartella->GetKivAction());
        QVERIFY(contDoppia);

        ReportBilancioOpzioni opzioni(kivCartella);
        ReportBilancio report(contDoppia, opzioni);
        report.AggiornaDati();
        QCOMPARE(report.Errori(), run.errors);
        QCOMPARE(report.GetErrori().size(), run.messagesYear);

        ReportBilancioOpzioni opzioniPeriodo(kivCartella);
        opzioniPeriodo.periodo = periodo;
        ReportBilancio reportPeriodo(contDoppia, opzioniPeriodo);
        reportPeriodo.AggiornaDati();
        QCOMPARE(reportPeriodo.Errori(), run.errors);
        QCOMPARE(reportPeriodo.GetErrori().size(), run.messagesPeriod);
    }
}

KIVARA_REGISTER_SELFTEST(TestReportBilancio)
