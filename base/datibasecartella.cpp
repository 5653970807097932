#include "base/datibasecartella.h"

#include "base/opzionicreacartella.h"
#include "system/languagedll.h"

DatiBaseCartella::DatiBaseCartella(const OpzioniCreaCartella& opzioni)
    : arrotondaImporto(opzioni.decimaliImporto, opzioni.tipoArrotondamento)
    , langCurrent(opzioni.lingua)
    , langCreation(opzioni.lingua)
    , langModuleCurrent(LanguageDll::GetInstance()->GetLanguage(opzioni.lingua))
{
}
