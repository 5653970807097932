#pragma once

#include "kivapp/flex/flex.h"

// The engine of general-tables documents (type 400/100): one free user
// table, "Table1" in English, that the user shapes with the ordinary table,
// column and view set-up. GUI thread only.
class FGeneral : public Flex
{
    Q_OBJECT

public:
    // The id of the document's first user table.
    static constexpr int IdPrimaTabella = 20000;

    FGeneral(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // Any set of tables is a complete document of this type.
    bool VerifyLettoTuttoDaFile() override;
};
