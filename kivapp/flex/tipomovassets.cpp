/*
 * Copies the fields of one movement row and resolves its item, amortisation type and transaction
 * type codes to row numbers in the engine's tables.
 */
#include "kivapp/flex/tipomovassets.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/fassets.h"

namespace {

int rigaDelCodice(KDTabDati* tabella, const QString& codice)
{
    int riga = -1;
    // The code is searched in field 100 of the table; a failed search sets the result back to -1,
    // whatever it left in `riga`.
    if (tabella && !codice.isEmpty() && !tabella->GetNrRiga(100, codice, riga))
        riga = -1;
    return riga;
}

} // namespace

bool TipoMovAssets::Riempi_Inizio(FAssets* engine, int nrRiga, const TipoRiga& riga)
{
    TipoRigaBase::Riempi_Inizio(nrRiga, riga);
    itemId = riga.CampoDatiGetString(3802);
    date = riga.CampoDatiGetString(3400);
    // Without an engine the three row numbers become -1, but the codes are still filled in.
    itemRow = rigaDelCodice(engine ? engine->tabItems : nullptr, itemId);
    purchaseVariation = riga.CampoDatiGetString(1501);
    historicalVariation = riga.CampoDatiGetString(1505);
    bookVariation = riga.CampoDatiGetString(1509);
    fiscalVariation = riga.CampoDatiGetString(1513);
    amortisationTypeId = riga.CampoDatiGetString(1540);
    amortisationTypeRow
        = rigaDelCodice(engine ? engine->tabAmortisationType : nullptr, amortisationTypeId);
    transactionTypeId = riga.CampoDatiGetString(1550);
    transactionTypeRow
        = rigaDelCodice(engine ? engine->tabTransactionType : nullptr, transactionTypeId);
    return true;
}
