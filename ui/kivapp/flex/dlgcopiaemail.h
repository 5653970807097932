#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/dlgbase.h"

class KivPairModel;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;

// "Copy email list": the delimiter and whether only the selected rows take
// part. The caller's values change only when the dialog is accepted.
class DlgCopiaEmail : public DlgBase
{
    Q_OBJECT

public:
    DlgCopiaEmail(QString& delimiter, bool& selectedOnly, QWidget* parent);

    QRadioButton* copyallRadioButton = nullptr;
    QRadioButton* copyselectedRadioButton = nullptr;
    QComboBox* delimiterComboBox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void CaricaListaSeparatori();
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();

private:
    QString& delimitatore;
    bool& soloSelezionati;
    ListaContCampo separatori;
    KivPairModel* modello = nullptr;
};
