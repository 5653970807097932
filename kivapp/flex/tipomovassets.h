#pragma once

#include "base/tables/tiporigabase.h"

#include <QString>

class FAssets;
class TipoRiga;

// One Transactions (or Journal) row read as an asset movement: the asset,
// amortisation and transaction type codes with the rows they name (-1 when
// empty or unknown), the date and the four variations as stored.
class TipoMovAssets : public TipoRigaBase
{
public:
    // Always true.
    bool Riempi_Inizio(FAssets* engine, int nrRiga, const TipoRiga& riga);
    using TipoRigaBase::Riempi_Inizio;

    QString itemId;
    int itemRow = -1;
    QString amortisationTypeId;
    int amortisationTypeRow = -1;
    QString transactionTypeId;
    int transactionTypeRow = -1;
    QString date;
    QString purchaseVariation;
    QString historicalVariation;
    QString bookVariation;
    QString fiscalVariation;
};
