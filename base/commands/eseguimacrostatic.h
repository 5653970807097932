#pragma once

class KivCartella;
class StruEseguiMacro;

// Cell commands that every document type may offer.
class EseguiMacroStatic
{
public:
    EseguiMacroStatic() = delete;

    // Writes the next progressive value of the cell's column for the typed
    // text (the nearest value above when nothing is typed; "1" when the
    // column gives none) as one undo step. False without the table or row.
    static bool EseguiMacro_AutoProgressive(KivCartella* cartella, StruEseguiMacro& macro, bool);
};
