#include "kivapp/flex/flex.h"

Flex::Flex(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : KivAction(cartella, opzioni)
{
}
