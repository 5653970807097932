#pragma once

#include "ui/dialogs/dlgconverttobase.h"

// The settings of the export of a whole document to Pdf.
class DlgConvertToPdfBase : public DlgConvertToBase
{
    Q_OBJECT

public:
    DlgConvertToPdfBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
