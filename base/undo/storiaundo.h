#pragma once

#include "base/tables/posizione.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class ContenitoreUndo;
class KivDataUnit;
class RigaList;

// The undo history of one document: the commands that can be undone
// (newest first), those that can be redone (most recently undone first),
// the maximum number of steps, where the cursor goes after an undo or redo,
// and the rows removed by the last range deletion. Main thread only.
class StoriaUndo : public QObject
{
    Q_OBJECT

public:
    // The maximum comes from the program settings as set; a negative one
    // turns undo off.
    StoriaUndo();
    ~StoriaUndo() override;

    // Takes ownership of a finished command; false when it was dropped.
    bool AggiungiRilasciaOperazioneUndo(ContenitoreUndo* contenitore);
    bool UndoOperazione();
    bool RedoOperazione();

    bool IsUndoValid(const KivDataUnit* tabella) const;
    bool IsRedoValid(const KivDataUnit* tabella) const;
    QString GetStringUndo() const;
    QString GetStringRedo() const;

    Posizione GetPosizioneCursore() const { return cursorPosition; }
    KivDataUnit* GetPosizioneDataUnit() const { return cursorTable; }

    bool isActiveUndo() const { return maxSteps != 0; }
    int GetNrMaxUndo() const { return maxSteps; }
    // Values outside 0..30 are ignored.
    void SetNrMaxUndo(int nrMax);

    int GetUndoCount() const { return int(undoList.size()); }
    int GetRedoCount() const { return int(redoList.size()); }

    void FaPostoUndo();
    void VuotaUndo();
    void VuotaRedo();

    // Drops every command that could reach a table being removed.
    void NotifyDeleteDataUnit(const KivDataUnit* tabella);

    void SetNuovaDataUnitRigheCopia(KivDataUnit* tabella);
    KivDataUnit* GetDataUnitRigheCopia() const { return copiedRowsTable; }
    RigaList& GetRigheCopia() { return *copiedRows; }

    static constexpr int NrMaxUndoLimite = 30;

signals:
    void undoChanged();

private:
    using CommandList = std::vector<std::unique_ptr<ContenitoreUndo>>;

    void trimUndo(int nrMax);

    CommandList undoList;
    CommandList redoList;
    qint32 maxSteps = 0;
    std::unique_ptr<RigaList> copiedRows;
    KivDataUnit* copiedRowsTable = nullptr;
    KivDataUnit* cursorTable = nullptr;
    Posizione cursorPosition { -1, -1 };
};
