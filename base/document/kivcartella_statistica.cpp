/*
 * Builds the document's statistics report as rows in a StructFaiStatistica and shows them in a
 * protected table of the document. General data, address and free variables are written first,
 * then the engine adds its part, during which FaiStatistica_Tabella can report single tables and
 * feed their hashes into the running hash. Only after that is the total hash written into the row
 * reserved for it near the top, and the finished rows are moved into the report table, which is
 * reused from one report to the next.
 */
#include "base/document/kivcartella.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/document/structfaistatistica.h"
#include "base/files/tipofile.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/ctime.h"
#include "system/hashcalcola.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

namespace {

// The report table is both looked up and created under this id, which is how a later report finds
// the table of an earlier one.
constexpr int IdTabellaStatistica = 1000;
constexpr int OrdineTabellaStatistica = 990;
// The report rows show only the start of a hash; the running hash takes it whole.
constexpr int LunghezzaHashMostrata = 32;

// May return null when there is no language library; the result is used for the second,
// language-independent text of a row.
LangModule* englishLanguage()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    return dll ? dll->GetSourceCodeLanguage() : nullptr;
}

// Looks for a module of exactly this locale. Without one, the row falls back on Qt's own native
// name and locale code, so the language is still reported.
void addLanguage(StructFaiStatistica& info, const TextDef& testo, const QLocale& locale)
{
    LanguageDll* dll = LanguageDll::GetInstance();
    const LangModule* modulo = dll ? dll->GetLanguageStrict(locale) : nullptr;
    if (modulo)
        info.AggiungiRiga(testo, modulo->Language(), modulo->LanguageAbbreviation(), 0);
    else
        info.AggiungiRiga(testo, locale.nativeLanguageName(), locale.name(), 0);
}

} // namespace

// Shorthand that asks for a recalculation and a visible table. The result is whatever the full
// report left in info.tabella, which is null if no table could be had.
KDTabDati* KivCartella::FaiStatistica()
{
    StructFaiStatistica info(this);
    info.chiediRicalcolo = true;
    info.mostraTabella = true;
    FaiStatistica(info);
    return info.tabella;
}

void KivCartella::FaiStatistica(StructFaiStatistica& info)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(true);
    // The keys are refreshed from the variables first, so that the key table is current before the
    // engine is asked for its part.
    SysKey_SetSysKeyConValoriVariabili();

    const LangModule* lingua = LangCurrent();
    const auto testo = [](AppText::TextId id) { return AppText(id, -1); };

    info.SetSection(testo(AppText::STAT_SECTION_BASE));
    info.AggiungiRiga_Bold(testo(AppText::STAT_TITOLO), QString());
    info.AggiungiRiga(
        testo(AppText::STAT_DATE), CDate::DataOggi(), StructFaiStatistica::ValoreData);
    info.AggiungiRiga(
        testo(AppText::STAT_TIME), CTime::OraAdesso(), StructFaiStatistica::ValoreOra);
    info.AggiungiRiga(
        testo(AppText::STAT_PROGRAMVERSION), CProgrVersion::GetCurrentVersionString());
    info.AggiungiRiga(testo(AppText::STAT_HASH_ALGORITHM),
        HashCalcola::hashAlgorithmDescription(datiBase.hashMethod));
    // Filled in once the engine has added the hashes of its tables.
    const int rigaHashTotale = info.righe.count();
    info.AggiungiRiga(testo(AppText::STAT_HASHTOTALE), QString());
    info.AggiungiRiga_Vuota();

    const QString nomeFile = GetNomeFile();
    const QString tempoFile = TipoFile::GetFileTime(nomeFile);
    info.AggiungiRiga_Bold(testo(AppText::STAT_CARTELLA_NOME), QString());
    info.AggiungiRiga(testo(AppText::STAT_CARTELLA_FILE), TipoFile::GetNomeFileCompleto(nomeFile));
    // One text holds date and time: the first 8 characters are the date, the rest the time. A text
    // of 14 characters splits into 8 and 6, and an empty one gives two empty values.
    info.AggiungiRiga(
        testo(AppText::STAT_CARTELLA_SAVEDATE), tempoFile.left(8), StructFaiStatistica::ValoreData);
    info.AggiungiRiga(
        testo(AppText::STAT_CARTELLA_SAVETIME), tempoFile.mid(8), StructFaiStatistica::ValoreOra);
    info.AggiungiRiga(
        testo(AppText::STAT_CARTELLA_FILESIZE), QString::number(TipoFile::GetFileSize(nomeFile)));
    // Only whether there is a password: its verifier never leaves the document.
    info.AggiungiRiga_VeroFalso(
        testo(AppText::STAT_CARTELLA_FILEPWDPROTECTED), !datiBase.password.isEmpty());
    info.AggiungiRiga(testo(AppText::STAT_CARTELLA_INTESTAZIONE1), datiBase.intestazione1);
    info.AggiungiRiga(testo(AppText::STAT_CARTELLA_INTESTAZIONE2), datiBase.intestazione2);
    const CArrotonda& arrotonda = datiBase.GetArrotondaImporto();
    info.AggiungiRiga_li(testo(AppText::STAT_CARTELLA_DECIMALIIMPORTI), arrotonda.decimals());
    // The number stands before the description in both texts, so type 1 starts with "1:" whatever
    // the language.
    const QString tipoArrotonda = QString::number(arrotonda.roundType()) + QLatin1Char(':');
    info.AggiungiRiga(testo(AppText::STAT_CARTELLA_ARROTONDA05SU),
        tipoArrotonda + CArrotonda::GetDescription(arrotonda.roundType(), lingua),
        tipoArrotonda + CArrotonda::GetDescription(arrotonda.roundType(), englishLanguage()), 0);
    addLanguage(info, testo(AppText::STAT_CARTELLA_LANGID_CURRENT), datiBase.LangCurrent());
    addLanguage(info, testo(AppText::STAT_CARTELLA_LANGID_CREAZIONE), datiBase.LangCreation());
    info.AggiungiRiga(testo(AppText::STAT_VERSION_CREATED), versioneCreazione);
    info.AggiungiRiga(testo(AppText::STAT_VERSION_LASTSAVED), versioneUltimoSalvataggio);
    info.AggiungiRiga(testo(AppText::STAT_VERSION_MAXSAVED), versioneMassima);
    info.AggiungiRiga(testo(AppText::STAT_VERSION_COMPATIBILITY), VersionCompatibility());
    const CartellaAppDes& tipo = datiBase.GetTipo();
    // The first text is in the current language, the second in the language of the source code, so
    // that the latter does not vary with the user's choice.
    info.AggiungiRiga(testo(AppText::STAT_CREAZIONE_TIPO),
        GruppiApplicazioni::GetAppDescrizione(tipo, lingua),
        GruppiApplicazioni::GetAppDescrizione(tipo, englishLanguage()), 0);
    info.AggiungiRiga_li(testo(AppText::STAT_CREAZIONE_GR), tipo.gruppo);
    info.AggiungiRiga_li(testo(AppText::STAT_CREAZIONE_APP), tipo.numero);
    info.AggiungiRiga_li(testo(AppText::STAT_CREAZIONE_VERSIONE), tipo.versione);

    const DatiBaseIndirizzo& indirizzo = datiBase.indirizzo;
    info.SetSection(testo(AppText::STAT_VARIA_ADDRESS));
    // The order here is the order of the rows. The entries point into the base data without
    // copying it, so a new address field needs just one more pair.
    const std::pair<AppText::TextId, const QString*> righeIndirizzo[] = {
        { AppText::STAT_BASE_ADDR_COMPANY, &indirizzo.company },
        { AppText::STAT_BASE_ADDR_COURTESY, &indirizzo.courtesy },
        { AppText::STAT_BASE_ADDR_NAME, &indirizzo.name },
        { AppText::STAT_BASE_ADDR_FAMILYNAME, &indirizzo.familyName },
        { AppText::STAT_BASE_ADDR_STREET1, &indirizzo.street1 },
        { AppText::STAT_BASE_ADDR_STREET2, &indirizzo.street2 },
        { AppText::STAT_BASE_ADDR_ZIP, &indirizzo.zip },
        { AppText::STAT_BASE_ADDR_CITY, &indirizzo.city },
        { AppText::STAT_BASE_ADDR_REGION, &indirizzo.region },
        { AppText::STAT_BASE_ADDR_COUNTRY, &indirizzo.country },
        { AppText::STAT_BASE_ADDR_WEB, &indirizzo.web },
        { AppText::STAT_BASE_ADDR_EMAIL, &indirizzo.email },
        { AppText::STAT_BASE_ADDR_PHONE, &indirizzo.phone },
        { AppText::STAT_BASE_ADDR_MOBILE, &indirizzo.mobile },
        { AppText::STAT_BASE_ADDR_FAX, &indirizzo.fax },
        { AppText::STAT_BASE_ADDR_FISCALNUMBER, &indirizzo.fiscalNumber },
        { AppText::STAT_BASE_ADDR_VATNUMBER, &indirizzo.vatNumber },
    };
    for (const auto& [id, valore] : righeIndirizzo)
        info.AggiungiRiga(testo(id), *valore);
    info.AggiungiRiga_Vuota();

    info.SetSection(testo(AppText::STAT_VARIA_VARLIBERE));
    info.AggiungiRiga_Bold(testo(AppText::STAT_VARIA_VARLIBERE), QString());
    // These rows are put together with SetID and SetValue instead of a helper that takes the
    // texts, so the style is set by hand after the bold heading.
    info.stile = 0;
    const int maxLibere = datiBase.ccVarLibereChiave.QueryMaxNcdUsed();
    // Numbers start at 1, and key and value share the same number. The keys set the limit: if the
    // highest key is 3, a value stored under 5 gets no row.
    for (int n = 1; n <= maxLibere; ++n) {
        const QString chiave = datiBase.ccVarLibereChiave.CampoDatiGetString(n);
        const QString valore = datiBase.ccVarLibereValore.CampoDatiGetString(n);
        info.SetID(chiave, chiave);
        info.SetValue(valore, valore);
        info.AggiungiRiga();
    }
    info.AggiungiRiga_Vuota();

    // Has to run before the total is written below, because it is here that the hashes of the
    // tables come in.
    if (kivAction)
        kivAction->FaiStatistica(info);

    TipoRiga rigaHash;
    // The row is read into a copy, changed and written back. Both value fields get the same text,
    // as a hash has no language, and it is written at full length.
    if (info.righe.RigaGet(rigaHashTotale, rigaHash)) {
        rigaHash.CampoDatiSet(StructFaiStatistica::NcdValue, info.hashCumulato);
        rigaHash.CampoDatiSet(StructFaiStatistica::NcdValueXml, info.hashCumulato);
        info.righe.RigaSet(rigaHashTotale, rigaHash);
    }
    FaiStatistica_CreaTabdDati(info);
}

// Adds the section of one table: names, row counts and, if fields are given, its hashes. campiHash
// decides which fields enter the hashes; a null table adds nothing.
void KivCartella::FaiStatistica_Tabella(
    StructFaiStatistica& info, KDTabDati* tabella, const ContCampo& campiHash)
{
    if (!tabella)
        return;
    // MD5 is the starting value and stays in force if the lookup does not set another algorithm
    // for the document's method.
    QCryptographicHash::Algorithm algoritmo = QCryptographicHash::Md5;
    HashCalcola::getSupportedInternalHashMethod(datiBase.hashMethod, algoritmo);

    info.SetSection(tabella->GetName(), tabella->GetNameXML());
    info.AggiungiRiga_Vuota();
    info.AggiungiRiga_Bold(AppText(AppText::STAT_TABELLA_NOME, -1), tabella->GetName());
    info.AggiungiRiga(AppText(AppText::STAT_TABELLA_NOMEXML, -1), tabella->GetNameXML());
    info.AggiungiRiga(AppText(AppText::STAT_TABELLA_HEADER, -1), tabella->GetHeader());

    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // The first argument selects the state that is counted: 0 errors, 1 warnings, 2 protected
    // rows, 3 locked rows.
    const int errori = righe->GetRigheNrValoriUguali(0, 0).count();
    const int avvisi = righe->GetRigheNrValoriUguali(1, 0).count();
    const int protette = righe->GetRigheNrValoriUguali(2, 0).count();
    const int bloccate = righe->GetRigheNrValoriUguali(3, 0).count();

    QString hashCompleto;
    QString hashBloccate;
    // Without hash fields both texts stay empty: the running hash is left untouched and the two
    // hash rows further down are omitted.
    if (campiHash.QueryMaxNcdUsed() > 0) {
        // The flag tells the hash of the whole table (false) from that of the locked rows (true).
        // Both go into the running hash uncut.
        hashCompleto = righe->CalcolaMd5(campiHash, false, algoritmo);
        hashBloccate = righe->CalcolaMd5(campiHash, true, algoritmo);
        info.CumulaHash(hashCompleto);
        info.CumulaHash(hashBloccate);
    }

    // The flag governs how zero is written: the key code passes false to get an empty text, while
    // these counts pass true.
    const auto conteggio = [](int n) { return CStringNumero::ConvFromInt(n, true); };
    info.AggiungiRiga(
        AppText(AppText::STAT_VARIA_RIGHE_NUMERO, -1), CStringNumero::ConvFromInt(righe->count()));
    // A hash of 64 characters is shown with its first 32; one of 32 or fewer is shown whole.
    if (!hashCompleto.isEmpty())
        info.AggiungiRiga(AppText(AppText::STAT_VARIA_HASHCOMPLETO, -1),
            hashCompleto.left(LunghezzaHashMostrata));
    info.AggiungiRiga(AppText(AppText::STAT_VARIA_RIGHE_ERRORI, -1), conteggio(errori));
    info.AggiungiRiga(AppText(AppText::STAT_VARIA_RIGHE_WARNING, -1), conteggio(avvisi));
    info.AggiungiRiga(AppText(AppText::STAT_VARIA_RIGHEPROTETTE, -1), conteggio(protette));
    info.AggiungiRiga(AppText(AppText::STAT_VARIA_RIGHEBLOCCATE, -1), conteggio(bloccate));
    if (!hashBloccate.isEmpty())
        info.AggiungiRiga(AppText(AppText::STAT_VARIA_HASHBLOCCATE, -1),
            hashBloccate.left(LunghezzaHashMostrata));
}

// Fills the report table in a fixed order: it is obtained empty and unprotected, takes the rows
// and the title, and is protected last. info.tabella is set even when null, since the shorthand
// FaiStatistica returns it.
void KivCartella::FaiStatistica_CreaTabdDati(StructFaiStatistica& info)
{
    KDTabDati* tabella = CreateTabDatiStatistics(info);
    info.tabella = tabella;
    if (!tabella)
        return;
    // Opens a reset that NotifyViewEndResetTable closes; a return added between the two would
    // leave the views in the middle of it.
    tabella->NotifyViewBeginResetTable();
    tabella->SetRighe(&info.righe);
    // A title given by the caller replaces the standard name set when the table was prepared.
    if (!info.titolo.isEmpty())
        tabella->SetName(TipoNomeCampoCrea(info.titolo, LangCurrent()));
    tabella->SetTabProtetta(true);
    tabella->NotifyViewEndResetTable();
}

KDTabDati* KivCartella::CreateTabDatiStatistics(StructFaiStatistica& info)
{
    // The first table with the id: another kind of unit holding it would
    // otherwise make every report add one more table.
    KDTabDati* tabella = nullptr;
    for (KivDataUnit* unit : units) {
        // Each pass sets the pointer anew, so a unit with the id but of another class leaves it
        // null and the search goes on; after the loop it is null only if no table matched.
        tabella = unit->GetId() == IdTabellaStatistica ? qobject_cast<KDTabDati*>(unit) : nullptr;
        if (tabella)
            break;
    }
    if (!tabella) {
        tabella = new KDTabDati(this, IdTabellaStatistica);
        AddKivDataUnit(tabella);
    }
    // From here on a reused table is treated like a new one: fields, origin, order, name and
    // visibility are set again, and the old rows go.
    CreateTabDatiStatistics_CreaCampi(tabella);
    tabella->GetRigheMap(KDTabDati::ListaBase)->EveryDelete();
    tabella->SetIdTabellaOrigine(0);
    tabella->SetIdTabellaCopia(0);
    tabella->SetIdListaCopia(0);
    tabella->SetOrdineVisualizzazione(OrdineTabellaStatistica);
    tabella->SetName(TipoNomeCampoCrea(AppText(AppText::STATISTICA_NOMETAB, -1), LangCurrent()));
    // Lifts the protection that the previous report put on the table at its end.
    tabella->SetTabProtetta(false);
    tabella->SetVisibile(info.mostraTabella);
    return tabella;
}
