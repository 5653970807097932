#pragma once

#include "ui/dialogs/dlgconverttobase.h"

// The settings of an export to JCsv: its option page and the tables included.
class DlgConvertToJCsvBase : public DlgConvertToBase
{
    Q_OBJECT

public:
    DlgConvertToJCsvBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
