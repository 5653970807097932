/*
 * Keeps one registered function that finds the program's document manager, and uses it to give
 * back references to documents.
 */
#include "base/document/idocumentmanager.h"

#include "base/document/kivcartella.h"

namespace {

IDocumentManager::ProgramManagerAccess& programManagerAccess()
{
    static IDocumentManager::ProgramManagerAccess access = nullptr;
    return access;
}

} // namespace

IDocumentManager* IDocumentManager::ProgramManager()
{
    const ProgramManagerAccess access = programManagerAccess();
    return access ? access() : nullptr;
}

void IDocumentManager::SetProgramManagerAccess(ProgramManagerAccess access)
{
    programManagerAccess() = access;
}

void IDocumentManager::RilasciaRiferimento(KivCartella* cartella)
{
    if (!cartella)
        return;
    IDocumentManager* manager = ProgramManager();
    // Before a manager is registered, or when it does not list the document, the document's own
    // reference is removed directly.
    if (manager && manager->isCartellaValid(cartella))
        manager->RilasciaKivCartella(cartella, true);
    else
        cartella->ReferenceRemove();
}
