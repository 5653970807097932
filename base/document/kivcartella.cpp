/*
 * Keeps a document's data units, engine, undo history and modification state, and announces
 * changes through signals. The units sit in a list of pointers that the document deletes; lookups
 * walk it in insertion order and return the first match or null. A unit being removed leaves the
 * list first, then the undo history is told and the stored key-table pointer is cleared, and then
 * it is deleted. Closing happens once, at the latest in the destructor, while units and engine
 * still exist. The last functions build the columns and views of the key and statistics tables.
 */
#include "base/document/kivcartella.h"

#include "base/document/kivaction.h"
#include "base/document/statisticscolumns.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/services/findmgr.h"
#include "base/services/msgmgr.h"
#include "base/services/msgoperation.h"
#include "base/services/toolmgr.h"
#include "base/tables/appextention.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/undo/contenitoreundo.h"
#include "system/hashcalcola.h"
#include "system/languagedll.h"
#include "system/textdef.h"

#include <QThread>

#include <algorithm>

namespace {

// Units from this display order on are not counted as shown before others.
constexpr int OrdineLimite = 9999;

[[maybe_unused]] const bool documentLinkedToTables = UpwardLink<KivCartella, ITableDocument>::Set(
    [](KivCartella* cartella) -> ITableDocument* { return cartella; });

} // namespace

KivCartella::KivCartella(const OpzioniCreaCartella& opzioni)
    : versioneCreazione(CProgrVersion::GetCurrentVersionString())
    , datiBase(opzioni)
{
    // List types count from 1: index 0 gets type 1. GetRigheCartella relies on the same shift when
    // it turns a type into an index.
    for (int i = 0; i < int(righeCartella.size()); ++i)
        righeCartella[i].tipoLista = i + 1;
}

KivCartella::~KivCartella()
{
    // Closing comes first, so receivers of CartellaDeleted still find the units and the engine.
    // The units are then deleted before the engine, which therefore outlives them.
    Chiudi();
    DeleteAllKivDataUnit();
    delete kivAction;
    kivAction = nullptr;
}

void KivCartella::Chiudi()
{
    if (chiusa)
        return;
    // Set before the remaining steps, so a nested call from a receiver of the signal, or the later
    // one from the destructor, returns at once and CartellaDeleted is emitted a single time.
    chiusa = true;
    // A document closed normally leaves no copy to recover.
    RemoveFileAutobackup();
    // Both managers are optional and tested separately; a program running without one of them can
    // still close documents.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(this, true);
    if (ToolMgr::findMgr)
        ToolMgr::findMgr->ClearList(this);
    emit CartellaDeleted();
}

void KivCartella::assertGuiThread() const
{
    // Compares with the thread this object lives in. Qt removes the check from builds without
    // assertions, so it documents the rule there but does not enforce it.
    Q_ASSERT_X(QThread::currentThread() == thread(), "KivCartella",
        "documents are used from the GUI thread only");
}

bool KivCartella::AddKivDataUnit(KivDataUnit* unit)
{
    assertGuiThread();
    if (!unit)
        return false;
    // From here on the document deletes the unit. Neither a repeated id nor a repeated pointer is
    // refused, which is why the deleting functions guard against handling the same pointer twice.
    units.append(unit);
    return true;
}

KivDataUnit* KivCartella::GetKivDataUnit(int id) const
{
    for (KivDataUnit* unit : units) {
        if (unit->GetId() == id)
            return unit;
    }
    return nullptr;
}

KDTabDati* KivCartella::GetTabDati(int id) const
{
    // Null means either that no unit has this id or that the first one found is not a table.
    return qobject_cast<KDTabDati*>(GetKivDataUnit(id));
}

KivDataUnit* KivCartella::GetKivDataUnitFromName(const QString& nome, bool caseSensitive) const
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (KivDataUnit* unit : units) {
        if (unit->GetName().compare(nome, cs) == 0)
            return unit;
    }
    return nullptr;
}

KivDataUnit* KivCartella::GetKivDataUnitFromNameXml(
    const QString& nomeXml, bool caseSensitive) const
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (KivDataUnit* unit : units) {
        if (unit->GetNameXML().compare(nomeXml, cs) == 0)
            return unit;
    }
    return nullptr;
}

QList<KivDataUnit*> KivCartella::GetKivDataUnitList(bool soloConRighe, bool perId) const
{
    QList<KivDataUnit*> lista;
    for (KivDataUnit* unit : units) {
        if (!soloConRighe || unit->IsSalvaConRighe())
            lista.append(unit);
    }
    // With perId the id decides and the display order breaks ties; otherwise it is the reverse.
    // Units with id 5, order 1 and id 2, order 3 come out as 2, 5 by id and as 5, 2 by order.
    // Units equal in both keep their insertion order.
    std::stable_sort(lista.begin(), lista.end(), [perId](KivDataUnit* a, KivDataUnit* b) {
        const int ordineA = a->GetOrdineVisualizzazione();
        const int ordineB = b->GetOrdineVisualizzazione();
        if (perId) {
            if (a->GetId() != b->GetId())
                return a->GetId() < b->GetId();
            return ordineA < ordineB;
        }
        if (ordineA != ordineB)
            return ordineA < ordineB;
        return a->GetId() < b->GetId();
    });
    return lista;
}

QList<KDTabDati*> KivCartella::GetTabDatiList(bool soloConRighe, bool perId) const
{
    QList<KDTabDati*> tabelle;
    // Filters the sorted list, so the tables keep the order chosen by perId.
    for (KivDataUnit* unit : GetKivDataUnitList(soloConRighe, perId)) {
        if (auto* tabella = qobject_cast<KDTabDati*>(unit))
            tabelle.append(tabella);
    }
    return tabelle;
}

int KivCartella::GetKivDataUnitVisibiliCount() const
{
    return int(std::count_if(
        units.cbegin(), units.cend(), [](KivDataUnit* unit) { return unit->IsVisibile(); }));
}

KivDataUnit* KivCartella::GetPrevKivDataUnit(KivDataUnit* unit) const
{
    // Without a unit the search starts from the limit and finds the last one below it: among
    // orders 1, 4 and 7 that is 7, while for the unit at 7 it is 4.
    const int limite = unit ? unit->GetOrdineVisualizzazione() : OrdineLimite;
    KivDataUnit* precedente = nullptr;
    for (KivDataUnit* candidato : units) {
        const int ordine = candidato->GetOrdineVisualizzazione();
        // An equal order is skipped too, which rules out the unit itself and others that share its
        // position.
        if (ordine >= limite)
            continue;
        // The strict comparison keeps the earlier unit in the list when two candidates have the
        // same order.
        if (!precedente || ordine > precedente->GetOrdineVisualizzazione())
            precedente = candidato;
    }
    return precedente;
}

// Callers take the unit out of the list beforehand; this function does not touch the list.
void KivCartella::deleteUnit(KivDataUnit* unit, bool dopo)
{
    // The history is told while the unit still exists, because the pointer is of no use after the
    // deletion.
    storiaUndo.NotifyDeleteDataUnit(unit);
    // The key table is also held in a separate pointer, which would dangle once the unit is gone.
    if (unit == sysKeyTab)
        sysKeyTab = nullptr;
    if (dopo)
        unit->ScheduleDelete();
    else
        delete unit;
}

bool KivCartella::DeleteKivDataUnit(KivDataUnit* unit, bool dopo)
{
    assertGuiThread();
    // removeAll drops every entry of this pointer, so the unit is deleted once even if it was
    // added twice. A unit that is not in the list is left alone and the answer is false.
    if (!unit || units.removeAll(unit) == 0)
        return false;
    deleteUnit(unit, dopo);
    return true;
}

bool KivCartella::DeleteKivDataUnit(int id, bool dopo)
{
    assertGuiThread();
    // The matches are collected first because removing entries inside the loop would invalidate
    // its iterators. Several units may share the id; each pointer is collected once.
    QList<KivDataUnit*> daTogliere;
    for (KivDataUnit* unit : units) {
        if (unit->GetId() == id && !daTogliere.contains(unit))
            daTogliere.append(unit);
    }
    for (KivDataUnit* unit : daTogliere) {
        units.removeAll(unit);
        deleteUnit(unit, dopo);
    }
    return !daTogliere.isEmpty();
}

void KivCartella::DeleteAllKivDataUnit()
{
    // Taken out of the list first, so nothing reached from a destructor sees
    // a unit already deleted.
    const QList<KivDataUnit*> vecchie = units;
    units.clear();
    QList<KivDataUnit*> cancellate;
    for (KivDataUnit* unit : vecchie) {
        // A pointer that was added twice must be deleted only once.
        if (cancellate.contains(unit))
            continue;
        cancellate.append(unit);
        deleteUnit(unit, false);
    }
}

void KivCartella::SetKivAction(KivAction* action)
{
    // Setting the same engine again must do nothing, otherwise the next line would delete the
    // object that is about to be stored.
    if (action == kivAction)
        return;
    // The document owns its engine, so the old one is deleted here. Null is accepted and leaves
    // the document without an engine; the callers in this code test for that.
    delete kivAction;
    kivAction = action;
}

void KivCartella::SetModified(bool valore)
{
    assertGuiThread();
    modificato = valore;
    // Marking as modified stamps the time and leaves the units' own flags alone. Clearing resets
    // the time to 0 and clears the flag of each unit as well. The signal follows in both cases,
    // even when the value is the same as before.
    if (valore) {
        tempoUltimaModifica = ToolMgr::GetSecondsFromStart();
    } else {
        tempoUltimaModifica = 0;
        for (KivDataUnit* unit : units)
            unit->SetModified(false);
    }
    emit CartellaModified(modificato);
}

void KivCartella::AnnouncePreferitiChanged()
{
    emit PreferitiChanged(QString());
}

bool KivCartella::RecordUndo(
    const TextDef& testo, const std::function<bool(ContenitoreUndo*)>& change)
{
    // The command is owned here while the change fills it. When the change answers false, it is
    // destroyed on return and the history receives nothing.
    auto undo = std::make_unique<ContenitoreUndo>(this, testo);
    if (!change(undo.get()))
        return false;
    // The history takes the command, or drops it while undo is off.
    storiaUndo.AggiungiRilasciaOperazioneUndo(undo.release());
    return true;
}

void KivCartella::StartDeletedRowsCopy(KivDataUnit* tabella)
{
    storiaUndo.SetNuovaDataUnitRigheCopia(tabella);
}

void KivCartella::SetReadOnly()
{
    readOnly = true;
    // The modified flag has not changed; the signal is sent so that its receivers take notice of
    // the new read-only state.
    emit CartellaModified(modificato);
}

void KivCartella::NotifyAllDataUnitReset()
{
    for (KivDataUnit* unit : units) {
        if (auto* tabella = qobject_cast<KDTabDati*>(unit))
            tabella->NotifyViewResetTable();
    }
}

void KivCartella::ChangeNotifyAfterCommand(bool)
{
    // The checks after a command tell of many rows at once.
    const MsgOperation operazione;
    // The operation object above lives until this call has returned, so messages raised by the
    // engine fall within it.
    if (kivAction)
        kivAction->ChangeNotifyAfterCommand(true);
}

void KivCartella::NotifyDefaultFontChange()
{
    emit DefaultFontChanged();
}

QString KivCartella::GetAttribute(int id) const
{
    return attributi.CampoDatiGetString(id);
}

void KivCartella::SetAttribute(int id, const QString& testo)
{
    attributi.CampoDatiSet(id, testo);
}

void KivCartella::HashAddData(HashCalcola& hash) const
{
    // The engine adds its data before the units, and the units follow sorted by id. A hash depends
    // on the order of its input, so this sequence must stay as it is; sorting by id keeps the
    // display order from deciding it.
    if (kivAction)
        kivAction->HashAddData(hash);
    for (KivDataUnit* unit : GetKivDataUnitList(true, true))
        unit->HashAddData(hash);
}

QString KivCartella::GetLocalizedString(const TextDef& testo) const
{
    return testo.translate(LangCurrent());
}

LangModule* KivCartella::LangCreation() const
{
    return LanguageDll::GetInstance()->GetLanguage(datiBase.LangCreation());
}

RigaList* KivCartella::GetRigheCartella(int tipo)
{
    // Valid types run from 1 to the size of the array; 0, negative and larger values give null.
    // The returned pointer leads into the document's own array and must not be deleted.
    if (tipo < 1 || tipo > int(righeCartella.size()))
        return nullptr;
    return &righeCartella[tipo - 1];
}

ColonnaList KivCartella::SysKey_CreateUnit_CreateCampi(const DatiBaseCartella& datiBase)
{
    ColonnaList vista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), datiBase.LangModuleCurrent()));
    vista.SetNrVista(1);
    vista.SetDiSistema(true);
    // The columns are appended in the order written here, the three keys before the value.
    for (const BaseColumns::TextId id :
        { BaseColumns::CD_SYSKEY_ID_KEY1, BaseColumns::CD_SYSKEY_ID_KEY2,
            BaseColumns::CD_SYSKEY_ID_KEY3, BaseColumns::CD_SYSKEY_ID_VALUE1 })
        vista.append(BaseColumns::CreateColonna(id, datiBase, {}, 0, QString()));
    return vista;
}

void KivCartella::CreateTabDatiStatistics_CreaCampi(KDTabDati* tabella)
{
    if (!tabella)
        return;
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), LangCurrent()));
    vista.SetNrVista(1);
    // The base columns go in first, and the statistics columns are appended after them.
    AppExtention::CreateCampiBase(vista, datiBase, 0);
    for (const StatisticsColumns::TextId id : { StatisticsColumns::CD_STAT_SECTION_TEXT,
             StatisticsColumns::CD_STAT_ID, StatisticsColumns::CD_STAT_DESCRIPTION,
             StatisticsColumns::CD_STAT_VALUE, StatisticsColumns::CD_STAT_SECTION_XML,
             StatisticsColumns::CD_STAT_ID_XML, StatisticsColumns::CD_STAT_VALUE_XML })
        vista.append(StatisticsColumns::CreateColonna(id, datiBase, {}, 0, QString()));

    ColonneVisteContainer& viste = tabella->GetVisteList();
    // Earlier columns and views are removed before the new ones are set, so calling this on a
    // table that already has views replaces them.
    viste.ClearColonneEViste();
    viste.SetVista(vista);

    ColonnaList completa = vista;
    // The second view starts as a copy of the first, with the same columns. It needs its own
    // number before it is set, since the copy still carries 1.
    completa.SetNrVista(2);
    completa.SetNomeVista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), LangCurrent()), false);
    // Turns the three XML columns on in the second view; apart from number and name, this is the
    // only setting changed from the first.
    for (const int ncd : { StatisticsColumns::CD_STAT_SECTION_XML,
             StatisticsColumns::CD_STAT_ID_XML, StatisticsColumns::CD_STAT_VALUE_XML })
        completa.SetColonnaVisibile(ncd, true);
    viste.SetVista(completa);
}
