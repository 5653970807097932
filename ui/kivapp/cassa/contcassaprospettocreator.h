#pragma once

#include "kivapp/contbase/parametri/prospettoparam.h"
#include "ui/dialogs/itabdaticreator.h"

class ContCassa;

// The accounting report of an income-and-expense file as a favourite
// ("AccountingReport"): edits its record in the report's dialog and makes
// the result table the record shows, the accounts or the categories by
// period, published in the document with the record's saved views.
// GUI thread only.
class ContCassaProspettoCreator : public ITabDatiCreator
{
    Q_OBJECT

public:
    explicit ContCassaProspettoCreator(ContCassa* contCassa);

    ParametriDlgXML* GetParametriDlg() override { return &param; }
    // The dialog directly on the creator's own record.
    bool ModificaParametri(QWidget* parent) override;
    // The dialog on a copy of the favourite: Cancel keeps the record as it
    // was; an accepted dialog gives the creator the edited record.
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    // Null without engine or when the report computes nothing.
    KDTabDati* CreaTabDatiRisultato() override;
    QString GetTestoTabDati() override;

private:
    ContCassa* contCassa;
    ProspettoParam param;
};
