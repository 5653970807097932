#pragma once

#include "base/prompt/inuovacartelladlg.h"

// Asks for a new document over the active window with the dialogs "Create
// new file" (a group, type, country and example, or a blank file) and
// "Outline to create new file" (language, decimals, rounding and optional
// tables).
class DialogNuovaCartella : public INuovaCartellaDlg
{
public:
    bool CreaNuova(const ListaContCampo& esempi, Scelta& scelta) override;
    bool ImpostazioniNuova(OpzioniCreaCartella& opzioni, bool soloLingua) override;
};
