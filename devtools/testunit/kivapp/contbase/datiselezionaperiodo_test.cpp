/*
 * Checks how a period record converts between dates, written as year, month and day without
 * separators, and short codes made of the year, a letter for the length (Y, S, Q or M) and a
 * two-digit index. It also checks how a start date, a length and a number select one period in a
 * series. The code arithmetic is static and works on text alone, while the other two methods reuse
 * one record, so each case sets its inputs again before reading results.
 */
#include "devtools/testunit/kivapp/contbase/datiselezionaperiodo_test.h"

#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QTest>

// Derives the code from the two dates of the record, from the whole year down to a single month.
// SetPeriodo_IfDatePeriodo is called after each change of the dates and before the code is read,
// since the record is reused.
void TestDatiSelezionaPeriodo::testGetPrevious()
{
    DatiSelezionaPeriodo periodo;

    periodo.csPeriodo_DataInizio = "20100101";
    periodo.csPeriodo_DataFine = "20101231";
    periodo.SetPeriodo_IfDatePeriodo();
    QCOMPARE(periodo.AbbrevPeriodo_Get(), QString("2010Y01"));

    // July to December is the second half of the year, S02. With the end moved to 30 September the
    // same start gives Q03, so both dates decide the code.
    periodo.csPeriodo_DataInizio = "20100701";
    periodo.csPeriodo_DataFine = "20101231";
    periodo.SetPeriodo_IfDatePeriodo();
    QCOMPARE(periodo.AbbrevPeriodo_Get(), QString("2010S02"));

    periodo.csPeriodo_DataInizio = "20100701";
    periodo.csPeriodo_DataFine = "20100930";
    periodo.SetPeriodo_IfDatePeriodo();
    QCOMPARE(periodo.AbbrevPeriodo_Get(), QString("2010Q03"));

    periodo.csPeriodo_DataInizio = "20100901";
    periodo.csPeriodo_DataFine = "20100930";
    periodo.SetPeriodo_IfDatePeriodo();
    QCOMPARE(periodo.AbbrevPeriodo_Get(), QString("2010M09"));
}

void TestDatiSelezionaPeriodo::testGetAbbrevPeriodo()
{
    QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousYear("2010Y01"), QString("2009Y01"));
    // The first piece of a year steps back to the last piece of the year before: S01 to S02, Q01
    // to Q04 and M01 to M12. Other pieces only lower the index and keep the year.
    QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod("2010S01"), QString("2009S02"));
    QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod("2010S02"), QString("2010S01"));
    QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod("2010Q01"), QString("2009Q04"));
    QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod("2010Q04"), QString("2010Q03"));
    QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod("2010M01"), QString("2009M12"));
    QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod("2010M06"), QString("2010M05"));
    QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod("2010M12"), QString("2010M11"));
}

// The arguments are a start date, a length and a piece number counted from 1. Positive lengths are
// months, and their pieces follow the calendar: only the first one begins at the start date
// itself, later ones at the first day of a month.
void TestDatiSelezionaPeriodo::testSetDateDaPeriodoNumero()
{
    DatiSelezionaPeriodo datiPeriodo;

    // The second month is February 2008, which ends on the 29th because 2008 is a leap year.
    datiPeriodo.SetDateDaPeriodoNumero("20080103", 1, 2);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20080201"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20080229"));

    // The first quarter is cut short at the front: it starts on 3 January but still ends with
    // March.
    datiPeriodo.SetDateDaPeriodoNumero("20080103", 3, 1);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20080103"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20080331"));

    datiPeriodo.SetDateDaPeriodoNumero("20080103", 3, 4);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20081001"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20081231"));

    // Pieces 1 and 2 are the halves of 2008, 3 and 4 those of 2009, so the fourth runs from July
    // to December 2009.
    datiPeriodo.SetDateDaPeriodoNumero("20080103", 6, 4);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20090701"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20091231"));

    datiPeriodo.SetDateDaPeriodoNumero("20080103", 12, 1);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20080103"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20081231"));

    // A start in June still makes 2008 the first year, so the eleventh is 2008 + 10 = 2018, from 1
    // January.
    datiPeriodo.SetDateDaPeriodoNumero("20080603", 12, 11);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20180101"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20181231"));

    datiPeriodo.SetDateDaPeriodoNumero("20080603", 24, 2);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20100101"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20111231"));

    // Pieces of several years are aligned to multiples of their length, not counted from 2008:
    // five years put 2008 in 2005-2009, so the second piece is 2010-2014. Ten years likewise give
    // 2000-2009 and then 2010-2019.
    datiPeriodo.SetDateDaPeriodoNumero("20080603", 60, 2);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20100101"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20141231"));

    datiPeriodo.SetDateDaPeriodoNumero("20080603", 120, 2);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20100101"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20191231"));

    // Length 0 means single days, and piece 1 is the start date itself.
    datiPeriodo.SetDateDaPeriodoNumero("20080103", 0, 1);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20080103"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20080103"));

    // Day 365 lies 364 days after 3 January 2008. The leap year has 366 days, so this is 1 January
    // 2009.
    datiPeriodo.SetDateDaPeriodoNumero("20080103", 0, 365);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20090101"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20090101"));

    // A negative length counts days instead of months. Pieces of 7 days make the tenth start 9 * 7
    // = 63 days after 3 January, on 6 March, and end six days later.
    datiPeriodo.SetDateDaPeriodoNumero("20080103", -7, 10);
    QCOMPARE(datiPeriodo.GetDataInizio(), QString("20080306"));
    QCOMPARE(datiPeriodo.GetDataFine(), QString("20080312"));
}

KIVARA_REGISTER_SELFTEST(TestDatiSelezionaPeriodo)
