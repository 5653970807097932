/*
 * Resets an account record and answers questions about its class, balance and movements. The tests
 * only read fields filled earlier, some together with the table row they came from. AzzeraValori
 * therefore has to run before each new row is parsed, or values of the previous account would
 * decide the answers.
 */
#include "kivapp/doppiaba/tipocontidoppia.h"

#include "base/tables/tiporiga.h"

void TipoContiDoppia::AzzeraValori(int riga)
{
    TipoContiBase::AzzeraValori(riga);
    classe.clear();
    divisa.clear();
    aperturaBase.clear();
    aperturaDivisa.clear();
    saldoDivisa.clear();
    saldoCambioAttuale.clear();
    differenzaCambio.SetToZero();
    cambio.clear();
    cambioApertura.clear();
    moltiplicatore.clear();
    cambioFisso = false;
    errDivisaContoNonTrovata = false;
    errCambioNonTrovato = false;
    // Not 0, which would be a real row index.
    rigaTotali = -1;
    nrClasse = 0;
    errClasseNonTrovata = false;
    wrnContoSenzaClasse = false;
}

bool TipoContiDoppia::IsClasseBilancio_e_FB(int classe)
{
    return classe == 1 || classe == 2 || classe == 5 || classe == 6;
}

bool TipoContiDoppia::IsContoBilancio_e_FB() const
{
    return contoNormale && IsClasseBilancio_e_FB(nrClasse);
}

bool TipoContiDoppia::IsClasseSaldiApertura() const
{
    return nrClasse >= 1 && nrClasse <= 4;
}

bool TipoContiDoppia::IsConSaldo() const
{
    return !csSaldo.isEmpty() || !saldoDivisa.isEmpty();
}

bool TipoContiDoppia::IsConMovimento(const TipoRiga& riga) const
{
    return !csApertura.isEmpty() || !aperturaDivisa.isEmpty() || riga.IsCampoDatiUsed(1026, 1027);
}

bool TipoContiDoppia::IsCalcolaDifferenzaDiCambio(
    const QString& divisaBase, const TipoRiga& riga) const
{
    if (csConto.isEmpty() || divisa == divisaBase || !contoNormale)
        return false;
    // The same field works in opposite ways. Class 1 with it empty gives true, and with "0;0"
    // false; class 3 with it empty gives false.
    const QString escluso = riga.CampoDatiGetString(1062);
    if (IsClasseBilancio_e_FB(nrClasse))
        return escluso != QLatin1String(CONTONONCALCOLADIFFERENZADICAMBIO);
    return !escluso.isEmpty();
}
