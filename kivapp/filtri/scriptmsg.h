// The texts and messages that the script machinery shows to users.
#pragma once

#include "system/textdef.h"

class ScriptText : public TextDef
{
public:
    // Each value needs its case in the ScriptText constructor.
    enum TextId {
        LINE_NUMBER = 0,
    };

    explicit ScriptText(TextId id, int count = -1);
};

class ScriptMsg : public TextDef
{
public:
    // The values are written out, so a new one can go at the end without moving the others;
    // without a case in the ScriptMsg constructor its object gets no row.
    enum TextId {
        SCRIPT_ABORTED_BY_USER = 0,
        SCRIPT_ABORTED_BY_TIMEOUT = 1,
        ERROR_SCRIPT_NOT_VALID = 2,
        ERROR_SCRIPT_ID_NOT_DEFINED = 3,
        ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND = 4,
        ERROR_SCRIPT_EXCEPTION = 5,
        ERROR_SCRIPT_API_VERSION = 6,
        ERROR_SCRIPT_FILE_NOT_FOUND = 7,
        ERROR_SCRIPT_UI_FILE_NOT_VALID = 8,
        ERROR_SCRIPT_FILE_CANNOT_OPEN = 9,
        SECURITY_ERROR_QML_OUTSIDE_RESOURCE = 10,
    };

    explicit ScriptMsg(TextId id, int count = -1);
};
