#pragma once

#include "base/prompt/iimportamovprompt.h"

// Answers "Import to accounting" and the options of the other imports with
// the program's dialogs.
class DialogImportaMovPrompt : public IImportaMovPrompt
{
public:
    bool ImportaMov(KivAction* engine, ParametriDlgCC& params, const Offerta& offerta,
        QWidget* parent) override;
    bool ImportaOpzioni(Opzioni tipo, KivAction* engine, ParametriDlgCC& params, const Liste& liste,
        QWidget* parent) override;
};
