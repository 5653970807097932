#pragma once

#include <QString>

class CartellaAppDes;
class KivAction;
class KivCartella;
class LangModule;
class ListaContCampo;
class OpzioniCreaCartella;

// The catalogue of document types: the application groups and types the
// new-file dialog offers, their names, the application logic each type gets,
// their properties, which types may be merged, and the example files listed
// in the "*.cfg" files of the examples folder. It holds no state.
class GruppiApplicazioni
{
public:
    GruppiApplicazioni() = delete;

    // Choice lists: field 1 the value, field 3 the translated name. A group
    // entry's value is its number, a type entry's its selection value.
    // Groups 2, 1 and 8, in this order; the list is emptied first.
    static void GetGruppoList(ListaContCampo& lista);
    static void GetGruppoListAddGruppo(int gruppo, ListaContCampo& lista);
    // Empty for a group outside 1 to 8. Without a module the program's
    // translation is used.
    static QString GetGruppoDescrizione(int gruppo, const LangModule* lingua);
    // Appends the types of the group; the list is not emptied.
    static void GetAppList(int gruppo, ListaContCampo& lista);
    // The types of groups 2, 1 and 8, appended.
    static void GetAppListAll(ListaContCampo& lista);
    static void AddToListaCC(ListaContCampo& lista, const CartellaAppDes& tipo);

    // Sets the document's type from the options and builds the application
    // logic of that type; null for a type without one, and for a type whose
    // logic this program does not have, which is reported to the user.
    static KivAction* CreaKivAction(KivCartella* cartella, const OpzioniCreaCartella& opzioni);
    // The accounting engines live above this layer: each registers the
    // builder of its documents once at start-up. A type whose engine is not
    // registered is refused as one this program does not have.
    // Inventory stays last: it sizes the table of registered builders.
    enum class MotoreContabile {
        Doppia,
        Cassa,
        Cambi,
        Prospetto,
        TabelleGenerali,
        Payroll,
        Timesheet,
        Cespiti,
        Rubrica,
        Biblio,
        QtTsFiles,
        Xbrl,
        FileListing,
        CsvEditor,
        Invoices,
        Inventory
    };
    using CreaMotore = KivAction* (*)(KivCartella* cartella, const OpzioniCreaCartella& opzioni);
    static void RegistraMotore(MotoreContabile motore, CreaMotore crea);
    // The translated name of a type; empty for a type the catalogue does not
    // name. Without a module the program's translation is used.
    static QString GetAppDescrizione(const CartellaAppDes& tipo, const LangModule* lingua);

    static bool IsCartellaConIva(const CartellaAppDes& tipo);
    static bool IsCartellaMultiDivisa(const CartellaAppDes& tipo);
    static bool IsCartellaTipoContaBase(const CartellaAppDes& tipo);
    static bool IsCartellaTipoConIndirizziInTabConti(const CartellaAppDes& tipo);

    // Whether the data of the second document may be merged into the first:
    // the same group and number, or both of one family of equivalent types.
    static bool IsSameTypeForMerge(KivCartella* a, KivCartella* b);

    // Reads every "*.cfg" file below the folder, appending the kept lines;
    // always true. An example file name must stay inside the folder.
    static bool GetEsempi_LeggiDaFileDir(ListaContCampo& righe, const QString& cartella);
    // Appends the kept lines of one file, field 5 made the absolute name of
    // the example; false when the file cannot be read. A name that leads out
    // of the examples folder (or, for a file elsewhere, out of the file's
    // own folder) drops its line.
    static bool GetEsempi_LeggiDaFile(ListaContCampo& righe, const QString& nomeFile);
    // The countries of the country lines: field 1 the upper-case code, field
    // 3 the name, the first line of a code winning; sorted by name.
    static void GetEsempi_EstraiListNazioni(const ListaContCampo& righe, ListaContCampo& nazioni);
    // The examples of a type for the countries (";"-separated codes), then
    // the entry of a blank file; empty for group or number 0.
    static void GetEsempi_EstraiListEsempi(int gruppo, int numero, const QString& nazioni,
        const ListaContCampo& righe, ListaContCampo& esempi);
};
