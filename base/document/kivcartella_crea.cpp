/*
 * Builds new documents from existing ones and copies base data and rows between them.
 * CreateNuovaKivCartellaUguale ties the steps together: creation options are read from this
 * document, the document manager makes a new one from them, then base data, user-defined tables
 * and rows follow in that order. Copies run from the argument altra into the object the method is
 * called on. Work that depends on the application goes to kivAction, which may be null.
 */
#include "base/document/kivcartella.h"

#include "base/document/idocumentmanager.h"
#include "base/document/kivaction.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kivdataunit.h"
#include "system/hashcalcola.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

namespace {

// The constant exists for its initializer: the call hands the lambda over during static
// initialization, and nobody reads the value.
[[maybe_unused]] const bool documentsGiveTheirOptions = OpzioniCreaCartella::SetOpzioniDiCartella(
    [](const KivCartella& cartella, OpzioniCreaCartella& opzioni) {
        cartella.GetOpzioniCreazione(opzioni);
    });

} // namespace

bool KivCartella::CreateAllDataUnits(const OpzioniCreaCartella& opzioni)
{
    assertGuiThread();
    // Tables are named in a language the program has: the creation language
    // becomes that of the module chosen for it.
    if (const LangModule* modulo
        = LanguageDll::GetInstance()->GetLanguage(datiBase.LangCreation())) {
        const QLocale lingua(modulo->LocaleName());
        datiBase.SetLangCreation(lingua);
        datiBase.SetLangCurrent(lingua);
    }
    // This runs whether or not there is a kivAction; without one the result is false.
    SysKey_CreateUnit();
    return kivAction && kivAction->CreateAllDataUnits(opzioni);
}

void KivCartella::GetOpzioniCreazione(OpzioniCreaCartella& opzioni) const
{
    opzioni.tipo = datiBase.GetTipo();
    opzioni.decimaliImporto = datiBase.GetArrotondaImporto().decimals();
    opzioni.decimaliDivisa = opzioni.decimaliImporto;
    opzioni.tipoArrotondamento = datiBase.GetArrotondaImporto().roundType();
    opzioni.nazioneNr = datiBase.nazioneNr;
    opzioni.lingua = datiBase.LangCurrent();
    // Last, so that the application can replace the values set above, such as decimaliDivisa,
    // which starts equal to decimaliImporto.
    if (kivAction)
        kivAction->GetOpzioniCreazione(opzioni);
}

bool KivCartella::CopyAllFrom(KivCartella* altra)
{
    if (!altra)
        return false;
    // Open memorized-text and archive edits go back to their tables first.
    altra->SalvaRigheEsempi();
    // The tables of this document lead and are matched by id: one that only altra has is not
    // copied, one that only this document has is left as it is.
    for (KivDataUnit* unit : units) {
        if (KivDataUnit* origine = altra->GetKivDataUnit(unit->GetId()))
            unit->CopyAllFrom(origine);
    }
    return true;
}

void KivCartella::CopiaDatiBase(KivCartella* altra, int opzione)
{
    if (!altra || altra == this)
        return;
    const DatiBaseCartella& origine = altra->datiBase;
    datiBase.intestazione1 = origine.intestazione1;
    datiBase.intestazione2 = origine.intestazione2;
    datiBase.nazioneNr = origine.nazioneNr;
    datiBase.hashMethod = origine.hashMethod;
    datiBase.stileDefault = origine.stileDefault;
    datiBase.indirizzo = origine.indirizzo;
    datiBase.proprietaAddons = origine.proprietaAddons;
    datiBase.marksDefinition.merge(origine.marksDefinition);
    const int ultimo = origine.ccVarLibereChiave.QueryMaxNcdUsed();
    // Free variables are added by name and never overwrite one already here. If altra has 1 "A", 2
    // empty and 3 "B", and this document uses 1 to 4 with "A" among them, only "B" is added, as
    // number 5, with the value that altra keeps under 3.
    for (int ncd = 1; ncd <= ultimo; ++ncd) {
        const QString nome = origine.ccVarLibereChiave.CampoDatiGetString(ncd);
        if (nome.isEmpty() || datiBase.ccVarLibereChiave.GetNcd_FindExact(nome) > 0)
            continue;
        const int nuovo = datiBase.ccVarLibereChiave.QueryMaxNcdUsed() + 1;
        datiBase.ccVarLibereChiave.CampoDatiSet(nuovo, nome);
        datiBase.ccVarLibereValore.CampoDatiSet(
            nuovo, origine.ccVarLibereValore.CampoDatiGetString(ncd));
    }
    if (kivAction)
        kivAction->CopiaDatiBase(altra, opzione);
}

KivCartella* KivCartella::CreateNuovaKivCartellaUguale()
{
    IDocumentManager* documenti = IDocumentManager::ProgramManager();
    if (!documenti)
        return nullptr;
    const OpzioniCreaCartella opzioni(this, 1);
    KivCartella* nuova = documenti->CreaKivCartella_ConTabelle(opzioni, false);
    if (!nuova)
        return nullptr;
    nuova->CopiaDatiBase(this, 0);
    // Converted only now, because CopiaDatiBase has just overwritten the method with that of this
    // document.
    nuova->datiBase.hashMethod
        = static_cast<int>(HashCalcola::ConvertToSecureAlgorithm(nuova->datiBase.hashMethod));
    nuova->ConvertiNuova_CreaTabDatiUserDefined(this);
    nuova->CopyAllFrom(this);
    return nuova;
}

KivCartella* KivCartella::CreaCopiaFile(bool mantieni1, bool mantieni2, bool mantieni3)
{
    KivCartella* copia = CreateNuovaKivCartellaUguale();
    // The parameters say what to keep, CancellaDati what to clear, hence the negations: (true,
    // false, false) becomes (false, true, true). Only the copy is cleared.
    if (copia && copia->kivAction)
        copia->kivAction->CancellaDati(!mantieni1, !mantieni2, !mantieni3);
    return copia;
}
