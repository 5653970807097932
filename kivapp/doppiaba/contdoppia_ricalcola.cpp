// Recalculation of double-entry files: everything from empty totals, the
// group sums after a command, and the balance checks on the Totals table.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/app/appmsg.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/app/waittool.h"
#include "base/app/waittoolaccess.h"
#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tabdatiposition.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"
#include "kivapp/doppiaba/tipocontidoppia.h"

#include <QList>

namespace {

void emptyColumns(KDTabDati* tabella, std::initializer_list<int> colonne)
{
    if (!tabella)
        return;
    tabella->RiordinaChiavi(true);
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga riga;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        for (const int ncd : colonne)
            riga.CampoDatiSetIfDifferent(ncd, QString());
        righe->RigaSet(i, riga);
    }
}

} // namespace

void ContDoppia::RicalcolaTutto()
{
    KivCartella* cartella = GetCartella();
    QList<KDTabDati*> sospese;
    for (KDTabDati* t : { tabConti, tabMov, tabTotali, tabIvaCod, tabItems })
        if (t) {
            t->NotifyViewBeginAllDataChange();
            sospese.append(t);
        }
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(cartella);
    datiBaseConta.DifferenzaSaldiIniziali.SetToZero();
    datiBaseConta.DifferenzaDareAvere.SetToZero();
    datiBaseConta.BudgetDifferenzaDareAvere.SetToZero();

    QList<int> svuota { 1025, 1026, 1027 };
    if (tabBudget)
        svuota.append(1035);
    if (datiBaseConta.ConMultidivisa)
        svuota << 1060 << 1061 << 1052 << 1024;
    if (tabConti) {
        tabConti->RiordinaChiavi(true);
        RigaList* righe = tabConti->GetRigheMap(KDTabDati::ListaBase);
        TipoRiga riga;
        for (int i = 0; i < righe->count(); ++i) {
            righe->RigaGet(i, riga);
            for (const int ncd : svuota)
                riga.CampoDatiSetIfDifferent(ncd, QString());
            righe->RigaSet(i, riga);
        }
    }
    if (tabIvaCod)
        tabIvaCod->RiordinaChiavi(true);
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(this);
    emptyColumns(tabTotali, { 1025, 1024 });
    emptyColumns(tabItems, { 1050 });

    const int tabelle[] = { 100, 110, 105, 103, 106, 107 };
    long long massimo = 0;
    for (const int id : tabelle)
        if (KDTabDati* t = cartella->GetTabDati(id))
            massimo += t->GetNrRighe();
    bool interrotto = false;
    {
        WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1).translate(nullptr), massimo);
        for (const int id : tabelle) {
            KDTabDati* t = cartella->GetTabDati(id);
            if (!t)
                continue;
            const int n = t->GetNrRighe();
            for (int r = 0; r < n && !interrotto; ++r) {
                const bool avanti = !attesa.GetWaitTool() || attesa->Step();
                if (!avanti || !ChangeNotifyRigaAfter(id, r, TabDatiPosition::SourceRicalcola))
                    interrotto = true;
            }
            if (interrotto)
                break;
        }
    }
    if (interrotto) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::RICALCOLOINTER, -1), cartella);
    } else {
        RicalcolaSemplice(false);
        journal.clear();
        listaFattureAperteValida = false;
        mapFattureValida = false;
        // Cleared only now: a stopped pass leaves partial totals that
        // still ask for a full recalculation.
        datiBaseConta.DeveRicalcolareTutto = false;
    }
    for (KDTabDati* t : sospese)
        t->NotifyViewEndAllDataChange();
}

void ContDoppia::RicalcolaSemplice()
{
    RicalcolaSemplice(false);
}

void ContDoppia::RicalcolaSemplice(bool dopoComando)
{
    if (dopoComando
        && (datiBaseConta.RicalcoloManuale
            || (!datiBaseConta.DeveRicalcolareTotali && !datiBaseConta.DeveRicalcolareBudget)))
        return;
    if (!dopoComando || datiBaseConta.DeveRicalcolareTotali) {
        RicalcolaTotaliConti(tabConti, nullptr, true);
        RicontrollaTabConti(tabConti, true);
    }
    datiBaseConta.DeveRicalcolareTotali = false;
    datiBaseConta.DeveRicalcolareBudget = false;
}

void ContDoppia::ChangeNotifyAfterCommand(bool modificato)
{
    if (!modificato)
        return;
    journal.clear();
    listaFattureAperteValida = false;
    mapFattureValida = false;
    RicalcolaSemplice(true);
}

void ContDoppia::GetCampiTotale(StruCalcolaLivelli& calcolo) const
{
    calcolo.SetArrotDefault(GetCartella()->GetDatiBase().GetArrotondaImporto());
    for (const int ncd :
        { 1024, 1026, 1027, 1025, 1035, 1036, 1037, 1038, 1039, 1030, 1031, 1032, 1033, 1034 })
        calcolo.AddCampoTotale(ncd);
    if (!datiBaseConta.ConMultidivisa)
        return;
    calcolo.AddCampoTotale(1053);
    calcolo.AddCampoTotale(1054);
    for (int ncd = 1055; ncd <= 1059; ++ncd)
        calcolo.AddCampoTotale(ncd, datiBaseConta.ArrotondaDivisa2);
    for (const int ncd : { 1051, 1052, 1060, 1061 }) {
        calcolo.AddCampoTotale(ncd);
        calcolo.AddCampoSiglaMonetaUguale(ncd, 1050);
    }
}

void ContDoppia::RicalcolaTotaliConti(
    KDTabDati* tabella, const StruCalcolaLivelli* extra, bool flag)
{
    if (!tabella)
        return;
    StruCalcolaLivelli calcolo(GetCartella()->GetDatiBase().GetArrotondaImporto());
    calcolo.ncdGruppo = 1010;
    calcolo.ncdGr = 1014;
    calcolo.ncdFlagGruppo = 1019;
    calcolo.flagDaRigheDati = flag;
    GetCampiTotale(calcolo);
    if (extra)
        calcolo.AddCampiTotale(*extra);
    calcolo.RicalcolaTotali(tabella);
    for (const int ncd : calcolo.GetListaCampiTotale())
        tabella->NotifyViewColumnDataChanged(ncd);
}

void ContDoppia::RicontrollaTabConti(KDTabDati* tabella, bool mostraErrori)
{
    if (!tabella)
        return;
    TipoContiDoppia conti;
    const int n = tabella->GetNrRighe();
    for (int r = 0; r < n; ++r) {
        TipoRiga riga;
        tabella->RigaGet(r, riga);
        TipoConti_RiempiTipoConti(tabella, r, riga, conti);
        if (mostraErrori)
            TipoConti_VisualizzaErrori(tabella, conti);
        const auto tipo = static_cast<TipoRiga::TipoErroreRiga>(conti.tipoErrore);
        if (riga.tipoErrore != tipo) {
            tabella->SetTipoErroreRiga(r, tipo);
            tabella->NotifyViewHeaderDataChanged(Qt::Vertical, r);
        }
    }
}

bool ContDoppia::Verifica_CiSonoSbilanci() const
{
    const int riga = tabTotali ? totalsRow(TOT_TEIDDIFF) : -1;
    if (riga < 0)
        return true;
    QString saldo;
    QString apertura;
    tabTotali->CampoDatiGet(riga, 1025, saldo);
    tabTotali->CampoDatiGet(riga, 1024, apertura);
    return !saldo.isEmpty() || !apertura.isEmpty() || !datiBaseConta.DifferenzaDareAvere.IsZero()
        || !datiBaseConta.DifferenzaSaldiIniziali.IsZero();
}

bool ContDoppia::Verifica_CiSonoSbilanci_Apertura() const
{
    const int riga = tabTotali ? totalsRow(TOT_TEIDDIFF) : -1;
    if (riga < 0)
        return true;
    QString apertura;
    tabTotali->CampoDatiGet(riga, 1024, apertura);
    return !apertura.isEmpty();
}

QString ContDoppia::UtileDaBilancio() const
{
    const int riga = tabTotali ? totalsRow(TOT_TEIDUT1) : -1;
    QString saldo;
    if (riga >= 0)
        tabTotali->CampoDatiGet(riga, 1025, saldo);
    return saldo;
}
