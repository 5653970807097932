// The Accounts table of double-entry files.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/appextention.h"
#include "base/tables/basecolumns.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiatext.h"

#include <initializer_list>

namespace {

// Alignment given to the class, group and currency columns.
constexpr int centro = 2;

// A copy of the base list as another view; with nascondi only the columns
// listed are shown.
ColonnaList vista(const ColonnaList& base, int nr, const TextDef& nome, const LangModule* lingua,
    bool orizzontale, bool nascondi, std::initializer_list<int> mostra)
{
    // Worked on as a copy, so hiding columns here does not touch the base list or the views made
    // from it later.
    ColonnaList v = base;
    v.SetNrVista(nr);
    v.SetStampaOrizzontale(orizzontale);
    v.SetNomeVista(TipoNomeCampoCrea(nome, lingua), true);
    // Hiding comes before showing: the other way round the listed columns would disappear too.
    if (nascondi)
        v.SetAllHidden(true);
    for (const int ncd : mostra)
        v.SetColonnaVisibile(ncd, true);
    return v;
}

// Changes the copy that the list hands out and puts it back, since setting the width on the copy
// alone would leave the view as it was.
void larghezza(ColonnaList& v, int ncd, int larg)
{
    TipoColonna c = v.GetColonnaByNcd(ncd);
    c.SetLargUnit(larg);
    v.ColonnaReplace(c, false);
}

} // namespace

// Builds the one column list that every view of the Accounts table starts from. Columns for
// currencies, VAT and addresses are added only if the file has these features, so code that asks
// for a column by number must allow for its absence. Computed amounts are protected, while figures
// the user enters are not.
ColonnaList ContDoppia::CreateCampiConti() const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    ColonnaList lista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), GetCartella()->LangCurrent()));
    lista.SetDiSistema(true);
    lista.SetNrVista(1);
    AppExtention::CreateCampiBase(lista, datiBase, 0);

    const bool multi = datiBaseConta.ConMultidivisa;
    const bool iva = datiBaseConta.ConIva;
    const TipoDefCampo codice = DefCodice();
    const TipoDefCampo testo(TVC_TESTO);
    const TipoDefCampo importo = DefImporto();
    const TipoDefCampo importoDivisa = DefImportoDivisa();
    const auto conta = [this](ContaText::TextId id) { return ContaText(id, -1); };
    const auto doppia = [this](DoppiaText::TextId id) { return DoppiaText(id, -1); };
    // Shorthand for columns of the common width of 250; those with another width or alignment call
    // colonna directly.
    const auto aggiungi
        = [&](const TextDef& t, int ncd, const TipoDefCampo& def, bool protetta, bool visibile) {
              lista.append(colonna(t, ncd, def, 250, protetta, visibile));
          };

    lista.append(colonna(conta(ContaText::CD_CONTI_ID_GRUPPO), 1010, codice, 100, false, true));
    lista.append(colonna(conta(ContaText::CD_CONTI_ID_CONTO), 1011, codice, 125, false, true));
    lista.append(colonna(conta(ContaText::CD_CONTI_DES), 1012, testo, 600, false, true));
    TipoColonna note
        = BaseColumns::CreateColonna(BaseColumns::CD_BASE_NOTES, datiBase, {}, 0, QString());
    note.SetDiSistema(true);
    note.SetVisible(false);
    lista.append(note);
    TipoDefCampo disabilita(TVC_NUMERO);
    // The cell takes numbers from 0 to 2 only.
    disabilita.SetValMin(QStringLiteral("0"));
    disabilita.SetValMax(QStringLiteral("2"));
    lista.append(colonna(conta(ContaText::CD_CONTI_DISABLE), 1021, disabilita, 100, false, false));
    if (multi)
        aggiungi(conta(ContaText::CD_CONTI_CONTO_DIFFCAMBIO), 1062, DefCodice(), false, false);
    // Without VAT the file has neither the code nor the VAT group; the two identification numbers
    // further down are there in any case.
    if (iva) {
        lista.append(
            colonna(conta(ContaText::CD_CONTI_CODIVA), 1042, DefCodice(), 125, false, false));
        lista.append(
            colonna(conta(ContaText::CD_CONTI_RAGR_GRVAT), 1017, DefCodice(), 150, false, false));
    }
    aggiungi(conta(ContaText::CD_CONTI_NUMERO_IVA), 1040, testo, false, false);
    aggiungi(conta(ContaText::CD_CONTI_NUMERO_FISCALE), 1041, testo, false, false);

    TipoDefCampo gruppo = DefCodice();
    // The class is a single character. The same definition is raised to 256 afterwards for the
    // three group columns, so the class column has to be created first.
    gruppo.lunMax = 1;
    TipoColonna classe
        = colonna(conta(ContaText::CD_CONTI_RAGR_CLASSE), 1013, gruppo, 120, false, true);
    classe.SetAllineamento(centro);
    lista.append(classe);
    gruppo.lunMax = 256;
    // Of the three grouping columns only the first is visible by default.
    const struct
    {
        ContaText::TextId testo;
        int ncd;
        bool visibile;
    } gr[] = { { ContaText::CD_CONTI_RAGR_GR0, 1014, true },
        { ContaText::CD_CONTI_RAGR_GR1, 1015, false },
        { ContaText::CD_CONTI_RAGR_GR2, 1016, false } };
    for (const auto& g : gr) {
        TipoColonna c = colonna(conta(g.testo), g.ncd, gruppo, 120, false, g.visibile);
        c.SetAllineamento(centro);
        lista.append(c);
    }

    // The opening in currency can be edited, in contrast to the opening in base currency that
    // follows it.
    if (multi) {
        TipoColonna divisa
            = colonna(conta(ContaText::CD_CONTI_SIGLA_DIVISA), 1050, DefCodice(), 100, false, true);
        divisa.SetAllineamento(centro);
        lista.append(divisa);
        aggiungi(conta(ContaText::CD_CONTI_IMP_APER_DIVISA), 1051, importoDivisa, false, true);
    }
    // In multi-currency files the opening follows from the opening in currency.
    aggiungi(conta(ContaText::CD_CONTI_IMP_APER), 1024, importo, multi, true);
    aggiungi(doppia(DoppiaText::CD_CONTI_IMP_DARE), 1026, importo, true, false);
    aggiungi(doppia(DoppiaText::CD_CONTI_IMP_AVERE), 1027, importo, true, false);
    // Movements and balance in currency are totals of postings, hence protected; only the balance
    // is shown from the start.
    if (multi) {
        aggiungi(
            conta(ContaText::CD_CONTI_IMP_MOV_POSITIVO_DIVISA), 1060, importoDivisa, true, false);
        aggiungi(
            conta(ContaText::CD_CONTI_IMP_MOV_NEGATIVO_DIVISA), 1061, importoDivisa, true, false);
        aggiungi(conta(ContaText::CD_CONTI_IMP_SALDO_DIVISA), 1052, importoDivisa, true, true);
    }
    aggiungi(conta(ContaText::CD_CONTI_IMP_SALDO), 1025, importo, true, true);
    // The calculated balance, the exchange difference and the second-currency figures exist in
    // multi-currency files only. They start hidden, and views 17 and 19 of CreateUnitConti bring
    // them out.
    if (multi) {
        aggiungi(conta(ContaText::CD_CONTI_IMP_SALDO_CALCOLATO), 1053, importo, true, false);
        aggiungi(conta(ContaText::CD_CONTI_IMP_DIFFCAMBIO), 1054, importo, true, false);
        aggiungi(conta(ContaText::CD_CONTI_IMP_APER_DIVISA2), 1055, importo, true, false);
        aggiungi(doppia(DoppiaText::CD_CONTI_IMP_DARE_DIVISA2), 1056, importo, true, false);
        aggiungi(doppia(DoppiaText::CD_CONTI_IMP_AVERE_DIVISA2), 1057, importo, true, false);
        aggiungi(conta(ContaText::CD_CONTI_IMP_SALDO_DIVISA2), 1058, importo, true, false);
        aggiungi(
            conta(ContaText::CD_CONTI_IMP_SALDO_CALCOLATO_DIVISA2), 1059, importo, true, false);
    }
    // With a Budget table the budget is computed from it.
    aggiungi(conta(ContaText::CD_CONTI_IMP_BUDGET_IMP), 1035, importo, datiBaseConta.ConTabBudget,
        false);
    // Both difference columns, 1036 and 1038, are protected, while the figures of the previous
    // year can be typed.
    aggiungi(conta(ContaText::CD_CONTI_IMP_BUDGET_DIFF), 1036, importo, true, false);
    aggiungi(conta(ContaText::CD_CONTI_IMP_PREC), 1037, importo, false, false);
    aggiungi(conta(ContaText::CD_CONTI_IMP_PREC_DIFF), 1038, importo, true, false);
    aggiungi(conta(ContaText::CD_CONTI_IMP_PREC_BUDGET), 1039, importo, false, false);
    aggiungi(conta(ContaText::CD_CONTI_IMP_PERIODO_INIZIO), 1030, importo, true, false);
    aggiungi(doppia(DoppiaText::CD_CONTI_IMP_PERIODO_DARE), 1031, importo, true, false);
    aggiungi(doppia(DoppiaText::CD_CONTI_IMP_PERIODO_AVERE), 1032, importo, true, false);
    aggiungi(conta(ContaText::CD_CONTI_IMP_PERIODO_FINEMOV), 1034, importo, true, false);
    aggiungi(conta(ContaText::CD_CONTI_IMP_PERIODO_FINESALDO), 1033, importo, true, false);
    // Address columns go at the end, behind all the amounts.
    if (datiBaseConta.ConIndirizziInTabConti)
        lista += CreateCampiConti_Address();
    return lista;
}

// Creates the Accounts table with its principal view and adds the predefined ones. Each view is a
// copy of the same base list with its own number, and SetVista receives it only once it is
// complete. A new view needs a number not yet used here.
KDTabDati* ContDoppia::CreateUnitConti() const
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    const bool multi = datiBaseConta.ConMultidivisa;
    KDTabDati* tabella = NuovaTabella(100, ContaText(ContaText::CONTI_NOMETAB, -1), 1011);
    ColonnaList base = CreateCampiConti();
    // Matters for the principal view alone, because vista sets the orientation of each of the
    // others itself.
    base.SetStampaOrizzontale(multi);
    ColonnaList principale = base;
    // Column 4 is shown in the principal copy only; the base list for the other views keeps it as
    // it was created.
    principale.SetColonnaVisibile(4, true);
    ImpostaTabellaUtente(tabella, principale, 1);

    ColonneVisteContainer& viste = tabella->GetVisteList();
    const auto conta = [](ContaText::TextId id) { return ContaText(id, -1); };
    viste.SetVista(vista(base, 12, conta(ContaText::CONTI_VISTA_MOVIMENTO), lingua, false, true,
        { 1011, 1012, 1024, 1026, 1027, 1025 }));
    // These views consist mainly of columns that CreateCampiConti adds in multi-currency files
    // only, so elsewhere they would show little more than account and description.
    if (multi) {
        viste.SetVista(vista(base, 17, conta(ContaText::CONTI_VISTA_SALDI), lingua, true, true,
            { 1011, 1012, 1050, 1052, 1025, 1053, 1054 }));
        viste.SetVista(vista(base, 19, conta(ContaText::CONTI_VISTA_DIVISA2), lingua, true, true,
            { 1011, 1012, 1055, 1056, 1057, 1058, 1059 }));
    }
    viste.SetVista(vista(base, 13, conta(ContaText::CONTI_VISTA_BUDGET), lingua, false, true,
        { 1011, 1012, 1025, 1035, 1036 }));
    viste.SetVista(vista(base, 14, conta(ContaText::CONTI_VISTA_PREC), lingua, false, true,
        { 1011, 1012, 1025, 1037, 1038 }));
    // Columns a variant lacks are simply not shown.
    viste.SetVista(vista(base, 18, conta(ContaText::CONTI_VISTA_VARIA), lingua, false, true,
        { 1011, 1012, 103, 1021, 1062, 1042, 1017, 1040, 1041 }));
    ColonnaList stampa = vista(base, 16, conta(ContaText::CONTI_VISTA_STAMPA), lingua, false, true,
        { 1010, 1011, 1012, 1025 });
    // The group column stays visible on screen in the print view but is left out on paper.
    stampa.SetColonnaParametro(1010, TipoColonna::COL_EXCLUDEFROMPRINT, QStringLiteral("1"));
    // Description and balance get more room here than in the base list, 900 instead of 600 and 320
    // instead of 250.
    larghezza(stampa, 1012, 900);
    larghezza(stampa, 1025, 320);
    viste.SetVista(stampa);
    if (datiBaseConta.ConIndirizziInTabConti) {
        // Nothing is hidden in this view: it keeps the columns visible by default and adds the
        // address fields to them.
        ColonnaList indirizzi
            = vista(base, 21, conta(ContaText::CONTI_VISTA_INDIRIZZI), lingua, true, false, {});
        CreateCampiConti_Address_VisualizzaCampi(indirizzi);
        viste.SetVista(indirizzi);
    }
    // Number 1 is the principal view set up above.
    viste.SetDefaultNrVista(1);
    return tabella;
}
