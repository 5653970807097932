#pragma once

#include "kivapp/doppiaba/parametri_calcoladiffcambio.h"
#include "ui/dialogs/dlgbase.h"

#include <QStringList>

class ContDoppia;
class QCheckBox;
class QDateEdit;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Asks the date, the document number and the use of dated exchange rates of
// the exchange-rate difference transactions, on its own copy of the options,
// which the caller reads after acceptance. While dated rates are used it
// shows the date of the rates that apply: blue when older than the chosen
// date, red when that date ends the accounting period. GUI thread only.
class DlgCreaDifferenzeCambio : public DlgBase
{
    Q_OBJECT

public:
    DlgCreaDifferenzeCambio(
        Parametri_CalcolaDiffCambio params, ContDoppia* engine, QWidget* parent);

    const Parametri_CalcolaDiffCambio& GetParametri() const { return params; }

public slots:
    virtual void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void UdateHistoricalExchangeRatesDateValue();
    void CmOk();

private:
    Parametri_CalcolaDiffCambio params;
    ContDoppia* engine;
    // Distinct dates of the rates table, the latest first.
    QStringList dateCambi;

    QLabel* label;
    QDateEdit* exchangeRatesDateEdit;
    QLabel* labelDocNum;
    QLineEdit* docNumTextEdit;
    QCheckBox* historicalExchangeRatesCheckBox;
    QLabel* historicalExchangeRatesDate;
    QDialogButtonBox* buttonBox;
};
