#pragma once

#include "kivapp/contbase/tipocontibase.h"

#include <QString>

// A row of the double-entry Accounts table parsed into its class, the
// Totals row the class feeds and its class errors. One record may be reused
// row after row. A plain value.
class TipoContiDoppia : public TipoContiBase
{
public:
    void AzzeraValori(int riga) override;

    // Classes 1 to 4 carry opening balances.
    bool IsClasseSaldiApertura() const;

    QString classe;
    // Multi-currency files: the account's currency, its opening in currency
    // and that opening in the base currency.
    QString divisa;
    QString aperturaBase;
    QString aperturaDivisa;
    QString saldoDivisa;
    // Index of the Totals row whose group is the class; -1 when none.
    int rigaTotali = -1;
    int nrClasse = 0;
    bool errDivisaContoNonTrovata = false;
    bool errClasseNonTrovata = false;
    bool errCambioNonTrovato = false;
    bool wrnContoSenzaClasse = false;
};
