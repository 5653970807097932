#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "ui/dialogs/dlgtabbase.h"

class QComboBox;
class ResocontoIvaChBase;
class ResocontoIvaCh2011;
class TabSelezionaPeriodo;

// The choice of the form's language (German, Italian or French) under the
// pages of a Swiss VAT dialog, set to the report's present language; German
// for any other.
QComboBox* aggiungiLinguaModulo(DlgTabBase& dialogo, const ResocontoIvaChBase* report);
// On Ok: the report takes the chosen texts, and its version is built again
// to name that language.
void applicaLinguaModulo(const QComboBox* scelta, ResocontoIvaChBase* report);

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
    QComboBox* sceltaLingua() const { return lingua; }

public slots:
    // The help topic of the report; nothing without a report.
    void helpRequested() override;

protected:
    void inizializzaDatiAggiornaDialog() override { }
    void completaDatiLeggiDialog() override;

private:
    ResocontoIvaCh2011* report;
    QComboBox* lingua;
    DatiSelezionaPeriodo periodo;
    TabSelezionaPeriodo* paginaPeriodo;
};
