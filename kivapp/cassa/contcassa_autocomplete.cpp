/*
 * Decides which cells of transaction and account tables offer proposals while the user types, and
 * builds those proposals. One method sets the completion behaviour of a cell, the other fills the
 * model with entries for the text and cursor position. Both choose by table and column number, and
 * the base class handles what is left over.
 */
#include "kivapp/cassa/contcassa.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"

namespace {

bool isTransactionTable(int t)
{
    return t == 103 || t == 106 || t == 120;
}

} // namespace

void ContCassa::GetSmartFillsAttribute(
    const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    const int t = posizione.nrTabella;
    const int c = posizione.nrColonna;
    if (isTransactionTable(t) || IsTabExempiMov(t)) {
        if (c == 1357 || c == 1350) {
            attributo.completion = true;
            attributo.replaceWithKey = true;
            attributo.multiPart = true;
        }
    }
    // Runs for every cell, after the flags above are set, so the base receives the attribute
    // already filled.
    ContBase::GetSmartFillsAttribute(posizione, attributo);
}

void ContCassa::GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
    int posizioneCursore, bool filtra, KivPairModel& model)
{
    const int t = posizione.nrTabella;
    const int c = posizione.nrColonna;
    const bool movimento = t == 103 || t == 106 || IsTabExempiMov(t);
    const QString maiuscolo = testo.toUpper();
    if (movimento && c == 1350) {
        // A cash book's own account is no category: the base leaves it out.
        GetSmartFills_ContoNormale(maiuscolo, posizioneCursore, true, true, model);
    } else if (movimento && c == 1357) {
        // Segments may be categories too.
        TipoCampoConPartiInfo parte;
        // The part under the cursor decides the last argument below: id 0 passes false, id 1 or
        // higher passes true.
        GetCampoConParti().GetPartAtPos(maiuscolo, posizioneCursore, &parte);
        GetSmartFills_ContoNormale(maiuscolo, posizioneCursore, true, parte.id > 0, model);
    } else if ((t == 100 || t == 101) && c == 4) {
        // Without filtra the typed text is dropped, so it cannot narrow the proposals.
        GetSmartFills_Sezione(filtra ? maiuscolo : QString(), 0, 0, model);
    } else {
        ContBase::GetSmartFills(posizione, testo, posizioneCursore, filtra, model);
    }
}
