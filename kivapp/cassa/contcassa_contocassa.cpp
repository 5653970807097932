// The cash account of a cash book and the amount routines that the row
// processing, the recalculation and the imports share.
#include "kivapp/cassa/contcassa.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/cambi/storicocambi.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

// The one-row rate record of the second currency.
TipoRiga secondCurrencyRate(const DatiBaseConta& dati)
{
    TipoRiga cambio;
    cambio.CampoDatiSet(1013, dati.Divisa2_Molt);
    cambio.CampoDatiSet(1014, dati.Divisa2_Cambio);
    return cambio;
}

} // namespace

// The account is found by its system code and not by its id, so the id can change without losing
// the row. -1 stands both for a missing accounts table and for no match.
int ContCassa::GetContoCassa_Riga() const
{
    int riga = -1;
    if (!tabConti || !tabConti->GetNrRiga(2, QLatin1String(SYSCOD_CONTOCASSA), riga))
        return -1;
    return riga;
}

QString ContCassa::GetContoCassa_ID() const
{
    return GetContoCassa_Value(1011);
}

// An empty string can mean no table, no such row or an empty field; test GetContoCassa_Riga where
// the difference matters.
QString ContCassa::GetContoCassa_Value(int ncd) const
{
    const int riga = GetContoCassa_Riga();
    QString valore;
    if (riga >= 0)
        tabConti->CampoDatiGet(riga, ncd, valore);
    return valore;
}

// Nets the two amounts and writes the result to the columns in use. Take 100 in and 130 out, net
// -30: with both columns 1352 gets 30, with income alone 1351 gets -30, with expenses alone 1352
// gets 30. With neither column the row is left untouched and the answer is false.
bool ContCassa::RigaMovimenti_SetImporto(TipoRiga& riga, const QString& entrate,
    const QString& uscite, bool entrateInUso, bool usciteInUso)
{
    if (!entrateInUso && !usciteInUso)
        return false;
    const QString netto = CalcolaImportoMov(entrate, uscite);
    QString inEntrata;
    QString inUscita;
    if (entrateInUso && usciteInUso) {
        if (CStringNumero::ImportoGetSign(netto) < 0)
            inUscita = CStringNumero::ImportoSetSegnoPositivo(netto);
        else
            inEntrata = netto;
    } else if (entrateInUso) {
        inEntrata = netto;
    } else {
        inUscita = CStringNumero::ImportoInvertiSegno(netto);
    }
    // Both fields are written, the unused one as empty, so that an earlier amount cannot stay on
    // the other side.
    riga.CampoDatiSet(1351, inEntrata);
    riga.CampoDatiSet(1352, inUscita);
    return true;
}

QString ContCassa::CalcolaImportoMov(const QString& a, const QString& b) const
{
    return CStringNumero::ImportoSottrae(a, b, GetCartella()->GetDatiBase().GetArrotondaImporto());
}

// The result is the first argument here and the last in Cambio_CambiaInDivisa2. Two plain strings
// passed in the wrong order would still compile.
bool ContCassa::Cambio_CambiaInDivisaBase(QString& risultato, const QString& importo) const
{
    TipoRiga cambio = secondCurrencyRate(datiBaseConta);
    return StoricoCambi::Cambio_CambiaInDivisaBase(
        GetCartella()->GetDatiBase().GetArrotondaImporto(), cambio, importo, risultato);
}

bool ContCassa::Cambio_CambiaInDivisa2(const QString& importo, QString& risultato) const
{
    // The result is rounded as the second currency asks, not with the rounding of the base
    // currency.
    risultato = StoricoCambi::Cambio_CambiaConFattore(datiBaseConta.ArrotondaDivisa2,
        fattoreDivisa2.Get(datiBaseConta.Divisa2_Molt, datiBaseConta.Divisa2_Cambio), importo);
    return true;
}

// The cash book keeps one currency besides the base: only the base amount
// is converted.
bool ContCassa::Cambio_CambiaInDivisa2(
    const QString&, const QString&, const QString& importoBase, QString& risultato) const
{
    // Clearing first makes an empty base amount give an empty result and success. For the same
    // reason risultato must not be the string passed as importoBase.
    risultato.clear();
    return importoBase.isEmpty() || Cambio_CambiaInDivisa2(importoBase, risultato);
}
