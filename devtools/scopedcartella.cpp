/*
 * Opens or creates a document through the shared document manager and keeps its reference until
 * the next opening, an explicit release or destruction. Each opener calls release() first, so the
 * previous document is given up even when the new one then fails to open.
 */
#include "devtools/scopedcartella.h"

#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"

ScopedCartella::~ScopedCartella()
{
    release();
}

KivCartella* ScopedCartella::LeggiDaFile(
    const QString& fileName, const QString& password, bool segnalaReadOnly)
{
    release();
    if (ToolMgr::cartMgr)
        cartella = ToolMgr::cartMgr->LeggiDaFile(fileName, password, segnalaReadOnly);
    return cartella;
}

void ScopedCartella::release()
{
    // When the manager no longer exists, the pointer is just forgotten.
    if (cartella && ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(cartella, false);
    // Cleared so that a second release, such as the destructor's after RilasciaCartella(), does
    // nothing.
    cartella = nullptr;
}

KivCartella* ScopedCartella::LeggiDaFile(const QString& fileName, const QString& password,
    bool segnalaReadOnly, bool interattivo, bool consentiSistema, bool rimuoviDaRecenti,
    bool verificaPassword)
{
    release();
    if (ToolMgr::cartMgr)
        cartella = ToolMgr::cartMgr->LeggiDaFile(fileName, password, segnalaReadOnly, interattivo,
            consentiSistema, rimuoviDaRecenti, verificaPassword);
    return cartella;
}

KivCartella* ScopedCartella::CreaNuova(const OpzioniCreaCartella& opzioni)
{
    release();
    if (ToolMgr::cartMgr)
        cartella = ToolMgr::cartMgr->CreaKivCartella_ConTabelle(opzioni, false);
    return cartella;
}
