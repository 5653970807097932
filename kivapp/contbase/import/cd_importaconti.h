#pragma once

#include "kivapp/contbase/import/cd_importa.h"
#include "kivapp/contbase/parametri/importaconti_parametri.h"

#include <QString>

class KDTabDati;

// Accounts or categories merged into the chart: a row that matches one of
// the table (by group, by section and description, or by account) updates
// its description and opening; the others are inserted right after the row
// that matched before them, at the top while none did. One undoable step;
// the options are kept per source file. GUI thread only.
class CD_ImportaConti : public CD_Importa
{
public:
    enum Ncd : int {
        IdAccounts = 100,
        IdCategories = 101,
        NcdSection = 4,
        NcdGroup = 1010,
        NcdAccount = 1011,
        NcdDescription = 1012,
        NcdGr = 1014,
        NcdOpening = 1024,
        NcdOpeningCurrency = 1051,
    };

    // Asks the options first; the stored options of the file are loaded.
    CD_ImportaConti(ContBase* engine, const QString& fileName, bool fromClipboard);
    // No dialog, nothing loaded or stored: the options as given.
    CD_ImportaConti(ContBase* engine, const QString& fileName, const ImportaConti_Parametri& params,
        bool fromClipboard);

    // From another accounting file; false when it cannot be read, is no
    // accounting file or the dialog is cancelled.
    bool Importa_AC2(KDTabDati* table);
    // From text whose first line names columns of the table.
    bool ImportaTxtColHeader(KDTabDati* table);
    // The merge of the imported rows; false when the dialog is cancelled.
    bool AggiungiRighe_TabConti(KDTabDati* table);
    bool Dialog_Esegui();

    // Where an account (after the accounts sorting before it, or in its
    // group's run) or a group goes in the table; 0 for an empty table.
    static int ControllaRigaInserimentoConto(
        int start, const QString& account, const QString& group, KDTabDati* table);
    static int ControllaRigaInserimentoGruppo(const QString& group, KDTabDati* table);

    bool showOptions;
    ImportaConti_Parametri params;
    // A categories table: openings are never replaced.
    bool toCategories = false;
};
