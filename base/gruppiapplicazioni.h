#pragma once

class KivAction;
class KivCartella;
class OpzioniCreaCartella;

// The catalogue of document types.
class GruppiApplicazioni
{
public:
    GruppiApplicazioni() = delete;

    // Sets the document's type from the options and builds the application
    // logic of that type; null for a type without one.
    static KivAction* CreaKivAction(KivCartella* cartella, const OpzioniCreaCartella& opzioni);
};
