/*
 * Runs the balance sheet on three documents, each time once with default options and once limited
 * to February 2013, and compares the number of messages collected. For each report the path is the
 * same: options are built from the document, the report from the accounting object and the
 * options, then AggiornaDati fills in the messages that Errori and GetErrori expose. One
 * ScopedCartella serves all the documents, so the pointers taken from it are fetched again after
 * each read.
 */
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
    const QString baseDir = TestSuite::getInstance()->getTestBaseDir();
    ScopedCartella scopedCartella;

    KivCartella* kivCartella = scopedCartella.LeggiDaFile(
        baseDir + QStringLiteral("unittest/test_bilancio_errore_utile.ac2"), QString(), false);
    QVERIFY(kivCartella);
    ContDoppia* contDoppia = dynamic_cast<ContDoppia*>(kivCartella->GetKivAction());
    QVERIFY(contDoppia);

    ReportBilancioOpzioni opzioni(kivCartella);
    ReportBilancio report(contDoppia, opzioni);
    // The messages are read only after this call, which computes the report. The same order holds
    // for the reports below.
    report.AggiornaDati();
    QVERIFY(report.Errori());
    // QCOMPARE needs both sides to have the same type, hence the cast of the literal to the size
    // type of the list.
    QCOMPARE(report.GetErrori().size(), (std::list<TipoMessaggio>::size_type) 2);

    // This one period is assigned to the second options object of each document. The dates cover
    // the whole of February 2013, which has 28 days.
    DatiSelezionaPeriodo periodo;
    periodo.periodoSpecificato = true;
    periodo.csPeriodo_DataInizio = QStringLiteral("20130201");
    periodo.csPeriodo_DataFine = QStringLiteral("20130228");

    ReportBilancioOpzioni opzioni2(kivCartella);
    opzioni2.periodo = periodo;
    ReportBilancio report2(contDoppia, opzioni2);
    report2.AggiornaDati();
    QVERIFY(report2.Errori());
    // With the same document, limiting the period brings the messages from two down to one, so the
    // options really reach the checks.
    QCOMPARE(report2.GetErrori().size(), (std::list<TipoMessaggio>::size_type) 1);

    // Reading the next document releases this one: report and report2 are
    // not used again.
    kivCartella = scopedCartella.LeggiDaFile(
        baseDir + QStringLiteral("unittest/test_bilancio_senza_gruppi_2013.ac2"), QString(), false);
    QVERIFY(kivCartella);
    // The accounting object belongs to the document just read, so the pointer from the earlier one
    // must be replaced before new options and reports are built.
    contDoppia = dynamic_cast<ContDoppia*>(kivCartella->GetKivAction());
    QVERIFY(contDoppia);

    ReportBilancioOpzioni opzioni3(kivCartella);
    ReportBilancio report3(contDoppia, opzioni3);
    report3.AggiornaDati();
    QVERIFY(report3.Errori());
    QCOMPARE(report3.GetErrori().size(), (std::list<TipoMessaggio>::size_type) 1);

    ReportBilancioOpzioni opzioni4(kivCartella);
    opzioni4.periodo = periodo;
    ReportBilancio report4(contDoppia, opzioni4);
    report4.AggiornaDati();
    QVERIFY(report4.Errori());
    // Here the period makes no difference: one message for the whole document and one for
    // February.
    QCOMPARE(report4.GetErrori().size(), (std::list<TipoMessaggio>::size_type) 1);

    // report3 and report4 are not used past this read, as it replaces the document they were built
    // on.
    kivCartella = scopedCartella.LeggiDaFile(
        baseDir + QStringLiteral("unittest/test_bilancio_senza_gruppi_2013b.ac2"), QString(), false);
    QVERIFY(kivCartella);
    contDoppia = dynamic_cast<ContDoppia*>(kivCartella->GetKivAction());
    QVERIFY(contDoppia);

    ReportBilancioOpzioni opzioni5(kivCartella);
    ReportBilancio report5(contDoppia, opzioni5);
    report5.AggiornaDati();
    // This document is the counterpart of the others: with and without a period, the flag must be
    // false and the list empty, which shows that messages are not raised for every document.
    QVERIFY(!report5.Errori());
    QCOMPARE(report5.GetErrori().size(), (std::list<TipoMessaggio>::size_type) 0);

    ReportBilancioOpzioni opzioni6(kivCartella);
    opzioni6.periodo = periodo;
    ReportBilancio report6(contDoppia, opzioni6);
    report6.AggiornaDati();
    QVERIFY(!report6.Errori());
    QCOMPARE(report6.GetErrori().size(), (std::list<TipoMessaggio>::size_type) 0);
}

KIVARA_REGISTER_SELFTEST(TestReportBilancio)
