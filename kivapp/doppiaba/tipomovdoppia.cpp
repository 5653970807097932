#include "kivapp/doppiaba/tipomovdoppia.h"

#include "system/cstringnumero.h"

namespace {

// The amount with a leading minus: the text already made when the part was
// read, while it still is that negation, so no new text is built.
QString negated(const QString& importo, const QString& giaNegato)
{
    int meno = 0;
    while (meno < importo.size() && importo.at(meno) == QLatin1Char('-'))
        ++meno;
    const int cifre = importo.size() - meno;
    if (cifre > 0 && giaNegato.size() == cifre + 1 && giaNegato.at(0) == QLatin1Char('-')
        && QStringView(giaNegato).mid(1) == QStringView(importo).mid(meno))
        return giaNegato;
    return CStringNumero::ImportoSetSegnoNegativo(importo);
}

bool partAmounts(const TipoMovBaseConto& parte, bool nonRegistrare, bool negate, QString& importo,
    QString& importoDivisa)
{
    importo.clear();
    importoDivisa.clear();
    if (!parte.registra || nonRegistrare)
        return false;
    importo = parte.csImporto;
    importoDivisa = parte.csImportoDivisa;
    if (importo.isEmpty() && importoDivisa.isEmpty())
        return false;
    if (negate) {
        // Without a second currency both are one text: negated once.
        const bool stesso = importoDivisa.isSharedWith(importo);
        importo = negated(importo, parte.csImportoRegistra);
        importoDivisa = stesso ? importo : negated(importoDivisa, parte.csImportoDivisaRegistra);
    }
    return true;
}

} // namespace

void TipoMovDoppia::AzzeraValori(int riga)
{
    TipoMovBase::AzzeraValori(riga);
    for (QString* testo : { &importoDivisa, &importoDivisaCalcolato, &importoBaseCalcolato,
             &siglaDivisa, &cambio, &moltiplicatore, &cambioStorico, &moltiplicatoreStorico,
             &cambioMinimo, &cambioMassimo, &cambioFisso })
        testo->clear();
    errCambioInferioreAlMinimo = errCambioSuperioreAlMassimo = errCambioInesatto = false;
    errDivisaMovNonTrovata = errImportoDivisaBaseDiverso = errCambioDivisaBase = false;
    wrnCambioDiversoDaCambioFisso = wrnMoltDiversoDaTabCambio = false;
    contoDare.clear();
    contoAvere.clear();
    wrnSenzaClasseDare = wrnSenzaClasseAvere = false;
    wrnIvaInDareSenzaContoDare = wrnIvaInAvereSenzaContoAvere = false;
    wrnIvaBaseImponibileConImportoNonInDivisaBase = false;
}

bool TipoMovDoppia::GetImportoRegistraContoDare(QString& importo, QString& importoDivisa) const
{
    return partAmounts(contoDare, nonRegistrare, false, importo, importoDivisa);
}

bool TipoMovDoppia::GetImportoRegistraContoAvere(QString& importo, QString& importoDivisa) const
{
    return partAmounts(contoAvere, nonRegistrare, true, importo, importoDivisa);
}
