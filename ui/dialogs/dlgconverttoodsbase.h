#pragma once

#include "ui/dialogs/dlgconverttobase.h"

// The settings of an export to an OpenDocument spreadsheet: the spreadsheet
// option page and the tables included.
class DlgConvertToOdsBase : public DlgConvertToBase
{
    Q_OBJECT

public:
    DlgConvertToOdsBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
