#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class ClientiFornitori_Parametri;
class ContBase;
class QCheckBox;
class QLabel;
class QLineEdit;

// The "Advanced" page of the customer or supplier settings: the link to the
// invoice document, the payment text, the invoice rounding and the invoice
// autocomplete. GUI thread only.
class TabImpostazioniClientiFornitori2 : public TabWidgetBase
{
    Q_OBJECT

public:
    TabImpostazioniClientiFornitori2(
        ContBase* contBase, ClientiFornitori_Parametri& parametri, QWidget* parent);

    // A rounding that is no number, read whole, keeps the dialog open.
    bool ValuesValid() override { return ValuesErrors().isEmpty(); }
    QList<ValueError> ValuesErrors() override;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    ContBase* contBase;
    ClientiFornitori_Parametri& parametri;

    QLineEdit* commandLineEdit;
    QLabel* altTextPaymentLabel;
    QLineEdit* altTextPaymentLineEdit;
    QLabel* invoiceTotalRoundingLabel;
    QLineEdit* invoiceTotalRoundingLineEdit;
    QCheckBox* disableAutocompleteCheckBox;
    QCheckBox* warnDuplicatedCheckBox;
};
