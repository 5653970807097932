/*
 * Clears a transaction record and hands out the amounts its debit and credit accounts post. The
 * four getters share partAmounts, which decides whether anything is posted and, for the credit
 * side, which sign the texts get. The overload follows from the record: a const or named one keeps
 * its texts, while an expiring one gives them up.
 */
#include "kivapp/doppiaba/tipomovdoppia.h"

#include <utility>

namespace {

const QString& textOf(const TipoMovBaseConto::Text& testo)
{
    return testo;
}

QString textOf(TipoMovBaseConto::Text&& testo)
{
    return std::move(testo).take();
}

// Copies from a part still read, moves from one read no more: each of its
// texts is taken once.
template <class Parte>
bool partAmounts(
    Parte&& parte, bool nonRegistrare, bool negate, QString& importo, QString& importoDivisa)
{
    // Cleared before the tests, so a false result always leaves both outputs empty.
    importo.clear();
    importoDivisa.clear();
    if (!parte.registra || nonRegistrare)
        return false;
    // One filled amount is enough to post; the other then comes back empty.
    if (parte.csImporto.isEmpty() && parte.csImportoDivisa.isEmpty())
        return false;
    if (negate && parte.segnoNegativo) {
        // The fill negated them already, for the same flags.
        importo = textOf(std::forward<Parte>(parte).csImportoRegistra);
        importoDivisa = textOf(std::forward<Parte>(parte).csImportoDivisaRegistra);
        return true;
    }
    // Forwarding the part twice is sound because each line takes a different member. The
    // csImportoRegistra texts read below have not been taken on this path.
    importo = textOf(std::forward<Parte>(parte).csImporto);
    importoDivisa = textOf(std::forward<Parte>(parte).csImportoDivisa);
    // Must be asked before importo is replaced, which would end the sharing. If both hold the same
    // "100", one negation gives "-100" and both outputs share it.
    if (negate) {
        // Without a second currency both are one text: negated once.
        const bool stesso = importoDivisa.isSharedWith(importo);
        importo = TipoMovBaseConto::Negated(importo, parte.csImportoRegistra);
        importoDivisa = stesso
            ? importo
            : TipoMovBaseConto::Negated(importoDivisa, parte.csImportoDivisaRegistra);
    }
    return true;
}

} // namespace

// The base class clears its own fields first; every field declared here has to be reset below, or
// it would carry over into the next row.
void TipoMovDoppia::AzzeraValori(int riga)
{
    TipoMovBase::AzzeraValori(riga);
    TipoMovBaseConto::ClearTexts(importoDivisa, importoDivisaCalcolato, importoBaseCalcolato,
        siglaDivisa, cambio, moltiplicatore, cambioStorico, moltiplicatoreStorico, cambioMinimo,
        cambioMassimo, cambioFisso);
    errCambioInferioreAlMinimo = errCambioSuperioreAlMassimo = errCambioInesatto = false;
    errDivisaMovNonTrovata = errImportoDivisaBaseDiverso = errCambioDivisaBase = false;
    wrnCambioDiversoDaCambioFisso = wrnMoltDiversoDaTabCambio = false;
    contoDare.clear();
    contoAvere.clear();
    wrnSenzaClasseDare = wrnSenzaClasseAvere = false;
    wrnIvaInDareSenzaContoDare = wrnIvaInAvereSenzaContoAvere = false;
    wrnIvaBaseImponibileConImportoNonInDivisaBase = false;
}

bool TipoMovDoppia::GetImportoRegistraContoDare(QString& importo, QString& importoDivisa) const&
{
    return partAmounts(contoDare, nonRegistrare, false, importo, importoDivisa);
}

// Empties the texts it returns from contoDare, so it is good for one call. contoAvere stays intact
// and can still be read.
bool TipoMovDoppia::GetImportoRegistraContoDare(QString& importo, QString& importoDivisa) &&
{
    return partAmounts(std::move(contoDare), nonRegistrare, false, importo, importoDivisa);
}

bool TipoMovDoppia::GetImportoRegistraContoAvere(QString& importo, QString& importoDivisa) const&
{
    return partAmounts(contoAvere, nonRegistrare, true, importo, importoDivisa);
}

bool TipoMovDoppia::GetImportoRegistraContoAvere(QString& importo, QString& importoDivisa) &&
{
    return partAmounts(std::move(contoAvere), nonRegistrare, true, importo, importoDivisa);
}
