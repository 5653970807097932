#pragma once

#include "base/prompt/iimportamovprompt.h"

// Answers "Import to accounting" with the program's dialog.
class DialogImportaMovPrompt : public IImportaMovPrompt
{
public:
    bool ImportaMov(KivAction* engine, ParametriDlgCC& params, const Offerta& offerta,
        QWidget* parent) override;
};
