#include "kivapp/contbase/contbase_compatibilityoldversions.h"

#include "base/document/classelistapreferiti.h"
#include "base/document/datibasecartella.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversionnum.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/storage/storagetype.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/contcolumns.h"
#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/fornitori_parametri.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni2_versione6.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/texts/cambimsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/hashcalcola.h"

#include <QSet>

namespace {

constexpr int ncdPeriodo[] = { 1030, 1031, 1032, 1033, 1034 };
constexpr int attributiPeriodo[] = { 101, 103, 104, 105 };
constexpr int vistaPeriodo = 15;

} // namespace

void ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(ContBase* contabilita)
{
    if (!contabilita)
        return;
    for (KDTabDati* tabella : { contabilita->tabConti, contabilita->tabCategorie }) {
        if (!tabella)
            continue;
        if (RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase)) {
            for (const int ncd : ncdPeriodo)
                righe->CampoDatiVuotaTutti(ncd);
        }
        DatiSelezionaPeriodo().SetAttributePeriodTabDati(tabella);
    }
    TabContiVistaPeriodo_SetIntestazioneColSegmento(contabilita->tabConti, QString());
    TabContiVistaPeriodo_SetIntestazioneColSegmento(contabilita->tabCategorie, QString());
}

void ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_SetIntestazioneColSegmento(
    KDTabDati* tabella, const QString& testo)
{
    if (!tabella)
        return;
    ColonneVisteContainer& viste = tabella->GetVisteList();
    for (const int ncd : ncdPeriodo)
        viste.SetColonnaIntestazione2(ncd, testo);
    for (const int ncd : ncdPeriodo) {
        for (const int attributo : attributiPeriodo)
            viste.SetColonnaParametro(ncd, TipoColonna::colParam(attributo), testo);
    }
}

void ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(
    ContBase* contabilita)
{
    if (!contabilita)
        return;
    for (KDTabDati* tabella : { contabilita->tabConti, contabilita->tabCategorie }) {
        if (tabella && tabella->GetVisteList().VistaExist(vistaPeriodo))
            tabella->GetVisteList().RemoveVista(vistaPeriodo);
    }
}

// ------------------------------------------------------- conversions 5 to 8

namespace {

constexpr int kConti = 100;
constexpr int kCategorie = 101;
constexpr int kMovimenti = 103;
constexpr int kBudget = 106;
constexpr int kIvaCod = 110;

// H and L: the highest version that ever saved the file and the last one.
struct FileVersions
{
    explicit FileVersions(const KivCartella* cartella)
        : massima(cartella->GetVersioneMassima())
        , ultima(cartella->GetVersioneUltimoSalvataggio())
    {
    }

    // Both strict; an empty version is 0.0.0.0, older than every real one.
    static bool olderThan(const CProgrVersionNum& v, const char* x)
    {
        return CProgrVersionNum(QLatin1String(x)) > v;
    }
    static bool newerThan(const CProgrVersionNum& v, const char* x)
    {
        return CProgrVersionNum(QLatin1String(x)) < v;
    }
    bool massimaOlder(const char* x) const { return olderThan(massima, x); }
    bool ultimaOlder(const char* x) const { return olderThan(ultima, x); }
    // A generation is done when both versions are past its last release.
    bool bothNewer(const char* x) const { return newerThan(massima, x) && newerThan(ultima, x); }

    CProgrVersionNum massima;
    CProgrVersionNum ultima;
};

// The template document of one conversion, made on first need and released
// at the end of the conversion.
class Template
{
public:
    explicit Template(ContBase* contabilita)
        : contabilita(contabilita)
    {
    }
    ~Template()
    {
        if (motore && ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(motore->GetCartella(), true);
    }
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    void create()
    {
        if (!tried) {
            tried = true;
            motore = ContBase_CompatibilityOldVersions::CreaContBaseNuova(contabilita);
        }
    }
    bool exists() const { return motore != nullptr; }
    KivCartella* document() const { return motore ? motore->GetCartella() : nullptr; }
    KDTabDati* table(int id) const
    {
        return motore ? motore->GetCartella()->GetTabDati(id) : nullptr;
    }

    // Column ncd of the template's table, hidden when asked, into the table.
    void insert(KDTabDati* tabella, int idModello, int ncd, int dopo, bool nascosta) const
    {
        KDTabDati* modello = table(idModello);
        if (!tabella || !modello || !modello->ExistColonna(ncd))
            return;
        TipoColonna colonna = modello->GetColonna(ncd);
        if (nascosta)
            colonna.SetVisible(false);
        ContBase_CompatibilityOldVersions::ColonnaInsertAfterNcd(tabella, colonna, dopo);
    }

private:
    ContBase* contabilita;
    ContBase* motore = nullptr;
    bool tried = false;
};

RigaList* systemKeys(KivCartella* cartella)
{
    KDTabDati* tabella = cartella->SysKey_GetUnit();
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

// A locked file keeps the method its lock chain was hashed with.
void secureHashMethod(ContBase* contabilita)
{
    if (!contabilita->datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty())
        return;
    int& metodo = contabilita->GetCartella()->GetDatiBase().hashMethod;
    metodo = static_cast<int>(HashCalcola::ConvertToSecureAlgorithm(metodo));
}

TipoColonna textColumn(
    ContBase* contabilita, ContaText::TextId testo, int ncd, const TipoDefCampo& def, int larghezza)
{
    TipoColonna colonna(
        TipoNomeCampoCrea(ContaText(testo, -1), contabilita->GetCartella()->LangCurrent()), ncd,
        def, larghezza);
    colonna.SetDiSistema(true);
    return colonna;
}

QString favouritesValue(RigaList& chiavi, const QString& lista)
{
    QString valore;
    chiavi.SysKey_GetValue(valore, QStringLiteral("PREFERITI"), lista, QString());
    return valore;
}

} // namespace

ContBase* ContBase_CompatibilityOldVersions::CreaContBaseNuova(ContBase* contabilita)
{
    if (!contabilita || !contabilita->GetCartella() || !ToolMgr::cartMgr)
        return nullptr;
    const OpzioniCreaCartella opzioni(contabilita->GetCartella(), 1);
    KivCartella* nuova = ToolMgr::cartMgr->CreaKivCartella_ConTabelle(opzioni, false);
    if (!nuova)
        return nullptr;
    if (auto* motore = qobject_cast<ContBase*>(nuova->GetKivAction()))
        return motore;
    ToolMgr::cartMgr->RilasciaKivCartella(nuova, true);
    return nullptr;
}

void ContBase_CompatibilityOldVersions::ColonnaInsertAfterNcd(
    KDTabDati* tabella, const TipoColonna& colonna, int dopo)
{
    if (!tabella || tabella->ExistColonna(colonna.GetNrCampoDati()))
        return;
    ColonneVisteContainer& viste = tabella->GetVisteList();
    if (!tabella->ExistColonna(dopo))
        dopo = 0;
    viste.ColonnaInsertAfterNcd(colonna, dopo);
}

void ContBase_CompatibilityOldVersions::ConversioneVersione5(ContBase* contabilita)
{
    if (!contabilita || !contabilita->GetCartella())
        return;
    KivCartella* cartella = contabilita->GetCartella();
    const FileVersions versioni(cartella);
    if (versioni.bothNewer("5.9.0"))
        return;
    secureHashMethod(contabilita);
    DatiBaseConta& dati = contabilita->datiBaseConta;
    KDTabDati* conti = contabilita->tabConti;
    KDTabDati* mov = contabilita->tabMov;
    Template modello(contabilita);

    if (conti && contabilita->tabIvaCod && !conti->ExistColonna(1017)) {
        modello.create();
        for (KDTabDati* tabella : { conti, contabilita->tabCategorie })
            modello.insert(tabella, tabella ? tabella->GetId() : 0, 1017, 1042, true);
    }
    if (versioni.ultimaOlder("5.0.7") && contabilita->IsDoppia()) {
        ReportBilancioOpzioni opzioni(cartella);
        opzioni.ConvertFrom_ContCampo(contabilita->report1Variabili, 0);
        opzioni.csInt_CurrentCE = opzioni.csInt_CurrentBil;
        opzioni.csInt_PrecCE = opzioni.csInt_PrecBil;
        opzioni.ConvertTo_ContCampo(contabilita->report1Variabili, 0);
        if (RigaList* chiavi = systemKeys(cartella))
            chiavi->SysKey_ContCampoSet(contabilita->report1Variabili, QStringLiteral("CONTBASE"),
                QStringLiteral("REPORT1"), QStringLiteral("Variabili"));
    }
    if (conti && versioni.massimaOlder("5.0.4") && conti->ExistColonna(1041)) {
        TipoColonna fiscale = textColumn(
            contabilita, ContaText::CD_CONTI_NUMERO_FISCALE, 1041, TipoDefCampo(TVC_TESTO), 250);
        fiscale.SetVisible(false);
        conti->GetVisteList().ColonnaReplace(fiscale, true);
    }
    if (mov && versioni.ultimaOlder("5.0.5")) {
        RigaList& righe = *mov->GetRigheMap(RigaList::ListaBase);
        for (int i = 0; i < righe.count(); ++i) {
            TipoRiga riga;
            righe.RigaGet(i, riga);
            if (riga.protezione == TipoRiga::TipoProtezione(2)
                || !riga.CampoDatiGetString(1111).startsWith(QLatin1Char('-')))
                continue;
            const QString imponibile = riga.CampoDatiGetString(1100);
            if (imponibile.isEmpty() || CStringNumero::ImportoGetSign(imponibile) <= 0)
                continue;
            righe.CampoDatiSet(i, 1100, CStringNumero::ImportoSetSegnoNegativo(imponibile));
        }
    }
    if (versioni.massimaOlder("5.0.6")) {
        if (conti) {
            dati.ConIndirizziInTabConti = conti->ExistColonna(1100);
            dati.ConDivisa2 = conti->ExistColonna(1058);
        }
        if (mov)
            dati.ConCentriDiCosto = mov->ExistColonna(1020);
    }
    if (modello.exists() && versioni.massimaOlder("5.0.5"))
        StorageType::AggiornaVersion400_MettiNomiXML(cartella, modello.document());
    if (KDTabDati* totali = contabilita->tabTotali) {
        if (totali->ExistColonna(1350)) {
            totali->GetRigheMap(RigaList::ListaBase)->CampoDatiVuotaTutti(1350);
            totali->GetVisteList().RemoveColonna(1350);
        }
    }
}

void ContBase_CompatibilityOldVersions::ConversioneVersione6(ContBase* contabilita)
{
    if (!contabilita || !contabilita->GetCartella())
        return;
    KivCartella* cartella = contabilita->GetCartella();
    const FileVersions versioni(cartella);
    if (versioni.bothNewer("6.9.0"))
        return;
    secureHashMethod(contabilita);
    DatiBaseConta& dati = contabilita->datiBaseConta;
    KDTabDati* mov = contabilita->tabMov;
    const QList<KDTabDati*> tabelleMov
        = { mov, contabilita->tabRiassuntoIva, contabilita->tabSchedaConto };

    bool tipoDoc = false;
    bool nonDeducibile = false;
    bool extra = false;
    if (mov) {
        tipoDoc = !mov->ExistColonna(1030);
        if (contabilita->tabRiassuntoIva && dati.BloccoRegistrazioni_ActualDate.isEmpty()) {
            nonDeducibile = !mov->ExistColonna(1126);
            extra = !mov->ExistColonna(1110);
        }
    }
    Template modello(contabilita);
    if (tipoDoc || nonDeducibile || extra)
        modello.create();
    if (modello.exists()) {
        KDTabDati* movModello = modello.table(kMovimenti);
        if (nonDeducibile && movModello) {
            const QString nomeXml = movModello->GetColonna(1116).GetNomeCampoXML();
            for (KDTabDati* tabella : tabelleMov)
                modello.insert(tabella, kMovimenti, 1126, 1116, true);
            for (KDTabDati* tabella : tabelleMov) {
                if (tabella && movModello->ExistColonna(1116))
                    tabella->GetVisteList().SetColonnaParametro(
                        1116, TipoColonna::COL_NOMECAMPOXML, nomeXml);
            }
        }
        if (tipoDoc) {
            for (KDTabDati* tabella : tabelleMov) {
                modello.insert(tabella, kMovimenti, 1030, 1019, true);
                modello.insert(tabella, kMovimenti, 1031, 1030, true);
            }
        }
        if (extra) {
            for (KDTabDati* tabella : tabelleMov)
                modello.insert(tabella, kMovimenti, 1110, 1111, true);
        }
    }
    RigaList* chiavi = systemKeys(cartella);
    if (versioni.ultimaOlder("6.0.0")) {
        if (chiavi)
            chiavi->SysKey_DeleteAllKey(QStringLiteral("IMPORTACONTA"), QString(), QString());
        if (contabilita->IsDoppia() && contabilita->tabConti
            && contabilita->tabConti->GetVisteList().VistaExist(1)) {
            ColonnaList vista = contabilita->tabConti->GetVisteList().GetVista(1);
            vista.SetColonnaVisibile(4, true);
            contabilita->tabConti->GetVisteList().SetVista(vista);
        }
        TabContiVistaPeriodo_VuotaColonne(contabilita);
    }
    if (versioni.massimaOlder("6.0.0")) {
        for (KDTabDati* tabella : { contabilita->tabConti, contabilita->tabCategorie }) {
            if (!tabella)
                continue;
            const RigaList& righe = *tabella->GetRigheMap(RigaList::ListaBase);
            for (int i = 0; i < righe.count(); ++i) {
                if (righe.at(i)->CampoDatiGetString(1011).contains(QLatin1Char('-'))) {
                    dati.usaSegnoMenoComeSeparatoreSegmenti = false;
                    break;
                }
            }
        }
    }
    if (chiavi && versioni.massima == CProgrVersionNum(QStringLiteral("6.0.0"))) {
        const struct
        {
            int ncd;
            const char* vecchio;
            const char* nuovo;
        } sostituzioni[] = { { 32010, "REPORTAPP", "PREFERITI" },
            { 32011, "BilReport1", "ReportEnhancedSemplice" },
            { 32011, "REPORT_CE", "ReportEnhancedGruppi" },
            { 32011, "RESOCONTO1", "AccountingReport" } };
        for (const auto& s : sostituzioni) {
            QString vecchio = QLatin1String(s.vecchio);
            QString nuovo = QLatin1String(s.nuovo);
            chiavi->CampoDatiReplaceTextAllRighe(s.ncd, vecchio, nuovo);
        }
    }
    if (mov && versioni.massimaOlder("6.0.4"))
        mov->GetVisteList().SetColonnaParametro(
            1027, TipoColonna::COL_FORMATO, QLatin1String(ContBase::DEFAULT_LINK_FORMAT));
    if (chiavi && versioni.massimaOlder("6.0.9")) {
        const QPair<const char*, const char*> nomi[]
            = { { "Archiviaexcel", "ArchiviaExcel" }, { "Archiviahtml", "ArchiviaHtml" },
                  { "Archiviaxml", "ArchiviaXml" }, { "Archiviapdf", "ArchiviaPdf" } };
        const QString preferiti = QStringLiteral("PREFERITI");
        for (const auto& n : nomi) {
            QString valore;
            if (chiavi->SysKey_GetValue(valore, preferiti, QLatin1String(n.first), QString()))
                chiavi->SysKey_SetValue(valore, preferiti, QLatin1String(n.second), QString());
        }
    }
}

void ContBase_CompatibilityOldVersions::ConversioneVersione7(ContBase* contabilita)
{
    if (!contabilita || !contabilita->GetCartella())
        return;
    KivCartella* cartella = contabilita->GetCartella();
    const FileVersions versioni(cartella);
    if (versioni.bothNewer("8.0.5"))
        return;
    secureHashMethod(contabilita);
    DatiBaseConta& dati = contabilita->datiBaseConta;
    KDTabDati* conti = contabilita->tabConti;
    KDTabDati* categorie = contabilita->tabCategorie;
    KDTabDati* mov = contabilita->tabMov;
    KDTabDati* iva = contabilita->tabIvaCod;
    KDTabDati* budget = contabilita->tabBudget;
    KDTabDati* scheda = contabilita->tabSchedaConto;
    KDTabDati* riassunto = contabilita->tabRiassuntoIva;
    const auto manca
        = [](KDTabDati* tabella, int ncd) { return tabella && !tabella->ExistColonna(ncd); };
    const bool conIva = dati.ConIva && iva;
    const bool multi = dati.ConMultidivisa;
    const bool indirizzi = dati.ConIndirizziInTabConti;
    struct Passo
    {
        bool applica;
        QList<KDTabDati*> tabelle;
        int ncd;
        int dopo;
        bool nascosta;
        int vista;
    };
    const QList<Passo> passi = {
        { manca(conti, 1021), { conti, categorie }, 1021, 1012, true, 18 },
        { manca(conti, 1039), { conti, categorie }, 1039, 1038, true, 0 },
        { conIva && manca(iva, 1027), { iva }, 1027, 1012, true, 10 },
        { conIva && manca(iva, 1026), { iva }, 1026, 1019, false, 10 },
        { manca(mov, 1032), { mov }, 1032, 1027, true, 0 },
        { conIva && manca(mov, 1131) && dati.BloccoRegistrazioni_ActualDate.isEmpty(),
            { mov, budget }, 1131, 1111, true, 0 },
        { multi && manca(conti, 1060), { conti }, 1060, 1027, true, 0 },
        { multi && manca(conti, 1060), { conti }, 1061, 1060, true, 0 },
        { multi && manca(conti, 1062), { conti }, 1062, 1021, true, 18 },
        { indirizzi && manca(conti, 1117), { conti }, 1117, 1110, true, 0 },
        { indirizzi && manca(conti, 1118), { conti }, 1118, 1117, true, 0 },
        { indirizzi && manca(conti, 1134), { conti }, 1134, 1126, true, 0 },
        { manca(scheda, 1364), { scheda }, 1364, contabilita->IsCassaOSemplice() ? 1356 : 1026,
            true, 0 },
        { contabilita->IsSemplice() && manca(mov, 1352), { mov }, 1352, 1351, false, 0 },
    };
    Template modello(contabilita);
    for (const Passo& p : passi) {
        if (p.applica)
            modello.create();
    }
    if (modello.exists()) {
        for (const Passo& p : passi) {
            if (!p.applica)
                continue;
            for (KDTabDati* tabella : p.tabelle) {
                if (!tabella || tabella->ExistColonna(p.ncd))
                    continue;
                modello.insert(tabella, tabella->GetId(), p.ncd, p.dopo, p.nascosta);
                if (!tabella->ExistColonna(p.ncd))
                    continue;
                if (p.ncd == 1131)
                    tabella->GetVisteList().SetColonnaParametro(
                        1131, TipoColonna::COL_DISISTEMAPROTETTO, QStringLiteral("1"));
                if (p.vista)
                    tabella->GetVisteList().SetColonnaVisibileInVista(p.vista, p.ncd, true);
            }
        }
    }

    RigaList* chiavi = systemKeys(cartella);
    if (versioni.massimaOlder("7.0.1")) {
        ConversioneVersione7_TabMovEliminaColonneCartaCredito(contabilita);
        const char* const liste[] = { "ReportEnhancedGruppi", "AccountingReport",
            "ReportEnhancedSemplice", "ReportEnhancedGruppiJC" };
        for (const char* lista : liste) {
            if (!chiavi)
                break;
            QString valore = favouritesValue(*chiavi, QLatin1String(lista));
            if (valore.isEmpty())
                continue;
            valore.replace(QLatin1String("ContiPerPeriodo_Parametri"),
                QLatin1String("SuddivisioneSerie_Parametri"));
            if (qstrcmp(lista, "ReportEnhancedGruppiJC") == 0)
                valore.replace(QLatin1String("ReportBilancioOpzioni2JC"),
                    QLatin1String("ReportBilancioPerGruppi_Parametri"));
            chiavi->SysKey_SetValue(
                valore, QStringLiteral("PREFERITI"), QLatin1String(lista), QString());
        }
    }
    if (versioni.massimaOlder("7.0.0") && chiavi && contabilita->IsDoppia() && conti
        && !favouritesValue(*chiavi, QStringLiteral("ReportEnhancedGruppi")).isEmpty())
        convertGroupsReportFavourites(contabilita);
    if (conti && versioni.ultimaOlder("7.0.2"))
        conti->GetRigheMap(RigaList::ListaBase)->CampoDatiVuotaTutti(1019);
    KDTabDati* cambi = contabilita->tabCambi;
    if (cambi && versioni.ultimaOlder("7.0.4") && !cambi->GetVisteList().VistaExist(13)) {
        ColonneVisteContainer& viste = cambi->GetVisteList();
        ColonnaList storico = viste.GetVista(1);
        storico.SetNrVista(13);
        storico.SetNomeVista(TipoNomeCampoCrea(ContaText(ContaText::CAMBI_NOMEVISTA_STORICO, -1),
                                 cartella->LangCurrent()),
            true);
        storico.SetColonnaVisibile(1019, true);
        if (viste.CountViste() > 0)
            viste.InsertVista(1, storico);
        else
            viste.AppendVista(storico);
    }
    if (mov && versioni.ultimaOlder("7.0.5")) {
        const TipoColonna fattura = textColumn(
            contabilita, ContaText::CD_MOV_DOC_INVOICE, 1031, TipoDefCampo(TVC_TESTO), 100);
        const auto testi = [&](KDTabDati* tabella) {
            if (!tabella)
                return;
            ColonneVisteContainer& viste = tabella->GetVisteList();
            viste.SetColonnaParametro(
                1031, TipoColonna::COL_INTESTAZIONE1, fattura.GetIntestazione1());
            viste.SetColonnaParametro(
                1031, TipoColonna::COL_INTESTAZIONE2, fattura.GetIntestazione2());
            viste.SetColonnaParametro(1031, TipoColonna::COL_DESCRIZIONE, fattura.GetDescrizione());
            viste.SetColonnaParametro(1031, TipoColonna::COL_NOMECAMPO, fattura.GetNomeCampo());
            viste.SetColonnaParametro(
                1031, TipoColonna::COL_NOMECAMPOXML, fattura.GetNomeCampoXML());
        };
        testi(mov);
        if (conti)
            dati.ConColonneDatev = contabilita->ColonneDatevExist();
        for (KDTabDati* tabella : { riassunto, scheda, budget })
            testi(tabella);
    }
    const DatiBaseCartella& datiBase = cartella->GetDatiBase();
    const QList<KDTabDati*> conMovimenti = { mov, scheda, budget, riassunto };
    if (mov && versioni.massimaOlder("8.0.5")) {
        if (!mov->ExistColonna(1033)) {
            const TipoColonna colonna = ContColumns::CreateColonna(
                1033, ContColumns::CD_GENERAL_INVOICE_PRINTED, datiBase);
            for (KDTabDati* tabella : conMovimenti)
                ColonnaInsertAfterNcd(tabella, colonna, 1031);
        }
        if (!mov->ExistColonna(1034)) {
            const TipoColonna colonna
                = ContColumns::CreateColonna(1034, ContColumns::CD_GENERAL_DATA_EXPECTED, datiBase);
            for (KDTabDati* tabella : conMovimenti)
                ColonnaInsertAfterNcd(tabella, colonna, 1016);
        }
    }
    if (budget && versioni.massimaOlder("8.0.4")) {
        const struct
        {
            int ncd;
            ContColumns::TextId id;
            int dopo;
        } articoli[] = {
            { 1038, ContColumns::CD_GENERAL_ITEM_ID,
                contabilita->IsCassaOSemplice() ? 1026 : 1357 },
            { 1035, ContColumns::CD_GENERAL_ITEM_QUANTITY, 1038 },
            { 1036, ContColumns::CD_GENERAL_ITEM_UNITREF, 1035 },
            { 1037, ContColumns::CD_GENERAL_ITEM_UNITPRICE, 1036 },
        };
        for (const auto& a : articoli)
            ColonnaInsertAfterNcd(
                budget, ContColumns::CreateColonna(a.ncd, a.id, datiBase), a.dopo);
    }
    if (versioni.massimaOlder("7.0.8")) {
        const Clienti_Parametri clienti;
        const Fornitori_Parametri fornitori;
        const auto termini
            = [](ClientiFornitori_Parametri& a, const ClientiFornitori_Parametri& da) {
                  a.csPrimoTermineRichiamoInGiorni = da.csPrimoTermineRichiamoInGiorni;
                  a.csSecondoTermineRichiamoInGiorni = da.csSecondoTermineRichiamoInGiorni;
                  a.csTerzoTermineRichiamoInGiorni = da.csTerzoTermineRichiamoInGiorni;
              };
        termini(dati.Clienti, clienti);
        termini(dati.Fornitori, fornitori);
    }
}

void ContBase_CompatibilityOldVersions::convertGroupsReportFavourites(ContBase* contabilita)
{
    KivCartella* cartella = contabilita->GetCartella();
    ReportBilancioPerGruppi_Parametri opzioni(contabilita, 24000);
    IPreferiti preferiti = contabilita->PreferitiGetParam(QStringLiteral("ReportEnhancedGruppiJC"));
    const QString nome
        = AppText(AppText::PREFERITI_DA_VERSIONE_PRECEDENTE, -1).addArg(QStringLiteral("6"));
    if (preferiti.EsistePreferito(nome))
        preferiti.GetParametriPreferito(nome, opzioni);
    ReportBilancioOpzioni2_Versione6 vecchie(cartella);
    ClasseListaPreferiti().Inizializza_ConPredefinito(
        cartella, vecchie, QStringLiteral("ReportEnhancedGruppi"));
    opzioni.LeggiParametriReportBilancioOpzioni2(vecchie, cartella->LangCurrent());
    opzioni.lastPage = 0;
    preferiti.SetParametriPreferito(nome, opzioni);
    preferiti.Salva(true);
}

void ContBase_CompatibilityOldVersions::ConversioneVersione8(ContBase* contabilita)
{
    if (!contabilita || !contabilita->GetCartella())
        return;
    // Nothing of the version-8 generation needs converting yet.
    if (FileVersions(contabilita->GetCartella()).bothNewer("8.0.5"))
        return;
}

bool ContBase_CompatibilityOldVersions::ConversioneVersione7_CambiMultimoneta(ContBase* contabilita)
{
    if (!contabilita || !contabilita->GetCartella())
        return true;
    KivCartella* cartella = contabilita->GetCartella();
    const FileVersions versioni(cartella);
    KDTabDati* cambi = contabilita->tabCambi;
    if (FileVersions::newerThan(versioni.massima, "7.0.0") || !contabilita->IsDoppia()
        || !contabilita->datiBaseConta.ConMultidivisa || !cambi)
        return true;
    cartella->SysKey_SetVaribiliConValoriSysKey();
    const QString base = contabilita->datiBaseConta.DivisaBase;
    const CDecimal uno(QStringLiteral("1"));
    const CDecimal menoUno(QStringLiteral("-1"));
    QSet<QString> divise;
    QList<int> righeCambi;
    const RigaList& tassi = *cambi->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < tassi.count(); ++i) {
        const TipoRiga* riga = tassi.at(i);
        const QString riferimento = riga->CampoDatiGetString(1018);
        const QString divisa = riga->CampoDatiGetString(1010);
        const CDecimal moltiplicatore(riga->CampoDatiGetString(1013));
        if (riferimento == base && CDecimal() < moltiplicatore && moltiplicatore != uno) {
            divise.insert(divisa);
            righeCambi.append(i);
        }
        if (divisa == base && moltiplicatore < CDecimal() && moltiplicatore != menoUno) {
            divise.insert(riferimento);
            righeCambi.append(i);
        }
    }
    const auto usata = [&](KDTabDati* tabella, int ncdImporto, int ncdDivisa) {
        if (!tabella)
            return false;
        const RigaList& righe = *tabella->GetRigheMap(RigaList::ListaBase);
        for (int i = 0; i < righe.count(); ++i) {
            const TipoRiga* riga = righe.at(i);
            if (!riga->CampoDatiGetString(ncdImporto).isEmpty()
                && divise.contains(riga->CampoDatiGetString(ncdDivisa)))
                return true;
        }
        return false;
    };
    if (divise.isEmpty()
        || !(usata(contabilita->tabConti, 1051, 1050) || usata(contabilita->tabMov, 1371, 1370)))
        return true;
    if (MsgMgr* messaggi = ToolMgr::msgMgr) {
        messaggi->Aggiungi(CambiMsg(CambiMsg::CAMBINONCOMPATIBILI, -1), nullptr);
        for (const int riga : righeCambi)
            messaggi->Aggiungi(CambiMsg(CambiMsg::MOLTNONCOMPATIBILE, -1), cambi, riga, 1013);
    }
    cartella->SetReadOnly();
    contabilita->datiBaseConta.DeveRicalcolareTutto = true;
    if (RigaList* chiavi = systemKeys(cartella))
        chiavi->SysKey_SetValue(QStringLiteral("1"), QStringLiteral("CONTADATIBASE"),
            QStringLiteral("CONTAVALORI"), QStringLiteral("DeveRicalcolareTutto"));
    return true;
}

void ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovEliminaColonneCartaCredito(
    ContBase* contabilita)
{
    KDTabDati* mov = contabilita ? contabilita->tabMov : nullptr;
    if (!mov || (!mov->ExistColonna(1113) && !mov->ExistColonna(1142))
        || mov->GetRigheMap(RigaList::ListaBase)->IsCampoDatiUsed(1113, 1142, 0))
        return;
    for (KDTabDati* tabella : { mov, contabilita->tabRiassuntoIva, contabilita->tabSchedaConto }) {
        if (!tabella)
            continue;
        tabella->GetVisteList().RemoveColonna(1113);
        tabella->GetVisteList().RemoveColonna(1142);
    }
}

void ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovCreaColonneCartaCredito(
    ContBase* contabilita)
{
    KDTabDati* mov = contabilita ? contabilita->tabMov : nullptr;
    if (!mov)
        return;
    const QList<KDTabDati*> tabelle
        = { mov, contabilita->tabRiassuntoIva, contabilita->tabSchedaConto };
    if (!mov->ExistColonna(1113)) {
        TipoDefCampo def(TVC_NUMERO);
        def.arrotonda = CArrotonda(
            2, contabilita->GetCartella()->GetDatiBase().GetArrotondaImporto().roundType());
        def.SetValMin(QStringLiteral("0"));
        TipoColonna colonna
            = textColumn(contabilita, ContaText::CD_MOV_IVA_PERC_TRATTCC, 1113, def, 150);
        colonna.SetVisible(false);
        for (KDTabDati* tabella : tabelle)
            ColonnaInsertAfterNcd(tabella, colonna, 1119);
    }
    if (!mov->ExistColonna(1142)) {
        TipoDefCampo def(TVC_IMPORTO);
        def.arrotonda = contabilita->GetCartella()->GetDatiBase().GetArrotondaImporto();
        TipoColonna colonna
            = textColumn(contabilita, ContaText::CD_MOV_IVA_IMPORTO_TRATTCC, 1142, def, 200);
        colonna.SetDiSistemaProtetto(true);
        colonna.SetVisible(false);
        for (KDTabDati* tabella : tabelle)
            ColonnaInsertAfterNcd(tabella, colonna, 1113);
    }
}
