#pragma once

#include "system/textdef.h"

#include <QScriptValue>
#include <QString>

// Messages of the script engines and of add-on management. Each carries the
// message flag, so its help id is "JsScriptMsg::" and the key.
class JsScriptMsg : public TextDef
{
public:
    enum TextId {
        ERROR_SCRIPT_ENGINE,
        ERROR_SCRIPT_ENGINE_FILE,
        SCRIPT_ABORTED_BY_USER,
        SCRIPT_ABORTED_BY_TIMEOUT,
        ERROR_SCRIPT_FUNCTION_NOT_FOUND,
        ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND,
        ERROR_SCRIPT_FILE_NOT_FOUND,
        ERROR_SCRIPT_UI_FILE_NOT_VALID,
        ERROR_SCRIPT_FILE_CANNOT_OPEN,
        SECURITY_ERROR_QML_OUTSIDE_RESOURCE,
        ERROR_FILTER_NOTALLOWED_TASK,
        ERROR_FILTER_NOTVALID_APP,
        ERROR_FILTER_NOTVALID_RESOURCEFILE,
        ERROR_FILTER_UNABLE_TO_CONNECT,
        ERROR_FILTER_UNABLE_TO_DELETE,
        ERROR_FILTER_UNABLE_TO_DOWNLOAD,
        ERROR_FILTER_UNABLE_TO_IMPORT,
        ERROR_FILTER_UNABLE_TO_UPDATE,
        FILTER_REMOVE_PACKAGE,
        SCRIPT_ABORTED_NO_RESPONSE,
        SCRIPT_NOT_RUN_UNCHECKED,
    };

    // An id outside the catalogue gives an empty text.
    JsScriptMsg(TextId id, int count);

    // An error of the legacy engine with its text and line, and the file
    // when one is named; a value that is not an error gets no arguments.
    static JsScriptMsg GetFormattetErrorMsg(QScriptValue error, QString fileName);
};

// Further texts of the script engine.
class JsScriptText : public TextDef
{
public:
    enum TextId {
        LINE_NUMBER,
    };

    JsScriptText(TextId id, int count);
};
