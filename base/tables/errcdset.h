#pragma once

#include <QtGlobal>

// Result of validating a cell value; TipoDefCampo::GetResourceMessErr gives
// the message of each code.
enum ErrCDSet : qint32 {
    ERRCD_VALIDO = 0,
    ERRCD_TIPOSCONOSCIUTO = 1,
    ERRCD_COLONNANONTROVATA = 2,
    ERRCD_ALLEGATONONVALIDO = 3,
    ERRCD_INFERIOREMIN = 4,
    ERRCD_SUPERIOREMAX = 5,
    ERRCD_DATAINESATTA = 6,
    ERRCD_VALNUMERICO = 7,
    ERRCD_ORAINESATTA = 8,
    ERRCD_MAXLUNCAMPO = 9,
};
