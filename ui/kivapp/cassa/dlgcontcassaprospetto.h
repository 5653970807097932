#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ContBase;
class ProspettoParam;

// "Accounting report" of an income-and-expense file: the table shown and
// the rows kept, the period and the subdivision, edited in the record given
// in place (several pages write at once: callers that must be able to
// cancel pass a copy). A change of the subdivision drops the saved column
// views of the result tables, whose columns follow the subdivision.
// GUI thread only.
class DlgContCassaProspetto : public DlgTabBase
{
    Q_OBJECT

public:
    DlgContCassaProspetto(ContBase* contBase, ProspettoParam& param, QWidget* parent);

    QString GetDlgTitle() override;

protected slots:
    void ResetViewsToDefault();

private:
    ProspettoParam& param;
};
