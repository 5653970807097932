#pragma once

#include "base/export/converttobase.h"

// Exports every table of a document whose include item is marked for print.
class ConvertToFileCompleto : public ConvertToBase
{
public:
    ConvertToFileCompleto(KivCartella* cartella, int tipo);

protected:
    bool FaiTutto(QIODevice* device) override;
};
