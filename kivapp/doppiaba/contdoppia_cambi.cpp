// Exchange rates of a double-entry file: look-ups in its own rates table and
// conversions in its roundings, and the second currency.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/cambi/storicocambi.h"
#include "system/cstringnumero.h"

namespace {

// Fields of a rate row.
constexpr int ncdMoltiplicatore = 1013;
// Rate that the conversions read. Cambio_CambiaInDivisaBaseAper overwrites it in the row it is
// given, so after that call the row no longer holds the current rate.
constexpr int ncdCambio = 1014;
constexpr int ncdCambioApertura = 1015;
constexpr int ncdDivisa = 1010;
constexpr int ncdDescrizione = 1011;
// Together with the currency it decides whether two rate rows belong to the same pair when a new
// row takes over values.
constexpr int ncdDivisaRif = 1018;
// An empty date marks a current rate, as ChangeNotifyTabCambi tells the rows apart.
constexpr int ncdData = 1019;

} // namespace

bool ContDoppia::Cambio_TrovaRiga(const QString& divisa, TipoRiga& risultato)
{
    return StoricoCambi::Cambio_TrovaRiga(datiBaseConta, tabCambi, divisa, risultato);
}

bool ContDoppia::Cambio_Storico_TrovaRiga(
    const QString& divisa, const QString& data, TipoRiga& risultato)
{
    return StoricoCambi::Cambio_Storico_TrovaRiga(datiBaseConta, tabCambi, data, divisa, risultato);
}

bool ContDoppia::Cambio_CambiaInDivisaBase(
    TipoRiga& cambio, const QString& importo, QString& risultato)
{
    return StoricoCambi::Cambio_CambiaInDivisaBase(
        GetCartella()->GetDatiBase().GetArrotondaImporto(), cambio, importo, risultato);
}

// Converts at the opening rate by copying it over the current rate of the caller's row and then
// running the ordinary conversion. The row stays changed, so pass a copy if its current rate is
// still needed afterwards.
bool ContDoppia::Cambio_CambiaInDivisaBaseAper(
    TipoRiga& cambio, const QString& importo, QString& risultato)
{
    cambio.CampoDatiSet(ncdCambio, cambio.CampoDatiGetString(ncdCambioApertura));
    return Cambio_CambiaInDivisaBase(cambio, importo, risultato);
}

bool ContDoppia::Cambio_CambiaInDivisa(TipoRiga& cambio, QString& risultato, const QString& importo)
{
    return StoricoCambi::Cambio_CambiaInDivisa(
        datiBaseConta.ArrotondaDivisa, cambio, risultato, importo);
}

// Rounds again only when the base currency and the foreign currencies keep a different number of
// decimals. With equal decimals the text is handed back untouched, so the amount is expected to
// come already rounded.
bool ContDoppia::Cambio_ArrotondaInDivisaBase(const QString& importo, QString& risultato) const
{
    const CArrotonda& base = GetCartella()->GetDatiBase().GetArrotondaImporto();
    risultato = base.decimals() == datiBaseConta.ArrotondaDivisa.decimals()
        ? importo
        : CStringNumero::ConvFromQString(importo, base);
    return true;
}

bool ContDoppia::Cambio_TrovaIlCambio(const QString& moltiplicatore, QString& cambio,
    const QString& importoDivisa, const QString& importoBase) const
{
    // The rate gets 12 decimals and only the rounding type of the base amounts. A rate cut like an
    // amount would not lead back to it: 0.936842 kept as 0.94 turns 1000 into 940 instead of
    // 936.84.
    const CArrotonda tasso(12, GetCartella()->GetDatiBase().GetArrotondaImporto().roundType());
    return StoricoCambi::Cambio_TrovaIlCambio(
        tasso, moltiplicatore, cambio, importoDivisa, importoBase);
}

void ContDoppia::Cambi_MettiCambioDivisa2()
{
    // Lowered before anything else, so Cambio_CambiaInDivisa2 refuses to convert until the
    // multiplier and rate below are settled. In a file without multi-currency it stays down.
    cambioDivisa2Pronto = false;
    if (!datiBaseConta.ConMultidivisa)
        return;
    datiBaseConta.Divisa2_Molt.clear();
    datiBaseConta.Divisa2_Cambio.clear();
    if (datiBaseConta.DivisaBase != datiBaseConta.Divisa2) {
        TipoRiga cambio;
        if (Cambio_TrovaRiga(datiBaseConta.Divisa2, cambio)) {
            datiBaseConta.Divisa2_Molt = cambio.CampoDatiGetString(ncdMoltiplicatore);
            datiBaseConta.Divisa2_Cambio = cambio.CampoDatiGetString(ncdCambio);
        }
    }
    // Raised even when no rate was found or none is needed because both currencies are the same;
    // multiplier and rate are then empty.
    cambioDivisa2Pronto = true;
}

// Returns false only while the second currency's rate has not been prepared. True with an empty
// result means there is nothing to convert: no second currency, no posting currency or no amount.
bool ContDoppia::Cambio_CambiaInDivisa2(const QString& divisa, const QString& importoDivisa,
    const QString& importoBase, QString& risultato) const
{
    risultato.clear();
    if (!cambioDivisa2Pronto)
        return false;
    const QString& divisa2 = datiBaseConta.Divisa2;
    if (divisa2.isEmpty() || divisa.isEmpty() || importoDivisa.isEmpty())
        return true;
    QString importo;
    // A posting already in the second currency keeps its own amount, and a base currency equal to
    // the second one lends the base amount. Neither goes through a rate, so no conversion
    // difference can arise; both are only rounded at the end.
    if (divisa == divisa2) {
        importo = importoDivisa;
    } else if (datiBaseConta.DivisaBase == divisa2) {
        importo = importoBase;
    } else {
        // Converted straight into the second currency's rounding.
        risultato = StoricoCambi::Cambio_CambiaConFattore(datiBaseConta.ArrotondaDivisa2,
            fattoreDivisa2.Get(datiBaseConta.Divisa2_Molt, datiBaseConta.Divisa2_Cambio),
            importoBase);
        return true;
    }
    risultato = CStringNumero::ConvFromQString(importo, datiBaseConta.ArrotondaDivisa2);
    return true;
}

void ContDoppia::ChangeNotifyTabCambi(bool dopo, const TabDatiPosition& posizione)
{
    // Works on the row as it stands after the change, so the call made before it is ignored.
    if (!dopo || !tabCambi)
        return;
    TipoRiga riga;
    if (!tabCambi->RigaGet(posizione.nrRiga, riga))
        return;
    const int col = posizione.nrColonna;
    // A current rate's multiplier or opening rate changes what every
    // posting in that currency is worth.
    if (riga.CampoDatiGetString(ncdData).isEmpty()
        && (col == ncdMoltiplicatore || col == ncdCambioApertura || col == -2))
        datiBaseConta.DeveRicalcolareTutto = true;
    // Totals are marked for every change to a readable row, also a dated one, while the full
    // recalculation above is kept for current rates.
    datiBaseConta.DeveRicalcolareTotali = true;

    // Only a currency just entered on a row with neither multiplier nor rate takes over values, so
    // nothing already typed is replaced.
    if (col == ncdDivisa && riga.IsCampoDatiUsed(ncdDivisa)
        && !riga.IsCampoDatiUsed(ncdMoltiplicatore, ncdCambio)) {
        const QString divisa = riga.CampoDatiGetString(ncdDivisa);
        const QString riferimento = riga.CampoDatiGetString(ncdDivisaRif);
        RigaList* righe = tabCambi->GetRigheMap(KDTabDati::ListaBase);
        TipoRiga attuale;
        for (int i = 0; i < righe->count(); ++i) {
            righe->RigaGet(i, attuale);
            // An undated row is itself the first such row when it comes
            // before the current rate, and then takes nothing.
            if (!attuale.CampoDatiGetString(ncdData).isEmpty()
                || attuale.CampoDatiGetString(ncdDivisa) != divisa
                || attuale.CampoDatiGetString(ncdDivisaRif) != riferimento)
                continue;
            bool preso = riga.CampoDatiSetIfDifferent(
                ncdMoltiplicatore, attuale.CampoDatiGetString(ncdMoltiplicatore));
            // A description typed by the user stays; only an empty one is filled.
            if (!riga.IsCampoDatiUsed(ncdDescrizione))
                preso |= riga.CampoDatiSetIfDifferent(
                    ncdDescrizione, attuale.CampoDatiGetString(ncdDescrizione));
            if (preso) {
                righe->RigaSet(posizione.nrRiga, riga);
                tabCambi->NotifyViewRowsDataChanged(posizione.nrRiga);
            }
            // The first undated row of the pair decides, whether or not it had anything to give.
            break;
        }
    }

    TipoCambiConta esito;
    StoricoCambi::TipoCambi_RiempiTipoCambi(tabCambi, posizione.nrRiga, riga, esito);
    const auto tipo = static_cast<TipoRiga::TipoErroreRiga>(esito.tipoErrore);
    // Written only when it differs, which spares the table a needless change.
    if (tabCambi->GetTipoErroreRiga(posizione.nrRiga) != tipo)
        tabCambi->SetTipoErroreRiga(posizione.nrRiga, tipo);
    if (esito.tipoErrore == 2)
        StoricoCambi::TipoCambi_VisualizzaErrori(tabCambi, esito);
}
