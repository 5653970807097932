#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ConvertTo_Parametri;
class KivCartella;

// The settings dialog of a whole-document export: one page with the output
// file and whether to open it afterwards. It edits the record only when
// accepted. The format dialogs name themselves. GUI thread only.
class DlgConvertToBase : public DlgTabBase
{
    Q_OBJECT

public:
    DlgConvertToBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);
};
