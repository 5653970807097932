#include "base/kivaction.h"

KivAction::KivAction(KivCartella* cartella, const OpzioniCreaCartella&)
    : cartella(cartella)
{
}

bool KivAction::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    return true;
}

bool KivAction::VerifyLettoTuttoDaFile()
{
    return false;
}
