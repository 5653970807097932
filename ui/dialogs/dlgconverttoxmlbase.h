#pragma once

#include "ui/dialogs/dlgconverttobase.h"

// The settings of the export of a whole document to Xml.
class DlgConvertToXmlBase : public DlgConvertToBase
{
    Q_OBJECT

public:
    DlgConvertToXmlBase(
        KivCartella* cartella, ConvertTo_Parametri& parametri, int opzioni, QWidget* parent);

    QString GetDlgTitle() override;
};
