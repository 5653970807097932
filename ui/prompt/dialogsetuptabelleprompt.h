#pragma once

#include "base/prompt/isetuptabelleprompt.h"

// Runs the program's "Tables setup" dialog.
class DialogSetupTabellePrompt : public ISetupTabellePrompt
{
public:
    bool ListaTabelle(KivAction* engine, int tableId, int viewNr, QWidget* parent,
        MapTabelle& modificate) override;
};
