#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ContDoppia;
class DatiContribuente;

// The taxpayer data of the Italian VAT printouts, edited in the record given
// (written on OK only; the caller stores it). GUI thread only.
class DlgIvaItaliaDatiContribuente : public DlgTabBase
{
    Q_OBJECT

public:
    DlgIvaItaliaDatiContribuente(ContDoppia* contabilita, DatiContribuente& dati, QWidget* parent);

    QString GetDlgTitle() override;

private:
    ContDoppia* contabilita;
    DatiContribuente& dati;
};
