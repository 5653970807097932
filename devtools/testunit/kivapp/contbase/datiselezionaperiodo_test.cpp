#include "devtools/testunit/kivapp/contbase/datiselezionaperiodo_test.h"

#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QTest>

void TestDatiSelezionaPeriodo::testGetPrevious()
{
    struct Caso
    {
        const char* inizio;
        const char* fine;
        const char* abbreviazione;
    };
    static const Caso casi[] = {
        { "20100101", "20101231", "2010Y01" },
        { "20100701", "20101231", "2010S02" },
        { "20100701", "20100930", "2010Q03" },
        { "20100901", "20100930", "2010M09" },
    };
    DatiSelezionaPeriodo periodo;
    for (const Caso& c : casi) {
        periodo.csPeriodo_DataInizio = QLatin1String(c.inizio);
        periodo.csPeriodo_DataFine = QLatin1String(c.fine);
        periodo.SetPeriodo_IfDatePeriodo();
        QCOMPARE(periodo.AbbrevPeriodo_Get(), QString(QLatin1String(c.abbreviazione)));
    }
}

void TestDatiSelezionaPeriodo::testGetAbbrevPeriodo()
{
    QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousYear(QStringLiteral("2010Y01")),
        QString("2009Y01"));
    struct Caso
    {
        const char* argomento;
        const char* risultato;
    };
    static const Caso casi[] = {
        { "2010S01", "2009S02" },
        { "2010S02", "2010S01" },
        { "2010Q01", "2009Q04" },
        { "2010Q04", "2010Q03" },
        { "2010M01", "2009M12" },
        { "2010M06", "2010M05" },
        { "2010M12", "2010M11" },
    };
    for (const Caso& c : casi) {
        QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod(QLatin1String(c.argomento)),
            QString(QLatin1String(c.risultato)));
    }
}

void TestDatiSelezionaPeriodo::testSetDateDaPeriodoNumero()
{
    struct Caso
    {
        const char* inizio;
        int lunghezza;
        int n;
        const char* dataInizio;
        const char* dataFine;
    };
    static const Caso casi[] = {
        { "20080103", 1, 2, "20080201", "20080229" },
        { "20080103", 3, 1, "20080103", "20080331" },
        { "20080103", 3, 4, "20081001", "20081231" },
        { "20080103", 6, 4, "20090701", "20091231" },
        { "20080103", 12, 1, "20080103", "20081231" },
        { "20080603", 12, 11, "20180101", "20181231" },
        { "20080603", 24, 2, "20100101", "20111231" },
        { "20080603", 60, 2, "20100101", "20141231" },
        { "20080603", 120, 2, "20100101", "20191231" },
        { "20080103", 0, 1, "20080103", "20080103" },
        { "20080103", 0, 365, "20090101", "20090101" },
        { "20080103", -7, 10, "20080306", "20080312" },
    };
    DatiSelezionaPeriodo datiPeriodo;
    for (const Caso& c : casi) {
        datiPeriodo.SetDateDaPeriodoNumero(QLatin1String(c.inizio), c.lunghezza, c.n);
        QCOMPARE(datiPeriodo.GetDataInizio(), QString(QLatin1String(c.dataInizio)));
        QCOMPARE(datiPeriodo.GetDataFine(), QString(QLatin1String(c.dataFine)));
    }
}

KIVARA_REGISTER_SELFTEST(TestDatiSelezionaPeriodo)
