#include "kivapp/doppiaba/tipocontidoppia.h"

void TipoContiDoppia::AzzeraValori(int riga)
{
    TipoContiBase::AzzeraValori(riga);
    classe.clear();
    divisa.clear();
    aperturaBase.clear();
    aperturaDivisa.clear();
    saldoDivisa.clear();
    errDivisaContoNonTrovata = false;
    errCambioNonTrovato = false;
    rigaTotali = -1;
    nrClasse = 0;
    errClasseNonTrovata = false;
    wrnContoSenzaClasse = false;
}

bool TipoContiDoppia::IsClasseSaldiApertura() const
{
    return nrClasse >= 1 && nrClasse <= 4;
}
