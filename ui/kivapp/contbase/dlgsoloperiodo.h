#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "ui/dialogs/dlgtabbase.h"

// A dialog with only the period page, over a copy of the period given; the
// chosen period is read after acceptance. GUI thread only.
class DlgSoloPeriodo : public DlgTabBase
{
    Q_OBJECT

public:
    DlgSoloPeriodo(const DatiSelezionaPeriodo& edited, const DatiSelezionaPeriodo& whole,
        const QString& title, QWidget* parent);

    QString GetDlgTitle() override { return titolo; }
    const DatiSelezionaPeriodo& getDatiPeriodo() const { return periodo; }

private:
    DatiSelezionaPeriodo periodo;
    QString titolo;
};
