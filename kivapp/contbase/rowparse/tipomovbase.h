#pragma once

#include "base/values/fieldlist.h"
#include "kivapp/contbase/rowparse/tipomovbaseconto.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "system/cdecimal.h"

#include <QString>

#include <optional>

class ContBase;
class DatiBaseConta;
class TabDatiPosition;
class TipoRiga;

// A transaction row parsed into what both engines share: date, VAT code and
// VAT account, item, cost centres, error and warning flags, the row state
// and what the row posts. The engines' records extend it with their own
// accounts and amounts. Lives for one notification on the engine's stack.
//
// The double-entry engine reads the same record under other names:
// conMovimento is conRegistrazioni, differenza is importo, data is csData.
class TipoMovBase
{
public:
    TipoMovBase() = default;
    TipoMovBase(const TipoMovBase&) = default;
    TipoMovBase& operator=(const TipoMovBase&) = default;
    // Moves hand the texts over instead of sharing them.
    TipoMovBase(TipoMovBase&&) = default;
    TipoMovBase& operator=(TipoMovBase&&) = default;
    virtual ~TipoMovBase() = default;

    // Clears everything for the row, member by member (a new member is
    // cleared there too); the engines clear their own fields too.
    virtual void AzzeraValori(int riga);
    // A memorized transaction has no date of its own and takes the VAT
    // code's values when used: those errors do not apply to it.
    void clearTemplateErrors();

    // The fields of a transaction row that the fills read, the engines' own
    // included: found in one walk of the row, then read by number.
    using RowFields = FieldList<2, 1010, 1020, 1021, 1022, 1035, 1038, 1050, 1111, 1112, 1113, 1114,
        1117, 1121, 1122, 1123, 1124, 1125, 1130, 1131, 1141, 1144, 1205, 1350, 1351, 1352, 1353,
        1354, 1370, 1371, 1372, 1373, 1402, 1403>;

    // The fill sequence of the engines, into a record new or reset:
    // Riempi_Inizio, the engine's own reading, Riempi_DovrebbeRegistrareConti,
    // Riempi_Fine. An engine that walked the row's fields already passes
    // them; they are the row's, unwritten since.
    bool Riempi_Inizio(const TipoRiga& riga, ContBase* contBase);
    bool Riempi_Inizio(const TipoRiga& riga, const RowFields& campi, ContBase* contBase);
    bool Riempi_DovrebbeRegistrareConti(const TipoRiga& riga, const DatiBaseConta& datiBase);
    bool Riempi_Fine(const TabDatiPosition& posizione, const TipoRiga& riga, ContBase* contBase);
    bool Riempi_Fine(const TabDatiPosition& posizione, const TipoRiga& riga, const RowFields& campi,
        ContBase* contBase);
    // False when no fill can keep the transaction row from posting
    // (nonRegistrare), whatever else it holds: a reader that needs no more
    // than that flag can then skip the fill.
    static bool mayKeepFromPosting(const TipoRiga& riga, const DatiBaseConta& datiBase);

    // A field of the row into a text of the record: lent where lendRowTexts
    // allows, else copied.
    void lendOrCopy(TipoMovBaseConto::Text& testo, const QString& campo) const;

    // What the VAT account or a cost centre receives; false when nothing.
    bool GetImportoRegistraContoIva(QString& importo, QString& importoDivisa) const;
    bool GetImportoRegistraCC1(QString& importo, QString& importoDivisa) const;
    bool GetImportoRegistraCC2(QString& importo, QString& importoDivisa) const;
    bool GetImportoRegistraCC3(QString& importo, QString& importoDivisa) const;

    CDecimal importo;
    // 0 no error, 1 warning, 2 error; only rises during a fill.
    int tipoErrore = 0;
    int nrRiga = -1;
    bool nonRegistrare = false;
    QString csSysCod;
    QString csData;
    bool conRegistrazioni = false;
    QString csCodIva;
    QString csCodIvaTesto;
    int nrRigaCodIva = -1;
    bool codIvaSenzaAvviso = false;
    bool errCodIvaAssente = false;
    bool errCodIvaDisabilitato = false;
    bool errDatiIvaDiversiDaRigaCodice = false;
    // Set by an engine whose VAT step has just read this code and written
    // its values into the row unchanged since: Riempi_Inizio then takes the
    // code from it and compares only the rate, which the sign may change.
    // Riempi_Inizio consumes it; a reset clears it.
    const TipoMovCalcIva::CodeValues* codiceScritto = nullptr;
    // Set by an engine that keeps the row's fields as the fill finds them
    // (a copy of them, which a write to the row leaves as they were) for as
    // long as it reads this record: the fills then lend the parts the row's
    // amount texts (TipoMovBaseConto::Text) instead of counting copies.
    // A reset clears it.
    bool lendRowTexts = false;
    TipoMovBaseConto contoIva;
    TipoMovBaseConto item;
    TipoMovBaseConto::Text csImportoRegContoCompleto;
    TipoMovBaseConto::Text csImportoRegContoSenzaIva;
    QString csContoIvaGemello;
    bool segnoNegativoIva = false;
    bool errContoIvaFuoriDivisaBase = false;
    bool errIvaMaggioreImportoReg = false;
    bool wrnPossibileErrRegIvaRecuperabile = false;
    bool wrnPossibileErrRegIvaDovuta = false;
    bool wrnContoIvaUsatoAncheNellaReg = false;
    bool wrnPercCCNonUsata = false;
    bool wrnPercCCFunzioneDefunta = false;
    TipoMovBaseConto cc1;
    TipoMovBaseConto cc2;
    TipoMovBaseConto cc3;
    bool wrnCCSegnoMenoNonUsato = false;
    bool errDataInferioreDataInizioConta = false;
    bool errDataSuperioreDataFineConta = false;
    bool errNessunaDataRegistrazione = false;
    bool errDataInferioreDataBloccoConta = false;

private:
    bool importoRegistra(
        const TipoMovBaseConto& conto, QString& importo, QString& importoDivisa) const;

    // The optional references Riempi_Inizio read since the last reset, which
    // clears only those: the others hold what a reset gives, as no fill
    // writes a reference that Riempi_Inizio did not find. Most rows of most
    // files name no VAT, no cost centre and no item.
    bool ivaLetta = false;
    bool centriLetti = false;
    bool articoloLetto = false;
};

// The record an engine keeps for the rows it is notified of, reset for each
// row instead of built and destroyed; a notification nested in another
// parses into a record of its own.
template <class Record> class KeptRecord
{
public:
    class Use
    {
    public:
        explicit Use(KeptRecord& kept)
            : kept(kept)
            , nested(kept.inUse)
        {
            if (nested)
                own.emplace();
            kept.inUse = true;
        }
        ~Use() { kept.inUse = nested; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        Record& record() { return nested ? *own : kept.record; }

    private:
        KeptRecord& kept;
        const bool nested;
        std::optional<Record> own;
    };

private:
    Record record;
    bool inUse = false;
};
