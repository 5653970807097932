#pragma once

#include "base/services/imessageplace.h"

// The names of a message's place as the program's document manager sees
// them: nothing counts as open without one.
class MessagePlace : public IMessagePlace
{
public:
    Names NamesOf(KivCartella* cartella, KivDataUnit* dataUnit, int nrColonna,
        bool conCartella) const override;
};
