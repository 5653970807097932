#pragma once

#include <QtGlobal>

// The kinds of elementary change an undo operation records. The values are
// fixed: any other value undoes nothing.
enum class TipoOpUndo : qint32 {
    Delete = 1,
    Insert = 2,
    Modify = 3,
    ReplaceAllRigheNoNotify = 4,
    ReplaceAllRighe = 5,
    ReplaceAllRigheEsempi = 6,
    Other = 7,
    ModifyStyle = 9,
};
