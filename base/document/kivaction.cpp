/*
 * Answers the hooks of a document engine with neutral results: writes, values and merged rows are
 * let through, while macros, renaming and protection report that there are none. Row notifications
 * are turned into cell notifications, and completing a list of rows into completing one row after
 * another, so an engine that overrides the narrow hook covers the wide one too. Beyond that the
 * code fills in smart-fill defaults, builds index texts for one known table and writes the
 * rounding type into the document's base data.
 */
#include "base/document/kivaction.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "system/csystem.h"
#include "system/languagedll.h"

namespace {

constexpr int FileInfoTableId = 1000;
constexpr int FileInfoSectionField = 1002;
constexpr int FileInfoItemField = 1003;

// Initialising this constant runs the registration during static initialisation; the value itself
// is not needed, hence maybe_unused. The lambda does the upcast here, where KivAction is a
// complete type, so the pointer is adjusted properly for the second base class.
[[maybe_unused]] const bool engineLinkedToTables = UpwardLink<KivAction, ITableEngine>::Set(
    [](KivAction* action) -> ITableEngine* { return action; });

} // namespace

// No QObject parent is passed, so the engine lives until it is deleted explicitly. The document
// pointer is stored unchecked; SetRoundingType allows for null.
KivAction::KivAction(KivCartella* cartella, const OpzioniCreaCartella&)
    : cartella(cartella)
{
}

void KivAction::AggiungiFunzionalita_FunzioniDisponibili(ListaContCampo&) { }

bool KivAction::AggiungiFunzionalita_Esegui(QString)
{
    return false;
}

void KivAction::CompletaRigaList(int nrTabella, RigaList& righe)
{
    TipoRiga riga;
    for (int i = 0; i < righe.count(); ++i) {
        // A row the list does not deliver is skipped: it is neither completed nor written back,
        // and the loop goes on with the next one.
        if (!righe.RigaGet(i, riga))
            continue;
        CompletaRiga(nrTabella, riga);
        // Puts the completed row back under the same index; the single local row object is then
        // refilled for the next pass.
        righe.RigaSet(i, riga);
    }
}

void KivAction::CompletaRiga(int, TipoRiga&) { }

void KivAction::CopiaDatiBase(KivCartella*, int) { }

bool KivAction::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    return true;
}

void KivAction::ChangeNotifyAfterCommand(bool) { }

bool KivAction::ChangeNotifyCampoAfter(const TabDatiPosition&)
{
    return true;
}

bool KivAction::ChangeNotifyCampoBefore(const TabDatiPosition&)
{
    return true;
}

bool KivAction::ChangeNotifyRigaAfter(
    int nrTabella, int nrRiga, TabDatiPosition::SourceRequest source)
{
    // The call is virtual, so an engine's override of the cell hook receives whole rows as well.
    // Such an override must test for ColonnaRighe before it uses the column as a real one.
    return ChangeNotifyCampoAfter(
        TabDatiPosition(nrTabella, 1, nrRiga, TabDatiPosition::ColonnaRighe, source));
}

bool KivAction::ChangeNotifyRigaBefore(
    int nrTabella, int nrRiga, TabDatiPosition::SourceRequest source)
{
    // The answer of the cell hook decides for the whole row: one false refuses all of it.
    return ChangeNotifyCampoBefore(
        TabDatiPosition(nrTabella, 1, nrRiga, TabDatiPosition::ColonnaRighe, source));
}

void KivAction::ChangeNotifyTestValore_Pulisci(const TabDatiPosition&, QString&) { }

bool KivAction::ChangeNotifyTestValore_Verifica(const TabDatiPosition&, QString&)
{
    return true;
}

void KivAction::CmdExecuteBefore(CmdExecute_param&) { }

bool KivAction::ColonnaProtetta(const TabDatiPosition&, TextDef&)
{
    return false;
}

bool KivAction::CancellaDati(bool, bool, bool)
{
    return true;
}

void KivAction::FaiStatistica(StructFaiStatistica&) { }

void KivAction::RecuperaInfo(InfoMessages&, const TabDatiPosition&) { }

// Goes together with EseguiMacroEnabled. An engine that adds a command overrides both, so that
// what is reported as enabled can also be run.
bool KivAction::EseguiMacro(StruEseguiMacro&)
{
    return false;
}

bool KivAction::EseguiMacroEnabled(StruEseguiMacro&)
{
    return false;
}

void KivAction::GetOpzioniCreazione(OpzioniCreaCartella&) const { }

int KivAction::GetTipoContenutoCampoDati(int, int)
{
    return 0;
}

void KivAction::GetSmartFillsAttribute(const TabDatiPosition&, SmartFillAttribute& attributo)
{
    // An engine that sets its own separator before calling this version keeps it: ';' stays ';',
    // while a null one becomes ':'.
    if (attributo.separator.isNull())
        attributo.separator = QLatin1Char(':');
}

void KivAction::GetSmartFills(const TabDatiPosition&, const QString&, int, bool, KivPairModel&) { }

void KivAction::GetSmartFills_Bool(KivPairModel& model)
{
    model.setShowOnlyKey(true);
    const LangModule* lingua = LanguageDll::GetInstance()->GetActiveLanguageModule();
    // The texts are added true first, in the language active at the time of the call, so a model
    // filled earlier does not follow a later change of language.
    model.kivAddPair(TipoDefCampo::GetTestoBool(true, lingua));
    model.kivAddPair(TipoDefCampo::GetTestoBool(false, lingua));
}

void KivAction::HashAddData(HashCalcola&) { }

bool KivAction::IndexGet(
    KDTabDati* tabella, TipoRiga& riga, const QString& prefisso, QString& testo)
{
    if (!tabella || tabella->GetId() != FileInfoTableId)
        return false;
    const TipoNomeCampoCrea nomeInfo(AppText(AppText::STATISTICA_NOMETAB, -1), nullptr);
    // The id alone does not identify the table: one with the same number but another XML name is
    // left to others, with false as the answer and testo untouched.
    if (tabella->GetNameXML() != nomeInfo.GetNomeCampoXML())
        return false;
    const QString sezione = riga.CampoDatiGetString(FileInfoSectionField);
    const QString voce = riga.CampoDatiGetString(FileInfoItemField);
    // The row belongs to the known table but has nothing to show. True still says that it was
    // handled, and testo keeps what the caller put there.
    if (sezione.isEmpty() && voce.isEmpty())
        return true;
    // Each part that is present brings its own separator in front. With prefix P, section A, item
    // B and separator s the text is PsAsB; without a section it is PsB.
    testo = prefisso;
    if (!sezione.isEmpty())
        testo += CSystem::GetFieldSeparator() + sezione;
    if (!voce.isEmpty())
        testo += CSystem::GetFieldSeparator() + voce;
    return true;
}

bool KivAction::MergeDatiAddRiga(KDTabDati&, TipoRiga&)
{
    return true;
}

bool KivAction::MergeDatiNotifyEndMerge(KivCartella*)
{
    return true;
}

KDTabDati* KivAction::FaiRiassuntoIva(const RiassuntoIva_Parametri&)
{
    return nullptr;
}

void KivAction::RicalcolaSemplice() { }

void KivAction::RicalcolaTutto() { }

bool KivAction::RigheProtette(const TabDatiPosition&, int, int, TextDef&)
{
    return false;
}

bool KivAction::Rinomina_IsAvailable(const TabDatiPosition&)
{
    return false;
}

bool KivAction::Rinomina(const TabDatiPosition&, const QString&)
{
    return false;
}

void KivAction::SetAttributeIfVersionProtetto() { }

void KivAction::SetRoundingType(int tipo)
{
    if (!cartella)
        return;
    // Works on a local object that starts from the current rounding, so settings other than the
    // type are carried over when it is stored again.
    CArrotonda arrotonda = cartella->GetDatiBase().GetArrotondaImporto();
    arrotonda.setRoundType(tipo);
    cartella->GetDatiBase().SetArrotondaImporto(arrotonda);
}

void KivAction::SysKey_SetVaribiliConValoriSysKey() { }

void KivAction::SysKey_SetSysKeyConValoriVariabili() { }

QString KivAction::VersionCompatibility()
{
    return QString();
}

bool KivAction::VerifyCompatibility(bool)
{
    return true;
}

bool KivAction::VerifyLettoTuttoDaFile()
{
    return false;
}

void KivAction::VerifyLettoTutto_AggiornaValori() { }

void KivAction::AggiornaVersion400_CambiaNcd() { }

void KivAction::AggiornaVersion400_SetVaribiliConValoriSysKey(const RigaList&, const ContCampo*) { }

void KivAction::AggiornaVersion400_Tabelle() { }

bool KivAction::AggiornaVersion400_ConModello(KivCartella*)
{
    return true;
}

bool KivAction::ConvertiVersione300_Prima(KivCartella*, const ContCampo*)
{
    return true;
}

void KivAction::ConvertiVersione300_Dopo() { }

// The two upgrade hooks before this one succeed by doing nothing. Here doing nothing means that no
// table was converted, so the default is false.
bool KivAction::ConvertiVersione2(KivCartella*, const ContCampo&)
{
    return false;
}
