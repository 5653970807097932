/*
 * Hands a document to the storage conversion for rate multipliers, returning its result.
 */
#include "kivapp/cambi/storicocambi.h"

#include "base/storage/storagetype.h"

bool StoricoCambi::ConvertiVersione300_Prima(KivCartella* letta, const ContCampo*)
{
    return StorageType::V3Converti_InvertiMoltCambi(letta, false);
}
