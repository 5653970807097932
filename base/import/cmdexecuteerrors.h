#pragma once

#include <QString>

// The error codes of a batch command and their texts. The executor takes
// them as its own; they sit here, below it, because the parameter record
// that carries a command's outcome composes the error text.
class CmdExecuteErrors
{
public:
    enum ErrorCode : int {
        ERR_NONE = 0,
        ERR_CMDCOMANDONONVALIDO = 2,
        ERR_CMDPARAMNONVALIDO = 4,
        ERR_CMDFILENONTROVATO = 5,
        ERR_CMDTABNONTROVATA = 6,
        ERR_CMDCOLNONTROVATA = 7,
        ERR_CMDRIGANONTROVATA = 8,
        ERR_CMDCOLCONFRNONTROVATA = 9,
        ERR_CMDVALORECONFRNONTROVATO = 10,
        ERR_CMDFILENONSCRITTO = 11,
    };

    // The translated description of a code, "%1" still in place; empty for a
    // number that is no error code.
    static QString GetErrorDescr(int code);
};
