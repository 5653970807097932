#pragma once

#include "ui/dialogs/dlgconverttobase.h"

// The settings of an export to the program's own XML: its option page and
// the tables included, each with its view.
class DlgConvertToXmlBase : public DlgConvertToBase
{
    Q_OBJECT

public:
    // `opzioni` is not read; callers pass 0.
    DlgConvertToXmlBase(
        KivCartella* cartella, ConvertTo_Parametri& parametri, int opzioni, QWidget* parent);

    QString GetDlgTitle() override;
};
