#include "base/gruppiapplicazioni.h"

#include "base/appsystem.h"
#include "base/kivcartella.h"
#include "base/opzionicreacartella.h"

KivAction* GruppiApplicazioni::CreaKivAction(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
{
    if (!cartella)
        return nullptr;
    cartella->GetDatiBase().SetTipo(opzioni.tipo);
    if (opzioni.tipo == CartellaAppDes(600, 100, 100))
        return new AppSystem(cartella, opzioni);
    return nullptr;
}
