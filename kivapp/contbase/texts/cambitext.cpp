/*
 * Maps each id of the exchange-rate texts to a key and an English text, with one setRow call per
 * object.
 */
#include "kivapp/contbase/texts/cambitext.h"

CambiText::CambiText(TextId id, int count)
    : TextDef("CambiText", count)
{
    switch (id) {
    case NUOVASERIE:
        setRow("NUOVASERIE", "New exchange rate series");
        break;
    case ULTIMICAMBI:
        setRow("ULTIMICAMBI", "Most recent exchange rates");
        break;
    case CAMBIODATABELLA:
        setRow("CAMBIODATABELLA", "Table %1");
        break;
    case CAMBIODATABELLAALLADATA:
        setRow("CAMBIODATABELLAALLADATA", "Table %1 as %2");
        break;
    }
}
