/*
 * Holds the catalogue of script and add-on messages: each constructor turns an id into a text key
 * and an English source text, and hands both to the TextDef base through setRow. The numbered
 * placeholders are filled later with addArg, in order, so a caller must add its arguments in the
 * sequence the text expects. GetFormattetErrorMsg does this for errors of the QScriptValue kind.
 */
#include "kivapp/filtri/jsscriptmsg.h"

JsScriptMsg::JsScriptMsg(TextId id, int count)
    : TextDef("JsScriptMsg", count)
{
    // Passes true as the last argument for every entry, which sets the message flag; JsScriptText
    // calls setRow without it. The key must keep the spelling of its enum value, since the help id
    // is built from it.
    const auto row
        = [this](const char* key, const char* source) { setRow(key, source, nullptr, true); };
    // There is no default label, so a compiler can warn when a new enum value has no case here. An
    // id without a case sets no row.
    switch (id) {
    case ERROR_SCRIPT_ENGINE:
        row("ERROR_SCRIPT_ENGINE", "%1 line %2");
        break;
    case ERROR_SCRIPT_ENGINE_FILE:
        // Unlike the text without a file, the line is %3 here, because the file name takes %2.
        row("ERROR_SCRIPT_ENGINE_FILE", "%1 File:\"%2\" Line: %3");
        break;
    case SCRIPT_ABORTED_BY_USER:
        row("SCRIPT_ABORTED_BY_USER", "Script aborted by user");
        break;
    case SCRIPT_ABORTED_BY_TIMEOUT:
        row("SCRIPT_ABORTED_BY_TIMEOUT", "Script aborted by timeout");
        break;
    case ERROR_SCRIPT_FUNCTION_NOT_FOUND:
        row("ERROR_SCRIPT_FUNCTION_NOT_FOUND", "Function '%1' not found");
        break;
    case ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND:
        row("ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND", "Function 'exec(string)' not found");
        break;
    case ERROR_SCRIPT_FILE_NOT_FOUND:
        row("ERROR_SCRIPT_FILE_NOT_FOUND", "File not found: %1");
        break;
    case ERROR_SCRIPT_UI_FILE_NOT_VALID:
        row("ERROR_SCRIPT_UI_FILE_NOT_VALID", "Ui file not valid: %1");
        break;
    case ERROR_SCRIPT_FILE_CANNOT_OPEN:
        row("ERROR_SCRIPT_FILE_CANNOT_OPEN", "Unable to open file: %1, %2");
        break;
    case SECURITY_ERROR_QML_OUTSIDE_RESOURCE:
        row("SECURITY_ERROR_QML_OUTSIDE_RESOURCE",
            "Security error: qml outside a .rcc resource file");
        break;
    case ERROR_FILTER_NOTALLOWED_TASK:
        row("ERROR_FILTER_NOTALLOWED_TASK",
            "Cannot import the filter. Your filter task '%1' is not allowed. Allowed tasks: '%2'.");
        break;
    case ERROR_FILTER_NOTVALID_APP:
        row("ERROR_FILTER_NOTVALID_APP", "The resource file does not contain a valid app.");
        break;
    case ERROR_FILTER_NOTVALID_RESOURCEFILE:
        row("ERROR_FILTER_NOTVALID_RESOURCEFILE", "The resource file is not valid.");
        break;
    case ERROR_FILTER_UNABLE_TO_CONNECT:
        // Neighbouring literals are joined exactly as they stand, so the space at the end of a
        // piece is needed: without it this would read "internetconnection".
        row("ERROR_FILTER_UNABLE_TO_CONNECT",
            "Update failed. Unable to connect to the update server, check the internet "
            "connection and retry later.");
        break;
    case ERROR_FILTER_UNABLE_TO_DELETE:
        row("ERROR_FILTER_UNABLE_TO_DELETE",
            "Cannot delete the filter %1. Only user's filters can be deleted.");
        break;
    case ERROR_FILTER_UNABLE_TO_DOWNLOAD:
        row("ERROR_FILTER_UNABLE_TO_DOWNLOAD", "Could not download %1.\n%2");
        break;
    case ERROR_FILTER_UNABLE_TO_IMPORT:
        row("ERROR_FILTER_UNABLE_TO_IMPORT",
            "Import failed. Unable to save filters to '%1', check the access rights to the "
            "folder.");
        break;
    case ERROR_FILTER_UNABLE_TO_UPDATE:
        row("ERROR_FILTER_UNABLE_TO_UPDATE",
            "Update failed. Unable to save filters to '%1', check the access rights to the "
            "folder.");
        break;
    case FILTER_REMOVE_PACKAGE:
        row("FILTER_REMOVE_PACKAGE",
            "This app belongs to the package %1. All apps included in this package will be "
            "removed. Continue?");
        break;
    case SCRIPT_ABORTED_NO_RESPONSE:
        row("SCRIPT_ABORTED_NO_RESPONSE", "Script aborted: no response");
        break;
    case SCRIPT_NOT_RUN_UNCHECKED:
        row("SCRIPT_NOT_RUN_UNCHECKED",
            "Script not run: its code is nested too deeply for the checks that let Escape "
            "stop it");
        break;
    }
}

JsScriptMsg JsScriptMsg::GetFormattetErrorMsg(QScriptValue error, QString fileName)
{
    // The file name decides the text and, further down, the number of arguments; both tests must
    // agree or the placeholders would shift.
    JsScriptMsg msg(fileName.isEmpty() ? ERROR_SCRIPT_ENGINE : ERROR_SCRIPT_ENGINE_FILE, -1);
    if (!error.isError())
        return msg;
    msg.addArg(error.toString());
    if (!fileName.isEmpty())
        msg.addArg(fileName);
    msg.addArg(QString::number(error.property(QStringLiteral("lineNumber")).toInt32()));
    return msg;
}

// A class of its own, so its keys are registered under the name JsScriptText and not among the
// messages.
JsScriptText::JsScriptText(TextId id, int count)
    : TextDef("JsScriptText", count)
{
    switch (id) {
    case LINE_NUMBER:
        setRow("LINE_NUMBER", "Line: %1");
        break;
    }
}
