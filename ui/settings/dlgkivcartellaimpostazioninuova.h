#pragma once

#include "base/prompt/opzionicreacartella.h"
#include "ui/dialogs/dlgbase.h"

#include <QString>

class KivPairModel;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

// "Outline to create new file": the language, decimals, rounding and
// optional parts of a new document, on a copy of its creation options that
// the caller reads after Ok. Rows that do not apply to the type are hidden
// but still read back. GUI thread only.
class DlgKivCartellaImpostazioniNuova : public DlgBase
{
    Q_OBJECT

public:
    DlgKivCartellaImpostazioniNuova(const OpzioniCreaCartella& opzioni, QWidget* parent);

    // A converted file brings its own decimals: their rows are hidden.
    void SetSoloLingua(bool soloLingua);
    const OpzioniCreaCartella& GetOpzioni() const { return opzioni; }

protected slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();

private:
    OpzioniCreaCartella opzioni;
    KivPairModel* modelloLingue;
    KivPairModel* modelloArrotondamento;

    QLabel* decimalsAmountsLabel;
    QSpinBox* decimalsAmountsSpinBox;
    QLabel* decimalsForeignCurrencyLabel;
    QSpinBox* decimalsForeignCurrencySpinBox;
    QComboBox* languageComboBox;
    QComboBox* roundingTypeComboBox;
    QCheckBox* addressFieldsCheckBox;
    QCheckBox* creaTabBudgetCheckBox;
    QCheckBox* utenteModificaIvaImportoBaseIsCheckBox;
    QDialogButtonBox* buttonBox;
};
