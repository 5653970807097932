#pragma once

#include "kivapp/contbase/parametri/importacodiva_parametri.h"

#include <QDialog>

class ContBase;
class QRadioButton;

// "Import VAT codes": add the codes and groups the table lacks, or replace
// all its rows; over a copy of the record, read back with GetParametri
// after acceptance. GUI thread.
class DlgImportaCodIva : public QDialog
{
    Q_OBJECT

public:
    DlgImportaCodIva(ContBase* contBase, const ImportaCodIva_Parametri& parametri, QWidget* parent);

    ImportaCodIva_Parametri GetParametri() const { return parametri; }
    void accept() override;

private:
    ImportaCodIva_Parametri parametri;
    QRadioButton* addNew;
    QRadioButton* replaceRows;
};
