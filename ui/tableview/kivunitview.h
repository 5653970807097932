#pragma once

#include "base/tables/kdtabdati.h"
#include "base/tables/tabdatiselection.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class InfoMessages;
class QMenu;

// Base of the views a document window shows as its tabs: it holds the data
// unit shown and declares what the window asks of any tab.
class KivUnitView : public QFrame
{
    Q_OBJECT

public:
    KivUnitView(KDTabDati* unit, QWidget* parent);

    KDTabDati* GetKivDataUnit() const { return unit; }

    // The base forgets the unit.
    virtual void resetData();
    virtual int GetCurrentStile() { return 0; }
    virtual void RifareVisualizzazione() { }
    virtual void RifareZoom() { }
    virtual bool OpenHelp() { return false; }
    virtual void retranslateUi() { }
    // The whole table over the printable columns of the current view.
    virtual TabDatiSelection GetPrintableSelection() = 0;
    virtual void SysKey_SetSysKeyConValoriVariabili() { }
    virtual void SysKey_SetVaribiliConValoriSysKey() { }
    virtual QList<QMenu*> GetDataUnitMenus() const { return {}; }
    virtual QMenu* GetDataMenu() const { return nullptr; }
    virtual QMenu* GetEditMenu() const { return nullptr; }
    virtual QMenu* GetFormatMenu() const { return nullptr; }

public slots:
    virtual void Anteprima() = 0;
    virtual void CloseAndCommitEditor() = 0;
    virtual void EditCopy() = 0;
    virtual void EditCut() = 0;
    virtual void EditInsert() = 0;
    virtual void EditPaste() = 0;
    virtual void SelectAll() = 0;
    virtual bool FormatoPaginaModifica() = 0;
    virtual void RecuperaInfo(InfoMessages& info) = 0;
    virtual void Redo() = 0;
    virtual bool RedoEnabled(QString& text) = 0;
    virtual void Undo() = 0;
    virtual bool UndoEnabled(QString& text) = 0;
    virtual void Stampa() = 0;

private:
    // The document deletes its units; the view must not keep a dead one.
    QPointer<KDTabDati> unit;
};
