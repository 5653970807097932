#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "ui/dialogs/dlgtabbase.h"

class ContBase;
class ReportIvaItalia_Parametri;

// The settings dialogs of the Italian VAT printouts, over the record given
// (written on OK only) and the accounting's whole period. The period page
// edits its record as the user goes, so it gets a copy that OK writes back.
// GUI thread only.
class DlgIvaItaliaRegistri : public DlgTabBase
{
    Q_OBJECT

public:
    DlgIvaItaliaRegistri(
        ContBase* contabilita, ReportIvaItalia_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;

private:
    ReportIvaItalia_Parametri& parametri;
    DatiSelezionaPeriodo intero;
    DatiSelezionaPeriodo periodo;
};

class DlgIvaItaliaClientiFornitori : public DlgTabBase
{
    Q_OBJECT

public:
    DlgIvaItaliaClientiFornitori(
        ContBase* contabilita, ReportIvaItalia_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;

private:
    ReportIvaItalia_Parametri& parametri;
    DatiSelezionaPeriodo intero;
    DatiSelezionaPeriodo periodo;
};

class DlgIvaItaliaClientiFornitoriDettaglio : public DlgTabBase
{
    Q_OBJECT

public:
    DlgIvaItaliaClientiFornitoriDettaglio(
        ContBase* contabilita, ReportIvaItalia_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;

private:
    ReportIvaItalia_Parametri& parametri;
    DatiSelezionaPeriodo intero;
    DatiSelezionaPeriodo periodo;
};
