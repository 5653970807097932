#pragma once

#include "base/document/kivaction.h"
#include "system/cdecimal.h"

#include <QList>
#include <QString>
#include <QStringList>

class CArrotonda;
class DatiBaseConta;
class KDTabDati;
class ListaContCampo;
class RigaList;
class TipoRiga;

// The result of checking one row of an exchange-rates table.
class TipoCambiConta
{
public:
    virtual ~TipoCambiConta() = default;
    virtual void AzzeraValori(int riga);

    // 0 ok, 1 warning, 2 error, as a row's error type.
    int tipoErrore = 0;
    int nrRiga = 0;
    bool errCambioAperturaNonTrovato = false;
    bool wrnCambioDoppio = false;
    bool errCambioStoricoConMoltDiverso = false;
};

// The exchange-rate history: the logic of the exchange-rates document, whose
// only table is the rates table (id 105), and the look-ups and conversions
// every engine uses on any rates table.
//
// A rate row quotes Currency (C) against CurrencyReference (F, empty: the
// file's base currency) with Rate r and Multiplier m (empty or zero: 1). For
// m > 0 one unit of F is r/m units of C; for m < 0 one unit of C is r/|m|
// units of F. Amounts and rates are internal decimal texts, empty for zero.
// The look-ups never post messages and never divide by zero: a zero rate
// makes a conversion into the reference fail, and an indirect rate built on
// a zero rate is empty. GUI thread only.
class StoricoCambi : public KivAction
{
    Q_OBJECT

public:
    static const QString EXCHANGE_FILE_NAME;

    StoricoCambi(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // Currency and Rate lose their surrounding blanks.
    void ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore) override;
    bool VerifyLettoTuttoDaFile() override;
    // Rate tables of storage version 300 stored their multipliers with the
    // opposite sign.
    bool ConvertiVersione300_Prima(KivCartella* letta, const ContCampo* campi) override;
    // A new rates table of the document, not yet added to it.
    KDTabDati* CreateUnitCambi() const;
    // The document's rates table; null before it is read or made.
    KDTabDati* GetTabCambi() const { return tabCambi; }

    // Sort the rates table by date, reference and currency, or by reference,
    // currency and date, as one undoable step; equal keys keep their order.
    void OrdinaPerData();
    void OrdinaPerDivisa();

    // Copies every current rate (a currency or reference, no date) into a
    // new series at the end of the table, headed by an empty row and a bold
    // title row of the date: one undo step, none when there is no current
    // rate.
    void CreaNuovaSerieCambi(const QString& data);
    // The rows of the rates table of the program's standard exchange-rates
    // file; false, with the rows empty and a message when asked, when the
    // file is missing, unreadable or not an exchange-rates document.
    static bool GetFileCambiStandard(RigaList& righe, bool mostraMessaggio);

    // Adds the currency codes of the rows not yet in the choice list (value
    // and sort value the code, text the code and its description) and,
    // once, an empty first choice when a row has no reference; sorted.
    static bool GetListaSigleDivise(RigaList& righe, ListaContCampo& lista);

    // The choice list of rate dates of the rows with a currency: the current
    // rates ("Most recent exchange rates") first, then the dates from the
    // newest; field 1 the stored date, 3 its display form, 4 the sort value.
    static void CreaListaDate(RigaList& righe, ListaContCampo& lista);

    // The row checks: a dated rate needs an undated one of the pair with
    // the same multiplier; two rows of one date and pair are a warning.
    static void TipoCambi_RiempiTipoCambi(
        KDTabDati* cambi, int riga, const TipoRiga& r, TipoCambiConta& esito);
    // Posts the two errors of a checked row on its Date and Multiplier
    // cells; the duplicate warning is not posted.
    static bool TipoCambi_VisualizzaErrori(KDTabDati* cambi, const TipoCambiConta& esito);
    // Two multipliers that state the same quotation: compared as numbers, an
    // empty or zero multiplier counting as 1, so "1" equals "1.00".
    static bool MoltiplicatoriUguali(const QString& primo, const QString& secondo);

    // Makes `divisa` the reference of the row, negating the multiplier when
    // the two currencies change places; false when the row does not name it.
    static bool RaddrizzaCambio(const QString& divisa, TipoRiga& riga);
    // As above, then the multiplier is folded into Rate and RateOpening
    // (12 decimals) and emptied; its sign is dropped.
    static bool RaddrizzaCambioAzzeraMolt(
        const CArrotonda& arrotonda, const QString& divisa, TipoRiga& riga);

    // An amount of C into F; false, with an empty result, for a zero rate.
    static bool Cambio_CambiaInDivisaBase(
        const CArrotonda& arrotonda, TipoRiga& cambio, const QString& importo, QString& risultato);
    // An amount of F into C; a zero rate gives an empty result.
    static bool Cambio_CambiaInDivisa(
        const CArrotonda& arrotonda, TipoRiga& cambio, QString& risultato, const QString& importo);
    // What Cambio_CambiaInDivisa does to every amount at a rate, for callers
    // that convert many amounts at one rate: the rate over its multiplier,
    // multiplying the amount or, for a negative multiplier, dividing it; a
    // zero rate converts to nothing.
    struct FattoreCambio
    {
        CDecimal fattore;
        bool dividi = false;
        bool nullo = true;
    };
    static FattoreCambio Cambio_FattoreInDivisa(const TipoRiga& cambio);
    // The factor of a multiplier and a rate held as texts, for a caller that
    // converts amount after amount at the rate it holds now: made again
    // whenever either text differs from those it was made from, which are
    // mostly the very same texts.
    class FattoreDeiTesti
    {
    public:
        const FattoreCambio& Get(const QString& moltiplicatore, const QString& cambio);

    private:
        FattoreCambio fattore;
        QString moltiplicatoreLetto;
        QString cambioLetto;
        bool letto = false;
    };
    // An amount of F into C; empty for an empty amount.
    static QString Cambio_CambiaConFattore(
        const CArrotonda& arrotonda, const FattoreCambio& fattore, const QString& importo);
    // The rate that turns one amount into the other, 12 decimals; false when
    // either amount is zero.
    static bool Cambio_TrovaIlCambio(const CArrotonda& arrotonda, const QString& moltiplicatore,
        QString& cambio, const QString& importoDivisa, const QString& importoBase);
    static void Cambio_CalcolaIndiretto(TipoRiga& risultato, TipoRiga& legA, TipoRiga& legB,
        const QString& riferimento, const QString& divisa, const CArrotonda& arrotonda);
    static bool Cambio_CambiaInDivisaBaseIndirettoEuro(
        const CArrotonda& arrotonda, TipoRiga& cambio, const QString& importo, QString& risultato);
    static bool Cambio_TrovaDecimali(RigaList& righe, const QString& divisa, QString& decimali);

    // The current rate of a currency, and the rate valid at a date: direct
    // without reference, direct against the base currency, inverse, then
    // through a third currency. Without a rates table a multi-currency file
    // knows its second currency only.
    static bool Cambio_TrovaRiga(
        DatiBaseConta& base, KDTabDati* cambi, const QString& divisa, TipoRiga& risultato);
    static bool Cambio_Storico_TrovaRiga(DatiBaseConta& base, KDTabDati* cambi, const QString& data,
        const QString& divisa, TipoRiga& risultato);

    static bool TrovaRigaCambio_Diretto(RigaList& righe, const QString& data,
        const QString& riferimento, const QString& divisa, TipoRiga& risultato);
    static bool TrovaRigaCambio_Diretto_Diretto(RigaList& righe, const QString& data,
        const QString& riferimento, const QString& divisa, TipoRiga& risultato);
    static bool TrovaRigaCambio_Diretto_Inverso(RigaList& righe, const QString& data,
        const QString& riferimento, const QString& divisa, TipoRiga& risultato);
    // The historical twins take the latest row not dated after the date; an
    // undated row is the oldest, the first of equal dates wins.
    static bool TrovaRigaCambio_Storico_Diretto(RigaList& righe, const QString& data,
        const QString& riferimento, const QString& divisa, TipoRiga& risultato);
    static bool TrovaRigaCambio_Storico_Diretto_Diretto(RigaList& righe, const QString& data,
        const QString& riferimento, const QString& divisa, TipoRiga& risultato);
    static bool TrovaRigaCambio_Storico_Diretto_Inverso(RigaList& righe, const QString& data,
        const QString& riferimento, const QString& divisa, TipoRiga& risultato);
    static bool TrovaRigaCambio_Indiretto(RigaList& righe, const QString& data,
        const QString& riferimento, const QString& divisa, TipoRiga& risultato,
        const CArrotonda& arrotonda);
    static bool TrovaRigaCambio_Storico_Indiretto(RigaList& righe, const QString& data,
        const QString& riferimento, const QString& divisa, TipoRiga& risultato,
        const CArrotonda& arrotonda);
    static bool TrovaRigaCambio_Indiretto_TrovaRighe(RigaList& righe, const QString& data,
        const QString& riferimento, const QString& divisa, TipoRiga& legA, TipoRiga& legB);
    static bool TrovaRigaCambio_Storico_Indiretto_TrovaRighe(RigaList& righe, const QString& data,
        const QString& riferimento, const QString& divisa, TipoRiga& legA, TipoRiga& legB);
    // The ascending distinct dates of the rows that name the currency.
    static QStringList TrovaRigaCambio_Date(
        RigaList& righe, const QString& data, const QString& divisa);

private:
    void sortRates(const QList<int>& chiavi);

    KDTabDati* tabCambi = nullptr;
};
