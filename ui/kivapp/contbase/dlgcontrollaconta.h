#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ContBase;
class Parametri_ControllaConta;

// "Check accounting": which checks run over the file properties, the
// transactions and the charts of accounts, the add-on whose own checks run
// too, and whether the recheck command runs them as well. It edits the
// record it is given, on OK only. GUI thread only.
class DlgControllaConta : public DlgTabBase
{
    Q_OBJECT

public:
    DlgControllaConta(ContBase* contBase, Parametri_ControllaConta& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
