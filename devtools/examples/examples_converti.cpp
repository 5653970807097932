// Converting example documents to the current program: rebuilt as a new
// document of their type, normalised to what an example must look like and
// saved over themselves.
#include "devtools/examples/examples.h"

#include "base/document/datibasecartella.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/contbase/parametri/fornitori_parametri.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "system/cdate.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The macro only marks the literals for translation and leaves them in English. The lookup happens
// in moduleText(), whose context "Examples" must match the one given here.
const char* const mensile = QT_TRANSLATE_NOOP("Examples", "Monthly subdivision");
const char* const trimestrale = QT_TRANSLATE_NOOP("Examples", "Quarterly subdivision");

// The accounting report by periods of that many months, with a totals column.
ProspettoParam reportByPeriods(int mesi)
{
    // Callers pass 1 for the monthly report and 3 for the quarterly one; the two differ in nothing
    // else.
    ProspettoParam param;
    param.tipoProspetto = 0;
    param.apriDialogoImpostazioni = false;
    param.paramContiPeriodo.tipoSuddivisione = 1;
    param.paramContiPeriodo.colonnaTotalePeriodi = true;
    param.paramContiPeriodo.contiPeriodiNrMesi = mesi;
    return param;
}

// A module's text, the English one where the module has none.
QString moduleText(const LangModule* modulo, const char* testo)
{
    const QString tradotto = modulo->translate("Examples", testo, nullptr);
    return tradotto.isEmpty() ? QLatin1String(testo) : tradotto;
}

// Matched literally, one entry per language, when ConvertiEsempio() prunes the favourites lists.
const char* const preferitiVecchi[]
    = { "From Kivara 6", "Aus Kivara 6", "Depuis Kivara 6", "Da Kivara 6" };

void replaceYears(QString& testo, const QRegularExpression& anno)
{
    // The copy is kept to tell whether anything matched, so that only real changes are logged. If
    // the text already carries the target year, the replacement leaves it equal and nothing is
    // logged.
    const QString prima = testo;
    testo.replace(anno, Examples::NEW_YEAR_DATE);
    if (testo != prima)
        qDebug() << "Examples conversione data" << prima << testo;
}

// Resets customer or supplier settings, keeping what identifies them.
template <typename Parametri> void resetSettings(Parametri& p, bool keepData)
{
    // Starts from default values and copies over the fields that must survive, so a field not
    // named here is reset, including one added to the type later. The copy back into p comes last
    // because the old values are read from it until then.
    Parametri nuovi;
    nuovi.csGruppo = p.csGruppo;
    nuovi.csTestoRegistrazioniPagamento = p.csTestoRegistrazioniPagamento;
    if (keepData)
        nuovi.csCommandLineOpenDocInvoice = p.csCommandLineOpenDocInvoice;
    p = nuovi;
}

} // namespace

bool Examples::StartConverti(const QString& percorso, bool keepData)
{
    WaitToolAccess progresso(QStringLiteral("Conversione esempi"), 1);
    if (!QFileInfo(percorso).isDir())
        return StartConvertiFile(percorso, keepData);
    const QStringList files = exampleFiles(percorso);
    if (progresso.GetWaitTool())
        progresso->SetMaxCount(files.size() + 1);
    bool tutti = true;
    for (const QString& file : files) {
        // The call stands on the right of &=, so it runs even after an earlier failure; one bad
        // file does not stop the rest.
        tutti &= StartConvertiFile(file, keepData);
        // Cancelling leaves the files converted so far saved in their new form, since each one is
        // written before the next is opened.
        if (progresso.GetWaitTool() && !progresso->Step())
            return false;
    }
    return tutti;
}

// Loads the old document, creates an empty one from its options, merges the data across,
// normalises and recalculates the new one, then saves it under the old path. Both documents are
// held by reference from the manager, so each exit must release whatever has been obtained by
// then.
bool Examples::StartConvertiFile(const QString& percorso, bool keepData)
{
    KivCartMgr* mgr = ToolMgr::cartMgr;
    if (percorso.isEmpty() || !TipoFile::Exists(percorso) || !mgr)
        return true;
    WaitToolAccess passo(percorso, 1);
    KivCartella* vecchio = mgr->LeggiDaFile(percorso, QString(), true);
    if (!vecchio)
        return true;
    OpzioniCreaCartella opzioni(vecchio, 0);
    opzioni.lingua = vecchio->GetDatiBase().LangCreationDesiderata();
    // Checked before anything is created: the new document is built in this language, and
    // AggiungiPreferitiResoconto() later needs the same kind of module to name its favourites. On
    // failure the file on disk stays as it was.
    if (!LanguageDll::GetInstance()->GetLanguageStrict(opzioni.lingua)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(QStringLiteral("Lingua di creazione non trovata: '%1', "
                                                     "impossibile convertire il file.")
                                          .arg(opzioni.lingua.name()),
                vecchio);
        mgr->RilasciaKivCartella(vecchio, false);
        return false;
    }
    KivCartella* nuovo = mgr->CreaKivCartella_ConTabelle(opzioni, false);
    if (!nuovo) {
        mgr->RilasciaKivCartella(vecchio, false);
        return true;
    }
    // The merge's base-data copy takes over period, currencies and customer
    // settings; the new file keeps its own options, lock and report maps.
    nuovo->MergeDati(vecchio, false, false, 1, false);
    // Released once the merge has taken what it needs and before the save below, which writes to
    // the path this document was read from.
    mgr->RilasciaKivCartella(vecchio, false);
    Examples esempio(nuovo);
    esempio.ConvertiEsempio(keepData);
    esempio.AggiungiPreferitiResoconto(false);
    // Comes after the conversion, which changes dates, rounding and settings, and before the save,
    // so that the file holds results computed from the converted data.
    if (KivAction* motore = nuovo->GetKivAction())
        motore->RicalcolaTutto();
    // A failed save is reported but does not return at once: the new document still has to be
    // released.
    bool salvato = nuovo->SalvaInFile(percorso, false, false);
    if (!salvato)
        IUserPrompt::Get()->Critical(QStringLiteral("Unable to save file '%1'").arg(percorso));
    mgr->RilasciaKivCartella(nuovo, false);
    return salvato;
}

// Normalises the document in place. The order carries meaning: stored keys are pruned first,
// customer and supplier settings are reset next, then dates move, and the column setup comes last
// because it reads the settings that remain. With keepData the steps that discard or re-date the
// user's content are skipped, while the technical clean-up still runs.
void Examples::ConvertiEsempio(bool keepData)
{
    if (!cartella)
        return;
    this->keepData = keepData;
    DatiBaseCartella& dati = cartella->GetDatiBase();
    if (!keepData)
        dati.marksDefinition.fromString(QString());
    // Types 0 and 1 move up by two, so 0 becomes 2 and 1 becomes 3. Other values stay, which makes
    // a second conversion harmless: a 2 is not raised to 4.
    const int arrotondamento = dati.GetArrotondaImporto().roundType();
    if ((arrotondamento == 0 || arrotondamento == 1) && cartella->GetKivAction())
        cartella->GetKivAction()->SetRoundingType(arrotondamento + 2);

    if (contBase) {
        DatiBaseConta& d = contBase->datiBaseConta;
        d.DataRegistrazioneObbligatoria = true;
        d.RicalcoloManuale = false;
        d.segnoCCisSegnoImporto = contBase->IsCassaOSemplice();
        d.SchedaContoTutte.conFinePagina = true;
        if (!keepData) {
            d.utenteModificaIvaImportoBaseIs = true;
            d.RiprendiDesMovAnnoPrec = false;
            d.NomeFileAnnoPrecedente.clear();
        }
        if (KDTabDati* chiavi = cartella->SysKey_GetUnit()) {
            RigaList& righe = *chiavi->GetRigheMap(KDTabDati::ListaBase);
            if (!keepData) {
                righe.SysKey_DeleteAllKey(QStringLiteral("CONTADATIBASE"), QStringLiteral("VARIA"),
                    QStringLiteral("NomeFileAnnoPrecedente"));
                righe.SysKey_DeleteAllKey(QStringLiteral("CONTADATIBASE"), QStringLiteral("VARIA"),
                    QStringLiteral("HashFileAnnoPrecedente"));
            }
            // Each entry holds the three arguments of one SysKey_DeleteAllKey() call, in order.
            // The first is matched against column 32010 and the second against 32011, as the two
            // searches below show.
            const char* const chiaviVecchie[][3] = { { "CONTROLLACONTA", "", "" },
                { "DLG_IMPORTACONTA", "", "" }, { "IMPORTACONTA_CONTI", "", "" },
                { "IMPORTACONTA_MOV", "", "" }, { "IMPORTACONTA_CODIVA", "", "" },
                { "IMPORTACONTA_CAMBI", "", "" }, { "CARTELLA", "DATIBASECARTELLA", "lastPage" },
                { "CONTA", "RIPORTASALDI", "" }, { "CONTBASE", "REPORT1", "" },
                { "CONTADATIBASE", "SCHEDACONTOTUTTE", "" }, { "CONTADATIBASE", "GIORNALE", "" },
                { "MAINWINDOW", "", "" } };
            for (const auto& k : chiaviVecchie)
                righe.SysKey_DeleteAllKey(
                    QLatin1String(k[0]), QLatin1String(k[1]), QLatin1String(k[2]));
            // The keys are gathered first and deleted in a second loop, because deleting rows
            // while walking them by index would shift the rows that follow and skip some.
            QStringList vedute;
            for (int i = 0; i < righe.count(); ++i) {
                if (righe.at(i)->CampoDatiGetString(32011) == QLatin1String("PARAMSHOWDATAUNIT"))
                    vedute.append(righe.at(i)->CampoDatiGetString(32010));
            }
            for (const QString& chiave : vedute)
                righe.SysKey_DeleteAllKey(chiave, QStringLiteral("PARAMSHOWDATAUNIT"), QString());
            righe.SysKey_DeleteAllKey(
                QStringLiteral("PREFERITI"), QStringLiteral("RubricaFormatiEtichette"), QString());
            righe.SysKey_DeleteAllKey(
                QStringLiteral("PREFERITI"), QStringLiteral("ReportEnhancedGruppi"), QString());
            // Runs after the two deletions above, so those lists are no longer among the ids
            // found. The ids are copied out because the loop below removes rows from the same
            // table.
            QStringList liste;
            for (int i = 0; i < righe.count(); ++i) {
                if (righe.at(i)->CampoDatiGetString(32010) == QLatin1String("PREFERITI"))
                    liste.append(righe.at(i)->CampoDatiGetString(32011));
            }
            // A list can occupy several rows, each repeating its id; without this it would be
            // processed once per row.
            liste.removeDuplicates();
            for (const QString& id : liste) {
                IPreferiti preferiti(cartella, id, QString());
                preferiti.SetLastPageIndex(0);
                if (preferiti.EsistePreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT)))
                    preferiti.EliminaPreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT));
                for (const char* vecchio : preferitiVecchi) {
                    if (preferiti.EsistePreferito(QLatin1String(vecchio)))
                        preferiti.EliminaPreferito(QLatin1String(vecchio));
                }
                // A list left with no names loses its stored rows altogether; one that still has
                // favourites is saved with the removals applied. For example, a list holding just
                // one of the old names disappears, while one that also holds a user's own name
                // keeps that name.
                if (preferiti.GetNomiPreferiti().isEmpty())
                    righe.SysKey_DeleteAllKey(QStringLiteral("PREFERITI"), id, QString());
                else
                    preferiti.Salva(true);
            }
        }
        KDTabDati* mov = cartella->GetTabDati(103);
        if (mov) {
            // These two columns are emptied in every base-list row, whatever keepData says; the
            // rows themselves stay.
            mov->GetRigheMap(KDTabDati::ListaBase)->CampoDatiVuotaTutti(1142);
            mov->GetRigheMap(KDTabDati::ListaBase)->CampoDatiVuotaTutti(1113);
        }
        if (!keepData) {
            d.usaSegnoMenoComeSeparatoreSegmenti = false;
            // The presence of list 2 is tested before it is fetched, as not every document needs
            // to have it.
            if (mov && mov->ContainsListId(2))
                mov->GetRigheMap(2)->clear();
        }
        // Must stay ahead of SetParametriColonne(), which looks at csGruppo. That field is among
        // those carried over, so the check there still sees the group of the original document.
        resetSettings(d.Clienti, keepData);
        resetSettings(d.Fornitori, keepData);
    }
    if (!keepData) {
        ConvertiEsempio_DataDesc(dati.intestazione1);
        ConvertiEsempio_DataDesc(dati.intestazione2);
        if (contBase) {
            DatiBaseConta& d = contBase->datiBaseConta;
            const int inizio = CDate::GetAnno(d.DataInizio);
            const int fine = CDate::GetAnno(d.DataFine);
            // Dates are moved only when start and end share a year, since all of them receive the
            // same new one. A period from July 2019 to June 2020 would otherwise end before it
            // starts, so such a document keeps its dates and gets a message instead.
            if (inizio == fine) {
                if (KDTabDati* mov = cartella->GetTabDati(103))
                    ConvertiEsempio_DataMov(mov->GetRigheMap(KDTabDati::ListaBase));
                ConvertiEsempio_Data(d.DataInizio);
                ConvertiEsempio_Data(d.DataFine);
            } else {
                message(QStringLiteral("La contabilità è su più anni (%1-%2), le date non saranno "
                                       "convertite")
                            .arg(inizio)
                            .arg(fine));
            }
        }
    }
    SetParametriColonne();
}

void Examples::ConvertiEsempio_Data(QString& data)
{
    // Anchored at the start, so only a leading year from 2000 to 2029 is replaced and the month
    // and day behind it stay. "2019" at the start matches, "2031" does not. Being static, the
    // expression is built once and reused for each row.
    static const QRegularExpression anno(QStringLiteral("^20[0-2]{1}[0-9]{1}"));
    if (!data.isEmpty())
        replaceYears(data, anno);
}

void Examples::ConvertiEsempio_DataDesc(QString& testo)
{
    // Without the anchor, each year in the text is replaced, wherever it stands: in "Budget
    // 2018/2019" both numbers become the new year.
    static const QRegularExpression anno(QStringLiteral("20[0-2]{1}[0-9]{1}"));
    replaceYears(testo, anno);
}

// Rewrites column 1010 row by row, reading the value into a local string and storing it back. Rows
// without a date are passed over and stay empty; a null list is accepted and does nothing.
void Examples::ConvertiEsempio_DataMov(RigaList* righe)
{
    if (!righe)
        return;
    for (int i = 0; i < righe->count(); ++i) {
        QString data;
        righe->CampoDatiGet(i, 1010, data);
        if (data.isEmpty())
            continue;
        ConvertiEsempio_Data(data);
        righe->CampoDatiSet(i, 1010, data);
    }
}

// Only turns columns on and hides none, so columns that were already visible remain so.
void Examples::SetParametriColonne()
{
    if (!cartella)
        return;
    KDTabDati* mov = cartella->GetTabDati(103);
    KDTabDati* riassunto = cartella->GetTabDati(111);
    if (!mov)
        return;
    // The country is taken from the file name, ignoring case: "Italy" and "ITALY" both match.
    const bool italiano = cartella->GetNomeFile().toUpper().contains(QLatin1String("ITALY"));
    const auto mostra = [](KDTabDati* tabella, int ncd) {
        tabella->GetVisteList().SetColonnaParametro(
            1, ncd, TipoColonna::COL_VISIBILE, QStringLiteral("1"));
    };
    if (riassunto && italiano) {
        mostra(mov, 1019);
        mostra(mov, 1116);
        mostra(riassunto, 1019);
        mostra(riassunto, 1118);
    }
    // One group, of customers or of suppliers, is enough to show column 1031. This does not depend
    // on the Italian case above.
    if (contBase
        && (!contBase->datiBaseConta.Clienti.csGruppo.isEmpty()
            || !contBase->datiBaseConta.Fornitori.csGruppo.isEmpty()))
        mostra(mov, 1031);
}

// Removes the two report favourites under each name they could carry, then adds them again with
// current settings. Deleting before adding matters: the existence checks further down would
// otherwise keep outdated ones.
void Examples::AggiungiPreferitiResoconto(bool cancellaTutti)
{
    if (!contBase)
        return;
    if (cancellaTutti && cartella->SysKey_GetUnit())
        cartella->SysKey_GetUnit()
            ->GetRigheMap(KDTabDati::ListaBase)
            ->SysKey_DeleteAllKey(
                QStringLiteral("PREFERITI"), contBase->Resoconto_Preferiti().Id(), QString());
    const QLocale lingua = cartella->GetDatiBase().LangCreation();
    const LangModule* modulo = LanguageDll::GetInstance()->GetLanguageStrict(lingua);
    // Without the module the names could not be given in the creation language, so the method
    // reports it and adds nothing.
    if (!modulo) {
        message(QStringLiteral("Lingua di creazione non trovata: '%1', impossibile aggiungere "
                               "preferiti.")
                    .arg(lingua.name()));
        return;
    }
    const QString nomeMensile = moduleText(modulo, mensile);
    const QString nomeTrimestrale = moduleText(modulo, trimestrale);
    // Earlier runs may have named them in any language the program offers.
    QStringList vecchi { QLatin1String(mensile), QLatin1String(trimestrale) };
    // The English names lead the list, so they are covered whichever modules are installed. Where
    // a module lacks a translation moduleText() yields the English name again; the duplicate is
    // harmless, as deletion is preceded by an existence check.
    for (const LangModule* altro : LanguageDll::GetInstance()->LanguagesList())
        vecchi << moduleText(altro, mensile) << moduleText(altro, trimestrale);

    // Documents that are neither ContDoppia nor ContCassa get no period favourites.
    if (!contDoppia && !contCassa)
        return;
    IPreferiti preferiti = contBase->Resoconto_Preferiti();
    for (const QString& nome : qAsConst(vecchi)) {
        if (preferiti.EsistePreferito(nome))
            preferiti.EliminaPreferito(nome);
    }
    if (!preferiti.EsistePreferito(nomeMensile))
        preferiti.SetParametriPreferito(nomeMensile, reportByPeriods(1));
    if (!preferiti.EsistePreferito(nomeTrimestrale))
        preferiti.SetParametriPreferito(nomeTrimestrale, reportByPeriods(3));
    // Set after the favourite has been added, since it refers to it by name; Salva() comes last so
    // that it covers the deletions, both additions and this choice.
    preferiti.SetPreferitoDiSistema(nomeTrimestrale);
    preferiti.SetLastPageIndex(0);
    preferiti.Salva(true);
}
