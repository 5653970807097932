// Budget rows of double-entry files: completed and checked like
// transactions, but posted only into the budget's debit/credit difference;
// the budget figures come from the light recalculation they ask for.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/doppiaba/tipomovdoppia.h"

#include <algorithm>

namespace {

// The budget columns whose change can change the row or what it plans.
bool budgetColumn(int ncd)
{
    static const int colonne[] = { -2, -1, 1010, 1020, 1021, 1022, 1035, 1037, 1060, 1061, 1066,
        1111, 1113, 1116, 1350, 1351, 1352, 1370, 1371, 1372 };
    return std::find(std::begin(colonne), std::end(colonne), ncd) != std::end(colonne);
}

} // namespace

// Called around a change: with dopo false it takes the row's old amounts out of the difference,
// with dopo true it adds the new ones. A row whose amount goes from 100 to 150 is thus first taken
// out with 100, then put in with 150. A missing call on either side would leave the difference
// wrong.
void ContDoppia::ChangeNotifyTabBudget(bool dopo, const TabDatiPosition& posizione)
{
    if (!GetCartella()->GetTabDati(posizione.nrTabella))
        return;
    // Set before the filters below, so a change in any existing table passed here asks for the
    // recalculation, even when no budget row is touched.
    datiBaseConta.DeveRicalcolareBudget = true;
    if (posizione.nrTabella != 106 || !tabBudget || !budgetColumn(posizione.nrColonna))
        return;
    const int ncd = posizione.nrColonna;
    TipoRiga riga;
    if (!tabBudget->RigaGet(posizione.nrRiga, riga))
        return;
    // The "before" call completes a copy too, so that it takes out exactly
    // what the last "after" put in.
    if (datiBaseConta.ConMultidivisa) {
        const QString importo = riga.CampoDatiGetString(1352);
        const QString cambio = riga.CampoDatiGetString(1372);
        if (ncd == -2 || ncd == 1371)
            ChangeNotifyTabMov_CalcolaImportiMultiDivisa(riga, posizione);
        else if (ncd == 1352 && !importo.isEmpty() && !cambio.isEmpty()
            && riga.CampoDatiGetString(1370) != datiBaseConta.DivisaBase)
            EseguiMacroMov_SuCampoImpDivisaBase(riga, posizione, importo);
        else if (ncd == 1372 && !cambio.isEmpty())
            EseguiMacroMov_SuCampoCambio(riga, posizione, cambio);
    }
    if (datiBaseConta.ConIva) {
        if (ncd == 1350 || ncd == 1351) {
            // The account's VAT data must be in the row before the code's elements are read; a
            // change of column 1111 needs only the second step.
            ChangeNotifyTabMov_RiprendiDatiIvaDaTabConti(riga, posizione, true);
            ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(riga, true, true);
        } else if (ncd == 1111) {
            ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(riga, true, true);
        }
    }
    ChangeNotifyTabMov_CalcolaImportiIva(riga);

    TipoMovDoppia movimento;
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), movimento);
    // Only the "after" call writes the completed row, its error state and its descriptions back;
    // the "before" call works on its copy and leaves the table alone.
    if (dopo) {
        TipoMov_VisualizzaErrori(tabBudget, movimento);
        riga.tipoErrore = static_cast<TipoRiga::TipoErroreRiga>(movimento.tipoErrore);
        ChangeNotifyMov_RiempiCampiExtra_Doppia(riga, movimento);
        fillDescriptions(riga, movimento);
        tabBudget->GetRigheMap(KDTabDati::ListaBase)->RigaSet(posizione.nrRiga, riga);
        tabBudget->NotifyViewRowsDataChanged(posizione.nrRiga);
        tabBudget->NotifyViewHeaderDataChanged(Qt::Vertical, posizione.nrRiga);
    }
    // Tested after the write, so a row that is not posted still shows its errors.
    if (movimento.nonRegistrare)
        return;
    QString importo;
    QString importoDivisa;
    CDecimal& differenza = datiBaseConta.BudgetDifferenzaDareAvere;
    // The argument is evaluated before the body runs, so importo already holds the amount of the
    // call just made. Each of the three calls below reuses it, and a false result adds nothing.
    const auto somma = [&](bool valido) {
        if (!valido)
            return;
        if (dopo)
            differenza.ImportoAddiziona(importo);
        else
            differenza.ImportoSottrai(importo);
    };
    somma(movimento.GetImportoRegistraContoIva(importo, importoDivisa));
    somma(movimento.GetImportoRegistraContoDare(importo, importoDivisa));
    somma(movimento.GetImportoRegistraContoAvere(importo, importoDivisa));
}

// Expects the base amount in column 1352 and derives the currency, the currency amount and the
// rate data from the account's currency.
void ContDoppia::CompletaRigaBudgetInDivisa(TipoRiga& riga, const TipoRiga& conto)
{
    if (!datiBaseConta.ConMultidivisa)
        return;
    const QString importo = riga.CampoDatiGetString(1352);
    const QString divisa = conto.CampoDatiGetString(1050);
    riga.CampoDatiSet(1370, divisa);
    if (divisa == datiBaseConta.DivisaBase) {
        riga.CampoDatiSet(1371, importo);
    } else {
        TipoRiga tasso;
        if (Cambio_TrovaRiga(divisa, tasso)) {
            // The conversion gets the row with the 1015 rate in place of 1014; the change is made
            // in the local tasso. With no rate row, column 1371 keeps its earlier content.
            tasso.CampoDatiSet(1014, tasso.CampoDatiGetString(1015));
            QString inDivisa;
            Cambio_CambiaInDivisa(tasso, inDivisa, importo);
            riga.CampoDatiSet(1371, inDivisa);
        }
    }
    TabDatiPosition posizione;
    posizione.nrTabella = 106;
    posizione.nrLista = RigaList::ListaBase;
    // The row is handed over by reference and is not looked up in the table, hence no row number.
    posizione.nrRiga = -1;
    EseguiMacroMov_SuCampoImpDivisaBase(riga, posizione, importo);
}
