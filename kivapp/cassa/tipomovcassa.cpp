/*
 * Decides whether the account and the category of a row post, and with which signed amount. Both
 * sides go through the same two helpers, so they follow one rule.
 */
#include "kivapp/cassa/tipomovcassa.h"

#include "system/cstringnumero.h"

namespace {

bool posts(const TipoMovBaseConto& parte, bool nonRegistrare)
{
    return parte.registra && !nonRegistrare && !parte.csImporto.isEmpty();
}

// A text in csImportoRegistra wins; otherwise csImporto is used, made negative when segnoNegativo
// is set. The output is cleared first, so a false return leaves no old amount behind.
bool postedAmount(const TipoMovBaseConto& parte, bool nonRegistrare, QString& importo)
{
    importo.clear();
    if (!posts(parte, nonRegistrare))
        return false;
    // The parse leaves the text in csImportoRegistra.
    if (!parte.csImportoRegistra.isEmpty())
        importo = parte.csImportoRegistra;
    else
        importo = parte.segnoNegativo ? CStringNumero::ImportoSetSegnoNegativo(parte.csImporto)
                                      : parte.csImporto;
    return true;
}

} // namespace

void TipoMovCassa::AzzeraValori(int riga)
{
    TipoMovBase::AzzeraValori(riga);
    TipoMovBaseConto::ClearTexts(importoEntrate, importoUscite, importoMov, importoConto,
        importoDivisa2, importoDivisa2Calcolato);
    // The defaults in the class apply only at construction, so values and flags must be put back
    // here before the object takes another row.
    valoreRegistraConto = CDecimal();
    valoreRegistraCategoria = CDecimal();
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

bool TipoMovCassa::RegistraConto() const
{
    return posts(conto, nonRegistrare);
}
