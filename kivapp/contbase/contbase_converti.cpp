// The conversions between the engines' kinds of file, which each engine
// module registers for the group of file it makes.
#include "kivapp/contbase/contbase.h"

#include <QHash>

namespace {

QHash<int, ContBase::ConversionFactory>& conversions()
{
    static QHash<int, ContBase::ConversionFactory> registrate;
    return registrate;
}

} // namespace

void ContBase::RegisterConversion(int gruppo, ConversionFactory crea)
{
    if (crea)
        conversions().insert(gruppo, crea);
    else
        conversions().remove(gruppo);
}

KivCartella* ContBase::ConvertWithRegisteredEngine(
    int gruppo, ContBase* sorgente, const OpzioniCreaCartella& opzioni, bool conDialogo)
{
    const ConversionFactory crea = conversions().value(gruppo, nullptr);
    return crea && sorgente ? crea(sorgente, opzioni, conDialogo) : nullptr;
}
