/*
 * Turns a message id into its catalogue row: the constructor names the catalogue to TextDef and
 * then makes the one setRow call that fits the id.
 */
#include "kivapp/flex/flexmsg.h"

FlexMsg::FlexMsg(TextId id, int count)
    : TextDef("FlexMsg", count)
{
    // Each id of the enum has its own case and there is no default, so an id added without a case
    // would leave the object with no row set here.
    switch (id) {
    case ERR_CAMPONONTROVATO:
        setRow("ERR_CAMPONONTROVATO", "Field not found: %1", nullptr, true);
        break;
    case ERR_ISBN_NONTROVATO:
        setRow("ERR_ISBN_NONTROVATO", "ISBN %1: No entry in the database", nullptr, true);
        break;
    case ERR_ISBN_NONVALIDO:
        setRow("ERR_ISBN_NONVALIDO", "ISBN %1 not valid", nullptr, true);
        break;
    // Two placeholders: %1 stands for the error and %2 for the request.
    case ERR_HTTP_CONNECTION_ERROR:
        setRow("ERR_HTTP_CONNECTION_ERROR", "Connection error (%1) for request %2", nullptr, true);
        break;
    case STAMPAE_NOVALINIZIOLABEL:
        setRow("STAMPAE_NOVALINIZIOLABEL", "Value exceeding the number of existing labels", nullptr, true);
        break;
    case STAMPAE_CAMPILABELVUOTO:
        setRow("STAMPAE_CAMPILABELVUOTO", "Selection fields area for printing labels is blank", nullptr, true);
        break;
    case WRN_ITEM_PRESTITOPRECEDENTE:
        setRow("WRN_ITEM_PRESTITOPRECEDENTE", "Same items:'%1' already taken", nullptr, true);
        break;
    case ERR_DUPLICATEVALUE:
        setRow("ERR_DUPLICATEVALUE", "Same value:'%1'already used in another row", nullptr, true);
        break;
    case ERR_VALUENONINLIST:
        setRow("ERR_VALUENONINLIST", "Value not in the list", nullptr, true);
        break;
    case ERR_VALUEREQUIRED:
        setRow("ERR_VALUEREQUIRED", "Need to insert a value", nullptr, true);
        break;
    }
}
