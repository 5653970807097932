#pragma once

#include "base/prompt/inuovacartelladlg.h"

// Asks for a new document with two small dialogs over the active window:
// "Create new file" lists the catalogue's examples and a blank document of
// each type they name; "Outline to create new file" edits the decimals and
// optional parts of the new document.
class DialogNuovaCartella : public INuovaCartellaDlg
{
public:
    bool CreaNuova(const ListaContCampo& esempi, Scelta& scelta) override;
    bool ImpostazioniNuova(OpzioniCreaCartella& opzioni, bool soloLingua) override;
};
