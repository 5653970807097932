// The budget exchange difference of the journal queries, from the
// double-entry engine's exchange rates.
#include "kivapp/contbase/journal/journalcompute.h"

#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"

namespace {

constexpr int ncdValuta = 1050;
constexpr int ncdCambio = 1014;

} // namespace

// Compares the budget balance in base currency with the balance in account currency converted at
// the chosen rate. An empty text stands both for no difference and for a case that cannot be
// computed, such as an unknown account or a missing rate.
QString JournalCompute::Get_budgetExchangeDifference(
    QString account, QString date, QString rate) const
{
    ContBase* engine = journal ? journal->contBase : nullptr;
    ContBase* doppia = engine && engine->IsDoppia() && engine->GetContDoppia() ? engine : nullptr;
    if (!doppia)
        return QString();
    int tableId = 0;
    int row = -1;
    if (!engine->TrovaContoTabContoID(account, tableId, row))
        return QString();
    QString currency;
    engine->CampoDatiGetTabConto(tableId, row, ncdValuta, currency);
    // An account without a currency keeps its amounts in the base currency.
    if (currency.isEmpty() || currency == engine->datiBaseConta.DivisaBase)
        return QString();

    Param_JournalCompute_Balance param;
    param.originType = JournalTransactions::ORIGINTYPE_BUDGET;
    param.query = account;
    param.endDate = date;
    const ContCampo balance = Get_AccountBalance(param);
    const QString base = balance.CampoDatiGetString(4);
    const QString inCurrency = balance.CampoDatiGetString(9);

    TipoRiga rateRow;
    // An empty rate looks up the historic one for the date. "current" uses the rate row as found,
    // and a number replaces just the rate in that row, leaving its other fields in force for the
    // conversion.
    if (rate.isEmpty()) {
        if (!doppia->Cambio_Storico_TrovaRiga(currency, date, rateRow))
            return QString();
    } else {
        if (!doppia->Cambio_TrovaRiga(currency, rateRow))
            return QString();
        if (rate != QLatin1String("current")) {
            // The rate stays a decimal: no digits are lost on the way.
            const QString given = rate.trimmed();
            if (!CDecimal::IsStringNumberValid(given))
                return QString();
            rateRow.CampoDatiSet(ncdCambio, CDecimal(given).GetAsQString());
        }
    }
    QString atRate;
    if (!doppia->Cambio_CambiaInDivisaBase(rateRow, inCurrency, atRate))
        return QString();
    const CDecimal difference(roundBase(CDecimal(base) - CDecimal(atRate)));
    const int signBase = CDecimal(base).GetSign();
    if (signBase == 0 || difference.IsZero())
        return QString();
    // The sign is relative to the balance: positive when the base balance is the larger in size.
    // Balances of 1100 against 1000, or -1100 against -1000, both give 100; 1000 against 1100
    // gives -100.
    const CDecimal seen
        = signBase == difference.GetSign() ? difference.Abs() : difference.Abs().GetInvertSign();
    return roundBase(seen);
}
