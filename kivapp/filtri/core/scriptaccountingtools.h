#pragma once

#include <QString>
#include <QVariantMap>

class KivCartella;

// The accounting utilities of add-ons that do not read the journal, shared
// by the script engines: period dates, the previous years' files, exchange
// rates and the VAT of an amount. Dates given are internal date texts;
// dates returned are ISO texts. GUI thread only.
class ScriptAccountingTools
{
public:
    ScriptAccountingTools() = delete;

    // "yyyy-MM-dd" of the first (last) day of a period code ("Q2", "M1",
    // "2S" ...) counted from the accounting start; empty outside accounting.
    static QString startPeriod(KivCartella* document, const QString& period);
    static QString endPeriod(KivCartella* document, const QString& period);
    // The accounting file `years` years back along the previous-year names,
    // with one reference for the caller, or null. The names resolve against
    // each file's folder; a file already open under that whole path, in any
    // letter case, is reused, one that must be opened is opened by the
    // engine, which asks for its password; a chain that comes back to a file
    // stops.
    static KivCartella* previousYear(KivCartella* document, int years);
    // One unit of the currency in base currency at the date, 12 decimals;
    // false outside multi-currency double-entry files or without a rate.
    static bool exchangeRate(
        KivCartella* document, const QString& currency, const QString& date, QString& rate);
    // "vatAmount", "vatTaxable", "vatRate", "vatNotDeductible", "vatPosted",
    // "vatAccount" of an amount with a VAT code; empty when the file has no
    // VAT, the code is unknown or the calculation is refused.
    static QVariantMap vatAmountsCalc(KivCartella* document, const QString& vatCode,
        const QString& amount, const QString& percentNonDeductible);
};
