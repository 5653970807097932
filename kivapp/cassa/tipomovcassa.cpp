#include "kivapp/cassa/tipomovcassa.h"

namespace {

bool postedAmount(const TipoMovBaseConto& parte, bool nonRegistrare, QString& importo)
{
    importo.clear();
    if (!parte.registra || nonRegistrare)
        return false;
    importo = parte.csImporto;
    return !importo.isEmpty();
}

} // namespace

void TipoMovCassa::AzzeraValori(int riga)
{
    TipoMovBase::AzzeraValori(riga);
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
