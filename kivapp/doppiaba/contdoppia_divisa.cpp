// The linked currency fields of a transaction row of a multi-currency file:
// an edit of the currency, the amount in currency, the rate or the base
// amount recomputes the others in the row given; the caller stores it.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "system/cstringnumero.h"
#include "system/textdef.h"

namespace {

// Fields of a rate row.
constexpr int ncdTassoMolt = 1013;
constexpr int ncdTassoCambio = 1014;
constexpr int ncdTassoIntermedia = 1030;

} // namespace

bool ContDoppia::refusedAsNegative(const TabDatiPosition& posizione, const QString& numero) const
{
    if (CStringNumero::ImportoGetSign(numero) >= 0)
        return false;
    if (!ToolMgr::msgMgr)
        return true;
    const TextDef testo = TipoDefCampo::GetResourceMessErr(ERRCD_INFERIOREMIN);
    if (KDTabDati* tabella = GetCartella()->GetTabDati(posizione.nrTabella))
        ToolMgr::msgMgr->Aggiungi(testo, numero, tabella, posizione.nrRiga, posizione.nrColonna);
    else
        ToolMgr::msgMgr->Aggiungi(testo, numero, GetCartella());
    return true;
}

QString ContDoppia::transactionCurrency(const TipoRiga& riga, const TipoMovDoppia& mov) const
{
    QString divisa = riga.CampoDatiGetString(1370);
    if (divisa.isEmpty() && mov.contoDare.nrRigaConto >= 0)
        divisa = mov.contoDare.csDivisa;
    if ((divisa.isEmpty() || divisa == datiBaseConta.DivisaBase) && mov.contoAvere.nrRigaConto >= 0
        && !mov.contoAvere.csDivisa.isEmpty())
        divisa = mov.contoAvere.csDivisa;
    return divisa;
}

bool ContDoppia::Cambi_MovRiempiTuttiCampiDivisa(TipoRiga& riga, TipoMovDoppia& mov)
{
    const QString importo = riga.CampoDatiGetString(1352);
    const QString importoDivisa = riga.CampoDatiGetString(1371);
    const QString sigla = riga.CampoDatiGetString(1370);
    const QString cambio = riga.CampoDatiGetString(1372);
    if (!importo.isEmpty() && sigla == datiBaseConta.DivisaBase && importoDivisa.isEmpty())
        return false;
    if (importo.isEmpty() && importoDivisa.isEmpty() && cambio.isEmpty() && sigla.isEmpty())
        return false;
    const QString divisa = transactionCurrency(riga, mov);
    QString nuovoCambio;
    QString nuovoMolt;
    QString nuovoImporto;
    if (divisa == datiBaseConta.DivisaBase && !divisa.isEmpty()) {
        nuovoCambio = QStringLiteral("1");
        Cambio_ArrotondaInDivisaBase(mov.importoDivisa, nuovoImporto);
        if (mov.importoDivisa.isEmpty() && nuovoImporto.isEmpty() && cambio.isEmpty())
            nuovoCambio.clear();
    } else if (!divisa.isEmpty()) {
        TipoRiga tasso;
        if (!Cambio_Storico_TrovaRiga(divisa, mov.csData, tasso))
            return true;
        if (!cambio.isEmpty())
            tasso.CampoDatiSet(1014, cambio);
        const QString apertura = tasso.CampoDatiGetString(1015);
        if (riga.CampoDatiGetString(1030) == QLatin1String(DOCTYPE_OPENING)
            && !apertura.isEmpty()) {
            Cambio_CambiaInDivisaBaseAper(tasso, mov.importoDivisa, nuovoImporto);
            nuovoCambio = apertura;
        } else {
            Cambio_CambiaInDivisaBase(tasso, importoDivisa, nuovoImporto);
            nuovoCambio = tasso.CampoDatiGetString(1014);
        }
        nuovoMolt = tasso.CampoDatiGetString(1013);
    }
    riga.CampoDatiSet(1370, divisa);
    riga.CampoDatiSet(1372, nuovoCambio);
    riga.CampoDatiSet(1373, nuovoMolt);
    riga.CampoDatiSet(1352, nuovoImporto);
    return true;
}

bool ContDoppia::Cambi_MovRiempiCampiMancanti(TipoRiga& riga, TipoMovDoppia& mov)
{
    const QString divisa = transactionCurrency(riga, mov);
    const QString cambio = riga.CampoDatiGetString(1372);
    QString importoDivisa = riga.CampoDatiGetString(1371);
    QString importo = riga.CampoDatiGetString(1352);
    QString nuovoCambio;
    QString nuovoMolt;
    if (!divisa.isEmpty() && divisa == datiBaseConta.DivisaBase) {
        nuovoCambio = QStringLiteral("1");
        if (importo.isEmpty())
            importo = ArrotondaImporto(CDecimal(mov.importoDivisa));
        if (importoDivisa.isEmpty())
            importoDivisa = ArrotondaImportoInDivisa(CDecimal(importo));
    } else {
        // An empty currency finds the rate-1 row.
        TipoRiga tasso;
        if (Cambio_Storico_TrovaRiga(divisa, mov.csData, tasso)) {
            nuovoMolt = tasso.CampoDatiGetString(ncdTassoMolt);
            if (!cambio.isEmpty()) {
                tasso.CampoDatiSet(ncdTassoCambio, cambio);
                tasso.CampoDatiSet(ncdTassoIntermedia, QString());
                if (importo.isEmpty())
                    Cambio_CambiaInDivisaBase(tasso, importoDivisa, importo);
                nuovoCambio = cambio;
            } else if (!importo.isEmpty()) {
                Cambio_TrovaIlCambio(
                    mov.moltiplicatoreStorico, nuovoCambio, mov.importoDivisa, importo);
            } else {
                nuovoCambio = tasso.CampoDatiGetString(ncdTassoCambio);
                Cambio_CambiaInDivisaBase(tasso, importoDivisa, importo);
            }
        }
    }
    riga.CampoDatiSet(1371, importoDivisa);
    riga.CampoDatiSet(1370, divisa);
    riga.CampoDatiSet(1372, nuovoCambio);
    riga.CampoDatiSet(1373, nuovoMolt);
    riga.CampoDatiSet(1352, importo);
    return true;
}

bool ContDoppia::ChangeNotifyTabMov_CalcolaImportiMultiDivisa(
    TipoRiga& riga, const TabDatiPosition& posizione)
{
    TipoMovDoppia letto;
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), letto);
    Cambi_MovRiempiTuttiCampiDivisa(riga, letto);
    return true;
}

bool ContDoppia::EseguiMacroMov_SuCampoImpDivisa(TipoRiga& riga, const TabDatiPosition& posizione)
{
    if (riga.CampoDatiGetString(1371).isEmpty()) {
        riga.CampoDatiSet(1352, QString());
        return true;
    }
    TipoMovDoppia mov;
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), mov);
    Cambi_MovRiempiTuttiCampiDivisa(riga, mov);
    return true;
}

bool ContDoppia::EseguiMacroMov_SuCampoImpDivisaBase(
    TipoRiga& riga, const TabDatiPosition& posizione, QString importo)
{
    importo = CStringNumero::ConvFromQString(
        importo, GetCartella()->GetDatiBase().GetArrotondaImporto(), false);
    if (refusedAsNegative(posizione, importo))
        return false;
    TipoMovDoppia mov;
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), mov);
    QString cambio;
    if (mov.siglaDivisa == datiBaseConta.DivisaBase)
        cambio = QStringLiteral("1");
    else if (mov.errDivisaMovNonTrovata)
        return false;
    else
        Cambio_TrovaIlCambio(mov.moltiplicatoreStorico, cambio, mov.importoDivisa, importo);
    riga.CampoDatiSet(1352, importo);
    riga.CampoDatiSet(1373, mov.moltiplicatoreStorico);
    riga.CampoDatiSet(1372, cambio);
    return true;
}

bool ContDoppia::EseguiMacroMov_SuCampoCambio(
    TipoRiga& riga, const TabDatiPosition& posizione, QString cambio)
{
    const CArrotonda dodici(12, GetCartella()->GetDatiBase().GetArrotondaImporto().roundType());
    cambio = CStringNumero::ConvFromQString(cambio, dodici, false);
    if (refusedAsNegative(posizione, cambio))
        return false;
    TipoMovDoppia mov;
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), mov);
    QString importo;
    if (mov.siglaDivisa == datiBaseConta.DivisaBase) {
        cambio = QStringLiteral("1");
        Cambio_ArrotondaInDivisaBase(mov.importoDivisa, importo);
    } else if (mov.errDivisaMovNonTrovata) {
        return false;
    } else {
        TipoRiga tasso;
        tasso.CampoDatiSet(1013, mov.moltiplicatoreStorico);
        tasso.CampoDatiSet(1014, cambio);
        Cambio_CambiaInDivisaBase(tasso, mov.importoDivisa, importo);
    }
    riga.CampoDatiSet(1352, importo);
    riga.CampoDatiSet(1373, mov.moltiplicatoreStorico);
    riga.CampoDatiSet(1372, cambio);
    return true;
}

bool ContDoppia::EseguiMacroMov_SuCampoSiglaDivisa(
    TipoRiga& riga, const TabDatiPosition& posizione, QString divisa)
{
    if (divisa.isEmpty())
        return false;
    divisa = divisa.toUpper();
    TipoMovDoppia mov;
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), mov);
    if (divisa == datiBaseConta.DivisaBase)
        return false;
    TipoRiga tasso;
    if (!Cambio_Storico_TrovaRiga(divisa, mov.csData, tasso))
        return false;
    QString importo;
    QString cambio = tasso.CampoDatiGetString(1014);
    const QString apertura = tasso.CampoDatiGetString(1015);
    if (riga.CampoDatiGetString(1030) == QLatin1String(DOCTYPE_OPENING) && !apertura.isEmpty()) {
        Cambio_CambiaInDivisaBaseAper(tasso, mov.importoDivisa, importo);
        cambio = apertura;
    } else {
        Cambio_CambiaInDivisaBase(tasso, mov.importoDivisa, importo);
    }
    riga.CampoDatiSet(1370, divisa);
    riga.CampoDatiSet(1372, cambio);
    riga.CampoDatiSet(1373, tasso.CampoDatiGetString(1013));
    riga.CampoDatiSet(1352, importo);
    return true;
}
