/*
 * Keeps the document's settings in a table of keys, each addressed by section, group and key, and
 * moves them between that table and the variables in use. One direction writes the variables into
 * the keys, the other reads them back; both handle the base data first, then the engine, then the
 * data units. Undo copies are taken from the keys, so the variables have to be written there
 * before each copy. Changes and transfers must run on the GUI thread.
 */
#include "base/document/kivcartella.h"

#include "base/document/kivaction.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/tipoopundo.h"
#include "system/carrotonda.h"
#include "system/cstringnumero.h"

#include <memory>

namespace {

constexpr int OrdineSysKey = 900;
// The largest number of decimals that amounts are kept with.
constexpr int MaxDecimali = 33;

// Reading, writing, the check for the reserved key and the undo copy share these names; changing
// one would leave keys already stored under the old name unread.
QString documentSection()
{
    return QStringLiteral("CARTELLA");
}

QString baseDataGroup()
{
    return QStringLiteral("DATIBASECARTELLA");
}

// Must stay equal to the "PW" that writeBaseDataToSysKey and readBaseDataFromSysKey use, or
// SysKey_IsRiservata would no longer recognise that key.
QString passwordKey()
{
    return QStringLiteral("PW");
}

// Integers go into the keys in the internal form, zero as the empty text.
QString intText(int valore)
{
    return CStringNumero::ConvFromInt(valore, false);
}

} // namespace

// Can be called repeatedly: a table already remembered ends it at once, and one already among the
// units is adopted instead of being created again.
void KivCartella::SysKey_CreateUnit()
{
    if (sysKeyTab)
        return;
    if (KivDataUnit* esistente = GetKivDataUnit(IdTabellaSysKey)) {
        if (auto* tabella = qobject_cast<KDTabDati*>(esistente)) {
            sysKeyTab = tabella;
            return;
        }
    }
    auto* tabella = new KDTabDati(this, IdTabellaSysKey);
    tabella->SetName(TipoNomeCampoCrea(AppText(AppText::SYSKEY_NOMETAB, -1), LangCurrent()));
    tabella->GetVisteList().SetVista(SysKey_CreateUnit_CreateCampi(datiBase));
    tabella->GetVisteList().SetDefaultNrVista(1);
    tabella->SetSalvaConRighe(true);
    tabella->SetOrdineVisualizzazione(OrdineSysKey);
    // The key table is shown to the user only in test versions.
    tabella->SetVisibile(CProgrVersion::IsTestVersion());
    AddKivDataUnit(tabella);
    sysKeyTab = tabella;
}

// Being const, it does not remember a table it finds; only SysKey_CreateUnit sets sysKeyTab. The
// result can be null.
KDTabDati* KivCartella::SysKey_GetUnit() const
{
    // A document read from a file holds the table before anything asked
    // for it.
    return sysKeyTab ? sysKeyTab : GetTabDati(IdTabellaSysKey);
}

// Null as long as there is no key table; the readers and writers below turn that into false or do
// nothing.
RigaList* KivCartella::sysKeyRighe() const
{
    KDTabDati* tabella = SysKey_GetUnit();
    return tabella ? tabella->GetRigheMap(1) : nullptr;
}

bool KivCartella::SysKey_GetValue(
    QString& valore, const QString& sezione, const QString& gruppo, const QString& chiave) const
{
    // Cleared first, so that without a key table the caller gets an empty text and not the
    // previous content of its variable.
    valore.clear();
    const RigaList* righe = sysKeyRighe();
    return righe && righe->SysKey_GetValue(valore, sezione, gruppo, chiave);
}

bool KivCartella::SysKey_GetValue(
    int& valore, const QString& sezione, const QString& gruppo, const QString& chiave) const
{
    // 0 is also a possible stored value, so only the return value tells whether the key was read.
    valore = 0;
    const RigaList* righe = sysKeyRighe();
    return righe && righe->SysKey_GetValue(valore, sezione, gruppo, chiave);
}

bool KivCartella::SysKey_GetValue(
    long& valore, const QString& sezione, const QString& gruppo, const QString& chiave) const
{
    valore = 0;
    const RigaList* righe = sysKeyRighe();
    return righe && righe->SysKey_GetValue(valore, sezione, gruppo, chiave);
}

bool KivCartella::SysKey_GetValue(
    bool& valore, const QString& sezione, const QString& gruppo, const QString& chiave) const
{
    valore = false;
    const RigaList* righe = sysKeyRighe();
    return righe && righe->SysKey_GetValue(valore, sezione, gruppo, chiave);
}

// Changes the key alone. For base data the variable in datiBase keeps its value, and the next
// SysKey_SetSysKeyConValoriVariabili writes that value over the key again. Returns false without a
// key table.
bool KivCartella::SysKey_SetValue(
    const QString& valore, const QString& sezione, const QString& gruppo, const QString& chiave)
{
    assertGuiThread();
    RigaList* righe = sysKeyRighe();
    return righe && righe->SysKey_SetValue(valore, sezione, gruppo, chiave);
}

bool KivCartella::SysKey_SetValue(
    long valore, const QString& sezione, const QString& gruppo, const QString& chiave)
{
    assertGuiThread();
    RigaList* righe = sysKeyRighe();
    return righe && righe->SysKey_SetValue(valore, sezione, gruppo, chiave);
}

// True for the single key that holds the document's password data. All three parts must match
// exactly, including upper and lower case.
bool KivCartella::SysKey_IsRiservata(
    const QString& sezione, const QString& gruppo, const QString& chiave)
{
    return sezione == documentSection() && gruppo == baseDataGroup() && chiave == passwordKey();
}

// Same test for a row of the key table, whose three key parts are taken from its fields.
bool KivCartella::SysKey_IsRiservata(const ContCampo& record)
{
    return SysKey_IsRiservata(record.CampoDatiGetString(RigaList::NcdSysKey1),
        record.CampoDatiGetString(RigaList::NcdSysKey2),
        record.CampoDatiGetString(RigaList::NcdSysKey3));
}

// Counterpart of readBaseDataFromSysKey: a new base data member needs a line in both, with the
// same key text, or it is lost on the way through the keys.
void KivCartella::writeBaseDataToSysKey()
{
    RigaList* righe = sysKeyRighe();
    if (!righe)
        return;
    const QString sezione = documentSection();
    const QString gruppo = baseDataGroup();
    const auto scrivi = [&](const char* chiave, const QString& valore) {
        righe->SysKey_SetValue(valore, sezione, gruppo, QLatin1String(chiave));
    };
    scrivi("Intestazione1", datiBase.intestazione1);
    scrivi("Intestazione2", datiBase.intestazione2);
    scrivi("ProprietaAddons", datiBase.proprietaAddons);
    scrivi("PW", datiBase.password);
    scrivi("DecimaliImporto", intText(datiBase.GetArrotondaImporto().decimals()));
    scrivi("ArrotondaSu05", intText(datiBase.GetArrotondaImporto().roundType()));
    scrivi("StileDefault", intText(datiBase.stileDefault));
    scrivi("LangID_creazione", intText(datiBase.LangIdCreation()));
    scrivi("LangID_current", intText(datiBase.LangIdCurrent()));
    scrivi("NazioneNr", intText(datiBase.nazioneNr));
    scrivi("hashMethod", intText(datiBase.hashMethod));
    scrivi("lastPage", intText(datiBase.lastPage));
    scrivi("marksDefinition", datiBase.marksDefinition.toString());
    // These three are whole field containers, stored under one key name each, unlike the single
    // texts above.
    righe->SysKey_ContCampoSet(
        datiBase.ccVarLibereChiave, sezione, gruppo, QStringLiteral("ccVarLibereChiave"));
    righe->SysKey_ContCampoSet(
        datiBase.ccVarLibereValore, sezione, gruppo, QStringLiteral("ccVarLibereValore"));
    righe->SysKey_ContCampoSet(
        datiBase.ccPrefVisualizza, sezione, gruppo, QStringLiteral("ccPrefVisualizza"));
    datiBase.indirizzo.SysKey_SetSysKeyConValoriVariabili(*righe);
}

// Brings the keys up to the current variables. Values set directly in the keys of the base data
// are overwritten, so it must not run between such a change and SysKey_SetVaribiliConValoriSysKey.
void KivCartella::SysKey_SetSysKeyConValoriVariabili()
{
    assertGuiThread();
    writeBaseDataToSysKey();
    if (kivAction)
        kivAction->SysKey_SetSysKeyConValoriVariabili();
    for (KivDataUnit* unit : units)
        unit->SysKey_SetSysKeyConValoriVariabili();
}

void KivCartella::readBaseDataFromSysKey()
{
    const RigaList* righe = sysKeyRighe();
    if (!righe)
        return;
    const QString sezione = documentSection();
    const QString gruppo = baseDataGroup();
    // This key shows whether base data was ever written. Without it the block is skipped and the
    // variables keep their values, instead of all being overwritten with empty texts and zeros;
    // the address below is read in either case.
    if (righe->SysKey_IsKeySet(sezione, gruppo, QStringLiteral("LangID_current"), QString())) {
        const auto testo = [&](const char* chiave) {
            QString valore;
            righe->SysKey_GetValue(valore, sezione, gruppo, QLatin1String(chiave));
            return valore;
        };
        // Reverses intText: 2 was stored as "2", while 0 was stored as the empty text and has to
        // come back as 0.
        const auto intero
            = [&](const char* chiave) { return CStringNumero::ConvToi(testo(chiave)); };
        datiBase.intestazione1 = testo("Intestazione1");
        datiBase.intestazione2 = testo("Intestazione2");
        datiBase.proprietaAddons = testo("ProprietaAddons");
        datiBase.password = testo("PW");
        // A count no amount can hold (damaged keys) reads as 2: rounding by
        // it would round as none, so balances would drop the cents their
        // amounts keep. The round type is taken as stored.
        int decimali = intero("DecimaliImporto");
        // 0 and 33 are still accepted; -1 and 34 both become 2.
        if (decimali < 0 || decimali > MaxDecimali)
            decimali = 2;
        datiBase.SetArrotondaImporto(CArrotonda(decimali, intero("ArrotondaSu05")));
        const int stile = intero("StileDefault");
        // Compared before the new style is assigned, but announced only at the end of the block,
        // so that receivers find the other values read here in place.
        const bool stileCambiato = stile != datiBase.stileDefault;
        datiBase.stileDefault = stile;
        datiBase.SetLangCurrent(intero("LangID_current"));
        datiBase.SetLangCreation(intero("LangID_creazione"));
        datiBase.nazioneNr = intero("NazioneNr");
        datiBase.hashMethod = intero("hashMethod");
        datiBase.lastPage = intero("lastPage");
        datiBase.marksDefinition.fromString(testo("marksDefinition"));
        righe->SysKey_ContCampoGet(
            datiBase.ccVarLibereChiave, sezione, gruppo, QStringLiteral("ccVarLibereChiave"));
        righe->SysKey_ContCampoGet(
            datiBase.ccVarLibereValore, sezione, gruppo, QStringLiteral("ccVarLibereValore"));
        righe->SysKey_ContCampoGet(
            datiBase.ccPrefVisualizza, sezione, gruppo, QStringLiteral("ccPrefVisualizza"));
        if (stileCambiato)
            emit DefaultFontChanged();
    }
    datiBase.indirizzo.SysKey_SetVaribiliConValoriSysKey(*righe);
}

// Makes the variables follow the keys, for use after the keys have been changed or loaded. The
// base data comes first, so the engine and the units already find it updated.
void KivCartella::SysKey_SetVaribiliConValoriSysKey()
{
    assertGuiThread();
    readBaseDataFromSysKey();
    if (kivAction)
        kivAction->SysKey_SetVaribiliConValoriSysKey();
    for (KivDataUnit* unit : units)
        unit->SysKey_SetVaribiliConValoriSysKey();
}

// Replaces the base data as a whole. With a container the previous keys of the group are kept for
// undo; with null the change is made without an undo entry.
void KivCartella::SetDatiBase(const DatiBaseCartella& nuovi, ContenitoreUndo* comando)
{
    assertGuiThread();
    // The undo copy below is taken from the keys, so they must first hold the values that are
    // about to be replaced.
    SysKey_SetSysKeyConValoriVariabili();
    if (comando) {
        OperazioneUndo* operazione = comando->AddUndo(TipoOpUndo::Other, this);
        auto chiavi = std::make_unique<RigaList>();
        if (RigaList* righe = sysKeyRighe())
            chiavi->SysKey_CopyFromOther(*righe, documentSection(), baseDataGroup(), QString());
        operazione->sysKeySalvate = std::move(chiavi);
    }
    // Has to be kept before the assignment, which overwrites it.
    const QString passwordPrima = datiBase.password;
    datiBase = nuovi;
    // A plain password given by the properties page is never kept as such;
    // should no verifier be made, the document keeps its old password.
    if (!storePassword(nuovi.password))
        datiBase.password = passwordPrima;
    // The second transfer puts the new values into the keys; until then they still hold the old
    // ones.
    SysKey_SetSysKeyConValoriVariabili();
    modificato = true;
    tempoUltimaModifica = ToolMgr::GetSecondsFromStart();
    emit CartellaModified(true);
}

// Makes an undo entry of its own for the keys. With undo switched off it returns false and saves
// nothing.
bool KivCartella::Undo_AggiungiSysKey(
    const TextDef& testo, const QString& sezione, const QString& gruppo, const QString& chiave)
{
    assertGuiThread();
    if (!storiaUndo.isActiveUndo())
        return false;
    auto comando = std::make_unique<ContenitoreUndo>(this, testo);
    Undo_AggiungiSysKey(*comando, sezione, gruppo, chiave);
    // The history takes over the container, which already holds the saved keys.
    storiaUndo.AggiungiRilasciaOperazioneUndo(comando.release());
    return true;
}

// Saves the keys as they are now, so it has to be called before the change that undo should take
// back.
void KivCartella::Undo_AggiungiSysKey(
    ContenitoreUndo& comando, const QString& sezione, const QString& gruppo, const QString& chiave)
{
    assertGuiThread();
    SysKey_SetSysKeyConValoriVariabili();
    OperazioneUndo* operazione = comando.AddUndo(TipoOpUndo::Other, this);
    auto chiavi = std::make_unique<RigaList>();
    // A partial copy needs both section and group. If either is empty, the whole key table is
    // saved, even when a key is given.
    const bool parte = !sezione.isEmpty() && !gruppo.isEmpty();
    if (RigaList* righe = sysKeyRighe()) {
        if (parte)
            chiavi->SysKey_CopyFromOther(*righe, sezione, gruppo, chiave);
        else
            *chiavi = *righe;
    }
    // Without a key table an empty list is stored, not a null pointer.
    operazione->sysKeySalvate = std::move(chiavi);
}
