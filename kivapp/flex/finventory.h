#pragma once

#include "kivapp/flex/flex.h"

// The engine of inventory documents. Import and export have nothing to move
// yet. GUI thread only.
class FInventory : public Flex
{
    Q_OBJECT

public:
    FInventory(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    void Import() { }
    void Export() { }
};
