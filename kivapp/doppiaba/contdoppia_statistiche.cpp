// The file information of double-entry files.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/structfaistatistica.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cstringnumero.h"

namespace {

// Builds the information list of a file by adding titled rows to info, section by section. What is
// added depends on the file: the currency rows, the transactions, the VAT codes and the budget
// come in only where the file has them. FaiStatistica_Inizio and FaiStatistica_Fine enclose all
// the rest.
ContaText text(ContaText::TextId id)
{
    return ContaText(id, -1);
}

} // namespace

void ContDoppia::FaiStatistica(StructFaiStatistica& info)
{
    // Cancel in the recalculation question only leaves the base-data section out.
    FaiStatistica_Inizio(info);
    // Qualified, so it runs the KivAction version and does not come back to this method.
    KivAction::FaiStatistica(info);
    const DatiBaseConta& d = datiBaseConta;
    if (d.ConMultidivisa) {
        info.AggiungiRiga(text(ContaText::STAT_BASE_DIVISA2), d.Divisa2);
        info.AggiungiRiga_li(text(ContaText::STAT_BASE_DECNONBASE), d.ArrotondaDivisa.decimals());
        info.AggiungiRiga_li(text(ContaText::STAT_BASE_DECDIVISA2), d.ArrotondaDivisa2.decimals());
        info.AggiungiRiga(text(ContaText::STAT_BASE_CAMBIOUTILE), d.ContoUtiliDiCambio);
        info.AggiungiRiga(text(ContaText::STAT_BASE_CAMBIOPERDITE), d.ContoPerditeDiCambio);
    }
    // The row appears only when the check finds something; no row says false.
    if (Verifica_CiSonoSbilanci())
        info.AggiungiRiga_VeroFalso(text(ContaText::STAT_BASE_SILANCI), true);
    // A zero difference gives an empty text, but its row is still added.
    const auto importo = [](const CDecimal& valore) {
        return valore.IsZero() ? QString()
                               : CStringNumero::ConvSNumToIntImporto(valore.GetAsQString());
    };
    info.AggiungiRiga(
        text(ContaText::STAT_BASE_DIFFSALDIINIZIALE), importo(d.DifferenzaSaldiIniziali));
    info.AggiungiRiga(text(ContaText::STAT_BASE_DIFFDAREAVERE), importo(d.DifferenzaDareAvere));
    if (d.ConMultidivisa && Verifica_CiSonoDifferenzeCambio())
        info.AggiungiRiga_VeroFalso(text(ContaText::STAT_BASE_DIFFCAMBIO), true);
    FaiStatistica_TabConto(info, tabConti);
    if (tabMov) {
        ContCampo colonne;
        // The columns are numbered from 1 in list order: 1010 at 1, 1111 at 8.
        int n = 1;
        for (const int ncd : { 1010, 1012, 1352, 1350, 1351, 1370, 1371, 1111 })
            colonne.CampoDatiSet(n++, QString::number(ncd));
        FaiStatistica_TabMov(info, colonne);
    }
    if (d.ConIva)
        FaiStatistica_TabIvaCod(info);
    FaiStatistica_TabCambi(info);
    if (tabBudget)
        GetCartella()->FaiStatistica_Tabella(info, tabBudget, ContCampo());
    FaiStatistica_Fine(info);
}
