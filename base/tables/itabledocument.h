#pragma once

#include "base/values/upwardlink.h"

#include <QString>

#include <functional>

class ContenitoreUndo;
class DatiBaseCartella;
class KDTabDati;
class KivAction;
class KivCartella;
class KivDataUnit;
class LangModule;
class TextDef;

// The document as its tables and their undo steps use it. The document sits
// above them: it implements this and sets the link from its pointer. Like the
// document, used on the GUI thread only.
class ITableDocument
{
public:
    // Null for a null document.
    static ITableDocument* Of(KivCartella* cartella)
    {
        return UpwardLink<KivCartella, ITableDocument>::Of(cartella);
    }

    virtual void SetModified(bool valore) = 0;
    virtual KivAction* GetKivAction() const = 0;
    virtual bool SysKey_GetValue(int& valore, const QString& sezione, const QString& gruppo,
        const QString& chiave) const = 0;
    virtual void SysKey_SetSysKeyConValoriVariabili() = 0;
    virtual void SysKey_SetVaribiliConValoriSysKey() = 0;
    virtual const DatiBaseCartella& GetDatiBase() const = 0;
    virtual LangModule* LangCurrent() const = 0;
    virtual QString GetLocalizedString(const TextDef& testo) const = 0;
    virtual KDTabDati* GetTabDati(int id) const = 0;
    virtual KDTabDati* CreateTabDatiSelezione(int idSorgente, int idLista) = 0;
    virtual void SalvaRigheEsempi() = 0;
    virtual void UpdateRigheEsempi(int idSorgente, int tipoLista) = 0;

    // Every favourite may have changed.
    virtual void AnnouncePreferitiChanged() = 0;
    // Runs `change` with a new command of the document and, when it returns
    // true, hands the command to the undo history; the result is `change`'s.
    virtual bool RecordUndo(
        const TextDef& testo, const std::function<bool(ContenitoreUndo*)>& change)
        = 0;
    // The history's buffer of deleted rows starts empty, for `tabella`.
    virtual void StartDeletedRowsCopy(KivDataUnit* tabella) = 0;

protected:
    ~ITableDocument() = default;
};
