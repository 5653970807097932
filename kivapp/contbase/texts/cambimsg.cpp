/*
 * Gives each exchange-rate message id its key and English text: the constructor picks one case and
 * hands it to setRow once, so an object holds one message.
 */
#include "kivapp/contbase/texts/cambimsg.h"

CambiMsg::CambiMsg(TextId id, int count)
    : TextDef("CambiMsg", count)
{
    // An id without a case calls no setRow, so a new enum value needs its own case here to have a
    // text.
    switch (id) {
    case DIVISANONTROVINSTORICO:
        setRow("DIVISANONTROVINSTORICO", "Currency not found in the exchange rate history file",
            nullptr, true);
        break;
    case CAMBIOCONDATA:
        // The only call without the closing true, which the other messages pass to get their help
        // id.
        setRow("CAMBIOCONDATA",
            "If the exchange rate has a date, this exchange rate is being used to fill out new "
            "transactions");
        break;
    case MANCA_FILECAMBI:
        setRow("MANCA_FILECAMBI", "File with currency list not found or not valid", nullptr, true);
        break;
    case CAMBINONCOMPATIBILI:
        // One literal: the line breaks split it into three lines.
        setRow("CAMBINONCOMPATIBILI",
            "This file uses incompatible exchange rates.\n"
            "Some calculated amounts can differ from previous versions of the program.\n"
            "You have to correct the exchange rates manually.",
            nullptr, true);
        break;
    case MOLTNONCOMPATIBILE:
        setRow("MOLTNONCOMPATIBILE",
            "Possible incompatible indirect exchange rate when multiplier is greater than 1.0.",
            nullptr, true);
        break;
    case errCambioAperturaNonTrovato:
        setRow(
            "errCambioAperturaNonTrovato", "Exchange rate without date not found", nullptr, true);
        break;
    case wrnCambioDoppio:
        setRow("wrnCambioDoppio", "Warning: exchange rate already exists", nullptr, true);
        break;
    case errCambioStoricoConMoltDiverso:
        setRow("errCambioStoricoConMoltDiverso",
            "Warning: historical exchange rate with different multiplier", nullptr, true);
        break;
    }
}
