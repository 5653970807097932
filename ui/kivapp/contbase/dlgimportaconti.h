#pragma once

#include "kivapp/contbase/parametri/importaconti_parametri.h"

#include <QDialog>

class ContBase;
class QCheckBox;

// "Import accounts": the options of an accounts or categories import over a
// copy of the record, read back with GetParametri after acceptance; the
// opening balance choice is hidden for a categories table. GUI thread.
class DlgImportaConti : public QDialog
{
    Q_OBJECT

public:
    DlgImportaConti(ContBase* contBase, const ImportaConti_Parametri& parametri, bool hideOpening,
        QWidget* parent);

    ImportaConti_Parametri GetParametri() const { return parametri; }
    void accept() override;

private:
    ImportaConti_Parametri parametri;
    QCheckBox* costCenters;
    QCheckBox* addNew;
    QCheckBox* description;
    QCheckBox* opening;
};
