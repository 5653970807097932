#pragma once

#include <QObject>

// Self-test of the period record: abbreviations of a period, of the year
// and period before, and the dates of numbered pieces of a length.
class TestDatiSelezionaPeriodo : public QObject
{
    Q_OBJECT

private slots:
    void testGetPrevious();
    void testGetAbbrevPeriodo();
    void testSetDateDaPeriodoNumero();
};
