// Parsing transaction, account and category rows of income-and-expense
// files and cash books.
#include "kivapp/cassa/contcassa.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/tabdatiposition.h"
#include "base/tables/tiporiga.h"
#include "kivapp/cassa/tipoconticassa.h"
#include "kivapp/cassa/tipomovcassa.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

TipoMovBase* ContCassa::CreaTipoMov() const
{
    return new TipoMovCassa();
}

bool ContCassa::TipoMov_RiempiTipoMov(
    const TabDatiPosition& posizione, TipoRiga& riga, TipoMovBase& record)
{
    auto* movimento = dynamic_cast<TipoMovCassa*>(&record);
    return movimento
        && TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), *movimento);
}

bool ContCassa::TipoMov_RiempiTipoMov(
    const TabDatiPosition& posizione, const TipoRiga& riga, TipoMovCassa& mov)
{
    mov.AzzeraValori(posizione.nrRiga);
    mov.Riempi_Inizio(riga, this);
    if (riga.valore8 == 2)
        return true;
    CDecimal saldo;
    saldo.ImportoAddiziona(riga.CampoDatiGetString(1351));
    saldo.ImportoSottrai(riga.CampoDatiGetString(1352));
    const QString importo = ArrotondaImporto(saldo);

    mov.conto.AssegnaConto(
        this, IsSemplice() ? riga.CampoDatiGetString(1357) : cashAccount(), true);
    mov.categoria.AssegnaConto(this, riga.CampoDatiGetString(1350), false);
    mov.conto.csImporto = mov.conto.csImportoDivisa = importo;
    mov.categoria.csImporto = mov.categoria.csImportoDivisa
        = CStringNumero::ImportoInvertiSegno(importo);
    for (TipoMovBaseConto* cc : { &mov.cc1, &mov.cc2, &mov.cc3 })
        if (cc->nrRigaConto >= 0)
            cc->csImporto = cc->csImportoDivisa = importo;
    mov.conRegistrazioni
        = !mov.conto.csConto.isEmpty() || !mov.categoria.csConto.isEmpty() || !importo.isEmpty();
    mov.Riempi_DovrebbeRegistrareConti(riga, datiBaseConta);
    for (const TipoMovBaseConto* parte : { &mov.conto, &mov.categoria })
        if (parte->errContoNonTrovato || parte->errContoNonUsare || parte->errSegmentiNonTrovati)
            mov.tipoErrore = 2;
    mov.Riempi_Fine(posizione, riga, this);

    CDecimal differenza;
    QString parte;
    if (mov.GetImportoRegistraConto(parte))
        differenza.ImportoAddiziona(parte);
    if (mov.GetImportoRegistraCategoria(parte))
        differenza.ImportoAddiziona(parte);
    QString iva;
    QString ivaDivisa;
    if (mov.GetImportoRegistraContoIva(iva, ivaDivisa))
        differenza.ImportoAddiziona(iva);
    mov.importo = differenza;
    mov.conto.SetImportiRegistra(mov.nonRegistrare);
    mov.categoria.SetImportiRegistra(mov.nonRegistrare);
    return true;
}

bool ContCassa::TipoConti_RiempiTipoConti(
    KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase& record)
{
    auto* conti = dynamic_cast<TipoContiCassa*>(&record);
    return conti && TipoConti_RiempiTipoConti(tabella, riga, datiRiga, *conti);
}

bool ContCassa::TipoConti_RiempiTipoConti(
    KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiCassa& conti)
{
    conti.AzzeraValori(riga);
    TipoConti_RiempiTipoConti_Inizio(tabella, riga, datiRiga, conti);
    TipoConti_RiempiTipoConti_Fine(conti);
    return true;
}

QString ContCassa::cashAccount() const
{
    if (!tabConti)
        return QString();
    QString conto;
    for (int i = 0; i < tabConti->GetNrRighe(); ++i) {
        tabConti->CampoDatiGet(i, 1011, conto);
        if (!conto.isEmpty())
            return conto;
    }
    return QString();
}

void ContCassa::ChangeNotifyAfterCommand(bool modificato)
{
    if (modificato)
        journal.clear();
}

void ContCassa::RicalcolaTutto()
{
    journal.clear();
}
