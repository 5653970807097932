#pragma once

#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/rowparse/tipomovbaseconto.h"
#include "system/cdecimal.h"

#include <QString>

// An income-and-expense or cash-book row parsed into its account and its
// category with what each posts: income raises both the account and the
// category. The base's importo holds the row's balance, zero when the
// account, the category and the VAT account agree. Lives for one parse.
class TipoMovCassa : public TipoMovBase
{
public:
    void AzzeraValori(int riga) override;

    // The signed amounts to post; empty and false when nothing is posted.
    // Read from the parts as the parse left them.
    bool GetImportoRegistraConto(QString& importo) const;
    bool GetImportoRegistraCategoria(QString& importo) const;
    // Whether the account posts an amount.
    bool RegistraConto() const;

    QString importoEntrate;
    QString importoUscite;
    // Income minus expenses (field 1359).
    QString importoMov;
    // What the account receives, without its sign (field 1354).
    QString importoConto;
    QString importoDivisa2;
    QString importoDivisa2Calcolato;
    // The values of the two posted amounts, read once by the parse for the
    // posting and the running balance; zero when nothing is posted.
    CDecimal valoreRegistraConto;
    CDecimal valoreRegistraCategoria;
    bool saldoNonZero = false;
    bool differenzaDivisa2 = false;
    TipoMovBaseConto conto;
    TipoMovBaseConto categoria;
};
