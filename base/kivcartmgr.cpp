#include "base/kivcartmgr.h"

KivCartMgr::KivCartMgr()
    : QObject(nullptr)
{
}

// No document is ever open yet, so there is nothing to recover or check.
void KivCartMgr::AutoBackupRecuperaFiles() { }

bool KivCartMgr::isCartellaValid(const KivCartella* document) const
{
    Q_UNUSED(document)
    return false;
}

bool KivCartMgr::isDataUnitValid(const KivDataUnit* unit) const
{
    Q_UNUSED(unit)
    return false;
}

void KivCartMgr::UpdateImpostazioniBaseChange() { }
