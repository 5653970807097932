#pragma once

#include <QObject>

class TipoMovCalcIva;

// Self-test of the VAT calculation of a transaction row on records without a
// document: recoverable and due codes, the three amount types, rates on the
// gross amount, negative amounts, a rounding step, a non-deductible share
// and a credit-card percentage around a rate of 8.00.
class TestTipoCalcIva : public QObject
{
    Q_OBJECT

private slots:
    void testCalcolo();
    void testCalcolaPercIvaPerCalcolo();
    void testCompletaValoriLetti();

private:
    void ControllaRisultati(TipoMovCalcIva& calcResult, TipoMovCalcIva& calcConfronto);
    void CreaValori_case1(TipoMovCalcIva& calcResult, TipoMovCalcIva& calcConfronto, int caso);
    void CreaValori_case2(TipoMovCalcIva& calcResult, TipoMovCalcIva& calcConfronto, int caso);
};
