#include "base/undo/storiaundo.h"

#include "base/app/apptext.h"
#include "base/app/impostazionibase.h"
#include "base/app/toolmgr.h"
#include "base/app/waittool.h"
#include "base/app/waittoolaccess.h"
#include "base/document/kivdataunit.h"
#include "base/tables/rigalist.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "system/textutils.h"

#include <algorithm>

namespace {

int NrMaxDaImpostazioni()
{
    const ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    const int valore = impostazioni ? impostazioni->MaxUndo : 20;
    // A hand-edited settings file must not make the history unbounded.
    return qBound(0, valore, StoriaUndo::NrMaxUndoLimite);
}

void Avanza(WaitToolAccess& attesa)
{
    // Display only: an undo is never interrupted halfway.
    if (WaitTool* tool = attesa.GetWaitTool())
        tool->Step(1);
}

bool IsValid(const std::vector<std::unique_ptr<ContenitoreUndo>>& lista, const KivDataUnit* tabella)
{
    if (!tabella || lista.empty())
        return false;
    const ContenitoreUndo& primo = *lista.front();
    if (primo.GetCartella() && tabella->GetCartella() == primo.GetCartella())
        return true;
    return primo.IsKivDataUnitUsed(tabella);
}

// Deletes the first command touching the table and every command after it.
void TagliaDaTabella(
    std::vector<std::unique_ptr<ContenitoreUndo>>& lista, const KivDataUnit* tabella)
{
    const auto trovato = std::find_if(
        lista.begin(), lista.end(), [tabella](const std::unique_ptr<ContenitoreUndo>& c) {
            return c->IsKivDataUnitUsed(tabella);
        });
    lista.erase(trovato, lista.end());
}

} // namespace

StoriaUndo::StoriaUndo()
    : nrMaxUndo(NrMaxDaImpostazioni())
    , righeCopia(std::make_unique<RigaList>())
{
}

StoriaUndo::~StoriaUndo() = default;

bool StoriaUndo::AggiungiRilasciaOperazioneUndo(ContenitoreUndo* contenitore)
{
    if (!contenitore)
        return false;
    std::unique_ptr<ContenitoreUndo> nuovo(contenitore);
    if (nrMaxUndo <= 0 || nuovo->isEmpty())
        return false;
    TagliaUndo(nrMaxUndo - 1);
    listaUndo.insert(listaUndo.begin(), std::move(nuovo));
    listaRedo.clear();
    emit undoChanged();
    return true;
}

bool StoriaUndo::UndoOperazione()
{
    if (listaUndo.empty())
        return false;
    std::unique_ptr<ContenitoreUndo> contenitore = std::move(listaUndo.front());
    listaUndo.erase(listaUndo.begin());
    {
        WaitToolAccess attesa(
            TextUtils::StrippedTextMenu(AppText(AppText::UNDO_DEFAULT, -1)), contenitore->count());
        for (int i = contenitore->count() - 1; i >= 0; --i) {
            OperazioneUndo* operazione = contenitore->at(i);
            operazione->UndoOperazione();
            posizioneCursore = operazione->GetPosizioneCursore();
            tabellaCursore = operazione->GetTabDati();
            Avanza(attesa);
        }
    }
    if (contenitore->IsOperazioneRedo())
        listaRedo.insert(listaRedo.begin(), std::move(contenitore));
    emit undoChanged();
    return true;
}

bool StoriaUndo::RedoOperazione()
{
    if (listaRedo.empty())
        return false;
    std::unique_ptr<ContenitoreUndo> contenitore = std::move(listaRedo.front());
    listaRedo.erase(listaRedo.begin());
    if (nrMaxUndo <= 0 || !contenitore->IsOperazioneRedo())
        return false;
    {
        WaitToolAccess attesa(
            TextUtils::StrippedTextMenu(AppText(AppText::REDO_DEFAULT, -1)), contenitore->count());
        for (int i = 0; i < contenitore->count(); ++i) {
            OperazioneUndo* operazione = contenitore->at(i);
            if (OperazioneUndo* controparte = operazione->GetOperazioneRedo())
                controparte->UndoOperazione();
            posizioneCursore = operazione->GetPosizioneCursore();
            tabellaCursore = operazione->GetTabDati();
            Avanza(attesa);
        }
    }
    // Trimmed here too: the maximum may have been lowered while the command
    // waited in the redo list.
    TagliaUndo(nrMaxUndo - 1);
    listaUndo.insert(listaUndo.begin(), std::move(contenitore));
    emit undoChanged();
    return true;
}

bool StoriaUndo::IsUndoValid(const KivDataUnit* tabella) const
{
    return IsValid(listaUndo, tabella);
}

bool StoriaUndo::IsRedoValid(const KivDataUnit* tabella) const
{
    return IsValid(listaRedo, tabella);
}

QString StoriaUndo::GetStringUndo() const
{
    return listaUndo.empty() ? QString() : QString(listaUndo.front()->GetTesto());
}

QString StoriaUndo::GetStringRedo() const
{
    return listaRedo.empty() ? QString() : QString(listaRedo.front()->GetTesto());
}

void StoriaUndo::SetNrMaxUndo(int nrMax)
{
    if (nrMax < 0 || nrMax > NrMaxUndoLimite)
        return;
    nrMaxUndo = nrMax;
    if (nrMax > 0) {
        TagliaUndo(nrMax);
    } else {
        VuotaUndo();
        VuotaRedo();
    }
    emit undoChanged();
}

void StoriaUndo::FaPostoUndo()
{
    if (!listaUndo.empty())
        listaUndo.pop_back();
}

void StoriaUndo::VuotaUndo()
{
    tabellaRigheCopia = nullptr;
    righeCopia->clear();
    listaUndo.clear();
}

void StoriaUndo::VuotaRedo()
{
    listaRedo.clear();
}

void StoriaUndo::NotifyDeleteDataUnit(const KivDataUnit* tabella)
{
    if (!tabella)
        return;
    if (tabella == tabellaRigheCopia) {
        tabellaRigheCopia = nullptr;
        righeCopia->clear();
    }
    // The cursor must not point at a table that is about to go.
    if (tabella == tabellaCursore) {
        tabellaCursore = nullptr;
        posizioneCursore = Posizione(-1, -1);
    }
    TagliaDaTabella(listaUndo, tabella);
    TagliaDaTabella(listaRedo, tabella);
}

void StoriaUndo::SetNuovaDataUnitRigheCopia(KivDataUnit* tabella)
{
    tabellaRigheCopia = tabella;
    righeCopia->clear();
}

void StoriaUndo::TagliaUndo(int nrMax)
{
    while (int(listaUndo.size()) > qMax(0, nrMax))
        listaUndo.pop_back();
}
