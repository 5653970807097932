#include "kivapp/flex/finventory.h"

FInventory::FInventory(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
}
