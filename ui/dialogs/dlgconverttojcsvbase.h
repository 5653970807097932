#pragma once

#include "ui/dialogs/dlgconverttobase.h"

// The settings of the export of a whole document to JCsv.
class DlgConvertToJCsvBase : public DlgConvertToBase
{
    Q_OBJECT

public:
    DlgConvertToJCsvBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
