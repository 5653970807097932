#pragma once

#include "kivapp/contbase/tipocontibase.h"
#include "system/cdecimal.h"

#include <QString>

class TipoRiga;

// A row of the double-entry Accounts table parsed into its class, the
// Totals row the class feeds, its currency amounts at the current rate and
// its class errors. One record may be reused row after row. A plain value.
class TipoContiDoppia : public TipoContiBase
{
public:
    // Written into AccountExchangeDifference, it keeps a balance-sheet
    // account out of the exchange differences.
    static constexpr const char CONTONONCALCOLADIFFERENZADICAMBIO[] = "0;0";

    void AzzeraValori(int riga) override;

    // Balance-sheet classes, off balance sheet included.
    static bool IsClasseBilancio_e_FB(int classe);
    bool IsContoBilancio_e_FB() const;
    // Classes 1 to 4 carry opening balances.
    bool IsClasseSaldiApertura() const;
    bool IsConSaldo() const;
    bool IsConMovimento(const TipoRiga& riga) const;
    // Whether the account's balance in currency is revalued: balance-sheet
    // accounts unless excluded by "0;0", the others only when they name the
    // accounts that take the difference.
    bool IsCalcolaDifferenzaDiCambio(const QString& divisaBase, const TipoRiga& riga) const;

    QString classe;
    // Multi-currency files: the account's currency, its opening in currency
    // and that opening in the base currency.
    QString divisa;
    QString aperturaBase;
    QString aperturaDivisa;
    QString saldoDivisa;
    // The balance in currency at the current rate, and what the book
    // balance differs from it by.
    QString saldoCambioAttuale;
    CDecimal differenzaCambio;
    QString cambio;
    QString cambioApertura;
    QString moltiplicatore;
    bool cambioFisso = false;
    // Index of the Totals row whose group is the class; -1 when none.
    int rigaTotali = -1;
    int nrClasse = 0;
    bool errDivisaContoNonTrovata = false;
    bool errClasseNonTrovata = false;
    bool errCambioNonTrovato = false;
    bool wrnContoSenzaClasse = false;
};
