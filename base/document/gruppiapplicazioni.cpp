/*
 * Derives from a document type, given as group and number, its description, its place in the
 * new-file lists, its merge, VAT and currency traits and the engine that runs it. Builders arrive
 * through RegistraMotore and are kept in one static table; CreaKivAction classifies the type with
 * engineOf and calls the matching builder, so registration has to come first. The example methods
 * work in two stages: rows are read from .cfg files into one list, and the countries and matching
 * examples are then picked from it.
 */
#include "base/document/gruppiapplicazioni.h"

#include "base/document/appsystem.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "base/values/strucampichiavisort.h"
#include "system/cstringnumero.h"
#include "system/langmodule.h"

#include <QCoreApplication>

namespace {

struct Descrizione
{
    int gruppo;
    int numero;
    const char* testo;
};

// Contexts for the lookup at run time. They must equal the literals inside the QT_TRANSLATE_NOOP
// entries, which merely mark a text for extraction and leave it untranslated; with another context
// the English text would be shown.
const char* const ContestoDescrizione = "ApplicationDescription";
const char* const ContestoGruppo = "ApplicationGroup";

const char* groupName(int gruppo)
{
    static const char* const nomi[] = {
        QT_TRANSLATE_NOOP("ApplicationGroup", "Double-entry accounting"),
        QT_TRANSLATE_NOOP("ApplicationGroup", "Income & Expense accounting"),
        QT_TRANSLATE_NOOP("ApplicationGroup", "Multi-currency accounting"),
        QT_TRANSLATE_NOOP("ApplicationGroup", "Cash book"),
        QT_TRANSLATE_NOOP("ApplicationGroup", "Database"),
        QT_TRANSLATE_NOOP("ApplicationGroup", "Other"),
        QT_TRANSLATE_NOOP("ApplicationGroup", "Development"),
        QT_TRANSLATE_NOOP("ApplicationGroup", "Utilities"),
    };
    // Dialog groups count from 1: group 1 reads nomi[0] and group 8 nomi[7]. The check keeps other
    // numbers off the array, and its upper bound has to grow with the list.
    if (gruppo < 1 || gruppo > 8)
        return nullptr;
    return nomi[gruppo - 1];
}

// The types the new-file dialog lists in a group, all of version 100.
QList<CartellaAppDes> typesOfGroup(int gruppo)
{
    const auto tipo = [](int g, int n) { return CartellaAppDes(g, n, 100); };
    // These are dialog groups, not the gruppo of a CartellaAppDes: dialog group 2 holds types of
    // groups 110 and 130. Groups 4, 5 and 6 have a name but no types and give an empty list, as an
    // unknown number does. Types 100/120 and 100/130 stand under both 1 and 3, but 3 is not among
    // gruppiOfferti, so GetAppListAll lists them once.
    switch (gruppo) {
    case 1:
        return { tipo(100, 100), tipo(100, 110), tipo(100, 120), tipo(100, 130), tipo(100, 500),
            tipo(100, 510) };
    case 2:
        return { tipo(110, 100), tipo(110, 110), tipo(130, 100), tipo(130, 110) };
    case 3:
        return { tipo(100, 120), tipo(100, 130) };
    case 7:
        return { tipo(410, 100) };
    case 8:
        return { tipo(400, 120), tipo(400, 140), tipo(400, 100) };
    default:
        return {};
    }
}

// The groups the dialog offers, in this order.
constexpr int gruppiOfferti[] = { 2, 1, 8 };

bool isDoubleEntry(const CartellaAppDes& tipo)
{
    // Group 100 also holds the exchange rate history (200), the accounting report (500) and the
    // Xbrl taxonomy (510), which are not double-entry files. Other numbers of the group count as
    // double entry, even those without a description.
    return tipo.gruppo == 100 && !tipo.IsNumberAmong({ 200, 500, 510 });
}

// Looks for the pair of group and number and ignores the version. The result points into a static
// table and stays valid; it is null for a pair without a description, such as 100/140, although
// engineOf does accept that type.
const Descrizione* findDescription(int gruppo, int numero)
{
    static const Descrizione descrizioni[] = {
        { 100, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Double-entry") },
        { 100, 110,
            QT_TRANSLATE_NOOP("ApplicationDescription", "Double-entry with VAT/Sales tax") },
        { 100, 120,
            QT_TRANSLATE_NOOP("ApplicationDescription", "Double-entry with foreign currencies") },
        { 100, 130,
            QT_TRANSLATE_NOOP("ApplicationDescription",
                "Double-entry with foreign currencies and VAT/Sales tax") },
        { 100, 200, QT_TRANSLATE_NOOP("ApplicationDescription", "Exchange rate history") },
        { 100, 500, QT_TRANSLATE_NOOP("ApplicationDescription", "Accounting report") },
        { 100, 510, QT_TRANSLATE_NOOP("ApplicationDescription", "Xbrl taxonomy") },
        { 110, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Income & Expense accounting") },
        { 110, 110,
            QT_TRANSLATE_NOOP(
                "ApplicationDescription", "Income & Expense accounting with VAT/Sales tax") },
        { 110, 140,
            QT_TRANSLATE_NOOP(
                "ApplicationDescription", "Income & Expense accounting with second currency") },
        { 110, 150,
            QT_TRANSLATE_NOOP("ApplicationDescription",
                "Income & Expense accounting with second currency and VAT/Sales tax") },
        { 130, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Cash book") },
        { 130, 110, QT_TRANSLATE_NOOP("ApplicationDescription", "Cash book with VAT/Sales tax") },
        { 130, 140, QT_TRANSLATE_NOOP("ApplicationDescription", "Cash book with second currency") },
        { 130, 150,
            QT_TRANSLATE_NOOP(
                "ApplicationDescription", "Cash book with second currency and VAT/Sales tax") },
        { 135, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "VAT/Sales tax Report") },
        { 400, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Simple table") },
        { 400, 120, QT_TRANSLATE_NOOP("ApplicationDescription", "Address book") },
        { 400, 140, QT_TRANSLATE_NOOP("ApplicationDescription", "Library and collections") },
        { 400, 150, QT_TRANSLATE_NOOP("ApplicationDescription", "Fixed asset register") },
        { 400, 200, QT_TRANSLATE_NOOP("ApplicationDescription", "Payroll") },
        { 400, 400, QT_TRANSLATE_NOOP("ApplicationDescription", "Invoices") },
        { 400, 500, QT_TRANSLATE_NOOP("ApplicationDescription", "Inventory") },
        { 400, 600, QT_TRANSLATE_NOOP("ApplicationDescription", "Time sheet") },
        { 400, 1000, QT_TRANSLATE_NOOP("ApplicationDescription", "CSV Viewer and editor") },
        { 400, 1100, QT_TRANSLATE_NOOP("ApplicationDescription", "File and directory list") },
        { 410, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Qt translations files (.ts)") },
        { 600, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "App System") },
    };
    for (const Descrizione& d : descrizioni) {
        if (d.gruppo == gruppo && d.numero == numero)
            return &d;
    }
    return nullptr;
}

// Types whose data may be merged with each other: 1 cash books, 2 income
// and expense, 3 double entry; 0 for none.
int mergeFamily(const CartellaAppDes& tipo)
{
    // Numbers 140 and 150 belong to no family. So 110/100 and 110/110 both give 2 and may be
    // merged, while 110/140 gives 0 and is left to the other rules of IsSameTypeForMerge.
    switch (tipo.gruppo) {
    case 130:
        return tipo.numero == 100 || tipo.numero == 110 ? 1 : 0;
    case 110:
        return tipo.numero == 100 || tipo.numero == 110 ? 2 : 0;
    case 100:
        return tipo.numero == 100 || tipo.numero == 110 || tipo.numero == 120 || tipo.numero == 130
            ? 3
            : 0;
    default:
        return 0;
    }
}

// The application logic each type gets. Types whose logic this program
// does not have yet are refused with their own message.
enum class Motore {
    Nessuno,
    Doppia,
    Cassa,
    Cambi,
    DichiarazioneIva,
    Prospetto,
    Sistema,
    TabellaGenerale,
    Rubrica,
    Xbrl,
    // Opened from their files and made by type, not offered by File > New.
    Payroll,
    Timesheet,
    Cespiti,
    FileListing,
    CsvEditor,
    Invoices,
    Inventory,
    QtTsFiles,
    Biblio,
    NonDisponibile,
};

// Classifies by group and number alone; whether a builder is registered is for CreaKivAction to
// check. A known group with an unknown number leaves its inner switch and ends at Nessuno, as
// 100/300 does.
Motore engineOf(const CartellaAppDes& tipo)
{
    switch (tipo.gruppo) {
    case 100:
        switch (tipo.numero) {
        case 100:
        case 110:
        case 120:
        case 130:
        case 140:
        case 150:
            return Motore::Doppia;
        case 200:
            return Motore::Cambi;
        case 500:
            return Motore::Prospetto;
        case 510:
            return Motore::Xbrl;
        }
        break;
    case 110:
    case 130:
        switch (tipo.numero) {
        case 100:
        case 110:
        case 140:
        case 150:
            return Motore::Cassa;
        }
        break;
    case 135:
        if (tipo.numero == 100)
            return Motore::DichiarazioneIva;
        break;
    case 400:
        switch (tipo.numero) {
        case 120:
            return Motore::Rubrica;
        case 140:
            return Motore::Biblio;
        case 100:
        // Numbers 110 and 130 are older forms of the general table; CreaKivAction turns them into
        // 100.
        case 110:
        case 130:
            return Motore::TabellaGenerale;
        case 200:
            return Motore::Payroll;
        case 600:
            return Motore::Timesheet;
        case 150:
            return Motore::Cespiti;
        case 500:
            return Motore::Inventory;
        case 1000:
            return Motore::CsvEditor;
        case 1100:
            return Motore::FileListing;
        case 400:
            return Motore::Invoices;
        }
        break;
    case 410:
        if (tipo.numero == 100)
            return Motore::QtTsFiles;
        break;
    case 600:
        if (tipo.numero == 100)
            return Motore::Sistema;
        break;
    }
    return Motore::Nessuno;
}

// The builder of a type opened from its file.
GruppiApplicazioni::MotoreContabile daFile(Motore motore)
{
    using M = GruppiApplicazioni::MotoreContabile;
    switch (motore) {
    case Motore::Payroll:
        return M::Payroll;
    case Motore::Timesheet:
        return M::Timesheet;
    case Motore::Cespiti:
        return M::Cespiti;
    case Motore::FileListing:
        return M::FileListing;
    case Motore::CsvEditor:
        return M::CsvEditor;
    case Motore::Invoices:
        return M::Invoices;
    // Stands for Motore::Inventory but would also catch any value not listed above, so a new
    // engine opened from its file needs its own case here as well as in CreaKivAction.
    default:
        return M::Inventory;
    }
}

// Gives the table slot by reference, so the same function serves to register a builder and to
// fetch it. An engine nobody has registered reads as null.
GruppiApplicazioni::CreaMotore& registeredEngine(GruppiApplicazioni::MotoreContabile motore)
{
    // A static inside the function is set up on first use, so registration works even while other
    // static objects are still being initialised. The array ends at Inventory; an enumerator with
    // a higher value would fall outside it.
    static GruppiApplicazioni::CreaMotore
        registrati[int(GruppiApplicazioni::MotoreContabile::Inventory) + 1]
        = {};
    return registrati[int(motore)];
}

void reportUnavailable(const CartellaAppDes& tipo)
{
    // Without a message manager the refusal stays silent; the caller still returns null.
    if (!ToolMgr::msgMgr)
        return;
    QString nome = GruppiApplicazioni::GetAppDescrizione(tipo, nullptr);
    // A type without a description is named by its selection value, so the message never shows an
    // empty name.
    if (nome.isEmpty())
        nome = tipo.GetSelectionValue();
    // No document: the caller deletes it.
    ToolMgr::msgMgr->Aggiungi(QCoreApplication::translate("GruppiApplicazioni",
                                  "Files of type '%1' cannot be created or opened with this "
                                  "version of the program")
                                  .arg(nome),
        static_cast<KivCartella*>(nullptr));
}

} // namespace

void GruppiApplicazioni::RegistraMotore(MotoreContabile motore, CreaMotore crea)
{
    // A second registration for the same engine replaces the first.
    registeredEngine(motore) = crea;
}

KivAction* GruppiApplicazioni::CreaKivAction(
    KivCartella* cartella, const OpzioniCreaCartella& opzioni)
{
    if (!cartella)
        return nullptr;
    DatiBaseCartella& datiBase = cartella->GetDatiBase();
    // Set before the builder runs, so that it finds the type in the document. It stays set when no
    // engine is made and null is returned.
    datiBase.SetTipo(opzioni.tipo);
    const CartellaAppDes& tipo = opzioni.tipo;
    const CreaMotore doppia = registeredEngine(MotoreContabile::Doppia);
    const CreaMotore cassa = registeredEngine(MotoreContabile::Cassa);
    const CreaMotore cambi = registeredEngine(MotoreContabile::Cambi);
    const CreaMotore prospetto = registeredEngine(MotoreContabile::Prospetto);
    const CreaMotore generali = registeredEngine(MotoreContabile::TabelleGenerali);
    const CreaMotore rubrica = registeredEngine(MotoreContabile::Rubrica);
    const CreaMotore xbrl = registeredEngine(MotoreContabile::Xbrl);
    Motore motore = engineOf(tipo);
    // Engines whose case below calls the builder straight away are tested here; without this a
    // missing registration would mean a call through a null pointer. The other cases fetch and
    // test their builder themselves. A VAT report is tested against the cash book builder, since
    // that is the one it uses.
    if ((motore == Motore::Doppia && !doppia) || (motore == Motore::Cambi && !cambi)
        || (motore == Motore::Prospetto && !prospetto) || (motore == Motore::Xbrl && !xbrl)
        || ((motore == Motore::Cassa || motore == Motore::DichiarazioneIva) && !cassa)
        || (motore == Motore::Rubrica && !rubrica))
        motore = Motore::NonDisponibile;
    switch (motore) {
    case Motore::Doppia:
        return doppia(cartella, opzioni);
    case Motore::Cassa:
        return cassa(cartella, opzioni);
    case Motore::Cambi:
        return cambi(cartella, opzioni);
    case Motore::Prospetto:
        return prospetto(cartella, opzioni);
    case Motore::Xbrl:
        return xbrl(cartella, opzioni);
    case Motore::DichiarazioneIva: {
        // A VAT report is a cash book with VAT marked as such.
        OpzioniCreaCartella copia = opzioni;
        // The replaced type goes both to the builder, through copia, and into the base data, so
        // the two agree. The caller's options keep 135/100.
        copia.tipo = CartellaAppDes(130, 110, 100);
        datiBase.SetTipo(copia.tipo);
        // Once the type reads 130/110, this attribute is what tells the report from an ordinary
        // cash book with VAT. It is set before the builder runs, so the engine can find it from
        // the start.
        cartella->SetAttribute(2000, QStringLiteral("DICHIVA"));
        return cassa(cartella, copia);
    }
    case Motore::Sistema:
        // The one engine made here directly; it needs no registration.
        return new AppSystem(cartella, opzioni);
    case Motore::TabellaGenerale:
        if (!generali) {
            reportUnavailable(tipo);
            return nullptr;
        }
        // The two older numbers of a general table become the current one;
        // a general table keeps its own version.
        if (tipo.numero != 100)
            datiBase.SetTipo(CartellaAppDes(400, 100, 100));
        return generali(cartella, opzioni);
    case Motore::Payroll:
    case Motore::Timesheet:
    case Motore::Cespiti:
    case Motore::FileListing:
    case Motore::CsvEditor:
    case Motore::Invoices:
    case Motore::Inventory: {
        const CreaMotore crea = registeredEngine(daFile(motore));
        if (!crea) {
            reportUnavailable(tipo);
            return nullptr;
        }
        return crea(cartella, opzioni);
    }
    case Motore::Rubrica:
        return rubrica(cartella, opzioni);
    case Motore::QtTsFiles: {
        const CreaMotore crea = registeredEngine(MotoreContabile::QtTsFiles);
        if (!crea) {
            reportUnavailable(tipo);
            return nullptr;
        }
        return crea(cartella, opzioni);
    }
    case Motore::Biblio:
        if (const CreaMotore biblio = registeredEngine(MotoreContabile::Biblio))
            return biblio(cartella, opzioni);
        reportUnavailable(tipo);
        return nullptr;
    case Motore::NonDisponibile:
        reportUnavailable(tipo);
        return nullptr;
    // A type engineOf does not know gives null without a message, unlike a known type whose
    // builder is missing.
    case Motore::Nessuno:
        break;
    }
    return nullptr;
}

QString GruppiApplicazioni::GetAppDescrizione(const CartellaAppDes& tipo, const LangModule* lingua)
{
    const Descrizione* d = findDescription(tipo.gruppo, tipo.numero);
    // The empty text is a signal to callers: reportUnavailable falls back on the selection value
    // when it gets one.
    if (!d)
        return QString();
    // A given module translates into its own language; without one the translators installed in
    // the application decide.
    if (lingua)
        return lingua->translate(ContestoDescrizione, d->testo, nullptr);
    return QCoreApplication::translate(ContestoDescrizione, d->testo);
}

bool GruppiApplicazioni::IsSameTypeForMerge(KivCartella* a, KivCartella* b)
{
    if (!a || !b)
        return false;
    const CartellaAppDes& tipoA = a->GetDatiBase().GetTipo();
    const CartellaAppDes& tipoB = b->GetDatiBase().GetTipo();
    // Tested first, so that types without a merge family can still be merged with their own kind,
    // for example two VAT reports.
    if (tipoA == tipoB)
        return true;
    const int famiglia = mergeFamily(tipoA);
    if (famiglia != 0 && famiglia == mergeFamily(tipoB))
        return true;
    // Types of group 400 may be merged whatever their numbers, for example a simple table
    // (400/100) with an address book (400/120).
    return tipoA.gruppo == 400 && tipoB.gruppo == 400;
}

void GruppiApplicazioni::GetGruppoList(ListaContCampo& lista)
{
    // Starts from an empty list, whereas GetGruppoListAddGruppo, GetAppList and GetAppListAll add
    // to what the caller passes in.
    lista = ListaContCampo();
    for (const int gruppo : gruppiOfferti)
        GetGruppoListAddGruppo(gruppo, lista);
}

void GruppiApplicazioni::GetGruppoListAddGruppo(int gruppo, ListaContCampo& lista)
{
    ContCampo voce;
    // Field 1 carries the dialog group number that GetAppList expects and field 3 the text to
    // show: group 8 gives 8 and "Utilities".
    voce.CampoDatiSetInt(1, gruppo);
    voce.CampoDatiSet(3, GetGruppoDescrizione(gruppo, nullptr));
    lista.AddContCampo(voce);
}

QString GruppiApplicazioni::GetGruppoDescrizione(int gruppo, const LangModule* lingua)
{
    const char* nome = groupName(gruppo);
    if (!nome)
        return QString();
    if (lingua)
        return lingua->translate(ContestoGruppo, nome, nullptr);
    return QCoreApplication::translate(ContestoGruppo, nome);
}

void GruppiApplicazioni::GetAppList(int gruppo, ListaContCampo& lista)
{
    for (const CartellaAppDes& tipo : typesOfGroup(gruppo))
        AddToListaCC(lista, tipo);
}

void GruppiApplicazioni::GetAppListAll(ListaContCampo& lista)
{
    // Follows the order of gruppiOfferti: the four types of group 2, then the six of group 1 and
    // the three of group 8, thirteen entries in all.
    for (const int gruppo : gruppiOfferti)
        GetAppList(gruppo, lista);
}

void GruppiApplicazioni::AddToListaCC(ListaContCampo& lista, const CartellaAppDes& tipo)
{
    ContCampo voce;
    // Field 1 identifies the type and field 3 shows it, the same layout as the group entries.
    voce.CampoDatiSet(1, tipo.GetSelectionValue());
    voce.CampoDatiSet(3, GetAppDescrizione(tipo, nullptr));
    lista.AddContCampo(voce);
}

bool GruppiApplicazioni::IsCartellaConIva(const CartellaAppDes& tipo)
{
    // Numbers 110 and 150 mean VAT in all three groups, but 130 does so just in group 100. A VAT
    // report does not count as 135/100; it does once CreaKivAction has stored it as 130/110.
    switch (tipo.gruppo) {
    case 100:
        return tipo.IsNumberAmong({ 110, 130, 150 });
    case 110:
    case 130:
        return tipo.IsNumberAmong({ 110, 150 });
    default:
        return false;
    }
}

bool GruppiApplicazioni::IsCartellaMultiDivisa(const CartellaAppDes& tipo)
{
    // Numbers mean different things per group, so the group is tested first. Type 100/130 counts
    // both here and in IsCartellaConIva, being double entry with foreign currencies and VAT.
    switch (tipo.gruppo) {
    case 100:
        return tipo.IsNumberAmong({ 120, 130, 140, 150 });
    case 110:
    case 130:
        return tipo.IsNumberAmong({ 140, 150 });
    default:
        return false;
    }
}

bool GruppiApplicazioni::IsCartellaTipoContaBase(const CartellaAppDes& tipo)
{
    return isDoubleEntry(tipo) || tipo.gruppo == 110 || tipo.gruppo == 130;
}

bool GruppiApplicazioni::IsCartellaTipoConIndirizziInTabConti(const CartellaAppDes& tipo)
{
    // Differs from IsCartellaTipoContaBase in leaving out the cash books of group 130.
    return isDoubleEntry(tipo) || tipo.gruppo == 110;
}

bool GruppiApplicazioni::GetEsempi_LeggiDaFileDir(ListaContCampo& righe, const QString& cartella)
{
    ContCampo files;
    TipoFile::GetFileList(cartella, QStringLiteral("*.cfg"), files, true);
    // The file names sit in numbered fields starting at 1. A gap in the numbers reads as an empty
    // name and is skipped.
    for (int ncd = 1, ultimo = files.QueryMaxNcdUsed(); ncd <= ultimo; ++ncd) {
        QString nome;
        files.CampoDatiGet(ncd, nome);
        if (!nome.isEmpty())
            GetEsempi_LeggiDaFile(righe, nome);
    }
    // A file that cannot be read is passed over and does not change the result; an empty folder
    // gives true as well.
    return true;
}

bool GruppiApplicazioni::GetEsempi_LeggiDaFile(ListaContCampo& righe, const QString& nomeFile)
{
    const QString nome = TipoFile::GetNomeFileCompleto(nomeFile);
    QString testo;
    // False means that nothing was added to righe. A file that can be read gives true even if it
    // holds no usable row.
    if (nome.isEmpty() || !TipoFile::ReadQString(nome, testo, true))
        return false;
    const QString cartella = TipoFile::EstraiPath(nome);
    ListaContCampo lette;
    lette.ConvFromString(testo, QLatin1Char(','), true);
    for (int i = 0; i < lette.count(); ++i) {
        ContCampo riga;
        lette.GetContCampoAtIndex(i, riga);
        // Trimming comes before the tests below, so a line such as "  ; note" is still recognised
        // as a comment.
        for (int ncd = 1, ultimo = riga.QueryMaxNcdUsed(); ncd <= ultimo; ++ncd) {
            QString campo;
            riga.CampoDatiGet(ncd, campo);
            riga.CampoDatiSet(ncd, campo.trimmed());
        }
        QString primo;
        riga.CampoDatiGet(1, primo);
        // Rows with an empty first field and comment rows starting with a semicolon are left out.
        if (primo.isEmpty() || primo.startsWith(QLatin1Char(';')))
            continue;
        QString esempio;
        riga.CampoDatiGet(5, esempio);
        // The example's name is relative to the folder of its .cfg file. It is completed here,
        // while that folder is known, because rows from several folders may end up in the same
        // list. No separator is added: folder "x/" and name "demo" give "x/demo".
        riga.CampoDatiSet(5, cartella + esempio);
        righe.AddContCampo(riga);
    }
    return true;
}

void GruppiApplicazioni::GetEsempi_EstraiListNazioni(
    const ListaContCampo& righe, ListaContCampo& nazioni)
{
    nazioni = ListaContCampo();
    for (int i = 0; i < righe.count(); ++i) {
        ContCampo riga;
        righe.GetContCampoAtIndex(i, riga);
        QString tipo;
        riga.CampoDatiGet(1, tipo);
        // The same list holds country rows and example rows. A first field of "COUNTRY", in any
        // case, marks a country, with its code in field 2 and its name in field 3.
        if (tipo.toUpper() != QLatin1String("COUNTRY"))
            continue;
        QString codice;
        riga.CampoDatiGet(2, codice);
        codice = codice.toUpper().trimmed();
        // Several files may declare the same country; the first row read supplies the name. Codes
        // are put in upper case and trimmed beforehand, so "ch" and "CH " count as one.
        if (nazioni.FindValueUguale(1, codice) >= 0)
            continue;
        QString nome;
        riga.CampoDatiGet(3, nome);
        ContCampo nazione;
        nazione.CampoDatiSet(1, codice);
        nazione.CampoDatiSet(3, nome);
        nazioni.AddContCampo(nazione);
    }
    StruCampiChiaviSort perNome;
    // Sorted by the shown name in field 3, not by the code.
    perNome.nrCampo[0] = 3;
    nazioni.Sort(perNome);
}

void GruppiApplicazioni::GetEsempi_EstraiListEsempi(int gruppo, int numero, const QString& nazioni,
    const ListaContCampo& righe, ListaContCampo& esempi)
{
    esempi = ListaContCampo();
    // Without a complete type the list stays empty and lacks even the blank-file entry that is
    // otherwise added at the end.
    if (gruppo == 0 || numero == 0)
        return;
    // Blanks are trimmed at the ends of the whole text, not around each code, so the codes have to
    // be separated by bare semicolons.
    const QStringList scelte = nazioni.toUpper().trimmed().split(QLatin1Char(';'));
    for (int i = 0; i < righe.count(); ++i) {
        ContCampo riga;
        righe.GetContCampoAtIndex(i, riga);
        QString campo;
        riga.CampoDatiGet(1, campo);
        if (CStringNumero::ConvToi(campo) != gruppo)
            continue;
        riga.CampoDatiGet(2, campo);
        if (CStringNumero::ConvToi(campo) != numero)
            continue;
        riga.CampoDatiGet(6, campo);
        const QStringList paesi = campo.toUpper().trimmed().split(QLatin1Char(';'));
        bool preso = false;
        // One shared country is enough. With "ch;it" chosen, a row for "IT;FR" is taken because IT
        // is in both lists, and a row for "FR;DE" is not.
        for (const QString& paese : paesi)
            preso = preso || scelte.contains(paese);
        if (!preso)
            continue;
        ContCampo esempio;
        riga.CampoDatiGet(5, campo);
        // Field 1 gets the full file name that GetEsempi_LeggiDaFile put together and field 3 the
        // description from field 4 of the row.
        esempio.CampoDatiSet(1, campo.trimmed());
        riga.CampoDatiGet(4, campo);
        esempio.CampoDatiSet(3, campo);
        esempi.AddContCampo(esempio);
    }
    // Added last, after the examples that were found, and present even when none matched. Its
    // field 1 is left unset, which tells this choice from an entry that names an example file.
    ContCampo vuoto;
    vuoto.CampoDatiSet(3,
        QCoreApplication::translate(
            "GruppiApplicazioni", "New blank file (without data, without chart of accounts)"));
    esempi.AddContCampo(vuoto);
}
