#pragma once

#include "ui/dialogs/dlgconverttobase.h"

// The settings of the export of a whole document to Html.
class DlgConvertToHtmlBase : public DlgConvertToBase
{
    Q_OBJECT

public:
    DlgConvertToHtmlBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
