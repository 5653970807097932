#pragma once

#include "base/document/kivaction.h"

class KDTabDati;

// Application logic of the system-information document: a data table built
// like the system-key table and the file-information table.
class AppSystem : public KivAction
{
    Q_OBJECT

public:
    enum { TABDATA_ID = 100, TABSTATISTICS_ID = 101 };

    AppSystem(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // True only when the file had both tables.
    bool VerifyLettoTuttoDaFile() override;

private:
    KDTabDati* createTabData();
    KDTabDati* createTabStatistics();

    // Owned by the document.
    KDTabDati* tabData = nullptr;
    KDTabDati* tabStatistics = nullptr;
};
