#include "devtools/testunit/kivapp/contbase/cb_calciva_test.h"

#include "devtools/testregistry.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"

#include <QTest>

#include <iterator>

namespace {

// One case: the inputs a VAT code would give, the amount, and the expected
// results. A null text is an empty one.
struct Caso
{
    int numero;
    const char* ivaDovuta;
    const char* importoBaseIs;
    const char* percAlLordo;
    const char* arrotMinimo;
    const char* percNonDed;
    const char* percTrattCC;
    const char* importo;
    bool codIvaDovuta;
    int tipoImporto;
    const char* percIvaPerCalcolo;
    const char* percivaEffettiva;
    const char* regContoCompleto;
    const char* regContoSenzaIva;
};

QString testo(const char* t)
{
    return t ? QString::fromLatin1(t) : QString();
}

const Caso casi1[] = {
    { 1, "1", nullptr, nullptr, nullptr, nullptr, nullptr, "108.00", true, 0, "8.00", "-8.00",
        "108.00", "100" },
    { 2, nullptr, "1", nullptr, nullptr, nullptr, nullptr, "100.00", false, 1, "8.00", "8.00",
        "108", "100" },
    { 3, nullptr, "2", nullptr, nullptr, nullptr, nullptr, "8.00", false, 2, "8.00", "8.00", "8.00",
        nullptr },
    { 4, nullptr, nullptr, "1", nullptr, nullptr, nullptr, "108.70", false, 0,
        "8.695652173913043478260869565217391", "9.00", "108.70", "100" },
    { 5, "1", "1", nullptr, nullptr, nullptr, nullptr, "100.00", true, 1, "8.00", "-8.00", "108",
        "100" },
    { 6, "1", "2", nullptr, nullptr, nullptr, nullptr, "8.00", true, 2, "8.00", "-8.00", "8.00",
        nullptr },
    { 7, "1", nullptr, "1", nullptr, nullptr, nullptr, "108.70", true, 0,
        "8.695652173913043478260869565217391", "-9.00", "108.70", "100" },
    { 8, nullptr, "1", "1", nullptr, nullptr, nullptr, "100.00", false, 1,
        "8.695652173913043478260869565217391", "9.00", "109", "100" },
    { 9, nullptr, "2", "1", nullptr, nullptr, nullptr, "8.70", false, 2,
        "8.695652173913043478260869565217391", "8.70", "8.70", nullptr },
    { 10, "1", "1", "1", nullptr, nullptr, nullptr, "100.00", true, 1,
        "8.695652173913043478260869565217391", "-9.00", "109", "100" },
    { 11, "1", "2", "1", nullptr, nullptr, nullptr, "8.70", true, 2,
        "8.695652173913043478260869565217391", "-8.70", "8.70", nullptr },
};

const Caso casi2[] = {
    { 23, nullptr, "2", nullptr, nullptr, "13.00", nullptr, "8.00", false, 2, "8.00", "8.00",
        "8.00", "1" },
    { 24, nullptr, nullptr, "1", "0.05", nullptr, nullptr, "-108.70", false, 0,
        "8.695652173913043478260869565217391", "9.00", "108.70", "100" },
    { 25, "1", "1", nullptr, nullptr, "13.00", "11.00", "100.00", true, 1, "8.00", "-8.00", "108",
        "101" },
    { 26, "1", "2", nullptr, nullptr, "13.00", nullptr, "-8.00", true, 2, "8.00", "-8.00", "8.00",
        "1" },
    { 27, "1", nullptr, "1", "0.05", "13.00", nullptr, "108.70", true, 0,
        "8.695652173913043478260869565217391", "-9.00", "108.70", "101" },
    { 28, nullptr, "1", "1", nullptr, nullptr, "11.00", "100.00", false, 1,
        "8.695652173913043478260869565217391", "9.00", "109", "100" },
    { 29, nullptr, "2", "1", nullptr, nullptr, "11.00", "-8.70", false, 2,
        "8.695652173913043478260869565217391", "8.70", "8.70", nullptr },
    { 30, "1", "1", "1", "0.05", "13.00", nullptr, "-100.00", true, 1,
        "8.695652173913043478260869565217391", "-9.00", "109", "101" },
    { 31, "1", "2", "1", "0.05", "13.00", "11.00", "-8.70", true, 2,
        "8.695652173913043478260869565217391", "-8.70", "8.70", "1" },
    { 32, "1", nullptr, nullptr, "0.05", nullptr, nullptr, "108.00", true, 0, "8.00", "-8.00",
        "108.00", "100" },
    { 33, nullptr, "1", nullptr, nullptr, nullptr, "11.00", "-100.00", false, 1, "8.00", "8.00",
        "108", "100" },
};

const Caso* trova(const Caso* casi, int n, int numero)
{
    for (int i = 0; i < n; ++i) {
        if (casi[i].numero == numero)
            return &casi[i];
    }
    return nullptr;
}

void calculate(TipoMovCalcIva& calcResult, TipoMovCalcIva& calcConfronto, const Caso& c, bool tutti)
{
    calcResult.csIvaDovuta = testo(c.ivaDovuta);
    calcResult.csImportoBaseIs = testo(c.importoBaseIs);
    calcResult.csPercIvaAlLordo = testo(c.percAlLordo);
    if (tutti) {
        calcResult.csArrotondamentoMinimo = testo(c.arrotMinimo);
        calcResult.csPercNonDeducibile = testo(c.percNonDed);
        calcResult.csPercCC = testo(c.percTrattCC);
    }
    calcConfronto = calcResult;
    calcResult.CompletaValoriLetti();
    calcResult.CalcolaImportiIva_Calcola(testo(c.importo));

    calcConfronto.codIvaDovuta = c.codIvaDovuta;
    calcConfronto.codIvaInverti = false;
    calcConfronto.importoBaseIs = c.tipoImporto;
    calcConfronto.csPercIvaPerCalcolo = testo(c.percIvaPerCalcolo);
    calcConfronto.csPercivaEffettiva = testo(c.percivaEffettiva);
    calcConfronto.csImportoRegContoCompleto = testo(c.regContoCompleto);
    calcConfronto.csImportoRegContoSenzaIva = testo(c.regContoSenzaIva);
    calcConfronto.errIvaMaggioreImportoReg = false;
    calcConfronto.errCodiceIvaNonTrovato = false;
    calcConfronto.errImpossibileCalcolare = false;
    calcConfronto.csErrCalcoloInfo.clear();
}

} // namespace

void TestTipoCalcIva::ControllaRisultati(TipoMovCalcIva& calcResult, TipoMovCalcIva& calcConfronto)
{
    QCOMPARE(calcResult.codIvaDovuta, calcConfronto.codIvaDovuta);
    QCOMPARE(calcResult.codIvaInverti, calcConfronto.codIvaInverti);
    QCOMPARE(calcResult.importoBaseIs, calcConfronto.importoBaseIs);
    QCOMPARE(calcResult.csPercIvaPerCalcolo, calcConfronto.csPercIvaPerCalcolo);
    QCOMPARE(calcResult.csPercivaEffettiva, calcConfronto.csPercivaEffettiva);
    QCOMPARE(calcResult.csImportoRegContoCompleto, calcConfronto.csImportoRegContoCompleto);
    QCOMPARE(calcResult.csImportoRegContoSenzaIva, calcConfronto.csImportoRegContoSenzaIva);
    QCOMPARE(calcResult.errIvaMaggioreImportoReg, calcConfronto.errIvaMaggioreImportoReg);
    QCOMPARE(calcResult.errCodiceIvaNonTrovato, calcConfronto.errCodiceIvaNonTrovato);
    QCOMPARE(calcResult.errImpossibileCalcolare, calcConfronto.errImpossibileCalcolare);
    QCOMPARE(calcResult.csErrCalcoloInfo, calcConfronto.csErrCalcoloInfo);
}

void TestTipoCalcIva::CreaValori_case1(
    TipoMovCalcIva& calcResult, TipoMovCalcIva& calcConfronto, int caso)
{
    calcResult.AzzeraValori(true);
    calcConfronto.AzzeraValori(true);
    calcResult.csPercNonDeducibile.clear();
    calcResult.csPercIva = QStringLiteral("8.00");
    calcResult.csContoIva = QStringLiteral("2001");
    calcResult.csArrotondamentoMinimo.clear();
    calcResult.csPercCC.clear();
    if (const Caso* c = trova(casi1, int(std::size(casi1)), caso))
        calculate(calcResult, calcConfronto, *c, false);
}

void TestTipoCalcIva::CreaValori_case2(
    TipoMovCalcIva& calcResult, TipoMovCalcIva& calcConfronto, int caso)
{
    calcResult.AzzeraValori(true);
    calcConfronto.AzzeraValori(true);
    calcResult.csPercIva = QStringLiteral("8.00");
    calcResult.csContoIva = QStringLiteral("2001");
    if (const Caso* c = trova(casi2, int(std::size(casi2)), caso))
        calculate(calcResult, calcConfronto, *c, true);
}

void TestTipoCalcIva::testCalcolo()
{
    TipoMovCalcIva calcResult(nullptr);
    TipoMovCalcIva calcConfronto(nullptr);
    for (int n = 1; n <= 11; ++n) {
        CreaValori_case1(calcResult, calcConfronto, n);
        ControllaRisultati(calcResult, calcConfronto);
    }
    for (int n = 23; n <= 33; ++n) {
        CreaValori_case2(calcResult, calcConfronto, n);
        ControllaRisultati(calcResult, calcConfronto);
    }
}

void TestTipoCalcIva::testCalcolaPercIvaPerCalcolo() { }

void TestTipoCalcIva::testCompletaValoriLetti() { }

KIVARA_REGISTER_SELFTEST(TestTipoCalcIva)
