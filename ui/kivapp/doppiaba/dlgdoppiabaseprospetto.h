#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ContBase;
class ProspettoParam;

// The settings of the accounting report of a double-entry file: the report
// page, the period and the subdivision, all edited in the record given, in
// place; a change of subdivision drops the record's saved column views.
// GUI thread only.
class DlgDoppiabaseProspetto : public DlgTabBase
{
    Q_OBJECT

public:
    DlgDoppiabaseProspetto(ContBase* contBase, ProspettoParam& param, QWidget* parent);

    QString GetDlgTitle() override;

public slots:
    void ResetViewsToDefault();

protected:
    void inizializzaDatiAggiornaDialog() override { }
    void completaDatiLeggiDialog() override { }

private:
    ProspettoParam& param;
};
