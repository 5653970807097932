#pragma once

#include "base/values/tabdatiposition.h"
#include "base/values/upwardlink.h"

#include <QString>

class KDTabDati;
class KivAction;
class TipoRiga;

// The hooks of a document's engine that its tables and their undo steps
// call. The engine sits above them with its document: it implements this and
// sets the link from its pointer. GUI thread only, like the document.
class ITableEngine
{
public:
    // Null for a document without an engine.
    static ITableEngine* Of(KivAction* action)
    {
        return UpwardLink<KivAction, ITableEngine>::Of(action);
    }

    virtual bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) = 0;
    // False refuses the write.
    virtual bool ChangeNotifyCampoBefore(const TabDatiPosition& posizione) = 0;
    virtual bool ChangeNotifyRigaAfter(
        int nrTabella, int nrRiga, TabDatiPosition::SourceRequest source)
        = 0;
    virtual bool ChangeNotifyRigaBefore(
        int nrTabella, int nrRiga, TabDatiPosition::SourceRequest source)
        = 0;
    virtual void ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore)
        = 0;
    // False refuses the value.
    virtual bool ChangeNotifyTestValore_Verifica(const TabDatiPosition& posizione, QString& valore)
        = 0;
    // The text naming a row of the table; false leaves it to the table.
    virtual bool IndexGet(
        KDTabDati* tabella, TipoRiga& riga, const QString& prefisso, QString& testo)
        = 0;
    // True adds the row as it stands.
    virtual bool MergeDatiAddRiga(KDTabDati& tabella, TipoRiga& riga) = 0;

protected:
    ~ITableEngine() = default;
};
