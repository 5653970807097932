#include "kivapp/cassa/tipomovcassa.h"

#include "system/cstringnumero.h"

namespace {

bool postedAmount(const TipoMovBaseConto& parte, bool nonRegistrare, QString& importo)
{
    importo.clear();
    if (!parte.registra || nonRegistrare || parte.csImporto.isEmpty())
        return false;
    importo = parte.segnoNegativo
        ? TipoMovBaseConto::Negated(parte.csImporto, parte.csImportoRegistra)
        : parte.csImporto;
    return true;
}

} // namespace

void TipoMovCassa::AzzeraValori(int riga)
{
    TipoMovBase::AzzeraValori(riga);
    importoEntrate.clear();
    importoUscite.clear();
    importoMov.clear();
    importoConto.clear();
    importoDivisa2.clear();
    importoDivisa2Calcolato.clear();
    saldoNonZero = false;
    differenzaDivisa2 = false;
    conto.clear();
    categoria.clear();
}

bool TipoMovCassa::GetImportoRegistraConto(QString& importo) const
{
    return postedAmount(conto, nonRegistrare, importo);
}

bool TipoMovCassa::GetImportoRegistraCategoria(QString& importo) const
{
    return postedAmount(categoria, nonRegistrare, importo);
}
