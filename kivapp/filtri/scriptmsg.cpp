/*
 * Fills one text or message per object: the constructor switches on the id and hands setRow a name
 * and the English text, with the placeholders %1 and %2 still in it. The name repeats the
 * enumerator, so a new id needs a value in the header and a case here with the same spelling.
 */
#include "kivapp/filtri/scriptmsg.h"

ScriptText::ScriptText(TextId id, int count)
    : TextDef("ScriptText", count)
{
    switch (id) {
    case LINE_NUMBER:
        setRow("LINE_NUMBER", "Line: %1");
        break;
    }
}

ScriptMsg::ScriptMsg(TextId id, int count)
    : TextDef("ScriptMsg", count)
{
    // An id without a case sets no row, and the object keeps what the base constructor gave it.
    switch (id) {
    case SCRIPT_ABORTED_BY_USER:
        // The one message set without the two further arguments; the others pass a null pointer
        // and true.
        setRow("SCRIPT_ABORTED_BY_USER", "Script aborted by user");
        break;
    case SCRIPT_ABORTED_BY_TIMEOUT:
        setRow("SCRIPT_ABORTED_BY_TIMEOUT", "Script aborted by timeout", nullptr, true);
        break;
    case ERROR_SCRIPT_NOT_VALID:
        setRow("ERROR_SCRIPT_NOT_VALID", "Script not valid.", nullptr, true);
        break;
    case ERROR_SCRIPT_ID_NOT_DEFINED:
        setRow("ERROR_SCRIPT_ID_NOT_DEFINED", "Script id is not defined.", nullptr, true);
        break;
    case ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND:
        setRow("ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND", "Function 'exec(string)' not found", nullptr,
            true);
        break;
    case ERROR_SCRIPT_EXCEPTION:
        setRow("ERROR_SCRIPT_EXCEPTION", "Script exception: %1.", nullptr, true);
        break;
    case ERROR_SCRIPT_API_VERSION:
        // The required version comes first and the application's second, so callers must fill the
        // placeholders in that order.
        setRow("ERROR_SCRIPT_API_VERSION",
            "Script requires API version %1.\nApplication API Version is %2.", nullptr, true);
        break;
    case ERROR_SCRIPT_FILE_NOT_FOUND:
        setRow("ERROR_SCRIPT_FILE_NOT_FOUND", "File not found: %1", nullptr, true);
        break;
    case ERROR_SCRIPT_UI_FILE_NOT_VALID:
        setRow("ERROR_SCRIPT_UI_FILE_NOT_VALID", "Ui file not valid: %1", nullptr, true);
        break;
    case ERROR_SCRIPT_FILE_CANNOT_OPEN:
        setRow("ERROR_SCRIPT_FILE_CANNOT_OPEN", "Unable to open file: %1, %2", nullptr, true);
        break;
    case SECURITY_ERROR_QML_OUTSIDE_RESOURCE:
        setRow("SECURITY_ERROR_QML_OUTSIDE_RESOURCE",
            "Security error: qml outside a .rcc resource file", nullptr, true);
        break;
    }
}
