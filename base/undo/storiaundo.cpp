/*
 * Moves whole commands between an undo and a redo list, both worked from the front. A new command
 * enters the undo list and empties the redo list. Undo runs a command's operations from last to
 * first and hands the same object to the redo list; redo runs their counterparts from first to
 * last and hands it back, so what the first undo captured serves later redos. Both leave the
 * cursor at the last operation handled and then emit undoChanged.
 */
#include "base/undo/storiaundo.h"

#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kivdataunit.h"
#include "base/tables/rigalist.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "system/textutils.h"

#include <algorithm>

namespace {

int maxStepsFromSettings()
{
    const ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    // Without a settings object the history holds 20 steps.
    const int valore = impostazioni ? impostazioni->MaxUndo : 20;
    // The setting is taken as the user set it, also above what SetNrMaxUndo
    // accepts; a negative maximum would never trim the history, so it reads
    // as undo off.
    return qMax(0, valore);
}

void showStep(WaitToolAccess& attesa)
{
    // Display only: an undo is never interrupted halfway.
    if (WaitTool* tool = attesa.GetWaitTool())
        tool->Step(1);
}

bool IsValid(const std::vector<std::unique_ptr<ContenitoreUndo>>& lista, const KivDataUnit* tabella)
{
    if (!tabella || lista.empty())
        return false;
    // Only the front command counts, as it is the one the next undo or redo would run.
    const ContenitoreUndo& primo = *lista.front();
    // The null check keeps a command without a document from matching a table without one.
    if (primo.GetCartella() && tabella->GetCartella() == primo.GetCartella())
        return true;
    return primo.IsKivDataUnitUsed(tabella);
}

// Deletes the first command touching the table and every command after it.
void cutFromTable(std::vector<std::unique_ptr<ContenitoreUndo>>& lista, const KivDataUnit* tabella)
{
    const auto trovato = std::find_if(
        lista.begin(), lista.end(), [tabella](const std::unique_ptr<ContenitoreUndo>& c) {
            return c->IsKivDataUnitUsed(tabella);
        });
    // Commands behind the removed one expect the state it would have left, so they go too: if C is
    // the first of A, B, C, D to use the table, A and B stay. When none uses it, the range is
    // empty and nothing is erased.
    lista.erase(trovato, lista.end());
}

} // namespace

StoriaUndo::StoriaUndo()
    : maxSteps(maxStepsFromSettings())
    , copiedRows(std::make_unique<RigaList>())
{
}

StoriaUndo::~StoriaUndo() = default;

bool StoriaUndo::AggiungiRilasciaOperazioneUndo(ContenitoreUndo* contenitore)
{
    if (!contenitore)
        return false;
    // Ownership is taken before the checks, so a command refused below is deleted on return. A
    // refused command leaves the redo list as it was.
    std::unique_ptr<ContenitoreUndo> nuovo(contenitore);
    if (maxSteps <= 0 || nuovo->isEmpty())
        return false;
    // Makes room first: with a maximum of 20 and 20 commands held, the oldest goes and the
    // insertion brings the count back to 20.
    trimUndo(maxSteps - 1);
    undoList.insert(undoList.begin(), std::move(nuovo));
    // The undone commands were to be redone on the state before this new command, which no longer
    // exists.
    redoList.clear();
    emit undoChanged();
    return true;
}

bool StoriaUndo::UndoOperazione()
{
    if (undoList.empty())
        return false;
    // Held locally while it runs, so a change to undoList in the meantime cannot delete it.
    std::unique_ptr<ContenitoreUndo> contenitore = std::move(undoList.front());
    undoList.erase(undoList.begin());
    {
        // The inner block ends the wait tool access before undoChanged is emitted.
        WaitToolAccess attesa(
            TextUtils::StrippedTextMenu(AppText(AppText::UNDO_DEFAULT, -1)), contenitore->count());
        // Later operations were recorded on top of earlier ones, so they are taken back first. The
        // cursor ends up where operation 0 was recorded.
        for (int i = contenitore->count() - 1; i >= 0; --i) {
            OperazioneUndo* operazione = contenitore->at(i);
            operazione->UndoOperazione();
            cursorPosition = operazione->GetPosizioneCursore();
            cursorTable = operazione->GetTabDati();
            showStep(attesa);
        }
    }
    // A command that does not pass this test is deleted when the function returns.
    if (contenitore->IsOperazioneRedo())
        redoList.insert(redoList.begin(), std::move(contenitore));
    emit undoChanged();
    return true;
}

bool StoriaUndo::RedoOperazione()
{
    if (redoList.empty())
        return false;
    std::unique_ptr<ContenitoreUndo> contenitore = std::move(redoList.front());
    redoList.erase(redoList.begin());
    if (maxSteps <= 0 || !contenitore->IsOperazioneRedo())
        return false;
    {
        WaitToolAccess attesa(
            TextUtils::StrippedTextMenu(AppText(AppText::REDO_DEFAULT, -1)), contenitore->count());
        for (int i = 0; i < contenitore->count(); ++i) {
            OperazioneUndo* operazione = contenitore->at(i);
            // An operation whose undo built no counterpart is passed over, though the cursor still
            // moves to it.
            if (OperazioneUndo* controparte = operazione->GetOperazioneRedo())
                controparte->UndoOperazione();
            // Taken from the original operation, since a counterpart does not carry the recorded
            // column.
            cursorPosition = operazione->GetPosizioneCursore();
            cursorTable = operazione->GetTabDati();
            showStep(attesa);
        }
    }
    undoList.insert(undoList.begin(), std::move(contenitore));
    emit undoChanged();
    return true;
}

bool StoriaUndo::IsUndoValid(const KivDataUnit* tabella) const
{
    return IsValid(undoList, tabella);
}

bool StoriaUndo::IsRedoValid(const KivDataUnit* tabella) const
{
    return IsValid(redoList, tabella);
}

QString StoriaUndo::GetStringUndo() const
{
    return undoList.empty() ? QString() : QString(undoList.front()->GetTesto());
}

QString StoriaUndo::GetStringRedo() const
{
    return redoList.empty() ? QString() : QString(redoList.front()->GetTesto());
}

void StoriaUndo::SetNrMaxUndo(int nrMax)
{
    if (nrMax < 0 || nrMax > NrMaxUndoLimite)
        return;
    maxSteps = nrMax;
    if (nrMax > 0) {
        trimUndo(nrMax);
    } else {
        // A maximum of 0 turns undo off, so both lists are emptied, and the copied rows with them.
        VuotaUndo();
        VuotaRedo();
    }
    emit undoChanged();
}

void StoriaUndo::FaPostoUndo()
{
    // The oldest command is at the back.
    if (!undoList.empty())
        undoList.pop_back();
}

void StoriaUndo::VuotaUndo()
{
    // The rows kept from a range deletion go together with the history. No signal is emitted here;
    // SetNrMaxUndo emits it after its own calls.
    copiedRowsTable = nullptr;
    copiedRows->clear();
    undoList.clear();
}

void StoriaUndo::VuotaRedo()
{
    redoList.clear();
}

void StoriaUndo::NotifyDeleteDataUnit(const KivDataUnit* tabella)
{
    if (!tabella)
        return;
    if (tabella == copiedRowsTable) {
        copiedRowsTable = nullptr;
        copiedRows->clear();
    }
    // The cursor must not point at a table that is about to go.
    if (tabella == cursorTable) {
        cursorTable = nullptr;
        cursorPosition = Posizione(-1, -1);
    }
    cutFromTable(undoList, tabella);
    cutFromTable(redoList, tabella);
}

void StoriaUndo::SetNuovaDataUnitRigheCopia(KivDataUnit* tabella)
{
    copiedRowsTable = tabella;
    // Clears the previous rows, so the table has to be set before the new rows are added through
    // GetRigheCopia.
    copiedRows->clear();
}

void StoriaUndo::trimUndo(int nrMax)
{
    // The clamp to 0 stops the loop on an empty list: with -1, a size of 0 would still count as
    // too large and pop_back would run on an empty vector.
    while (int(undoList.size()) > qMax(0, nrMax))
        undoList.pop_back();
}
