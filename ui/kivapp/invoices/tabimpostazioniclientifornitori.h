#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

class ClientiFornitori_Parametri;
class ContBase;
class KivPairModel;
class QComboBox;
class QLabel;
class QSpinBox;

// The "General" page of the customer or supplier settings: the group or
// account of the side, the previous years included and the payment term.
// A stored group the list no longer offers stays as an entry marked "not
// found", selected, so Ok keeps it unless another is chosen. GUI thread only.
class TabImpostazioniClientiFornitori : public TabWidgetBase
{
    Q_OBJECT

public:
    TabImpostazioniClientiFornitori(
        ContBase* contBase, ClientiFornitori_Parametri& parametri, QWidget* parent);

    void CreaListaContiGruppi();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    ContBase* contBase;
    ClientiFornitori_Parametri& parametri;
    ListaContCampo listaConti;
    KivPairModel* modello;

    QLabel* accountsLabel;
    QComboBox* accountsComboBox;
    QSpinBox* includePreviousYearSpinBox;
    QSpinBox* paymentTermSpinBox;
};
