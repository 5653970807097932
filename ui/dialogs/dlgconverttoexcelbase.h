#pragma once

#include "ui/dialogs/dlgconverttobase.h"

// The settings of the export of a whole document to Excel.
class DlgConvertToExcelBase : public DlgConvertToBase
{
    Q_OBJECT

public:
    DlgConvertToExcelBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
