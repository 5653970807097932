// Recalculations run after a command rather than on every edit.
#include "kivapp/contbase/contbase.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "system/cdecimal.h"

#include <initializer_list>

bool ContBase::currencyFlag() const
{
    return datiBaseConta.ConMultidivisa;
}

// Works in two passes: first the value of each row from quantity and price, then the group totals
// over all rows. The totals add up the values just written, so the passes cannot be swapped.
void ContBase::RicalcolaTotaliTabItems()
{
    if (!tabItems)
        return;
    const bool divisa = currencyFlag();
    RigaList& righe = *tabItems->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe.count(); ++i) {
        TipoRiga& riga = *righe.listaRighe[size_t(i)];
        for (const int ncd : { 1042, 1052 })
            riga.CampoDatiVuota(ncd);
        if (divisa) {
            for (const int ncd : { 1044, 1054 })
                riga.CampoDatiVuota(ncd);
        }
        // The product is rounded, not its factors: at two decimals, 3 times 0.333 gives 0.999,
        // stored as 1.00.
        const struct
        {
            int quantita;
            int prezzo;
            int valore;
        } prodotti[] = { { 1040, 1041, 1042 }, { 1050, 1051, 1052 } };
        for (const auto& p : prodotti) {
            const CDecimal valore
                = riga.CampoDatiGetDecimal(p.quantita) * riga.CampoDatiGetDecimal(p.prezzo);
            riga.CampoDatiSet(p.valore, ArrotondaImporto(valore));
        }
    }

    StruCalcolaLivelli calcolo(GetCartella()->GetDatiBase().GetArrotondaImporto());
    calcolo.ncdGruppo = 1010;
    calcolo.ncdGr = 1013;
    // This list runs beside the AddCampoTotale calls and names the columns to redraw at the end. A
    // column added to only one of the two would be summed without its view being told, or the
    // reverse.
    QList<int> totali { 1040, 1050 };
    // The rounding of column 1040 serves both quantity columns, 1050 included.
    const CArrotonda quantita = tabItems->GetColonna(1040).GetDefCampo().arrotonda;
    calcolo.AddCampoTotale(1040, quantita);
    calcolo.AddCampoTotale(1050, quantita);
    calcolo.AddCampoTotale(1042);
    calcolo.AddCampoTotale(1052);
    totali << 1042 << 1052;
    if (divisa) {
        // Base-currency values add up only between items of one currency.
        calcolo.AddCampoSiglaMonetaUguale(1042, 1017);
        calcolo.AddCampoSiglaMonetaUguale(1052, 1017);
        const CArrotonda valuta = tabItems->GetColonna(1044).GetDefCampo().arrotonda;
        calcolo.AddCampoTotale(1044, valuta);
        calcolo.AddCampoTotale(1054, valuta);
        totali << 1044 << 1054;
    }
    // The user's own columns are each totalled with the rounding of their definition.
    for (const int ncd : AppExtention::ColonneUtenteDaTotalizzare(tabItems)) {
        calcolo.AddCampoTotale(ncd, tabItems->GetColonna(ncd).GetDefCampo().arrotonda);
        totali << ncd;
    }
    calcolo.RicalcolaTotali(tabItems);
    // The views are told last, once the totals are in the rows.
    for (const int ncd : totali)
        tabItems->NotifyViewColumnDataChanged(ncd);
}
