#pragma once

#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QHash>
#include <QString>

class ContBase;
class TipoRiga;

// The VAT of one transaction row: reads the row's VAT code from the VAT
// codes table, splits the amount into taxable amount, VAT, recoverable and
// non-deductible VAT, derives the amounts posted on the accounts and writes
// them into the row's VAT columns and hidden VAT fields. A plain record for
// one row; a reused record is cleared with AzzeraValori(true) in between.
class TipoMovCalcIva
{
public:
    // Without an engine amounts round to whole units half up.
    explicit TipoMovCalcIva(ContBase* contBase);

    void AzzeraValori(bool tutti);
    // The row's code and the code's values; false when the code is not
    // found, disabled, or there is no engine or VAT codes table.
    bool LeggiValoriDaTabCodIva(const TipoRiga& riga);
    // The same for a code given as text; the amount type is the code's and
    // the credit-card and non-deductible percentages stay as set.
    bool LeggiValoriDaTabCodIva(const QString& codice);
    // The values a previous calculation stored in the row.
    bool LeggiValoriDaRigaMov(const TipoRiga& riga);
    // Completes a record whose code, rate, rate-on-gross, due and amount
    // type texts were set directly.
    void CompletaValoriLetti();
    // False only when the VAT comes out greater than the amount.
    bool CalcolaImportiIva_Calcola(const QString& importo);
    // Read, calculate and write; on failure the VAT fields are emptied.
    bool CalcolaImportiIva(TipoRiga& riga, const QString& importo);
    // True when the row changed.
    bool ScriviValoriInRigaMov(TipoRiga& riga);
    bool VuotaValoriInRigaMov(TipoRiga& riga);

    // Conversions on internal number texts; a rounding step rounds first to
    // its nearest multiple, then to the rounding.
    static bool CalcolaImportoLordoIvaSenzaTrattCC(const QString& importo, const QString& percCC,
        QString& lordo, QString& commissione, CArrotonda arrotonda);
    static bool CalcolaImponibileIvaDaImportoLordo(const QString& lordo, const QString& perc,
        QString& iva, QString& imponibile, CArrotonda arrotonda, const QString& passo);
    static bool CalcolaImportoLordoIvaDaImponibile(const QString& imponibile, const QString& perc,
        QString& iva, QString& lordo, CArrotonda arrotonda, const QString& passo);
    static bool CalcolaImportoLordoIvaDaImportoIva(const QString& iva, const QString& perc,
        QString& imponibile, QString& lordo, CArrotonda arrotonda, const QString& passo);
    static bool CalcolaImportoIvaDeducibileDaImportoIva(const QString& iva,
        const QString& percNonDeducibile, QString& deducibile, CArrotonda arrotonda,
        const QString& passo);
    // A rate on the gross amount as the rate on the net amount, unrounded.
    static bool CalcolaPercIvaPerCalcolo(const QString& percAlLordo, const QString& perc,
        QString& percPerCalcolo, CArrotonda arrotonda);

    // A VAT percentage as the calculations divide and multiply by it.
    struct Aliquota
    {
        QString perc;
        // |1 + perc / 100| and |perc / 100|; unused for an empty perc.
        CDecimal lordo;
        CDecimal netto;

        static Aliquota Di(const QString& perc);
    };
    // What a VAT code gives the calculation from the VAT codes table.
    struct CodeValues
    {
        // Without the comment brackets and the leading minus.
        QString codIva;
        QString percIva;
        QString percIvaAlLordo;
        QString contoIva;
        QString ivaDovuta;
        QString arrotondamentoMinimo;
        QString importoBaseIs;
        QString percIvaPerCalcolo;
        // The rate's text as a negative VAT shows it.
        QString percIvaNegativa;
        // The table holds the rate with a plus ("+8"), which rows written
        // before may still hold.
        bool percConPiu = false;
        Aliquota aliquota;
        int nrRiga = -1;
        bool inverti = false;
        bool nonTrovato = false;
        // The values above are read for a disabled code too.
        bool disabilitato = false;
        // The code asks for no warning of row values that differ from it.
        bool senzaAvviso = false;
    };
    // The values of the code as the row's text names it; the engine must
    // have a VAT codes table.
    static CodeValues ValoriCodice(const ContBase& contBase, const QString& codice);
    // The same, kept in `kept` by the text for the next rows.
    static const CodeValues& ValoriCodice(
        QHash<QString, CodeValues>& kept, const ContBase& contBase, const QString& codice);
    // Codes as the row names them with their values; while set, each code
    // is read from the table once, for passes in which the table does not
    // change.
    QHash<QString, CodeValues>* keptCodes = nullptr;
    // The kept entry of the code last read, null when codes are not kept.
    const CodeValues* codiceLetto = nullptr;

    ContBase* contBase = nullptr;
    CArrotonda arrotondaImporti;
    CArrotonda arrotondaPerc;
    QString csPercCC;
    QString csImportoCommissioneCC;
    QString csPercNonDeducibile;
    QString csImportoIvaIndetraibile;
    QString csImportoIvaContabilizzata;
    QString csImponibile;
    QString csImportoLordo;
    QString csImportoIva;
    QString csPercIva;
    QString csPercIvaPerCalcolo;
    QString csPercivaEffettiva;
    QString csPercIvaAlLordo;
    QString csCodIva;
    QString csContoIva;
    QString csImportoBaseIs;
    QString csIvaDovuta;
    QString csSegnoNegativoIva;
    QString csArrotondamentoMinimo;
    QString csImportoPositivo;
    QString csImportoRegContoCompleto;
    QString csImportoRegContoSenzaIva;
    QString csIvaMaggioreImporto;
    int nrRigaCodIva = -1;
    bool errCodiceIvaNonTrovato = false;
    bool errCodIvaDisabilitato = false;
    bool errIvaMaggioreImportoReg = false;
    // A calculation that cannot be made, and why; no step here sets them.
    bool errImpossibileCalcolare = false;
    QString csErrCalcoloInfo;
    bool righeScritte = false;
    bool codIvaInverti = false;
    bool codIvaDovuta = false;
    bool segnoNegativoIva = false;
    // 0 the amount includes VAT, 1 it is net of VAT, 2 it is the VAT.
    int importoBaseIs = 0;

private:
    // The rate of csPercIvaPerCalcolo, made again only when the text changed.
    const Aliquota& aliquotaPerCalcolo();
    Aliquota aliquota;
    // The read code's negative rate text; it stands for csPercIva's only
    // while it reads as that with the minus.
    QString percIvaNegativa;
    // While a row is calculated, its texts of the fields read: the code's
    // and those written, in field order; a text made that one of them is
    // already is taken from the row rather than made.
    const QString* const* campiRiga = nullptr;

    // False when the code is empty, not found or disabled; `tipo` is the
    // code's amount type.
    bool readCode(const QString& codice, QString& tipo);
    // The same from the code's values.
    bool takeCode(const CodeValues& v, QString& tipo);
    QString testo(const CDecimal& valore, const QString* nellaRiga = nullptr) const;
    bool withCodesTable() const;
};
