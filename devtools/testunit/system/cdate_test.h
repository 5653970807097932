/*
 * Declares the checks as private slots, which Qt Test finds through the meta-object and runs one
 * after the other in the order declared.
 */
#pragma once

#include <QObject>

// Built-in self-test of the internal date operations.
class TestCDate : public QObject
{
    Q_OBJECT

private slots:
    void aggiungiGiorni();
    void aggiungiMesi();
    void aggiungiRipetizione();
    void contaMesi();
    void endPeriod();
    void GetPrimaDataPeriodo();
    void GetUltimaDataPeriodo();
    void getUltimoGiornoMese();
    void IsIsoDate();
    void startPeriod();
    void toAndFromQDate();
    void toIsoDate();
    void fromIsoDate();
};
