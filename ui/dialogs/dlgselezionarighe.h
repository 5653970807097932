#pragma once

#include "base/tables/colonnalist.h"
#include "ui/dialogs/dlgbase.h"

class KivCartella;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class StruRigheEstrai;

// "Extract rows": all rows, the selected rows, or the rows whose value in
// one column meets one comparison. The caller's filter is written only on
// Ok, so Cancel leaves it as it was. No menu opens it; callers run it on a
// filter, a document and the columns offered. GUI thread only.
class DlgSelezionaRighe : public DlgBase
{
    Q_OBJECT

public:
    DlgSelezionaRighe(StruRigheEstrai& filtro, KivCartella* cartella, ColonnaList& colonne,
        QWidget* parent);

    void AbilitaEstraiSelezione(bool abilita);

public slots:
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();
    void EnableFilterOptions(bool abilita);

private:
    StruRigheEstrai& filtro;
    KivCartella* cartella;
    ColonnaList colonne;
    KivPairModel* confronti = nullptr;
    QRadioButton* tutte = nullptr;
    QRadioButton* selezionate = nullptr;
    QRadioButton* perValore = nullptr;
    QGroupBox* gruppo = nullptr;
    QComboBox* campo = nullptr;
    QComboBox* confronto = nullptr;
    QLineEdit* valore = nullptr;
    QCheckBox* maiuscole = nullptr;
    QCheckBox* inverti = nullptr;
};
