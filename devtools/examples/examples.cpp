// The checks of the example library.
#include "devtools/examples/examples.h"

#include "base/document/datibasecartella.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/cprogrversion.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/parametri_controllaconta.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"
#include "kivapp/filtri/core/jstestresults.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"
#include "system/cdate.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <climits>

namespace {

// Table ids handed to GetTabDati: accounts, categories, transactions and VAT codes. The check of
// temporary fields also visits further tables, whose ids are written there as plain numbers.
constexpr int kConti = 100;
constexpr int kCategorie = 101;
constexpr int kMovimenti = 103;
constexpr int kIvaCod = 110;
// Days expected in each of the three reminder terms, for customers and suppliers alike; a
// different value in one of the six fields is reported.
constexpr int kTermineRichiamo = 30;
// The working column of the row options of the statement with groups.
constexpr int kColonnaGruppi = 24000;

// Names of favourites that an example must not keep. They are compared whole and with case, so a
// longer name that merely contains one of them passes.
const char* const preferitiVecchi[]
    = { "From Kivara 6", "Aus Kivara 6", "Depuis Kivara 6", "Da Kivara 6" };

// Adds a message tied to no document, for findings about the catalogue or a folder. The cast on
// the null pointer picks the overload that takes a document, since Aggiungi also has forms for a
// table cell and for a ready message. Without a message manager the finding is dropped.
void addValue(const QString& testo, const QString& valore)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, valore, static_cast<KivCartella*>(nullptr));
}

// Ties the message to a cell of a table. Callers pass row -1 when the finding concerns the table
// as a whole and not one row.
void addCell(const QString& testo, KDTabDati* tabella, int riga, int colonna)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, tabella, riga, colonna);
}

// Loads a document through the cart manager, or gives null when there is no manager. Callers test
// the result and pair each successful load with release(), except where a document is kept because
// it has messages.
KivCartella* openExample(const QString& nome)
{
    if (!ToolMgr::cartMgr)
        return nullptr;
    return ToolMgr::cartMgr->LeggiDaFile(nome, QString(), true);
}

void release(KivCartella* cartella)
{
    if (ToolMgr::cartMgr && cartella)
        ToolMgr::cartMgr->RilasciaKivCartella(cartella, false);
}

// Both ranges include their ends: 900, 906, 24000 and 31000 are temporary, while 907 and 31001 are
// not. The working column of the statement with groups, 24000, falls inside the second range.
bool isTemporaryField(int n)
{
    return (n >= 24000 && n <= 31000) || (n >= 900 && n <= 906);
}

bool used(const TipoRiga& riga, int ncd)
{
    return riga.IsCampoDatiUsed(ncd);
}

} // namespace

const QString Examples::NEW_YEAR_DATE = QStringLiteral("2017");

// Casts the document's engine to each bookkeeping type; a pointer stays null when the document is
// null or its engine is of another type. ControllaEsempio relies on this and leaves documents
// without a ContBase engine alone. The object does not release the document, so whoever opened it
// still has to.
Examples::Examples(KivCartella* documento)
    : cartella(documento)
{
    KivAction* motore = documento ? documento->GetKivAction() : nullptr;
    contBase = qobject_cast<ContBase*>(motore);
    contDoppia = qobject_cast<ContDoppia*>(motore);
    contCassa = qobject_cast<ContCassa*>(motore);
}

void Examples::message(const QString& testo)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, cartella);
}

// Accepts a list of codes separated by semicolons as soon as one of them is valid, so "xx;de"
// passes because of "de". An empty list fails: the split yields one empty part, which matches none
// of the tests.
bool Examples::ControlloSiglaCountry(const QString& sigle)
{
    for (const QString& parte : sigle.split(QLatin1Char(';'))) {
        if (parte.compare(QLatin1String("GEN"), Qt::CaseInsensitive) == 0
            || parte.compare(QLatin1String("EN_CH"), Qt::CaseInsensitive) == 0)
            return true;
        // QLocale turns a code it does not know into the C locale, named "C", so the comparison
        // with the code itself fails. "de" gives a name such as "de_DE", whose first two letters
        // match; "de_CH" has to match the whole name. The length tests refuse codes of another
        // size, including those with a stray space.
        const QString nome = QLocale(parte).name();
        if (parte.size() == 2 && parte.compare(nome.left(2), Qt::CaseInsensitive) == 0)
            return true;
        if (parte.size() == 5 && parte.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Checks the catalogue against the folder in both directions: first that each listed file exists
// and has a valid extension and country, then that each file found is listed and well named, and
// last that the country entries are valid. The first pass fills the set of listed names that the
// second one reads, so their order matters. Language differences are reported but do not change
// the result.
bool Examples::StartControlloCfg(const QString& cartella)
{
    WaitToolAccess progresso(QStringLiteral("Controllo cfg"), 1);
    ListaContCampo catalogo;
    GruppiApplicazioni::GetEsempi_LeggiDaFileDir(catalogo, cartella);
    const QStringList files = exampleFiles(cartella);
    ListaContCampo nazioni;
    GruppiApplicazioni::GetEsempi_EstraiListNazioni(catalogo, nazioni);
    // The wait tool may be absent, so it is tested before each use. The maximum is the sum of the
    // entries handled by the three loops below.
    if (progresso.GetWaitTool())
        progresso->SetMaxCount(catalogo.count() + files.size() + nazioni.count());
    const auto avanza = [&]() {
        if (progresso.GetWaitTool())
            progresso->Step();
    };

    bool errore = false;
    QSet<QString> elencati;
    for (int i = 0; i < catalogo.count(); ++i) {
        ContCampo riga;
        catalogo.GetContCampoAtIndex(i, riga);
        const QString file = riga.CampoDatiGetString(5);
        // Field 5 holds the file and field 6 its countries. Country entries and entries without a
        // file name no example, so they are passed over here; the countries get their own loop at
        // the end.
        if (file.isEmpty() || riga.CampoDatiGetString(1).toLower() == QLatin1String("country")) {
            avanza();
            continue;
        }
        // Recorded before the existence test, with the spelling the catalogue gives; the later
        // search is exact, so both lists must write a path in the same way.
        elencati.insert(file);
        const QString valore = QStringLiteral("CFG ") + file;
        if (!TipoFile::Exists(file)) {
            addValue(QStringLiteral("File not found"), valore);
            errore = true;
            continue;
        }
        const QString estensione = TipoFile::EstraiEstensione(file);
        const QString paesi = riga.CampoDatiGetString(6);
        if (estensione != CProgrVersion::GetFileExtention()
            && estensione != CProgrVersion::GetFileExtentionQuorlex()) {
            addValue(QStringLiteral("File extention not valid"), valore);
            errore = true;
        } else if (!ControlloSiglaCountry(paesi)) {
            addValue(QStringLiteral("Country code not valid"), valore);
            errore = true;
        }
        // GEN stands for no particular language, so there is nothing to compare and the document
        // need not be loaded. Otherwise the first two letters of the field decide: with
        // "de_CH;fr_CH" both the creation and the current language must start with "de", and the
        // second country is not considered.
        if (paesi != QLatin1String("GEN")) {
            if (KivCartella* documento = openExample(file)) {
                const QString prefisso = paesi.left(2);
                const QString creazione = documento->GetDatiBase().LangCreation().name();
                const QString corrente = documento->GetDatiBase().LangCurrent().name();
                if (!creazione.startsWith(prefisso, Qt::CaseInsensitive))
                    addValue(
                        QStringLiteral("Creation language '%1' differ from language '%2' in cfg")
                            .arg(creazione, paesi),
                        valore);
                if (!corrente.startsWith(prefisso, Qt::CaseInsensitive))
                    addValue(
                        QStringLiteral("Current language '%1' differ from language '%2' in cfg")
                            .arg(corrente, paesi),
                        valore);
                release(documento);
            }
        }
        avanza();
    }
    static const QRegularExpression caratteriValidi(QStringLiteral("^[A-Za-z0-9_.\\-]+$"));
    for (const QString& file : files) {
        const QString valore = QStringLiteral("CFG ") + file;
        // The complete base name runs up to the last dot, so "book.v1.ac2" is tested as "book.v1".
        // Dots are therefore among the accepted characters, while spaces and accented letters are
        // not.
        const QString base = QFileInfo(file).completeBaseName();
        if (!caratteriValidi.match(base).hasMatch()) {
            addValue(QStringLiteral("Name of file with one or more invalid characters. Valid "
                                    "characters are [a-zA-Z0-9_-.]"),
                valore);
            errore = true;
        }
        // A file with the base name "exchange" may be absent from the catalogue; the others must
        // be listed.
        if (!elencati.contains(file) && base != QLatin1String("exchange")) {
            addValue(QStringLiteral("File not in cfg"), valore);
            errore = true;
        }
        avanza();
    }
    for (int i = 0; i < nazioni.count(); ++i) {
        ContCampo nazione;
        nazioni.GetContCampoAtIndex(i, nazione);
        const QString codice = nazione.CampoDatiGetString(1);
        if (!ControlloSiglaCountry(codice)) {
            addValue(QStringLiteral("Country code not valid"), QStringLiteral("CFG ") + codice);
            errore = true;
        }
        avanza();
    }
    return !errore;
}

// Reports files whose names end in neither .cfg nor .ac2, going down into subfolders and including
// hidden and system files, which a plain listing would leave out. The suffixes are compared with
// case, so "BOOK.AC2" is reported. An empty folder gives true.
bool Examples::StartControlloFileEstranei(const QString& cartella)
{
    WaitToolAccess progresso(QStringLiteral("Controllo file estranei"), 1);
    bool trovato = false;
    QDirIterator it(
        cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString nome = it.next();
        if (nome.endsWith(QLatin1String(".cfg")) || nome.endsWith(QLatin1String(".ac2")))
            continue;
        addValue(QStringLiteral("File estraneo trovato"), nome);
        trovato = true;
    }
    return !trovato;
}

// Runs the checks on each example of the folder. The result tells only whether the run reached its
// end: findings go to the message manager and do not make it false.
bool Examples::StartControlloEsempi(const QString& cartella, bool keepData)
{
    WaitToolAccess progresso(QStringLiteral("Controllo esempi"), 1);
    const QStringList files = exampleFiles(cartella);
    if (progresso.GetWaitTool())
        progresso->SetMaxCount(files.size() + 1);
    for (const QString& file : files) {
        if (!file.isEmpty() && TipoFile::Exists(file)) {
            WaitToolAccess passo(file, 1);
            if (KivCartella* documento = openExample(file)) {
                Examples esame(documento);
                esame.keepData = keepData;
                esame.ControllaEsempio();
                // A document with messages stays loaded, because those messages refer to it and
                // its tables. One without messages is released at once, which keeps a long run
                // from holding every example in memory; without a message manager each one is
                // released.
                if (!ToolMgr::msgMgr || ToolMgr::msgMgr->GetListaMessaggi(documento).isEmpty())
                    release(documento);
            }
        }
        // A false from Step ends the run early, leaving the remaining files unchecked.
        if (progresso.GetWaitTool() && !progresso->Step())
            return false;
    }
    return true;
}

// Checks a document that is already open and leaves it open; it belongs to the caller. The result
// is true whatever was found, so the findings have to be read from the messages.
bool Examples::StartControlloEsempio(KivCartella* documento, bool keepData)
{
    Examples esame(documento);
    esame.keepData = keepData;
    esame.ControllaEsempio();
    return true;
}

// Goes from the general settings to the tables and ends with the engine's own full check. Each
// finding becomes a message and the later checks still run, so one pass lists everything. The
// result is true even with findings or without a bookkeeping engine.
bool Examples::ControllaEsempio()
{
    if (!contBase)
        return true;
    // Some of these tables exist only in certain kinds of book; ControllaNcdCampi accepts the null
    // pointer of a missing one.
    for (const int id : { kConti, kCategorie, kMovimenti, 106, 105, kIvaCod, 111, 120, 150 })
        ControllaNcdCampi(cartella->GetTabDati(id));

    DatiBaseConta& d = contBase->datiBaseConta;
    const int annoInizio = CDate::GetAnno(d.DataInizio);
    const int annoFine = CDate::GetAnno(d.DataFine);
    // Compares calendar years, not the length of the period: July 2024 to June 2025 is reported
    // although it lasts twelve months. With keepData the check is skipped.
    if (!keepData && annoInizio != annoFine)
        message(
            QStringLiteral("La contabilità è su più anni (%1-%2)").arg(annoInizio).arg(annoFine));
    const int arrotondamento = cartella->GetDatiBase().GetArrotondaImporto().roundType();
    if (arrotondamento == 0 || arrotondamento == 1)
        message(QStringLiteral("La contabilità utilizza un arrotondamento deprecato"));

    if (!d.DataRegistrazioneObbligatoria)
        message(QStringLiteral("Impostazioni base: Opzione data obbligatoria non attivata"));
    if (d.RicalcoloManuale)
        message(QStringLiteral("Impostazioni base: Opzione ricalcolo manuale attivata"));
    if (contBase->IsCassaOSemplice() && !d.segnoCCisSegnoImporto)
        message(QStringLiteral("Impostazioni base: Opzione segno centri di costo segue categoria "
                               "non attivata per contabilità entrate / uscite"));
    if (d.usaSegnoMenoComeSeparatoreSegmenti)
        message(QStringLiteral("Impostazioni base: Opzione utilizza segno meno (-) come "
                               "separatore dei segmenti attivata"));
    if (!d.NomeFileAnnoPrecedente.isEmpty())
        message(QStringLiteral("Impostazioni base: File anno precedente definito"));
    if (d.RiprendiDesMovAnnoPrec)
        message(QStringLiteral("Impostazioni base: Opzione Smart fill con registrazioni "
                               "dell'anno precedente attivata"));

    // Tells only whether the account exists; the table and row that the search also returns are
    // dropped.
    const auto trova = [&](const QString& conto) {
        int tabella = 0;
        int riga = -1;
        return contBase->TrovaContoTabContoID(conto, tabella, riga);
    };
    KDTabDati* conti = cartella->GetTabDati(kConti);
    // Exchange gain and loss accounts are asked for only in a multi-currency double-entry book.
    // Each must be set and must exist in the chart, and each account row must carry a currency in
    // field 1050.
    if (d.ConMultidivisa && contBase->IsDoppia()) {
        if (d.ContoPerditeDiCambio.isEmpty())
            message(QStringLiteral("Impostazioni base: Conto perdite di cambio non definito"));
        else if (!trova(d.ContoPerditeDiCambio))
            message(QStringLiteral("Impostazioni base: Conto perdite di cambio %1 non trovato.")
                        .arg(d.ContoPerditeDiCambio));
        if (d.ContoUtiliDiCambio.isEmpty())
            message(QStringLiteral("Impostazioni base: Conto utili di cambio non definito"));
        else if (!trova(d.ContoUtiliDiCambio))
            message(QStringLiteral("Impostazioni base: Conto utili di cambio %1 non trovato.")
                        .arg(d.ContoUtiliDiCambio));
        if (conti) {
            const RigaList& righe = *conti->GetRigheMap(KDTabDati::ListaBase);
            for (int i = 0; i < righe.count(); ++i) {
                if (used(*righe.at(i), 1011) && !used(*righe.at(i), 1050))
                    addCell(QStringLiteral("Tabella conti: manca la divisa"), conti, i, 1050);
            }
        }
    }
    KDTabDati* iva = cartella->GetTabDati(kIvaCod);
    if (d.ConIva) {
        if (!d.ContoIva.isEmpty() && !trova(d.ContoIva))
            message(QStringLiteral("Impostazioni base: Conto IVA %1 non trovato.").arg(d.ContoIva));
        // Without a general VAT account, each code that has a percentage needs field 1017 filled.
        // A row with code and percentage but an empty 1017 triggers the message; the loop stops
        // there, since one message covers the setting.
        if (d.ContoIva.isEmpty() && iva) {
            const RigaList& righe = *iva->GetRigheMap(KDTabDati::ListaBase);
            for (int i = 0; i < righe.count(); ++i) {
                const TipoRiga& r = *righe.at(i);
                if (!r.CampoDatiGetString(1011).isEmpty() && !r.CampoDatiGetString(1016).isEmpty()
                    && r.CampoDatiGetString(1017).isEmpty()) {
                    message(QStringLiteral("Impostazioni base: Conto IVA non definito"));
                    break;
                }
            }
        }
        if (iva) {
            const RigaList& righe = *iva->GetRigheMap(KDTabDati::ListaBase);
            // Gathered over the whole table before judging, so a few codes without a percentage
            // are allowed as long as one row has one. In the same way, one filled GR is enough for
            // a table with groups.
            bool codici = false, aliquote = false, gruppi = false, gr = false;
            for (int i = 0; i < righe.count(); ++i) {
                const TipoRiga& r = *righe.at(i);
                codici |= !r.CampoDatiGetString(1011).trimmed().isEmpty();
                aliquote |= !r.CampoDatiGetString(1016).trimmed().isEmpty();
                gruppi |= !r.CampoDatiGetString(1010).trimmed().isEmpty();
                gr |= !r.CampoDatiGetString(1013).trimmed().isEmpty();
            }
            if (codici && !aliquote)
                addCell(QStringLiteral("Tabella iva: Codici iva presenti ma nessuna percentuale "
                                       "definita."),
                    iva, -1, 0);
            if (gruppi && !gr)
                addCell(QStringLiteral("Tabella iva: Gruppi presenti ma nessun GR definito."), iva,
                    -1, 0);
            ConfrontaTabIva();
        }
    }
    // The casts give both entries the same base type, which the braced list needs in order to be
    // looped over. The loop ends at the first mismatch, so at most one message appears for the two
    // together.
    for (const auto* p : { static_cast<const ClientiFornitori_Parametri*>(&d.Clienti),
             static_cast<const ClientiFornitori_Parametri*>(&d.Fornitori) }) {
        if (p->csPrimoTermineRichiamoInGiorni != kTermineRichiamo
            || p->csSecondoTermineRichiamoInGiorni != kTermineRichiamo
            || p->csTerzoTermineRichiamoInGiorni != kTermineRichiamo) {
            message(QStringLiteral("Impostazioni base: Clienti e fornitori, termine di richiamo "
                                   "non valido %1")
                        .arg(d.Clienti.csPrimoTermineRichiamoInGiorni));
            break;
        }
    }
    // The setting may name either a group or an account: the group column of the accounts table is
    // searched first, then the accounts. Without an accounts table only the second search is made.
    const auto gruppoTrovato = [&](const QString& gruppo) {
        int riga = -1;
        if (conti && conti->GetRigheMap(KDTabDati::ListaBase)->GetNrRiga(1010, gruppo, riga))
            return true;
        return trova(gruppo);
    };
    if (!d.Clienti.csGruppo.isEmpty() && !gruppoTrovato(d.Clienti.csGruppo))
        message(QStringLiteral("Impostazioni base: gruppo/conto clienti %1 non trovato.")
                    .arg(d.Clienti.csGruppo));
    if (!d.Fornitori.csGruppo.isEmpty() && !gruppoTrovato(d.Fornitori.csGruppo))
        message(QStringLiteral("Impostazioni base: gruppo/conto fornitori %1 non trovato.")
                    .arg(d.Fornitori.csGruppo));
    if ((!d.Clienti.csGruppo.isEmpty() || !d.Fornitori.csGruppo.isEmpty())
        && !d.ConIndirizziInTabConti)
        message(
            QStringLiteral("Trovato gruppo clienti o fornitori senza indirizzi in tabella conti"));

    ControllaTabConti(conti);
    if (KDTabDati* categorie = cartella->GetTabDati(kCategorie))
        ControllaTabConti(categorie);

    if (contDoppia) {
        // The statement with groups checks the chart's sections and profit.
        ReportBilancioPerGruppi_Parametri opzioni(contBase, kColonnaGruppi);
        ReportSezioniDoppiaGruppi bilancio(contDoppia, opzioni, kColonnaGruppi);
        // The report must be computed before its errors can be read; they exist only as a result
        // of this call and are then copied to the message manager.
        bilancio.AggiornaDatiReport_Normale();
        if (bilancio.Errori() && ToolMgr::msgMgr) {
            for (TipoMessaggio m : bilancio.GetErrori())
                ToolMgr::msgMgr->Aggiungi(m);
        }
    }

    KDTabDati* mov = cartella->GetTabDati(kMovimenti);
    // These checks concern leftovers of a working file, namely recurring transactions and stored
    // favourites, and are skipped when the caller wants to keep its data. List 2 is tested for
    // existence before it is read, as a transactions table may lack it.
    if (!keepData) {
        if (mov && mov->ContainsListId(2) && mov->GetRigheMap(2)->count() > 0)
            message(QStringLiteral("Attenzione, il file contiene registrazioni ricorrenti"));
        // Field 32010 of a system row holds the key and 32011 the id of its favourites. The ids
        // are gathered first and examined after the loop, so a MAINWINDOW key gives one message
        // however many rows carry it.
        if (KDTabDati* chiavi = cartella->SysKey_GetUnit()) {
            const RigaList& righe = *chiavi->GetRigheMap(KDTabDati::ListaBase);
            QStringList liste;
            bool finestra = false;
            for (int i = 0; i < righe.count(); ++i) {
                const QString chiave = righe.at(i)->CampoDatiGetString(32010);
                finestra |= chiave == QLatin1String("MAINWINDOW");
                if (chiave == QLatin1String("PREFERITI"))
                    liste.append(righe.at(i)->CampoDatiGetString(32011));
            }
            if (finestra)
                message(QStringLiteral("File non convertito"));
            for (const QString& id : liste) {
                const IPreferiti preferiti(cartella, id, QString());
                const QStringList nomi = preferiti.GetNomiPreferiti();
                // A list with named favourites whose system favourite is still the built-in
                // default has none of its own chosen as default. An empty list is fine.
                if (!nomi.isEmpty()
                    && preferiti.GetPreferitoDiSistema()
                        == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
                    message(
                        QStringLiteral("Funzione contiene preferiti ma nessuno è di default: %1")
                            .arg(id));
                for (const QString& nome : nomi) {
                    for (const char* vecchio : preferitiVecchi) {
                        if (nome == QLatin1String(vecchio))
                            message(QStringLiteral("Rimuovere preferito: %1 - %2").arg(id, nome));
                    }
                }
            }
        }
    }

    Parametri_ControllaConta parametri;
    parametri.checkProprietaFile = true;
    parametri.checkAccounts = true;
    parametri.checkAccounts_PianoContabile = true;
    parametri.checkAccounts_DiffSaldiAperturaChiusura = true;
    parametri.checkAccounts_DifferenzaCambi = false;
    parametri.checkTansactions = true;
    parametri.checkTansactions_DocConDataDiversa = true;
    parametri.checkTransactions_CheckBalance = true;
    // Differences between transactions are checked in all books except a simple one whose
    // transactions never use field 1350. A simple book with that field filled in a single row is
    // checked like the others.
    const bool differenze = !contBase->IsSemplice()
        || (mov && mov->GetRigheMap(KDTabDati::ListaBase)->IsCampoDatiUsed(1350));
    parametri.checkTansactions_DifferenzaRegistrazioni = differenze;
    parametri.checkTansactions_DifferenzaRegistrazioniDaInizio = differenze;
    parametri.controlloEstesoConShiftF9 = false;
    parametri.checkAddOns = false;
    parametri.nomeFileCodiceJavascript.clear();
    contBase->ControllaConta(parametri);
    return true;
}

// Reports temporary fields that appear as columns in the table's views, then empties fields 900 to
// 906 in the rows of the base list. The check thus alters the loaded document. Fields from 24000
// on are reported but not emptied here.
void Examples::ControllaNcdCampi(KDTabDati* tabella)
{
    if (!tabella)
        return;
    const ColonnaList campi = tabella->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length(); ++i) {
        const int n = campi.GetColonnaAtPosition(i).GetNrCampoDati();
        if (isTemporaryField(n))
            message(QStringLiteral("ncd temp field found '%1'").arg(n));
    }
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int n = 900; n <= 906; ++n)
        righe->CampoDatiVuotaTutti(n);
}

// Serves both accounts and categories, which share the columns used here: 1010 group, 1011
// account, 1012 description, 1014 the group a row is summed in. It looks for missing descriptions,
// then for gaps in 1014, and last for groups whose rows lie in an unlikely order.
void Examples::ControllaTabConti(KDTabDati* tabella)
{
    if (!tabella)
        return;
    const RigaList& righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
    const int n = righe.count();
    for (int i = 0; i < n; ++i) {
        const TipoRiga& r = *righe.at(i);
        if ((used(r, 1011) || used(r, 1010)) && !used(r, 1012))
            addCell(QStringLiteral("Tabella conti/cat: riga conto/gruppo senza descrizione"),
                tabella, i, 1012);
    }
    QString grPrecedente;
    for (int i = 0; i < n; ++i) {
        const TipoRiga& r = *righe.at(i);
        const QString gr = r.CampoDatiGetString(1014);
        const bool conto = used(r, 1011);
        // A row is suspect when its gr is empty but the row above has one. A total row is exempt
        // when it closes the group just listed: after rows with gr "10", the row of group "10" may
        // leave its own gr empty. Since the previous value is replaced on every row, even by an
        // empty one, a run of empty rows is reported once, at its first row.
        const bool manca = conto ? gr.isEmpty() && !grPrecedente.isEmpty()
                                 : used(r, 1010) && gr.isEmpty() && !grPrecedente.isEmpty()
                && r.CampoDatiGetString(1010) != grPrecedente;
        if (manca)
            addCell(
                QStringLiteral("Tabella conti/cat: probabile errore manca gr"), tabella, i, 1014);
        grPrecedente = gr;
    }

    // For each group code, the first and last row summed in it, how many such rows there are, and
    // the row of its total. The starting values let min and max take the first row found. A total
    // that is never met leaves 0, which cannot lie after the first row, so the test for a total in
    // the middle fails.
    struct Codice
    {
        int primo = INT_MAX;
        int ultimo = 0;
        int conteggio = 0;
        int rigaGruppo = 0;
    };
    QVector<int> contatori(n, 0);
    QMap<QString, Codice> codici;
    for (int i = 0; i < n; ++i) {
        const TipoRiga& r = *righe.at(i);
        if (!used(r, 1011) && !used(r, 1010))
            continue;
        const QString gr = r.CampoDatiGetString(1014);
        // One row can count twice: as a member of the group in its gr and as the total of its own
        // group. When a group code is repeated, the last row with it is taken as the total.
        if (!gr.isEmpty()) {
            Codice& c = codici[gr];
            ++c.conteggio;
            c.primo = std::min(c.primo, i);
            c.ultimo = std::max(c.ultimo, i);
        }
        const QString gruppo = r.CampoDatiGetString(1010);
        if (!gruppo.isEmpty())
            codici[gruppo].rigaGruppo = i;
    }
    // A span needs two rows; a code used once can neither surround its total nor cross another
    // group.
    QList<Codice> multipli;
    for (const Codice& c : codici) {
        if (c.conteggio >= 2)
            multipli.append(c);
    }
    // A total is expected before or after its members. With members from row 3 to row 9 and the
    // total at row 6, rows 3 and 9 each get one point, as either may carry the wrong gr.
    for (const Codice& c : multipli) {
        if (c.primo < c.rigaGruppo && c.rigaGruppo < c.ultimo) {
            ++contatori[c.primo];
            ++contatori[c.ultimo];
        }
    }
    for (int a = 0; a < multipli.size(); ++a) {
        for (int b = a + 1; b < multipli.size(); ++b) {
            const Codice& x = multipli[a];
            const Codice& y = multipli[b];
            // True when two spans overlap without one containing the other. Rows 2 to 10 and 5 to
            // 12 cross, because 2 < 5 < 10 < 12; rows 2 to 12 and 5 to 8 are nested, which is
            // normal for subgroups, and pass. The comparisons are strict, so spans that share an
            // end do not count as crossing.
            const bool intreccio = (x.primo < y.primo && y.primo < x.ultimo && x.ultimo < y.ultimo)
                || (y.primo < x.primo && x.primo < y.ultimo && y.ultimo < x.ultimo);
            if (!intreccio)
                continue;
            // The ends of both spans get a point, since the crossing alone does not show which is
            // wrong. A row in several crossings collects more points and is listed earlier.
            for (const Codice* c : { &x, &y }) {
                if (c->primo != c->rigaGruppo)
                    ++contatori[c->primo];
                if (c->ultimo != c->rigaGruppo)
                    ++contatori[c->ultimo];
            }
        }
    }
    QList<QPair<int, int>> trovate;
    for (int i = 0; i < n; ++i) {
        if (contatori[i] > 0)
            trovate.append({ contatori[i], i });
    }
    // Sorted upwards and read backwards, so the rows with most points come first and, at equal
    // points, the lower rows of the table. Points 1, 3 and 1 at indexes 4, 2 and 9 give the
    // indexes 2, 9, 4, shown to the user as rows 3, 10 and 5.
    std::sort(trovate.begin(), trovate.end());
    for (auto it = trovate.crbegin(); it != trovate.crend(); ++it)
        addCell(QStringLiteral("Tabella conti/cat: probabile errore in gr alla riga %1")
                    .arg(it->second + 1),
            tabella, it->second, 1014);
}

// Compares the VAT table with the reference of its country, found from the path of the document.
// It ends silently when the path has another shape or no reference exists, so a country without
// one is simply not compared.
void Examples::ConfrontaTabIva()
{
    KDTabDati* iva = cartella ? cartella->GetTabDati(kIvaCod) : nullptr;
    if (!contBase || !iva)
        return;
    // The path must have a folder below Examples and a file below that.
    // "/data/Examples/CHE/book.ac2" gives "/data" and "CHE", and so the reference
    // "/data/ExamplesReferences/che.vattable.ac2". A file directly in Examples does not match.
    static const QRegularExpression percorso(QStringLiteral("(.+)/Examples/([^/]+)/.+"));
    const QRegularExpressionMatch parti = percorso.match(cartella->GetNomeFile());
    if (!parti.hasMatch())
        return;
    const QString riferimento = QDir(parti.captured(1))
                                    .filePath(QStringLiteral("ExamplesReferences/%1.vattable.ac2")
                                                  .arg(parti.captured(2).toLower()));
    if (!QFileInfo::exists(riferimento) || !ToolMgr::cartMgr)
        return;
    KivCartella* documento
        = ToolMgr::cartMgr->LeggiDaFile(riferimento, QString(), false, true, false, true, true);
    if (!documento)
        return;
    KDTabDati* ivaRiferimento = qobject_cast<ContBase*>(documento->GetKivAction())
        ? documento->GetTabDati(kIvaCod)
        : nullptr;
    if (ivaRiferimento) {
        // Both tables are turned into LaTeX text with the same options, the reference first, so
        // that the comparison works on lines of text and the differences can be shown in the
        // message.
        JsScripts::JsTestResults confronto;
        confronto.compareResults(JsScripts::JsTableObject::tableToLatex(ivaRiferimento, {}, true),
            JsScripts::JsTableObject::tableToLatex(iva, {}, true));
        if (confronto.hasDifferences()) {
            QString differenze;
            QTextStream out(&differenze);
            confronto.writeTestDifferences(out, &Examples::ConfrontaTabIva_PulisciRiga);
            out.flush();
            addCell(QStringLiteral("tabella iva non corrisponde alla tabella di riferimento:\n%1")
                        .arg(differenze),
                iva, -1, 0);
        }
    }
    // Reached also when the reference has no bookkeeping engine or no VAT table, so a loaded
    // reference is released in each case.
    ToolMgr::cartMgr->RilasciaKivCartella(documento, false);
}

// Passed as a callback to writeTestDifferences to clean its lines: it removes the LaTeX row end, a
// space and two backslashes, only at the end of the line. Other text stays as it is.
QString Examples::ConfrontaTabIva_PulisciRiga(const QString& riga)
{
    static const QRegularExpression fineRiga(QStringLiteral(" \\\\\\\\$"));
    return QString(riga).remove(fineRiga);
}

// Lists the .ac2 files first and then the .sqp files. GetFileList returns the names in numbered
// fields, read here from 1 up to the highest one used; gaps are skipped. A folder without such
// files gives an empty list.
QStringList Examples::exampleFiles(const QString& cartella)
{
    QStringList nomi;
    for (const char* modello : { "*.ac2", "*.sqp" }) {
        ContCampo lista;
        TipoFile::GetFileList(cartella, QLatin1String(modello), lista, true);
        for (int ncd = 1, ultimo = lista.QueryMaxNcdUsed(); ncd <= ultimo; ++ncd) {
            const QString nome = lista.CampoDatiGetString(ncd);
            if (!nome.isEmpty())
                nomi.append(nome);
        }
    }
    return nomi;
}
