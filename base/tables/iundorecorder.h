#pragma once

#include "base/values/upwardlink.h"

class ContenitoreUndo;
class KivDataUnit;

// An undo command as a table adds its own steps to it. Undo sits above the
// tables: the command implements this and sets the link from its pointer.
class IUndoRecorder
{
public:
    // Null for a null command.
    static IUndoRecorder* Of(ContenitoreUndo* undo)
    {
        return UpwardLink<ContenitoreUndo, IUndoRecorder>::Of(undo);
    }

    // The step that removes `nrRighe` rows from `riga` again, the cursor on
    // column `colonna`.
    virtual void AddUndoInsert(KivDataUnit* tabella, int riga, int nrRighe, int colonna) = 0;

protected:
    ~IUndoRecorder() = default;
};
