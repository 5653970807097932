#pragma once

#include "base/tables/tiporiga.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"

#include <QString>

// What the balance sheet by classes reads of a double-entry account row: its
// kind, its base class (BClass as an integer, 0 when empty or no number) and
// its currency and balance in that currency. A plain value.
struct BalanceSheetAccount
{
    bool ordinary = false;
    int baseClass = 0;
    QString currency;
    QString balanceCurrency;

    static BalanceSheetAccount fromRow(const TipoRiga& row)
    {
        BalanceSheetAccount account;
        account.ordinary = TipoContiBase::GetTipoConto(row.CampoDatiGetString(1011))
            == TipoContiBase::CONTO_NORMALE;
        account.baseClass = CStringNumero::ConvToi(row.CampoDatiGetString(1013));
        account.currency = row.CampoDatiGetString(1050);
        account.balanceCurrency = row.CampoDatiGetString(1052);
        return account;
    }
};
