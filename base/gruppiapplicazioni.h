#pragma once

#include <QString>

class CartellaAppDes;
class KivAction;
class KivCartella;
class LangModule;
class OpzioniCreaCartella;

// The catalogue of document types: their names, the application logic each
// gets, and which types may be merged. It holds no state.
class GruppiApplicazioni
{
public:
    GruppiApplicazioni() = delete;

    // Sets the document's type from the options and builds the application
    // logic of that type; null for a type without one.
    static KivAction* CreaKivAction(KivCartella* cartella, const OpzioniCreaCartella& opzioni);
    // The translated name of a type; empty for a type the catalogue does not
    // name. Without a module the program's translation is used.
    static QString GetAppDescrizione(const CartellaAppDes& tipo, const LangModule* lingua);
    // Whether the data of two documents may be merged: the same group and
    // number, or both of one family of equivalent types.
    static bool IsSameTypeForMerge(KivCartella* a, KivCartella* b);
};
