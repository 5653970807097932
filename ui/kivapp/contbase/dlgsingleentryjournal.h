#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ContBase;
class SingleEntryJournal_Param;

// "Single entry journal": whether opening amounts are listed, the column the
// lines are sorted by, and the period. It edits the record it is given.
// GUI thread only.
class DlgSingleEntryJournal : public DlgTabBase
{
    Q_OBJECT

public:
    DlgSingleEntryJournal(ContBase* contBase, SingleEntryJournal_Param& parametri, QWidget* parent);

    QString GetDlgTitle() override;
};
