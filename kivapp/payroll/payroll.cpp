#include "kivapp/payroll/payroll.h"

#include "base/document/kivcartella.h"
#include "base/tables/appextention.h"
#include "base/tables/basecolumns.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/payroll/payrolltext.h"

namespace {

enum class Valore { T, TU, N3, N2, N0, A, D, B };

TipoDefCampo definizione(Valore valore, const DatiBaseCartella& datiBase)
{
    switch (valore) {
    case Valore::T:
        return TipoDefCampo(TVC_TESTO);
    case Valore::TU: {
        TipoDefCampo def(TVC_TESTO);
        def.maiuscolo = true;
        return def;
    }
    case Valore::N3:
    case Valore::N2:
    case Valore::N0: {
        TipoDefCampo def(TVC_NUMERO);
        def.arrotonda = CArrotonda(valore == Valore::N3 ? 3 : valore == Valore::N2 ? 2 : 0, 3);
        return def;
    }
    case Valore::A: {
        TipoDefCampo def(TVC_IMPORTO);
        def.arrotonda = datiBase.GetArrotondaImporto();
        return def;
    }
    case Valore::D:
        return TipoDefCampo(TVC_DATA);
    case Valore::B:
        return TipoDefCampo(TVC_BOOL);
    }
    return TipoDefCampo(TVC_TESTO);
}

struct DefColonna
{
    int ncd;
    int testo; // PayrollText id, or -1 for the common column of the number
    Valore valore;
    int larghezza;
    int allineamento; // -1 = the constructor's
    bool visibile;
};

constexpr int comune = -1;
constexpr int centro = 2;
constexpr int destra = 1;
constexpr int nessuno = -1;

} // namespace

Payroll::Payroll(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : KivAction(cartella, opzioni)
{
    if (cartella)
        cartella->SetTabellaIniziale(idCalcCorrente);
}

Payroll::~Payroll() = default;

bool Payroll::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    const auto aggiungi = [&](KivDataUnit* unita, int ordine) {
        unita->SetOrdineVisualizzazione(ordine);
        cartella->AddKivDataUnit(unita);
    };
    tabFormula = static_cast<KDTabDati*>(CreateUnitFormula());
    aggiungi(tabFormula, 4);
    tabMov = static_cast<KDTabDati*>(CreateUnitMov());
    aggiungi(tabMov, 5);
    tabCalcCorrente = CreateUnitCalcCorrente();
    aggiungi(tabCalcCorrente, 6);
    tabCalcCompleto = CreateUnitCalcCompleto();
    aggiungi(tabCalcCompleto, 7);
    return true;
}

bool Payroll::ChangeNotifyCampoAfter(const TabDatiPosition&)
{
    return true;
}

bool Payroll::ChangeNotifyCampoBefore(const TabDatiPosition&)
{
    return true;
}

void Payroll::RecuperaInfo(InfoMessages&, const TabDatiPosition&) { }

bool Payroll::VerifyLettoTuttoDaFile()
{
    KivCartella* cartella = GetCartella();
    tabCalcCorrente = cartella->GetTabDati(idCalcCorrente);
    tabCalcCompleto = cartella->GetTabDati(idCalcCompleto);
    tabFormula = cartella->GetTabDati(idFormula);
    tabMov = cartella->GetTabDati(idMov);
    return tabCalcCorrente && tabCalcCompleto && tabFormula && tabMov;
}

ColonnaList Payroll::creaVista(const ColonnaList& base, int nr, int testo, const QList<int>& mostra,
    const QList<int>& nascondi) const
{
    ColonnaList vista = base;
    vista.SetNrVista(nr);
    vista.SetNomeVista(TipoNomeCampoCrea(PayrollText(PayrollText::TextId(testo), -1),
                           GetCartella()->LangCurrent()),
        true);
    for (const int ncd : mostra)
        vista.SetColonnaVisibile(ncd, true);
    for (const int ncd : nascondi)
        vista.SetColonnaVisibile(ncd, false);
    return vista;
}

KDTabDati* Payroll::creaTabella(int id, int testo, const ColonnaList& colonne, bool conViste)
{
    KivCartella* cartella = GetCartella();
    auto* tabella = new KDTabDati(cartella, id);
    tabella->SetName(
        TipoNomeCampoCrea(PayrollText(PayrollText::TextId(testo), -1), cartella->LangCurrent()));
    tabella->NrCampoChiaveSet(ncdSection);
    tabella->RigaAppend();
    ColonnaList base = colonne;
    base.SetNrVista(1);
    tabella->GetVisteList().SetVista(base);
    if (conViste && id == idFormula) {
        using P = PayrollText;
        tabella->GetVisteList().SetVista(creaVista(base, 10, P::VISTA_FORMULA_SCRIPT,
            { ncdBaseScript, ncdFactorScript, ncdFactorOperator, ncdQuantityOperator,
                ncdCalcPassages, ncdVariableValue },
            {}));
        tabella->GetVisteList().SetVista(
            creaVista(base, 12, P::VISTA_FORMULA_GROUP, { ncdTagFix, ncdTagVariable }, {}));
        tabella->GetVisteList().SetVista(creaVista(base, 13, P::VISTA_FORMULA_RESULTS,
            { ncdProgressiveId, ncdGroupId, ncdVariableValue, ncdQuantityOperator },
            { ncdTagFix, ncdTagVariable, ncdLineType }));
        tabella->GetVisteList().SetVista(creaVista(base, 11, P::VISTA_FORMULA_VARIABLE,
            { ncdVariableType, ncdVariableValue }, { ncdTagFix, ncdTagVariable, ncdLineType }));
        tabella->GetVisteList().SetVista(creaVista(base, 14, P::VISTA_FORMULA_COMPLETA,
            { ncdProgressiveId, ncdGroupId, ncdBaseScript, ncdFactorScript }, {}));
    } else if (conViste) {
        using P = PayrollText;
        tabella->GetVisteList().SetVista(creaVista(base, 10, P::VISTA_FORMULA_SCRIPT, {}, {}));
        tabella->GetVisteList().SetVista(creaVista(
            base, 13, P::VISTA_FORMULA_RESULTS, { ncdGroupId, ncdProgressiveId }, { ncdLineType }));
        tabella->GetVisteList().SetVista(creaVista(base, 11, P::VISTA_FORMULA_VARIABLE,
            { ncdVariableValue }, { ncdProgressiveId, ncdGroupId, ncdLineType }));
        tabella->GetVisteList().SetVista(
            creaVista(base, 14, P::VISTA_FORMULA_COMPLETA, { ncdProgressiveId, ncdGroupId }, {}));
    }
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    tabella->GetVisteList().SetDefaultNrVista(1);
    return tabella;
}

KivDataUnit* Payroll::CreateUnitFormula()
{
    return creaTabella(idFormula, PayrollText::FORMULA_NOMETAB, CreateCampiFormula(), true);
}

KivDataUnit* Payroll::CreateUnitMov()
{
    return creaTabella(idMov, PayrollText::MOV_NOMETAB, CreateCampiMov(), true);
}

KDTabDati* Payroll::CreateUnitCalcCorrente()
{
    return creaTabella(
        idCalcCorrente, PayrollText::CALC_CORRENTE_NOMETAB, CreateCampiFormula(), false);
}

KDTabDati* Payroll::CreateUnitCalcCompleto()
{
    return creaTabella(
        idCalcCompleto, PayrollText::CALC_COMPLETO_NOMETAB, CreateCampiFormula(), false);
}

TipoColonna Payroll::CreateCampoComune(int ncd) const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    const LangModule* lingua = GetCartella()->LangCurrent();
    static const DefColonna comuni[] = {
        { ncdDescription, -1, Valore::T, 500, nessuno, true },
        { ncdProgressiveId, PayrollText::CD_BASE_PROGRESSIVE_ID, Valore::N3, 150, nessuno, false },
        { ncdGroupId, PayrollText::CD_BASE_GROUP_ID, Valore::TU, 150, nessuno, false },
        { ncdIdBase, PayrollText::CD_BASE_ID, Valore::T, 200, nessuno, true },
        { ncdXmlName, PayrollText::CD_BASE_XML_NAME, Valore::TU, 200, nessuno, false },
        { ncdLineType, PayrollText::CD_FORMULA_LINETYPE, Valore::TU, 120, nessuno, true },
        { ncdPreviousAmount, PayrollText::CD_FORMULA_TOTAL_AMOUNT_PREV, Valore::A, 200, nessuno,
            false },
        { ncdPreviousDifference, PayrollText::CD_FORMULA_TOTAL_DIFF_PREV, Valore::A, 200, nessuno,
            false },
    };
    for (const DefColonna& d : comuni) {
        if (d.ncd != ncd)
            continue;
        // Only the description's text comes from the base-column catalogue.
        const TipoNomeCampoCrea nomi = d.testo < 0
            ? TipoNomeCampoCrea(BaseColumns(BaseColumns::CD_BASE_DESCRIPTION, -1), lingua)
            : TipoNomeCampoCrea(PayrollText(PayrollText::TextId(d.testo), -1), lingua);
        TipoColonna colonna(nomi, d.ncd, definizione(d.valore, datiBase), d.larghezza);
        colonna.SetDiSistema(true);
        colonna.SetVisible(d.visibile);
        return colonna;
    }
    return TipoColonna(true);
}

namespace {

ColonnaList creaSet(const Payroll& payroll, int testoLista, const DefColonna* righe, int n,
    const QList<int>& testiFlex)
{
    KivCartella* cartella = payroll.GetCartella();
    const LangModule* lingua = cartella->LangCurrent();
    const DatiBaseCartella& datiBase = cartella->GetDatiBase();
    ColonnaList lista(TipoNomeCampoCrea(PayrollText(PayrollText::TextId(testoLista), -1), lingua));
    AppExtention::CreateCampiBase(lista, datiBase, 0);
    for (int i = 0; i < n; ++i) {
        const DefColonna& d = righe[i];
        if (d.testo == comune) {
            TipoColonna colonna = payroll.CreateCampoComune(d.ncd);
            colonna.SetVisible(d.visibile);
            lista.append(colonna);
            continue;
        }
        // Texts of the date columns come from the predefined-column catalogue.
        const TipoNomeCampoCrea nomi = testiFlex.contains(d.ncd)
            ? TipoNomeCampoCrea(FlexColumns(FlexColumns::TextId(d.testo), -1), lingua)
            : TipoNomeCampoCrea(PayrollText(PayrollText::TextId(d.testo), -1), lingua);
        TipoColonna colonna(nomi, d.ncd, definizione(d.valore, datiBase), d.larghezza);
        colonna.SetDiSistema(true);
        colonna.SetVisible(d.visibile);
        if (d.allineamento >= 0)
            colonna.SetAllineamento(d.allineamento);
        lista.append(colonna);
    }
    return lista;
}

} // namespace

ColonnaList Payroll::CreateCampiFormula() const
{
    using P = PayrollText;
    static const DefColonna righe[] = {
        { ncdGroupId, comune, Valore::T, 0, nessuno, false },
        { ncdProgressiveId, comune, Valore::T, 0, nessuno, false },
        { ncdLineType, comune, Valore::T, 0, nessuno, true },
        { ncdIdBase, comune, Valore::T, 0, nessuno, true },
        { ncdXmlName, comune, Valore::T, 0, nessuno, false },
        { ncdDescription, comune, Valore::T, 0, nessuno, true },
        { ncdVariableType, P::CD_BASE_VARIABLE_TYPE, Valore::T, 400, nessuno, false },
        { ncdVariableValue, P::CD_BASE_VARIABLE_VALUE, Valore::T, 300, nessuno, false },
        { ncdVariableValidValues, P::CD_BASE_VARIABLE_VALIDVALUES, Valore::T, 400, nessuno, false },
        { ncdVariableVerifyScript, P::CD_BASE_VARIABLE_VERIFYSCRIPT, Valore::T, 400, nessuno,
            false },
        { ncdBaseScript, P::CD_FORMULA_BASE_SCRIPT, Valore::T, 400, nessuno, false },
        { ncdBaseAmount, P::CD_FORMULA_BASE_AMOUNT, Valore::A, 200, destra, true },
        { ncdQuantityScript, P::CD_FORMULA_QUANTITY_SCRIPT, Valore::T, 400, nessuno, false },
        { ncdQuantityOperator, P::CD_FORMULA_QUANTITY_OPERATOR, Valore::T, 80, centro, false },
        { ncdQuantityNumber, P::CD_FORMULA_QUANTITY_NUMBER, Valore::N2, 150, destra, true },
        { ncdFactorScript, P::CD_FORMULA_FACTOR_SCRIPT, Valore::T, 400, nessuno, false },
        { ncdFactorOperator, P::CD_FORMULA_FACTOR_OPERATOR, Valore::T, 80, centro, false },
        { ncdFactorNumber, P::CD_FORMULA_FACTOR_NUMBER, Valore::N2, 150, destra, true },
        { ncdTotalAmount, P::CD_FORMULA_TOTAL_AMOUNT, Valore::A, 200, destra, true },
        { ncdPreviousAmount, comune, Valore::T, 0, nessuno, false },
        { ncdPreviousDifference, comune, Valore::T, 0, nessuno, false },
        { ncdTagFix, P::CD_FORMULA_TAGFIX, Valore::T, 280, nessuno, true },
        { ncdTagVariable, P::CD_FORMULA_TAGVARIABLE, Valore::T, 200, nessuno, true },
        { ncdCalcInclude, P::CD_FORMULA_INCLUDE, Valore::N0, 150, centro, false },
        { ncdCalcPassages, P::CD_FORMULA_CALCPASSAGGIO, Valore::TU, 150, centro, false },
    };
    return creaSet(*this, P::FORMULA_NOMETAB, righe, int(std::size(righe)), {});
}

ColonnaList Payroll::CreateCampiMov() const
{
    using P = PayrollText;
    static const DefColonna righe[] = {
        { ncdDateBegin, FlexColumns::CD_DATE_BEGIN, Valore::D, 150, destra, true },
        { ncdGroupId, comune, Valore::T, 0, nessuno, false },
        { ncdProgressiveId, comune, Valore::T, 0, nessuno, false },
        { ncdLineType, comune, Valore::T, 0, nessuno, true },
        { ncdCommand, P::CD_BASE_COMMAND, Valore::T, 500, nessuno, true },
        { ncdPermanent, P::CD_BASE_COMMAND_PERMANENT, Valore::B, 80, destra, true },
        { ncdIdBase, comune, Valore::T, 0, nessuno, true },
        { ncdColumnName, P::CD_BASE_COLUMN, Valore::T, 200, nessuno, true },
        { ncdDescription, comune, Valore::T, 0, nessuno, true },
        { ncdBaseAmount, P::CD_FORMULA_BASE_AMOUNT, Valore::A, 200, destra, false },
        { ncdQuantityNumber, P::CD_FORMULA_QUANTITY_NUMBER, Valore::N2, 150, destra, false },
        { ncdVariableValue, P::CD_BASE_VARIABLE_VALUE, Valore::T, 500, nessuno, true },
        { ncdTotalAmount, P::CD_FORMULA_TOTAL_AMOUNT, Valore::A, 200, destra, false },
        { ncdPreviousAmount, comune, Valore::T, 0, nessuno, false },
        { ncdPreviousDifference, comune, Valore::T, 0, nessuno, false },
    };
    return creaSet(*this, P::MOV_NOMETAB, righe, int(std::size(righe)), { ncdDateBegin });
}

ColonnaList Payroll::CreateCampiVariable() const
{
    using P = PayrollText;
    static const DefColonna righe[] = {
        { ncdLineType, P::CD_FORMULA_LINETYPE, Valore::TU, 150, nessuno, true },
        { ncdGroupId, comune, Valore::T, 0, nessuno, false },
        { ncdProgressiveId, comune, Valore::T, 0, nessuno, false },
        { ncdDate, FlexColumns::CD_DATE, Valore::D, 250, destra, false },
        { ncdDateBegin, FlexColumns::CD_DATE_BEGIN, Valore::D, 250, destra, false },
        { ncdDateEnd, FlexColumns::CD_DATE_END, Valore::D, 250, destra, false },
        { ncdIdBase, comune, Valore::T, 0, nessuno, true },
        { ncdXmlName, comune, Valore::T, 0, nessuno, false },
        { ncdDescription, comune, Valore::T, 0, nessuno, true },
        { ncdVariableTypeVariables, P::CD_BASE_VARIABLE_TYPE, Valore::T, 300, nessuno, true },
        { ncdVariableValue, P::CD_BASE_VARIABLE_VALUE, Valore::T, 300, nessuno, true },
        { ncdVariableValidValues, P::CD_BASE_VARIABLE_VALIDVALUES, Valore::T, 300, nessuno, true },
        { ncdVariableCleanScript, P::CD_BASE_VARIABLE_CLEANSCRIPT, Valore::T, 300, nessuno, true },
        { ncdVariableVerifyScript, P::CD_BASE_VARIABLE_VERIFYSCRIPT, Valore::T, 300, nessuno,
            true },
    };
    return creaSet(*this, P::FORMULA_NOMETAB, righe, int(std::size(righe)),
        { ncdDate, ncdDateBegin, ncdDateEnd });
}
