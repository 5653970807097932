/*
 * Holds one counted reference to a source document, taken by reading a file or by adding to a
 * document already open, and gives it back through Rilascia, which the destructor also calls.
 */
#include "kivapp/contbase/import/cd_importasorgente.h"

#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "kivapp/contbase/contbase.h"

CD_ImportaSorgente::CD_ImportaSorgente(const QString& fileName)
{
    if (ToolMgr::cartMgr && !fileName.isEmpty())
        document = ToolMgr::cartMgr->LeggiDaFile(fileName, QString(), false);
}

CD_ImportaSorgente::CD_ImportaSorgente(KivCartella* cartella)
    : document(cartella)
{
    if (document)
        document->ReferenceAdd();
}

CD_ImportaSorgente::~CD_ImportaSorgente()
{
    Rilascia();
}

ContBase* CD_ImportaSorgente::engine() const
{
    return document ? qobject_cast<ContBase*>(document->GetKivAction()) : nullptr;
}

void CD_ImportaSorgente::Rilascia()
{
    // The member is cleared before the reference goes back, so a second call or the destructor
    // cannot give the same one back twice.
    KivCartella* given = document;
    document = nullptr;
    KivCartMgr::RilasciaRiferimento(given);
}
