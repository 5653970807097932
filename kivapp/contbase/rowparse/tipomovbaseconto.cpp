/*
 * Turns the text typed for one account reference into a looked-up id, and later its amounts into
 * the texts that get posted. The lookup decides whether the reference posts at all, and the amount
 * step reads that decision together with the sign flag, which the caller sets. A reused record
 * must be cleared before each lookup, because the lookup raises most flags but does not lower
 * them.
 */
#include "kivapp/contbase/rowparse/tipomovbaseconto.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"

#include <algorithm>

void TipoMovBaseConto::clear()
{
    // Member by member: most references of a row stay empty, and a text
    // still null costs one test where a fresh record would be built,
    // swapped in and destroyed.
    ClearTexts(csConto, csContoTesto, csContoSenzaCommento, csContoCommentato, csDivisa, csImporto,
        csImportoDivisa, csImportoRegistra, csImportoDivisaRegistra);
    valoreRegistra = CDecimal();
    valoreRegistraNoto = false;
    nrRigaConto = -1;
    nrTabConto = 0;
    classeBilancio = 0;
    registra = segnoNegativo = errSegmentiNonTrovati = false;
    if (!listaSegmentiNonTrovati.isEmpty())
        listaSegmentiNonTrovati.clear();
    errContoNonTrovato = errNonInDivisaReg = errContoNonUsare = errParte = false;
    errCCFuoriDivisaBaseConScorporo = errConIvaInAltraDivisa = false;
}

void TipoMovBaseConto::AssegnaConto(ContBase* contBase, const QString& conto, bool inAccounts)
{
    csContoTesto = conto;
    csContoSenzaCommento = TipoContiBase::ContoCommentato_Rimuovi(conto);
    // Without a ContBase only the two texts above are filled; on a cleared record the reference
    // then posts nothing.
    if (!contBase)
        return;
    const TipoCampoConParti parti = contBase->GetCampoConParti();
    csContoCommentato = parti.GetPartByIndex(TipoContiBase::ContoCommentato_Estrai(conto), 0);
    csConto = parti.GetPartByIndex(csContoSenzaCommento, 0);
    if (!csConto.isEmpty()) {
        const bool trovato = inAccounts ? contBase->TrovaContoTabConti1(csConto, nrRigaConto)
                                        : contBase->TrovaContoTabConti2(csConto, nrRigaConto);
        if (!trovato) {
            errContoNonTrovato = true;
        } else {
            nrTabConto = inAccounts ? 100 : 101;
            registra = true;
            QString disabilitato;
            contBase->CampoDatiGetTabConto(nrTabConto, nrRigaConto, 1021, disabilitato);
            // A disabled account keeps its row and table numbers, so it stays distinguishable from
            // one not found; only its posting is withdrawn.
            if (CStringNumero::ConvToi(disabilitato) == 2) {
                errContoNonUsare = true;
                registra = false;
            }
        }
    }
    // Runs even when the id is empty or not found, on the whole uncommented text and not just its
    // first part.
    listaSegmentiNonTrovati.clear();
    errSegmentiNonTrovati = contBase->TipoMovBase_ControllaEsistenzaSegmenti(
        csContoSenzaCommento, listaSegmentiNonTrovati);
}

void TipoMovBaseConto::SetImportiRegistra(
    bool nonRegistrare, const QString* negato, const QString* negatoDivisa)
{
    csImportoRegistra.clear();
    csImportoDivisaRegistra.clear();
    // Reset before the early return, so that a value read for an earlier text is not taken for the
    // new one.
    valoreRegistraNoto = false;
    if (!registra || nonRegistrare)
        return;
    csImportoRegistra.share(csImporto);
    csImportoDivisaRegistra.share(csImportoDivisa);
    if ((!csImportoRegistra.isEmpty() || !csImportoDivisaRegistra.isEmpty()) && segnoNegativo) {
        // Without a second currency both are one text: negated once.
        const bool stesso = csImportoDivisaRegistra.isSharedWith(csImportoRegistra);
        const auto negate = [](Text& testo, const Text& importo, const QString* giaNegato) {
            // The caller's text is compared first; one that does not match this amount is ignored
            // and the negation is built.
            if (giaNegato && IsNegationOf(*giaNegato, importo)) {
                if (importo.lent())
                    testo.lend(*giaNegato);
                else
                    testo = *giaNegato;
            } else {
                testo = CStringNumero::ImportoSetSegnoNegativo(importo);
            }
        };
        negate(csImportoRegistra, csImporto, negato);
        if (stesso)
            csImportoDivisaRegistra.share(csImportoRegistra);
        else
            negate(csImportoDivisaRegistra, csImportoDivisa, negatoDivisa);
    }
}

// Minus signs leading the amount are skipped, so "12.50" and "-12.50" both match "-12.50": five
// characters remain and six are expected. An empty amount or a lone "-" matches nothing.
bool TipoMovBaseConto::IsNegationOf(const QString& giaNegato, const QString& importo)
{
    int meno = 0;
    while (meno < importo.size() && importo.at(meno) == QLatin1Char('-'))
        ++meno;
    const int cifre = importo.size() - meno;
    return cifre > 0 && giaNegato.size() == cifre + 1 && giaNegato.at(0) == QLatin1Char('-')
        && std::equal(giaNegato.constData() + 1, giaNegato.constData() + giaNegato.size(),
            importo.constData() + meno);
}

QString TipoMovBaseConto::Negated(const QString& importo, const QString& giaNegato)
{
    return IsNegationOf(giaNegato, importo) ? giaNegato
                                            : CStringNumero::ImportoSetSegnoNegativo(importo);
}
