// The VAT report table of files with VAT: the engine's transaction columns
// with the VAT summary's own, filled by the VAT summary and never stored.
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/vatsummary/riassuntoiva.h"

#include <initializer_list>

namespace {

void showColumns(ColonnaList& vista, std::initializer_list<int> campi, bool visibile)
{
    for (const int ncd : campi)
        vista.SetColonnaVisibile(ncd, visibile);
}

} // namespace

// Extends the list it is given: five columns at least, nine when the file has several currencies.
// The three columns made visible first are expected in the list already, not created here.
void ContBase::CreateCampiRiassuntoIva(ColonnaList& lista) const
{
    showColumns(lista, { 1111, 1100, 1112 }, true);
    const struct
    {
        int ncd;
        ContaText::TextId testo;
        bool codice;
        bool divisa;
        bool visibile;
    } colonne[] = {
        { 1135, ContaText::CD_IVACOD_ID_GRUPPO, true, false, false },
        { 1136, ContaText::CD_IVACOD_RAGR_GR0, true, false, false },
        { 1132, ContaText::CD_MOV_IVA_RECUPERO, false, false, true },
        { 1133, ContaText::CD_MOV_IVA_DOVUTO, false, false, true },
        { 1134, ContaText::CD_MOV_IVA_RIPORTO, false, false, true },
        { 1137, ContaText::CD_MOV_IVA_IMPONIB_DIVISA2, false, true, false },
        { 1138, ContaText::CD_MOV_IVA_RECUPERO_DIVISA2, false, true, false },
        { 1139, ContaText::CD_MOV_IVA_DOVUTO_DIVISA2, false, true, false },
        { 1140, ContaText::CD_MOV_IVA_RIPORTO_DIVISA2, false, true, false },
    };
    for (const auto& c : colonne) {
        if (c.divisa && !datiBaseConta.ConMultidivisa)
            continue;
        // The code flag is tested before the currency flag, and a row with neither is a plain
        // amount. No row of the table sets both.
        const TipoDefCampo def = c.codice ? DefCodice()
            : c.divisa                    ? DefImportoDivisa()
                                          : DefImporto();
        TipoColonna colonna
            = ColonnaSistema(ContaText(c.testo, -1), c.ncd, def, c.codice ? 125 : 220);
        colonna.SetDiSistemaProtetto(true);
        colonna.SetVisible(c.visibile);
        lista.append(colonna);
    }
}

// Builds the table with its views but without computing rows. The caller's list becomes view 1
// itself, so it comes back with that number and the base name, and the other views start as copies
// of it.
KDTabDati* ContBase::CreateUnitRiassuntoIva(ColonnaList& lista) const
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    auto* tabella = new KDTabDati(GetCartella(), 111);
    tabella->SetName(TipoNomeCampoCrea(ContaText(ContaText::RIASSUNTO_IVA_NOMETAB, -1), lingua));
    ColonneVisteContainer& viste = tabella->GetVisteList();
    lista.SetNrVista(1);
    lista.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);
    viste.SetVista(lista);

    // Each call copies the base list anew and then gives the copy its own number and name. Columns
    // shown or hidden in one view therefore do not affect the others, but a column missing from
    // the base list is missing from all of them.
    const auto copy = [&](int nr, const TextDef& nome) {
        ColonnaList vista = lista;
        vista.SetNrVista(nr);
        vista.SetNomeVista(TipoNomeCampoCrea(nome, lingua), true);
        return vista;
    };
    // The totals view hides 1111 and 1112, which CreateCampiRiassuntoIva had made visible in the
    // base list.
    ColonnaList totali = copy(15, ContaText(ContaText::MOV_NOMEVISTA_TOTALI, -1));
    showColumns(totali, { 1010, 1011, 1111, 1112 }, false);
    viste.SetVista(totali);

    ColonnaList iva = copy(12, ContaText(ContaText::MOV_NOMEVISTA_IVAMINIMO, -1));
    showColumns(iva, { 1111, 1112, 1117 }, true);
    // Unlike the columns above, 1131 follows a setting of the file, and is hidden explicitly when
    // the setting is off.
    iva.SetColonnaVisibile(1131, datiBaseConta.utenteModificaIvaImportoBaseIs);
    viste.SetVista(iva);

    ColonnaList parziale = copy(13, ContaText(ContaText::MOV_NOMEVISTA_IVAPARZ, -1));
    ShowTabMovColonneIvaParz(parziale);
    viste.SetVista(parziale);

    ColonnaList completa = copy(14, AppText(AppText::NOMEVISTACOMPLETA, -1));
    completa.SetStampaOrizzontale(true);
    ShowTabMovColonneIvaTutti(completa);
    viste.SetVista(completa);

    // Columns 1137 to 1140 are added by CreateCampiRiassuntoIva under this same condition. Keep
    // the two tests alike, or this view would ask for columns the list does not have.
    if (datiBaseConta.ConMultidivisa) {
        ColonnaList divisa2 = copy(16, ContaText(ContaText::MOV_NOMEVISTA_DIVISA2, -1));
        divisa2.SetStampaOrizzontale(true);
        showColumns(divisa2, { 1010, 1011 }, false);
        showColumns(divisa2, { 1137, 1138, 1139, 1140 }, true);
        viste.SetVista(divisa2);
    }
    viste.SetDefaultNrVista(1);
    tabella->SetSalvaSenzaRighe(true);
    tabella->SetIdTabellaSeguita(103);
    tabella->SetOrdineVisualizzazione(31);
    return tabella;
}

// The table returned is the member tabRiassuntoIva, not a copy, and it is read only after the
// calculation has succeeded. On failure the caller gets nullptr, whatever the member holds.
KDTabDati* ContBase::FaiRiassuntoIva(const RiassuntoIva_Parametri& parametri)
{
    const TipoNomeCampoCrea nome(
        ContaText(ContaText::RIASSUNTO_IVA_NOMETAB, -1), GetCartella()->LangCurrent());
    // The wait tool is held in a local variable so that it lasts until the calculation is done.
    WaitToolAccess attesa(nome.GetNomeCampo(), 1);
    RiassuntoIva riassunto(this, parametri, parametri.csSingoloCodice);
    return riassunto.PreparaRiassuntoIva_Calcola() ? tabRiassuntoIva : nullptr;
}
