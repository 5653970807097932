// The Transactions table of double-entry files and the column list the
// tables derived from it start from.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/contcolumns.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiatext.h"

#include <utility>

namespace {

// Builds the transaction columns and the views that present them. CreateCampiMov appends the
// columns in sequence, and the file's options for currencies, VAT and quantities, together with
// the budget argument, decide which are included. CreateUnitMov takes that list once, without the
// budget columns, and derives every view from copies that differ in number, name, visibility and
// print direction. A column must therefore be in the common list before a view can show it.
constexpr int centro = 2;

} // namespace

// The list is returned by value as view 1, so a caller can change visibility or number freely. The
// order of the appends is the order of the columns.
ColonnaList ContDoppia::CreateCampiMov(bool budget) const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    const bool multi = datiBaseConta.ConMultidivisa;
    ColonnaList lista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), datiBase.LangModuleCurrent()));
    lista.SetDiSistema(true);
    lista.SetNrVista(1);
    lista.SetStampaOrizzontale(multi);
    AppExtention::CreateCampiBase(lista, datiBase, 0);
    lista += CreateCampiMovimenti_Base(budget);

    const TipoDefCampo codice = DefCodice();
    // Each account column is followed by its description, hidden and protected because
    // fillDescriptions writes it from the account's row: 1356 belongs to 1350 and 1357 to 1351.
    const auto conto = [&](DoppiaText::TextId id, DoppiaText::TextId des, int ncd, int ncdDes) {
        lista.append(ColonnaSistema(DoppiaText(id, -1), ncd, codice, 140));
        TipoColonna descrizione
            = ColonnaSistema(DoppiaText(des, -1), ncdDes, TipoDefCampo(TVC_TESTO), 300);
        descrizione.SetDiSistemaProtetto(true);
        descrizione.SetVisible(false);
        lista.append(descrizione);
    };
    conto(DoppiaText::CD_MOV_CD, DoppiaText::CD_MOV_CD_DES, 1350, 1356);
    conto(DoppiaText::CD_MOV_CA, DoppiaText::CD_MOV_CA_DES, 1351, 1357);

    // The budget has these columns regardless of the option. In transactions ChangeNotifyTabMov
    // multiplies 1035 by 1037 and stores the absolute result: 3 at 12.50 gives 37.50, in 1371 with
    // multi-currency and otherwise in 1352.
    if (budget || datiBaseConta.ConColonneQuantita) {
        for (const auto& q : { std::make_pair(1035, ContColumns::CD_GENERAL_ITEM_QUANTITY),
                 std::make_pair(1036, ContColumns::CD_GENERAL_ITEM_UNITREF),
                 std::make_pair(1037, ContColumns::CD_GENERAL_ITEM_UNITPRICE) }) {
            TipoColonna colonna = ContColumns::CreateColonna(q.first, q.second, datiBase);
            colonna.SetVisible(false);
            lista.append(colonna);
        }
    }
    const auto formula = [&](ContaText::TextId id, int ncd) {
        TipoColonna colonna = ColonnaSistema(ContaText(id, -1), ncd, TipoDefCampo(TVC_TESTO), 300);
        colonna.SetVisible(false);
        lista.append(colonna);
    };
    if (multi) {
        if (budget)
            formula(ContaText::CD_MOV_BUDGET_FORMULA_CURRENCY, 1067);
        TipoDefCampo importoDivisa = DefImportoDivisa();
        // The amount has a lower limit of zero because the side is given by the account column
        // that is filled, not by a sign.
        importoDivisa.SetValMin(QStringLiteral("0"));
        lista.append(ColonnaSistema(
            DoppiaText(DoppiaText::CD_MOV_IMP_DIVISA, -1), 1371, importoDivisa, 220));
        TipoColonna divisa
            = ColonnaSistema(DoppiaText(DoppiaText::CD_MOV_SIGLA_DIVISA, -1), 1370, codice, 100);
        divisa.SetAllineamento(centro);
        lista.append(divisa);
        // The limit of zero is set on this copy only. The multiplier in 1373 takes a fresh
        // definition and does not receive it here.
        TipoDefCampo cambio = DefCambio();
        cambio.SetValMin(QStringLiteral("0"));
        TipoColonna tasso
            = ColonnaSistema(DoppiaText(DoppiaText::CD_MOV_CAMBIO, -1), 1372, cambio, 220);
        tasso.SetFormato(QStringLiteral("0.000000"));
        lista.append(tasso);
        TipoColonna molt = ColonnaSistema(
            DoppiaText(DoppiaText::CD_MOV_CAMBIO_MOLT, -1), 1373, DefCambio(), 200);
        molt.SetDiSistemaProtetto(true);
        molt.SetVisible(false);
        molt.SetFormato(QStringLiteral("0.00"));
        lista.append(molt);
    }
    if (budget)
        formula(ContaText::CD_MOV_BUDGET_FORMULA, 1066);
    // The amount in base currency is present in every variant, whatever the options, and follows
    // the currency columns when there are any.
    TipoDefCampo importo = DefImporto();
    importo.SetValMin(QStringLiteral("0"));
    lista.append(ColonnaSistema(DoppiaText(DoppiaText::CD_MOV_IMPORTO, -1), 1352, importo, 220));
    if (budget) {
        // Budget totals are hidden and protected, and their definitions do not get the zero limit
        // set on the amount above.
        const auto totale = [&](ContaText::TextId id, int ncd, const TipoDefCampo& def) {
            TipoColonna colonna = ColonnaSistema(ContaText(id, -1), ncd, def, 0);
            colonna.SetDiSistemaProtetto(true);
            colonna.SetVisible(false);
            lista.append(colonna);
        };
        if (multi)
            totale(ContaText::CD_MOV_BUDGET_AMOUNT_TOTAL_CURRENCY, 1065, DefImportoDivisa());
        totale(ContaText::CD_MOV_BUDGET_AMOUNT_TOTAL, 1064, DefImporto());
    }
    if (datiBaseConta.ConIva)
        lista += CreateCampiIvaMov();
    lista += CreateCampiMovimenti_CentriCosto();
    lista += CreateCampiMovimenti_DataScad();
    // The lock columns are left out of the budget list.
    if (!budget)
        lista += CreateCampiMovimenti_Blocco();
    return lista;
}

KDTabDati* ContDoppia::CreateUnitMov() const
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    KDTabDati* tabella = NuovaTabella(103, ContaText(ContaText::MOV_NOMETAB, -1), 0);
    // The base list stays unchanged so that each view starts from the same visibility. The VAT
    // reduction is applied to a copy; applied to the base, it would carry over into every other
    // view.
    const ColonnaList base = CreateCampiMov(false);
    ColonnaList principale = base;
    if (datiBaseConta.ConIva)
        ShowTabMovColonneIvaMinimo(principale);
    ImpostaTabellaUtente(tabella, principale, 3);

    ColonneVisteContainer& viste = tabella->GetVisteList();
    // The copy still has number 1 from CreateCampiMov, so it needs its own number and name before
    // it is added beside the main view.
    const auto vista = [&](int nr, ContaText::TextId nome) {
        ColonnaList v = base;
        v.SetNrVista(nr);
        v.SetNomeVista(TipoNomeCampoCrea(ContaText(nome, -1), lingua), true);
        return v;
    };
    if (datiBaseConta.ConIva) {
        // Starts from the base list, not from the minimal VAT set of view 1.
        ColonnaList ivaCompleta = vista(14, ContaText::MOV_NOMEVISTA_IVACOMPLETA);
        ivaCompleta.SetStampaOrizzontale(true);
        ShowTabMovColonneIvaTutti(ivaCompleta);
        viste.SetVista(ivaCompleta);
    }
    // Each entry lists only the columns to show in addition. View 15, for example, makes 1020,
    // 1021 and 1022 visible and hides nothing that the base list shows.
    const struct
    {
        int nr;
        ContaText::TextId nome;
        QList<int> mostra;
    } altre[] = { { 15, ContaText::MOV_NOMEVISTA_CC, { 1020, 1021, 1022 } },
        { 12, ContaText::MOV_NOMEVISTA_SCAD, { 1031, 1016 } },
        { 13, ContaText::MOV_NOMEVISTA_BLOCCO, { 1050, 1051 } } };
    for (const auto& a : altre) {
        ColonnaList v = vista(a.nr, a.nome);
        for (const int ncd : a.mostra)
            v.SetColonnaVisibile(ncd, true);
        viste.SetVista(v);
    }
    // View 1 is the main list set above, with the minimal VAT columns where VAT is used, so the
    // table opens on it rather than on a view added later.
    viste.SetDefaultNrVista(1);
    return tabella;
}
