/*
 * Produces the accounts report of a double-entry file as the filtered accounts, as accounts under
 * the rows of the totals table by class, or as accounts laid out by an external statement
 * document. Esegui picks the form, and preparaRisultato calculates the period's accounts table
 * before any form goes on. The two laid-out forms merge that result into a temporary layout table,
 * hand the merged rows back to the result, recompute the totals and then filter. The steps share
 * param, whose grouping column decides where an account goes, and the totals calculator, so the
 * order calculate, apply, mark, filter must be kept.
 */
#include "kivapp/doppiaba/accountingreportdoppia.h"

#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/statements/contprosp1.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/tipocontidoppia.h"

#include <QFileInfo>

#include <memory>

namespace {

constexpr int idTabConti = 100;
constexpr int idTabTotali = 150;
constexpr int ncdMassimoTotali = 24999;

// Deletes a temporary table of the document at the end of the scope.
struct TabellaTemporanea
{
    KivCartella* cartella = nullptr;
    KDTabDati* tabella = nullptr;
    ~TabellaTemporanea()
    {
        // A failed creation leaves the table null, so a scope left early by that failure deletes
        // nothing.
        if (cartella && tabella)
            cartella->DeleteKivDataUnit(tabella, false);
    }
};

// Exact text match, first hit, -1 when there is none. The index holds only until the next
// insertion, so it has to be looked up again for every account placed.
int trovaGruppo(const RigaList& righe, const QString& gruppo)
{
    for (int k = 0; k < righe.count(); ++k)
        if (righe.at(k)->CampoDatiGetString(AccountingReport::NcdGruppo) == gruppo)
            return k;
    return -1;
}

// One row with an account is enough to make the whole layout one of accounts, even if its other
// rows are titles or groups.
bool layoutConConti(KDTabDati* layout)
{
    const RigaList* righe = layout->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i)
        if (!righe->at(i)->CampoDatiGetString(AccountingReport::NcdConto).isEmpty())
            return true;
    return false;
}

} // namespace

AccountingReportDoppia::AccountingReportDoppia(ContBase* contBase, const ProspettoParam& param)
    : AccountingReport(contBase, param)
{
}

bool AccountingReportDoppia::isDoppia() const
{
    // The cast of a null contBase gives null too, so a report without accounting counts as not
    // double-entry.
    return dynamic_cast<ContDoppia*>(contBase) != nullptr;
}

bool AccountingReportDoppia::Esegui()
{
    const LangModule* lingua
        = contBase && contBase->GetCartella() ? contBase->GetCartella()->LangCurrent() : nullptr;
    // Held as a local until the function returns, so it spans the whole report, including the
    // early failures.
    WaitToolAccess attesa(
        TipoNomeCampoCrea(ContaText(ContaText::PROSP_CONTI_NOMETAB, -1), lingua).GetNomeCampo(),
        1);
    switch (param.tipoProspetto) {
    case 2:
        return Report_Esterno();
    case 1:
        return Report_PerClassi();
    case 0:
        return Report_Normale();
    default:
        return false;
    }
}

bool AccountingReportDoppia::preparaRisultato()
{
    // The order matters: a file that is not double-entry is refused before anything is calculated,
    // and the period table is asked for only after Calcola. A result for a table other than the
    // accounts (100) counts as a failure.
    return isDoppia() && Calcola() && param.tabIdVisibile == idTabConti && GetTabContiPeriodo();
}

bool AccountingReportDoppia::Report_Normale()
{
    if (!preparaRisultato())
        return false;
    filtraTabellaNormale(GetTabContiPeriodo());
    return true;
}

bool AccountingReportDoppia::Report_PerClassi()
{
    if (!preparaRisultato())
        return false;
    KDTabDati* risultato = GetTabContiPeriodo();
    KivCartella* cartella = contBase->GetCartella();
    // Looked up before the reset of the view begins, so this failure can return without an ending
    // call.
    KDTabDati* totali = cartella->GetTabDati(idTabTotali);
    if (!totali)
        return false;
    risultato->NotifyViewBeginResetTable();
    // A column set here also keeps preparaApplica from resolving the column name in param, so the
    // class wins over it.
    param.ncdGRConti = NcdClasse;
    param.opzioneSegnalaMancaRagr = true;
    // The accounts are inserted into this temporary table, not into the totals table that supplies
    // its rows.
    TabellaTemporanea layout { cartella, cartella->CreateTabDatiCopiaVuotaTemp(idTabTotali) };
    if (!layout.tabella) {
        // Every way out after the begin call has to end the reset as well.
        risultato->NotifyViewEndResetTable(false);
        return false;
    }
    layout.tabella->SetRighe(totali->GetRigheMap(KDTabDati::ListaBase));

    // Gathered in a separate list because the rows being read are the result's own. Group and
    // total rows are left out, so the structure of the finished report comes from the layout
    // alone.
    RigaList soloConti;
    const RigaList* righe = risultato->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i)
        if (TipoContiBase::GetTipoConto(righe->at(i)->CampoDatiGetString(NcdConto))
            == TipoContiBase::CONTO_NORMALE)
            soloConti.AddRiga(*righe->at(i), false);
    risultato->SetRighe(&soloConti);

    ProspettoApplica(layout.tabella);
    Filtra(risultato);
    risultato->NotifyViewEndResetTable(false);
    return true;
}

bool AccountingReportDoppia::Report_Esterno()
{
    if (!preparaRisultato())
        return false;
    TabellaTemporanea layout { contBase->GetCartella(), ProspettoLeggi(true) };
    if (!layout.tabella)
        return false;
    // A layout that names accounts has its rows filled in place; one without accounts has the
    // accounts inserted at their group rows.
    if (layoutConConti(layout.tabella)) {
        param.ncdGRConti = NcdGr;
        ProspettoApplicaConti(layout.tabella);
    } else {
        ProspettoApplica(layout.tabella);
    }
    KDTabDati* risultato = GetTabContiPeriodo();
    // Must come before Filtra, which drops rows according to their keep marks.
    ImpostaTieni(risultato, false, false, false, false, true);
    Filtra(risultato);
    return true;
}

bool AccountingReportDoppia::ProspettoIsTipoConti()
{
    if (param.csFileProsp.isEmpty())
        return false;
    // Read without messages, as this is just a question about the file. The copy made to answer it
    // is deleted on return.
    TabellaTemporanea layout { contBase ? contBase->GetCartella() : nullptr,
        ProspettoLeggi(false) };
    return layout.tabella && layoutConConti(layout.tabella);
}

// Returns a temporary table created in the report's own document, which the caller must delete, or
// null. Once the external document is open, every path releases it.
KDTabDati* AccountingReportDoppia::ProspettoLeggi(bool segnala)
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    if (!cartella || !ToolMgr::cartMgr)
        return nullptr;
    // A folder is no layout: it is reported as a missing file.
    QString nomeFile = param.csFileProsp;
    // The name is tried as it stands first, and if that is no file, as a path resolved by the
    // report's document.
    if (nomeFile.isEmpty() || !QFileInfo(nomeFile).isFile())
        nomeFile = nomeFile.isEmpty() ? QString() : cartella->absoluteFilePath(nomeFile);
    if (nomeFile.isEmpty() || !QFileInfo(nomeFile).isFile()) {
        if (segnala && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                DoppiaMsg(DoppiaMsg::PROSPNONTROVATO, -1), param.csFileProsp, cartella);
        return nullptr;
    }
    KivCartella* documento = ToolMgr::cartMgr->LeggiDaFile(nomeFile, QString(), false);
    if (!documento)
        return nullptr;
    const CartellaAppDes& tipo = documento->GetDatiBase().GetTipo();
    if (tipo.gruppo != ContProsp1::GRUPPO || tipo.numero != ContProsp1::NUMERO) {
        // The message takes the file name from the opened document, so it has to be issued before
        // the release.
        if (segnala && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                DoppiaMsg(DoppiaMsg::NON_PROSPETTO, -1), documento->GetNomeFile(), cartella);
        ToolMgr::cartMgr->RilasciaKivCartella(documento, true);
        return nullptr;
    }
    auto* prosp = dynamic_cast<ContProsp1*>(documento->GetKivAction());
    KDTabDati* sorgente = prosp ? documento->GetTabDati(ContProsp1::ID_TABELLA) : nullptr;
    // The copy takes its columns from the accounts table of the report's document, so its rows can
    // later become those of the result.
    KDTabDati* copia = sorgente ? cartella->CreateTabDatiCopiaVuotaTemp(idTabConti) : nullptr;
    if (!copia) {
        ToolMgr::cartMgr->RilasciaKivCartella(documento, true);
        return nullptr;
    }
    copia->SetIdTabellaOrigine(idTabConti);
    copia->SetOrdineVisualizzazione(98);
    copia->SetName(
        TipoNomeCampoCrea(ContaText(ContaText::PROSP_NOMETAB, -1), cartella->LangCurrent()));
    // The rows are taken over before the release, since the source table belongs to the external
    // document.
    copia->SetRighe(sorgente->GetRigheMap(KDTabDati::ListaBase));
    ToolMgr::cartMgr->RilasciaKivCartella(documento, false);
    return copia;
}

bool AccountingReportDoppia::preparaApplica(KDTabDati* layout)
{
    if (!layout || !GetTabContiPeriodo() || !isDoppia())
        return false;
    // A column already chosen wins. Otherwise the name is tried as an XML name and, if that gives
    // a negative number, as a column name. If neither gives a positive number the column stays 0,
    // and ProspettoApplica then finds no group for any account.
    if (param.ncdGRConti == 0 && !param.csColonnaRaggr.isEmpty()) {
        int ncd = layout->GetColonnaNcdByXmlName(param.csColonnaRaggr);
        if (ncd < 0)
            ncd = layout->GetColonnaNcdByName(param.csColonnaRaggr, true);
        if (ncd > 0)
            param.ncdGRConti = ncd;
    }
    return true;
}

void AccountingReportDoppia::concludiApplica(KDTabDati* layout, int chiave1, int chiave2)
{
    // Puts back the key columns the caller cleared while placing rows, before the rows go to the
    // result.
    layout->NrCampoChiaveSet(chiave1);
    layout->NrCampoChiaveSet2(chiave2);
    KDTabDati* risultato = GetTabContiPeriodo();
    risultato->SetRighe(layout->GetRigheMap(KDTabDati::ListaBase));

    // The series engine's totals also mark the keep column of every group
    // that holds a placed row, so the filter keeps those groups.
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    const ColonnaList campi = risultato->GetVisteList().GetListaCampi();
    for (int c = 0; c < campi.length(); ++c) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(c);
        // The limit is inclusive: an amount column numbered 24999 is totalled, one numbered 25000
        // is not.
        if (colonna.GetNrCampoDati() <= ncdMassimoTotali
            && colonna.GetDefCampo().tipo == TVC_IMPORTO)
            calcolo.AggiungiColonnaTotaleConti(colonna.GetNrCampoDati(), arrotonda);
    }
    calcolo.RicalcolaTotali();
}

void AccountingReportDoppia::ProspettoApplica(KDTabDati* layout)
{
    if (!preparaApplica(layout))
        return;
    const int chiave1 = layout->NrCampoChiaveGet();
    const int chiave2 = layout->NrCampoChiaveGet2();
    // Cleared after the preconditions have passed, so the early return above has nothing to
    // restore; concludiApplica sets both again.
    layout->NrCampoChiaveSet(0);
    layout->NrCampoChiaveSet2(0);
    KDTabDati* risultato = GetTabContiPeriodo();
    RigaList* destinazione = layout->GetRigheMap(KDTabDati::ListaBase);
    const RigaList* righe = risultato->GetRigheMap(KDTabDati::ListaBase);
    auto* doppia = dynamic_cast<ContDoppia*>(contBase);
    for (int i = 0; i < righe->count(); ++i) {
        TipoRiga riga = *righe->at(i);
        TipoContiDoppia record;
        doppia->TipoConti_RiempiTipoConti(risultato, i, riga, record);
        const QString conto = riga.CampoDatiGetString(NcdConto);
        const QString g
            = param.ncdGRConti > 0 ? riga.CampoDatiGetString(param.ncdGRConti) : QString();
        // An account without a group, or a row without an account, is never searched for and
        // counts as not placed.
        const int k = g.isEmpty() || conto.isEmpty() ? -1 : trovaGruppo(*destinazione, g);
        if (k >= 0) {
            // The group code is written to NcdGr even when it was read from another column:
            // grouping by class, an account of class 4 gets 4 here, which ties it to the layout's
            // group 4.
            riga.CampoDatiSet(NcdGr, g);
            TabDatiPosition origine = riga.posizioneOrigine();
            origine.nrRiga = i;
            riga.SetPosizioneOrigine(origine);
            riga.clearHashOrigine();
            // Inserting at the group's index pushes the group row down. With the group at 5, the
            // first account takes 5 and the group moves to 6; the next account takes 6, so
            // accounts stand above their group in their original order.
            destinazione->InsertRigaAt(k, riga, false);
            continue;
        }
        // An unplaced account is reported only if it is a normal one with a balance or movements;
        // an idle account is left out silently.
        if (!param.opzioneSegnalaMancaRagr || !record.contoNormale
            || !(record.IsConSaldo() || record.IsConMovimento(riga)) || !ToolMgr::msgMgr)
            continue;
        // The message points at the account's own row: the result may hold
        // fewer rows than the accounts table.
        KDTabDati* tabConti = contBase->GetTabConto(risultato->GetIdTabellaOrigine());
        int rigaConto = -1;
        if (!ContBase::TrovaConto(tabConti, conto, rigaConto))
            rigaConto = i;
        ToolMgr::msgMgr->AggiungiErrore(
            DoppiaMsg(DoppiaMsg::CONTOSENZARAGR, -1), conto, tabConti, rigaConto, NcdGr);
    }
    concludiApplica(layout, chiave1, chiave2);
}

// Fills the layout's account rows in place, so their number and order stay the same. An account
// listed twice is filled twice, and accounts the layout does not name are left out without a
// message.
void AccountingReportDoppia::ProspettoApplicaConti(KDTabDati* layout)
{
    if (!preparaApplica(layout))
        return;
    const int chiave1 = layout->NrCampoChiaveGet();
    const int chiave2 = layout->NrCampoChiaveGet2();
    layout->NrCampoChiaveSet(0);
    layout->NrCampoChiaveSet2(0);
    RigaList* destinazione = layout->GetRigheMap(KDTabDati::ListaBase);
    const RigaList* righe = GetTabContiPeriodo()->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < destinazione->count(); ++i) {
        const TipoRiga& posto = *destinazione->at(i);
        const QString conto = posto.CampoDatiGetString(NcdConto);
        if (conto.isEmpty())
            continue;
        int r = -1;
        if (!righe->GetNrRiga(NcdConto, conto, r)) {
            if (param.opzioneSegnalaMancaRagr && ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(
                    ContaMsg(ContaMsg::CONTONONTR, -1), conto, static_cast<KivCartella*>(nullptr));
            // The layout's row stays as it was, without calculated amounts.
            continue;
        }
        TipoRiga riga = *righe->at(r);
        // The calculated row replaces the layout's, except for these four fields, where the layout
        // wins even when its field is empty. An account with group 10 in the file and 25 in the
        // layout is totalled under 25.
        for (const int ncd :
            { int(NcdDescrizione), int(NcdGr), int(NcdConMovimento), int(NcdTieni) })
            riga.CampoDatiSet(ncd, posto.CampoDatiGetString(ncd));
        destinazione->RigaSet(i, riga);
    }
    concludiApplica(layout, chiave1, chiave2);
}

void AccountingReportDoppia::ImpostaTieni(
    KDTabDati* tabella, bool soloDescrizione, bool conti, bool gruppi, bool altre, bool sezioni)
{
    impostaTieniRighe(tabella, soloDescrizione, conti, gruppi, altre, sezioni);
}

void AccountingReportDoppia::Filtra(KDTabDati* tabella)
{
    // Without double-entry accounting the table keeps all its rows.
    if (isDoppia())
        filtraRighe(tabella);
}
