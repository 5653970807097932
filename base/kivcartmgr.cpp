#include "base/kivcartmgr.h"

#include "base/appmsg.h"
#include "base/gruppiapplicazioni.h"
#include "base/impostazionibase.h"
#include "base/kivaction.h"
#include "base/kivcartella.h"
#include "base/kivdataunit.h"
#include "base/msgmgr.h"
#include "base/opzionicreacartella.h"
#include "base/toolmgr.h"

#include <memory>

KivCartMgr::KivCartMgr()
    : QObject(nullptr)
{
}

KivCartMgr::~KivCartMgr()
{
    const QList<KivCartella*> rimaste = cartelle;
    cartelle.clear();
    qDeleteAll(rimaste);
}

KivCartella* KivCartMgr::CreaKivCartella_ConTabelle(const OpzioniCreaCartella& opzioni, bool chiedi)
{
    if (chiedi)
        return nullptr;
    auto cartella = std::make_unique<KivCartella>(opzioni);
    KivAction* action = GruppiApplicazioni::CreaKivAction(cartella.get(), opzioni);
    if (!action) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_APPNONSUPPORTATA, -1), static_cast<KivCartella*>(nullptr));
        return nullptr;
    }
    cartella->SetKivAction(action);
    if (!cartella->CreateAllDataUnits(opzioni))
        return nullptr;
    cartella->SetModified(false);
    cartella->ReferenceAdd();
    cartelle.append(cartella.get());
    return cartella.release();
}

int KivCartMgr::RilasciaKivCartella(KivCartella* cartella, bool flag)
{
    // The flag is for the removal of the document's auto-save copy, which
    // the deletion does itself.
    Q_UNUSED(flag)
    if (!cartella || !cartelle.contains(cartella))
        return 0;
    cartella->ReferenceRemove();
    const int rimasti = cartella->ReferenceCount();
    if (rimasti < 1) {
        cartelle.removeAll(cartella);
        delete cartella;
    }
    return rimasti;
}

// No document is ever open yet, so there is nothing to recover.
void KivCartMgr::AutoBackupRecuperaFiles() { }

bool KivCartMgr::isCartellaValid(const KivCartella* document) const
{
    return document && cartelle.contains(const_cast<KivCartella*>(document));
}

bool KivCartMgr::isDataUnitValid(const KivDataUnit* unit) const
{
    if (!unit)
        return false;
    for (const KivCartella* cartella : cartelle) {
        for (int i = 0; i < cartella->GetKivDataUnitCount(); ++i) {
            if (cartella->GetKivDataUnitAt(i) == unit)
                return true;
        }
    }
    return false;
}

void KivCartMgr::UpdateImpostazioniBaseChange()
{
    if (!ToolMgr::impostazioniBase)
        return;
    for (KivCartella* cartella : cartelle)
        cartella->GetStoriaUndo().SetNrMaxUndo(ToolMgr::impostazioniBase->MaxUndo);
}
