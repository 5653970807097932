// Year end of income-and-expense files and cash books: the balances carried
// into a new year's file, the openings taken again from the previous year's
// file and the income-and-expense part of moving a file one year on.
#include "kivapp/cassa/contcassa.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "kivapp/cassa/tipoconticassa.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

// Opening balances reach a new year by two routes. CreaNuovoAnno duplicates the current file,
// empties the copy's transactions and turns the copy's own balances into openings with
// RiportaSaldiApertura. AggiornaSaldiApertura(nomeFile) reads another file, checks it, and matches
// its rows to this file's by id. Both routes fill 1037 and 1039 in accounts and categories but
// 1024 in accounts alone, and both recalculate totals after the balances are in place.
constexpr int idConti = 100;
const char* const ownFileRefused
    = QT_TRANSLATE_NOOP("ContCassa", "A file cannot be its own previous year file");

void reportRefusal(KivCartella* cartella, const char* testo, const QString& valore)
{
    // Without a message manager the refusal is silent. The text is looked up in the "ContCassa"
    // context, so strings passed here must be marked with that same context.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(
            QCoreApplication::translate("ContCassa", testo), valore, cartella);
}

void writeCell(KDTabDati* tabella, int riga, int ncd, QString valore)
{
    tabella->CampoDatiSet(riga, ncd, valore);
}

} // namespace

// Rewrites one table from its own rows. For example, an account with a balance of 250.00 gets
// 250.00 in 1037 and, with conApertura, in 1024 too; a category is called without it and gets no
// opening.
void ContCassa::RiportaSaldiApertura(KDTabDati* tabella, bool conApertura)
{
    if (!tabella)
        return;
    RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    TipoContiCassa conto;
    for (int i = 0; i < righe->count(); ++i) {
        TipoRiga riga;
        righe->RigaGet(i, riga);
        // The record has to be filled while the row still holds its figures: the loop below
        // empties 1025, 1024 and 1037, and csSaldo is what goes back into them.
        TipoConti_RiempiTipoConti(tabella, i, riga, conto);
        for (const int ncd : { 1025, 1024, 1037 })
            riga.CampoDatiVuota(ncd);
        // Rows without an id are still stored back with the three columns empty, but receive no
        // carried figures.
        if (!conto.csConto.isEmpty()) {
            riga.CampoDatiSet(1037, conto.csSaldo);
            riga.CampoDatiSet(1039, riga.CampoDatiGetString(1035));
            if (conApertura)
                riga.CampoDatiSet(1024, conto.csSaldo);
        }
        righe->RigaSet(i, riga);
    }
    tabella->NotifyViewResetTable();
}

// Any idTabella other than 100 selects the categories. A table absent on either side ends the call
// without a message and before anything is emptied.
void ContCassa::AggiornaSaldiApertura(ContCassa* precedente, int idTabella)
{
    if (precedente == this) {
        // Reading its own balances after emptying its previous-year figures
        // would turn every opening into this year's balance.
        reportRefusal(GetCartella(), ownFileRefused, GetCartella()->GetNomeFile());
        return;
    }
    const bool conti = idTabella == idConti;
    KDTabDati* tabella = conti ? tabConti : tabCategorie;
    KDTabDati* vecchia
        = precedente ? (conti ? precedente->tabConti : precedente->tabCategorie) : nullptr;
    if (!tabella || !vecchia)
        return;
    RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    // Emptied for all rows first, so that an account absent from the previous file, or without a
    // balance there, does not keep figures of an earlier import.
    for (const int ncd : { 1037, 1039 }) {
        righe->CampoDatiVuotaTutti(ncd);
        tabella->NotifyViewColumnDataChanged(ncd);
    }
    // Openings exist in accounts alone. An account opened this year with 100.00 typed in 1024 also
    // loses it here if the previous file has no balance for it.
    if (conti) {
        for (int r = 0; r < tabella->GetNrRighe(); ++r) {
            QString apertura;
            tabella->CampoDatiGet(r, 1024, apertura);
            if (!apertura.isEmpty())
                writeCell(tabella, r, 1024, QString());
        }
    }
    const RigaList& vecchie = *vecchia->GetRigheMap(RigaList::ListaBase);
    TipoContiCassa conto;
    for (int r = 0; r < vecchie.count(); ++r) {
        // A copy, because the parse takes a modifiable row and the previous file's rows must stay
        // as read.
        TipoRiga riga = *vecchie.at(r);
        // The previous file's own engine parses the row, since the parse compares the table with
        // its own tabConti and tabCategorie to find the other one.
        precedente->TipoConti_RiempiTipoConti(vecchia, r, riga, conto);
        if (conto.csConto.isEmpty() || conto.csSaldo.isEmpty())
            continue;
        int trovata = -1;
        // An id of the previous year that this file no longer has is reported and skipped; the
        // remaining rows are still carried.
        if (!tabella->GetNrRiga(1011, conto.csConto, trovata) || trovata < 0) {
            if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(
                    ContaMsg(ContaMsg::CONTONONTR, -1), conto.csConto, tabella, -1, 0);
            continue;
        }
        writeCell(tabella, trovata, 1037, conto.csSaldo);
        writeCell(tabella, trovata, 1039, riga.CampoDatiGetString(1035));
        if (conti)
            writeCell(tabella, trovata, 1024, conto.csSaldo);
    }
}

// Every check comes before the undo step and the first write, so a refusal returns false with this
// file's balances and previous-year name unchanged.
bool ContCassa::AggiornaSaldiApertura(const QString& nomeFile)
{
    KivCartella* cartella = GetCartella();
    KivCartMgr* mgr = ToolMgr::cartMgr;
    if (!mgr || !tabConti || !tabCategorie)
        return false;
    const QString percorso = cartella->absoluteFilePath(nomeFile);
    // An empty name or a folder is turned away here, without asking the manager to read it.
    KivCartella* letta = nomeFile.isEmpty() || !QFileInfo(percorso).isFile()
        ? nullptr
        : mgr->LeggiDaFile(percorso, QString(), false, false, false, false, false);
    if (!letta) {
        reportRefusal(cartella,
            QT_TRANSLATE_NOOP("ContCassa", "The previous year file cannot be read"), nomeFile);
        return false;
    }
    // Each return below, refusals included, hands the file back to the manager through this
    // deleter, so no branch needs its own release.
    const std::unique_ptr<KivCartella, std::function<void(KivCartella*)>> rilascio(
        letta, [mgr](KivCartella* c) { mgr->RilasciaKivCartella(c, false); });
    auto* precedente = qobject_cast<ContCassa*>(letta->GetKivAction());
    if (letta == cartella) {
        reportRefusal(cartella, ownFileRefused, nomeFile);
        return false;
    }
    // The cast gives null for a file with another kind of engine.
    if (!precedente) {
        reportRefusal(cartella,
            QT_TRANSLATE_NOOP(
                "ContCassa", "The previous year file is not an income and expense file"),
            nomeFile);
        return false;
    }
    if (!precedente->tabConti || !precedente->tabCategorie) {
        reportRefusal(cartella,
            QT_TRANSLATE_NOOP(
                "ContCassa", "The previous year file has no Accounts or Categories table"),
            nomeFile);
        return false;
    }
    if (!previousYearAccess(letta, percorso)) {
        reportRefusal(cartella,
            QT_TRANSLATE_NOOP("ContCassa",
                "The previous year file is protected by a password that was not given"),
            nomeFile);
        return false;
    }

    // The undo step has to be taken before the tables change. Both go into one container, so
    // accounts and categories are undone together; release() passes it to the history.
    StoriaUndo& storia = cartella->GetStoriaUndo();
    if (storia.isActiveUndo()) {
        cartella->SysKey_SetSysKeyConValoriVariabili();
        auto comando = std::make_unique<ContenitoreUndo>(
            cartella, ContaText(ContaText::UNDO_RIPRENDISALDIAPERTURA, -1));
        cartella->Undo_AggiungiNoNotify(comando.get(), tabConti, true, false);
        cartella->Undo_AggiungiNoNotify(comando.get(), tabCategorie, false, false);
        storia.AggiungiRilasciaOperazioneUndo(comando.release());
    }
    datiBaseConta.NomeFileAnnoPrecedente = cartella->relativeFilePath(percorso);
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(this);
    AggiornaSaldiApertura(precedente, idConti);
    AggiornaSaldiApertura(precedente, tabCategorie->GetId());
    // Totals come after both tables are written and before the rows are checked, so the checks see
    // the final figures.
    RicalcolaTotaliCat(tabCategorie, nullptr);
    RicalcolaTotaliCat(tabConti, nullptr);
    RicontrollaCat(tabCategorie, true);
    RicontrollaCat(tabConti, true);
    cartella->SetModified(true);
    return true;
}

// Returns the new file's engine, or nullptr if the copy fails or lacks one of the two tables. In
// the latter case the copy is released first.
ContCassa* ContCassa::CreaNuovoAnno()
{
    KivCartella* cartella = GetCartella();
    KivCartella* nuova = cartella->CreateNuovaKivCartellaUguale();
    if (!nuova)
        return nullptr;
    auto* motore = qobject_cast<ContCassa*>(nuova->GetKivAction());
    if (!motore || !motore->tabConti || !motore->tabCategorie) {
        if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(nuova, false);
        return nullptr;
    }
    // The copy keeps the protection of the file it comes from.
    nuova->GetDatiBase().password = cartella->GetDatiBase().password;
    if (KDTabDati* movimenti = motore->tabMov) {
        movimenti->NotifyViewBeginResetTable();
        RigaList* righe = movimenti->GetRigheMap(RigaList::ListaBase);
        righe->EveryDelete();
        // One empty row remains, so the transactions table is left with a row rather than none.
        righe->AddRiga(TipoRiga(), true);
        movimenti->NotifyViewEndResetTable(false);
    }
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(motore);
    // The copy's balances are still this year's: they are read before the
    // copy is recalculated.
    RiportaSaldiApertura(motore->tabCategorie, false);
    RiportaSaldiApertura(motore->tabConti, true);
    motore->datiBaseConta.NomeFileAnnoPrecedente = cartella->GetNomeFile();
    // With the transactions gone, this replaces last year's totals in the copy by figures starting
    // from the new openings.
    motore->RicalcolaTutto();
    motore->CambiaValoriPerNuovoAnno();
    return motore;
}

void ContCassa::CambiaValoriPerNuovoAnno()
{
    // opzioni stays alive for the whole call below, which receives a lambda and a list of pointers
    // that refer to its members.
    ReportSempliceOpzioni opzioni(GetCartella());
    CambiaValoriPerNuovoAnno_Preferiti(QStringLiteral("ReportEnhancedSemplice"), opzioni,
        [&opzioni] { opzioni.periodo.InitValues(); },
        { &opzioni.csIntestazione1, &opzioni.csIntestazione2, &opzioni.csIntestazione3,
            &opzioni.csIntestazione4, &opzioni.csInt_Conti_Importo1, &opzioni.csInt_Conti_Importo2,
            &opzioni.csInt_Conti_Importo1Periodo, &opzioni.csInt_Conti_Importo2Periodo,
            &opzioni.csInt_Cat_Prec });
    ContBase::CambiaValoriPerNuovoAnno();
}
