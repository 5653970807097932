#pragma once

#include "ui/dialogs/dlgconverttobase.h"

// The settings of an export to Excel: its option page and the tables included.
class DlgConvertToExcelBase : public DlgConvertToBase
{
    Q_OBJECT

public:
    DlgConvertToExcelBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
