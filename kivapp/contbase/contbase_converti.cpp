// The conversions between the engines' kinds of file, which each engine
// module registers for the group of file it makes.
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "system/hashcalcola.h"

#include <QHash>

namespace {

// The map is a function-local static, built on the first call, so a module that registers its
// factory during static initialisation still finds it ready.
QHash<int, ContBase::ConversionFactory>& conversions()
{
    static QHash<int, ContBase::ConversionFactory> registrate;
    return registrate;
}

} // namespace

void ContBase::RegisterConversion(int gruppo, ConversionFactory crea)
{
    // A null factory takes the entry out, so the lookup then answers as for a group that was never
    // registered.
    if (crea)
        conversions().insert(gruppo, crea);
    else
        conversions().remove(gruppo);
}

void ContBase::secureHash(KivCartella* cartella)
{
    // A reference on purpose: the converted value must land in the base data of the cartella, not
    // in a local copy.
    int& metodo = cartella->GetDatiBase().hashMethod;
    metodo = static_cast<int>(HashCalcola::ConvertToSecureAlgorithm(metodo));
}

void ContBase::dropInitialEmptyRow(RigaList& righe)
{
    // A list of one row is left alone even if that row is empty, so the call never leaves a list
    // without rows.
    if (righe.count() > 1 && righe.at(0)->IsRigaVuota())
        righe.DeleteRiga(0);
}

void ContBase::appendRows(RigaList& destinazione, const RigaList& righe)
{
    for (int i = 0; i < righe.count(); ++i)
        destinazione.AddRiga(*righe.at(i), true);
}

TabDatiPosition ContBase::transactionAt(int riga)
{
    TabDatiPosition posizione;
    posizione.nrTabella = 103;
    posizione.nrLista = RigaList::ListaBase;
    posizione.nrRiga = riga;
    return posizione;
}

KivCartella* ContBase::ConvertWithRegisteredEngine(
    int gruppo, ContBase* sorgente, const OpzioniCreaCartella& opzioni, bool conDialogo)
{
    // An unregistered group gives nullptr here, and callers get nullptr for it as for a null
    // source.
    const ConversionFactory crea = conversions().value(gruppo, nullptr);
    return crea && sorgente ? crea(sorgente, opzioni, conDialogo) : nullptr;
}
