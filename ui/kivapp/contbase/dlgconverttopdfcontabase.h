#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ConvertTo_Parametri;
class KivCartella;

// The PDF export of a whole accounting file: the PDF option page with its
// header lines and restart numbering but without the selection, and the
// tables included. Edits the caller's parameters in place; callers hand it
// a copy. GUI thread only.
class DlgConvertToPdfContaBase : public DlgTabBase
{
    Q_OBJECT

public:
    DlgConvertToPdfContaBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
