#include "base/services/appmsg.h"

AppMsg::AppMsg(TextId id, int count)
    : TextDef("AppMsg", count)
{
    switch (id) {
    case ERR_FILENONVALIDO:
        setRow("ERR_FILENONVALIDO", "Invalid file format", nullptr, true);
        break;
    case ERR_MANCANOMEFILE:
        setRow("ERR_MANCANOMEFILE", "Error: No file name");
        break;
    case ERR_FILENONSCRIVE:
        setRow("ERR_FILENONSCRIVE", "Error: saving to disk not possible", nullptr, true);
        break;
    case ERR_IMPOSSIBILECREAREBILEBAK:
        setRow("ERR_IMPOSSIBILECREAREBILEBAK", "Error: cannot create backup file", nullptr, true);
        break;
    case ERR_FILEGIAESISTERISCRIVI:
        setRow("ERR_FILEGIAESISTERISCRIVI", "File already exists: Rewrite?");
        break;
    case ERR_FILEREADONLY:
        setRow("ERR_FILEREADONLY", "File is opened in read only mode", nullptr, true);
        break;
    case ERR_FILENONAPRE:
        setRow("ERR_FILENONAPRE", "Error: cannot open file due to '%1'.", nullptr, true);
        break;
    case ERR_FILENONAPRE_LOCKED:
        setRow("ERR_FILENONAPRE_LOCKED",
            "Error: File is open by another user or permission denied.", nullptr, true);
        break;
    case WRN_AUTOBACKUP_FOUND:
        setRow("WRN_AUTOBACKUP_FOUND",
            "Warning: An autosave file with unsaved changes was found.\n"
            "You can recover the autosave file '%1' renaming it manually.",
            nullptr, true);
        break;
    case ERR_SCONOSCIUTO:
        setRow("ERR_SCONOSCIUTO", "Undefined error", nullptr, true);
        break;
    case ERR_SELEZIONENONCONTIGUA:
        setRow("ERR_SELEZIONENONCONTIGUA", "That command cannot be used on multiple selections",
            nullptr, true);
        break;
    case ERR_ZONACOPIAGRANDE:
        setRow("ERR_ZONACOPIAGRANDE", "Destination goes beyond table limits", nullptr, true);
        break;
    case ERR_CELLAPROT:
        setRow("ERR_CELLAPROT", "Protected cell: cannot delete or edit.", nullptr, true);
        break;
    case ERR_RIGHEPROT:
        setRow("ERR_RIGHEPROT", "Protected rows: cannot delete or edit", nullptr, true);
        break;
    case ERR_RIGHEBLOCCATE:
        setRow("ERR_RIGHEBLOCCATE", "Locked rows: impossible to unprotect", nullptr, true);
        break;
    case ERR_COLPROT:
        setRow("ERR_COLPROT", "Protected columns: cannot delete or edit", nullptr, true);
        break;
    case ERR_TABPROT:
        setRow("ERR_TABPROT", "Protected table: cannot add or delete rows", nullptr, true);
        break;
    case ERR_COLNONEDITABLE:
        setRow("ERR_COLNONEDITABLE", "This column type cannot be edited within the table", nullptr,
            true);
        break;
    case ERR_TESTONONTROV:
        setRow("ERR_TESTONONTROV", "Text not found", nullptr, true);
        break;
    case ERR_RICORSIONEINF:
        setRow("ERR_RICORSIONEINF", "Infinite loop: impossible to calculate totals", nullptr, true);
        break;
    case ERR_SUPERIOREMAX:
        setRow("ERR_SUPERIOREMAX", "Upper value has reached maximum allowed", nullptr, true);
        break;
    case ERR_INFERIOREMIN:
        setRow("ERR_INFERIOREMIN", "Lower value has reached minimum allowed", nullptr, true);
        break;
    case ERR_MAXLUNCAMPO:
        setRow("ERR_MAXLUNCAMPO", "Row length has reached maximum allowed: data not saved", nullptr,
            true);
        break;
    case ERR_DATAINESATTA:
        setRow("ERR_DATAINESATTA", "Invalid date", nullptr, true);
        break;
    case ERR_ORAINESATTA:
        setRow("ERR_ORAINESATTA", "Invalid time", nullptr, true);
        break;
    case ERR_VALNUMERICO:
        setRow("ERR_VALNUMERICO", "Must be a numeric value", nullptr, true);
        break;
    case ERR_NOMEESISTE:
        setRow("ERR_NOMEESISTE", "Name is already used.", nullptr, true);
        break;
    case ERR_NOMEVUOTO:
        setRow("ERR_NOMEVUOTO", "Name can't be empty.", nullptr, true);
        break;
    case ERR_NOMERISERVATO:
        setRow("ERR_NOMERISERVATO", "Name can't be a reserved name.", nullptr, true);
        break;
    case ERR_SCONOSCIUTOCAMPODATI:
        setRow("ERR_SCONOSCIUTOCAMPODATI", "Error: unknown column type", nullptr, true);
        break;
    case ERR_LOCKCOL:
        setRow("ERR_LOCKCOL",
            "Column not found: probably relates to a file created with a previous version", nullptr,
            true);
        break;
    case ERR_MEMORIAINSUFF:
        setRow(
            "ERR_MEMORIAINSUFF", "Insufficient memory: cannot carry out operation", nullptr, true);
        break;
    case ERR_APPGIACARICATA:
        setRow("ERR_APPGIACARICATA", "Impossible to give a file the same name as an open file",
            nullptr, true);
        break;
    case ERR_CAMPONONTROVATO:
        setRow("ERR_CAMPONONTROVATO", "Column not found", nullptr, true);
        break;
    case ERR_APPNONSUPPORTATA:
        setRow("ERR_APPNONSUPPORTATA", "Cannot open file: incompatible type or version", nullptr,
            true);
        break;
    case ERR_APPNONDISPONIBILE:
        setRow("ERR_APPNONDISPONIBILE", "File not available", nullptr, true);
        break;
    case ERR_PASSWORDERRATA:
        setRow("ERR_PASSWORDERRATA", "Invalid password", nullptr, true);
        break;
    case ERR_NUOVAPASSWORDDIVERSA:
        setRow("ERR_NUOVAPASSWORDDIVERSA", "New passwords are not the same", nullptr, true);
        break;
    case ERR_PASSWORDESAURITITENTATIVI:
        setRow("ERR_PASSWORDESAURITITENTATIVI",
            "Maximum number of attempts to introduce password has been reached", nullptr, true);
        break;
    case ERR_RINOMINA_VALORENONVALIDO:
        setRow(
            "ERR_RINOMINA_VALORENONVALIDO", "New value not valid for this column", nullptr, true);
        break;
    case ERR_PATHLANGDLLNONTROVATO:
        setRow("ERR_PATHLANGDLLNONTROVATO",
            "Language directory not found.\n"
            "Reinstall the program.",
            nullptr, true);
        break;
    case ERR_LANGFILECANTOPEN:
        setRow("ERR_LANGFILECANTOPEN", "The system or language files cannot be opened.", nullptr,
            true);
        break;
    case ERR_ERRORECREAZIONEPDF:
        setRow("ERR_ERRORECREAZIONEPDF", "Error creating Pdf file: %1", nullptr, true);
        break;
    case ERR_FONTSOSTITUITOINPDF:
        setRow("ERR_FONTSOSTITUITOINPDF",
            "Unable to use font %1 in Pdf file. The font is replaced with a built-in font.",
            nullptr, true);
        break;
    case ERR_KIVAPPDIVERSE:
        setRow("ERR_KIVAPPDIVERSE",
            "Applications incompatible: impossible to proceed with import or merge.", nullptr,
            true);
        break;
    case ERR_CMDERROR:
        setRow("ERR_CMDERROR", "COMMAND ERROR:", nullptr, true);
        break;
    case ERR_CMDFILENONTROVATO:
        setRow("ERR_CMDFILENONTROVATO", "File not found: %1", nullptr, true);
        break;
    case ERR_CMDTABNONTROVATA:
        setRow("ERR_CMDTABNONTROVATA", "Table not found: %1", nullptr, true);
        break;
    case ERR_CMDCOLNONTROVATA:
        setRow("ERR_CMDCOLNONTROVATA", "Column not found: %1", nullptr, true);
        break;
    case ERR_CMDRIGANONTROVATA:
        setRow("ERR_CMDRIGANONTROVATA", "Row not found", nullptr, true);
        break;
    case ERR_CMDCOLCONFRNONTROVATA:
        setRow("ERR_CMDCOLCONFRNONTROVATA", "Comparison column not found", nullptr, true);
        break;
    case ERR_CMDVALORECONFRNONTROVATO:
        setRow("ERR_CMDVALORECONFRNONTROVATO", "Comparison value not found", nullptr, true);
        break;
    case ERR_CMDCOMANDONONVALIDO:
        setRow("ERR_CMDCOMANDONONVALIDO", "Command not valid: %1", nullptr, true);
        break;
    case ERR_CMDPARAMNONVALIDO:
        setRow("ERR_CMDPARAMNONVALIDO", "Parameter not valid: %1", nullptr, true);
        break;
    case ERR_WEBSERVER_CANNOTSTART:
        setRow("ERR_WEBSERVER_CANNOTSTART", "Could not start web server on host %1, port %2: %3",
            nullptr, true);
        break;
    case MSG_QRCCOMPILER:
        setRow("MSG_QRCCOMPILER", "QRC compiler message.", nullptr, true);
        break;
    case APERTURAFILE:
        setRow("APERTURAFILE", "Opening file: %1");
        break;
    case LETTURAFILE:
        setRow("LETTURAFILE", "Reading file: %1");
        break;
    case SALVAFILE:
        setRow("SALVAFILE", "Saving file: %1");
        break;
    case SALVAFILEPRECEDENTE:
        setRow("SALVAFILEPRECEDENTE",
            "Replace file with new version?\n"
            "It will not be possible to open the file with the previous version of the "
            "software any more.",
            nullptr, true);
        break;
    case SALVAREKIVAPP:
        setRow("SALVAREKIVAPP",
            "The document %1 has been modified.\n"
            "Do you want to save your changes?");
        break;
    case VERSIONEPRECEDENTE:
        setRow(
            "VERSIONEPRECEDENTE", "Previous version file. Still want to continue?", nullptr, true);
        break;
    case VERSIONEPIURECENTE:
        setRow("VERSIONEPIURECENTE",
            "File of a more recent version (%1). There might be some incompatible data.", nullptr,
            true);
        break;
    case VERSIONEPIURECENTENUM:
        setRow("VERSIONEPIURECENTENUM", "Newer file version (%1). Impossible to read the data.",
            nullptr, true);
        break;
    case VERSIONEFILECHANGED_AGGIORNA:
        setRow("VERSIONEFILECHANGED_AGGIORNA",
            "Required minimum program version: %1\n"
            "It is strongly advised to update the program before opening this file.\n"
            "Continue opening the file?",
            nullptr, true);
        break;
    case VERSIONEPIURECENTEDISPONIBILE:
        setRow("VERSIONEPIURECENTEDISPONIBILE",
            "A new program version is available. Go to the download site?");
        break;
    case VERSIONEPIURECENTEINSTALLATA:
        setRow("VERSIONEPIURECENTEINSTALLATA", "The program is up to date.");
        break;
    case VERSIONEPIURECENTEIMPVERIFICARE:
        setRow("VERSIONEPIURECENTEIMPVERIFICARE",
            "It was not possible to check the last available version. Check your internet "
            "settings.");
        break;
    case VERSIONE8INCOMPATIBILITA:
        setRow("VERSIONE8INCOMPATIBILITA",
            "This file was saved with version 8 and contains new functionalities that are "
            "not supported in this version.\n"
            "Continue opening the file?",
            nullptr, true);
        break;
    case NESSUNUNDODOPO:
        setRow("NESSUNUNDODOPO",
            "Warning: this operation cannot be cancelled. Still want to continue?", nullptr, true);
        break;
    case GRUPPOTOTNONTR:
        setRow("GRUPPOTOTNONTR", "Totalization group not found", nullptr, true);
        break;
    case RICALCOLOINTER:
        setRow("RICALCOLOINTER", "Recalculation interrupted");
        break;
    case RICALCOLOINCORSO:
        setRow("RICALCOLOINCORSO", "Recalculation in progress");
        break;
    case RICALCOLOAVANZATO:
        setRow("RICALCOLOAVANZATO", "Advanced calculation in progress");
        break;
    case PIUDIUNLIVELLOUNO:
        setRow("PIUDIUNLIVELLOUNO", "Level 1 has been found more than once", nullptr, true);
        break;
    case PREPARADATI:
        setRow("PREPARADATI", "Data preparation");
        break;
    case ESPORTADATI:
        setRow("ESPORTADATI", "Exporting data");
        break;
    case CONVERSIONEDATI:
        setRow("CONVERSIONEDATI", "Data conversion");
        break;
    case RIPRISTINODATI:
        setRow("RIPRISTINODATI", "Restore");
        break;
    case NONUNIONESESTESSA:
        setRow("NONUNIONESESTESSA", "Impossible to merge file with itself", nullptr, true);
        break;
    case UINIONELIVELLIDIVERSI:
        setRow("UINIONELIVELLIDIVERSI",
            "Warning: the two accounting files are not of exactly the same type.\n"
            "Data loss is possible. Continue anyway?",
            nullptr, true);
        break;
    case UINIONECOPIADATIBASE:
        setRow("UINIONECOPIADATIBASE", "Copy file properties too (headers)?");
        break;
    case INSERIREDATA:
        setRow("INSERIREDATA", "Insert date");
        break;
    case CONVERTINUOVA:
        setRow("CONVERTINUOVA", "Create new file (copy data)");
        break;
    case CONVERSIONE_VER:
        setRow("CONVERSIONE_VER", "File conversion from version: %1", nullptr, true);
        break;
    case CANNOTOPENLINK_UNSECUREEXT:
        setRow("CANNOTOPENLINK_UNSECUREEXT",
            "File with extension considered unsecure: cannot open link", nullptr, true);
        break;
    case STAMPANTE_NON_INSTALLATA:
        setRow("STAMPANTE_NON_INSTALLATA", "There is no default printer selected.", nullptr, true);
        break;
    case LAYOUT_TEXT_EXCEEDS_SIZE:
        setRow("LAYOUT_TEXT_EXCEEDS_SIZE", "Text length exceeds layout size.", nullptr, true);
        break;
    case MSG_DEVELOPER_MESSAGE:
        setRow("MSG_DEVELOPER_MESSAGE", "Development message", nullptr, true);
        break;
    case TXT_AGGIUNGINUOVAFUNZIONALITA:
        setRow("TXT_AGGIUNGINUOVAFUNZIONALITA", "Add new functionality");
        break;
    case CONVTOEXCEL_RAGGIUNTOLIMITENAMEDRANGE:
        setRow("CONVTOEXCEL_RAGGIUNTOLIMITENAMEDRANGE",
            "Excel export: maximum number of cell names reached", nullptr, true);
        break;
    case ADDONS_DOCTYPE_MISSING:
        setRow("ADDONS_DOCTYPE_MISSING", "@doctype is missing", nullptr, true);
        break;
    case ADDONS_DOCTYPE_DIFFERENT:
        setRow("ADDONS_DOCTYPE_DIFFERENT",
            "The current file does not correspond to the requested document", nullptr, true);
        break;
    case ADDONS_INTERNAL_MODULE:
        setRow("ADDONS_INTERNAL_MODULE",
            "System app. This app can only be enabled/disabled. It can be run only from menu.",
            nullptr, true);
        break;
    case ADDONS_NOACTIVE_DOCUMENT:
        setRow("ADDONS_NOACTIVE_DOCUMENT", "No file is currently open", nullptr, true);
        break;
    case ADDONS_PROPERTIES_REQUIRED:
        setRow("ADDONS_PROPERTIES_REQUIRED", "These properties are required: %1", nullptr, true);
        break;
    case ADDONS_FILE_NO_EXISTS:
        setRow("ADDONS_FILE_NO_EXISTS", "File %1 does not exist", nullptr, true);
        break;
    case ERR_ESPORTA_FUORI_CARTELLA:
        setRow("ERR_ESPORTA_FUORI_CARTELLA",
            "Export not done: the file name stored in the document leads outside the "
            "document's folder. Give the file name on the command line.",
            nullptr, true);
        break;
    case ERR_PASSWORDNONVERIFICABILE:
        setRow("ERR_PASSWORDNONVERIFICABILE",
            "The password of this file cannot be checked: its stored form is damaged or asks "
            "for more computing than this program allows",
            nullptr, true);
        break;
    case ERR_ESPORTA_FORMATO:
        setRow("ERR_ESPORTA_FORMATO", "Export not done: this program cannot write the format %1",
            nullptr, true);
        break;
    case ERR_ESPORTA_NONRIUSCITA:
        setRow("ERR_ESPORTA_NONRIUSCITA",
            "Export not done: the data could not be prepared; the file was not written", nullptr,
            true);
        break;
    case ERR_CMDFILENONSCRITTO:
        setRow("ERR_CMDFILENONSCRITTO", "File not written: %1", nullptr, true);
        break;
    case ERR_CMDFILENONVALIDO:
        setRow("ERR_CMDFILENONVALIDO", "File not valid: %1", nullptr, true);
        break;
    case WRN_ESPORTA_NOMEXMLNONVALIDO:
        setRow("WRN_ESPORTA_NOMEXMLNONVALIDO",
            "Export: table %1, column %2 is left out: its XML name \"%3\" is not a valid XML "
            "name",
            nullptr, true);
        break;
    case WRN_ESPORTA_RIGHEOLTRELIMITE:
        setRow("WRN_ESPORTA_RIGHEOLTRELIMITE",
            "Export: table %1 has more rows than the format holds; %2 rows are left out", nullptr,
            true);
        break;
    case ERR_FILETROPPOGRANDE:
        setRow("ERR_FILETROPPOGRANDE", "File larger than %1 MiB: not read", nullptr, true);
        break;
    case MSG_ESPORTA_FUORI_CARTELLA_CHIEDI:
        setRow("MSG_ESPORTA_FUORI_CARTELLA_CHIEDI",
            "The file name stored in the document leads outside the document's folder:\n%1\n"
            "Write the file there?");
        break;
    }
}
