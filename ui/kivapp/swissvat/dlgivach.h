#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "ui/dialogs/dlgtabbase.h"

class ResocontoIvaCh2011;
class TabSelezionaPeriodo;

// The period of the effective-method Swiss VAT return, edited on a copy:
// the period passed in is never written; GetDatiPeriodo gives the result.
// GUI thread only.
class DlgIvaCh : public DlgTabBase
{
    Q_OBJECT

public:
    DlgIvaCh(DatiSelezionaPeriodo& periodo, DatiSelezionaPeriodo& intero,
        ResocontoIvaCh2011* report, QWidget* parent);

    DatiSelezionaPeriodo GetDatiPeriodo() const { return periodo; }
    QString GetDlgTitle() override;

public slots:
    // The help topic of the report; nothing without a report.
    void helpRequested() override;

private:
    ResocontoIvaCh2011* report;
    DatiSelezionaPeriodo periodo;
    TabSelezionaPeriodo* paginaPeriodo;
};
