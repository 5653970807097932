#pragma once

#include "ui/dialogs/dlgconverttobase.h"

// The settings of an export to Html: its option page and the tables included.
class DlgConvertToHtmlBase : public DlgConvertToBase
{
    Q_OBJECT

public:
    DlgConvertToHtmlBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
