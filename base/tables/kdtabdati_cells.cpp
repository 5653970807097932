/*
 * Reads, tests and writes single cells, asking the engine before and after a write. The checked
 * write goes through position, value test, before hook, store and after hook in that order. If the
 * after hook refuses, the old content is put back; the modified flag, key marks and view signal
 * follow only a write that was stored and accepted. A table without an engine skips the hooks and
 * counts as agreed.
 */
#include "base/tables/kdtabdati.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/tipodefcampo.h"
#include "system/carrotonda.h"
#include "system/textdef.h"

#include <QThread>

namespace {

// Without a message manager the message is dropped; the callers return the same result either way.
void addMessage(const TextDef& testo, KivDataUnit* tabella, int riga, int colonna)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, tabella, riga, colonna);
}

void addMessage(
    const TextDef& testo, const QString& valore, KivDataUnit* tabella, int riga, int colonna)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, valore, tabella, riga, colonna);
}

// A table without application logic behaves as the neutral logic answers.
bool prima(ITableEngine* action, const TabDatiPosition& p)
{
    return !action || action->ChangeNotifyCampoBefore(p);
}

bool dopo(ITableEngine* action, const TabDatiPosition& p)
{
    return !action || action->ChangeNotifyCampoAfter(p);
}

} // namespace

void KDTabDati::checkThread() const
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "KDTabDati",
        "documents and their tables belong to the GUI thread");
}

TabDatiPosition KDTabDati::basePosition(int riga, int ncd) const
{
    return TabDatiPosition(GetId(), ListaBase, riga, ncd, TabDatiPosition::SourceNone);
}

// Checks the table and the list only; a valid position can still name a row or column that does
// not exist.
bool KDTabDati::isValidPosition(const TabDatiPosition& p) const
{
    return p.nrTabella == GetId() && ContainsListId(p.nrLista);
}

RigaList* KDTabDati::listOf(const TabDatiPosition& p)
{
    if (!isValidPosition(p))
        return nullptr;
    // The lookup cannot throw, since isValidPosition has just found the id, and unlike operator[]
    // it never creates a list.
    return p.nrLista == ListaBase ? righe.get() : &righeMap.at(p.nrLista);
}

const RigaList* KDTabDati::listOf(const TabDatiPosition& p) const
{
    if (!isValidPosition(p))
        return nullptr;
    return p.nrLista == ListaBase ? righe.get() : &righeMap.at(p.nrLista);
}

// With key fields 3 and 5, a write to field 3 marks the first container, a write to field 7 none,
// so look-ups stay fast while other columns are edited.
void KDTabDati::markColumnKeysDirty(int ncd)
{
    if (ncd == nrCampoChiave)
        chiaviDirty = true;
    else if (ncd == nrCampoChiave2)
        chiavi2Dirty = true;
}

bool KDTabDati::CampoDatiGet(int riga, int ncd, QString& out) const
{
    return CampoDatiGet(basePosition(riga, ncd), out);
}

bool KDTabDati::CampoDatiGet(const TabDatiPosition& p, QString& out) const
{
    const RigaList* lista = listOf(p);
    if (!lista) {
        out.clear();
        return false;
    }
    lista->CampoDatiGet(p.nrRiga, p.nrColonna, out);
    // The result tells whether the row exists, not whether the cell has a value.
    return lista->at(p.nrRiga) != nullptr;
}

void KDTabDati::FormulaGet(int riga, int ncd, QString& out) const
{
    righe->FormulaGet(riga, ncd, out);
}

bool KDTabDati::CampoDatiSet(int riga, int ncd, QString& valore)
{
    return CampoDatiSet(basePosition(riga, ncd), valore);
}

bool KDTabDati::CampoDatiSet(const TabDatiPosition& p, QString& valore)
{
    checkThread();
    if (!isValidPosition(p))
        return false;
    if (!TestaValore(p, valore))
        return false;
    ITableEngine* action = GetTableEngine();
    if (!prima(action, p))
        return false;

    QString vecchio;
    listOf(p)->CampoDatiGet(p.nrRiga, p.nrColonna, vecchio);
    // 0 means stored. The after hook is called on any other result too, but then there is nothing
    // to put back.
    const int esito = listOf(p)->CampoDatiSet(p.nrRiga, p.nrColonna, valore);
    if (!dopo(action, p)) {
        // A refused value does not stay behind without its bookkeeping.
        if (esito == 0) {
            if (RigaList* lista = listOf(p))
                lista->CampoDatiSet(p.nrRiga, p.nrColonna, vecchio);
        }
        return false;
    }
    // The hook may have removed the list.
    RigaList* lista = listOf(p);
    if (!lista)
        return false;
    // Cleared only after the hook has agreed, so that on a refusal this method has to restore the
    // value alone.
    lista->FormulaSet(p.nrRiga, p.nrColonna, QString());
    if (esito != 0)
        return false;
    // The base class version is called on purpose: the table's own SetModified would mark both key
    // containers, while the next line marks one at most.
    KivDataUnit::SetModified(true);
    markColumnKeysDirty(p.nrColonna);
    NotifyViewFieldDataChanged(p.nrRiga, p.nrColonna);
    return true;
}

// The engine first cleans the value in place, then the column's definition tests the cleaned text,
// and the engine has the last word. A refusal by the engine adds no message here.
bool KDTabDati::TestaValore(const TabDatiPosition& p, QString& valore)
{
    if (!ExistColonna(p.nrColonna)) {
        addMessage(
            TipoDefCampo::GetResourceMessErr(ERRCD_COLONNANONTROVATA), this, p.nrRiga, p.nrColonna);
        return false;
    }
    const TipoDefCampo definizione = GetColonna(p.nrColonna).GetDefCampo();
    ITableEngine* action = GetTableEngine();
    if (action)
        action->ChangeNotifyTestValore_Pulisci(p, valore);
    const ErrCDSet codice = definizione.TestaValore(valore);
    if (codice != ERRCD_VALIDO) {
        addMessage(TipoDefCampo::GetResourceMessErr(codice), valore, this, p.nrRiga, p.nrColonna);
        return false;
    }
    return !action || action->ChangeNotifyTestValore_Verifica(p, valore);
}

// Unlike TestaValore, the engine verifies before the column's definition is tested. The row is not
// in a list yet, so there are no write hooks, no modified flag and no view signal.
bool KDTabDati::CampoDatiSetValoriRiga(TipoRiga& riga, const TabDatiPosition& p, QString& valore)
{
    ITableEngine* action = GetTableEngine();
    if (action) {
        action->ChangeNotifyTestValore_Pulisci(p, valore);
        if (!action->ChangeNotifyTestValore_Verifica(p, valore))
            return false;
    }
    // Starts as the missing-column code, so both failures end in the one message below.
    ErrCDSet codice = ERRCD_COLONNANONTROVATA;
    if (ExistColonna(p.nrColonna)) {
        codice = GetColonna(p.nrColonna).GetDefCampo().TestaValore(valore);
        if (codice == ERRCD_VALIDO) {
            riga.CampoDatiSet(p.nrColonna, valore);
            return true;
        }
    }
    // The row being assembled has no number yet, hence -1.
    addMessage(TipoDefCampo::GetResourceMessErr(codice), this, -1, p.nrColonna);
    return false;
}

// Writes to the main list only. The value test is skipped, so the caller answers for the column
// and the number.
bool KDTabDati::CampoDatiSetNumber(
    int riga, int ncd, const QString& numero, CArrotonda arrotonda, tipoScrivi modo)
{
    checkThread();
    const TabDatiPosition p = basePosition(riga, ncd);
    ITableEngine* action = GetTableEngine();
    if (!prima(action, p))
        return false;

    // Both are kept because a refusal by the after hook must restore the formula as well as the
    // value.
    QString vecchioValore;
    QString vecchiaFormula;
    righe->CampoDatiGet(riga, ncd, vecchioValore);
    righe->FormulaGet(riga, ncd, vecchiaFormula);
    const int esito = righe->CampoDatiSetNumber(riga, ncd, numero, arrotonda, modo);
    if (!dopo(action, p)) {
        // As for the checked write: refused means not written.
        if (esito == 0) {
            righe->CampoDatiSet(riga, ncd, vecchioValore);
            righe->FormulaSet(riga, ncd, vecchiaFormula);
        }
        return false;
    }
    if (esito != 0)
        return false;
    // As in the checked write, the base class call keeps the key containers of untouched fields
    // valid.
    KivDataUnit::SetModified(true);
    markColumnKeysDirty(ncd);
    NotifyViewFieldDataChanged(riga, ncd);
    return true;
}
