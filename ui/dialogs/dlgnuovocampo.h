#pragma once

#include "ui/dialogs/dlgbase.h"

class ColonnaList;
class KivComboBox;
class KivPairModel;
class QLineEdit;
class TipoColonna;

// "New column": the name, XML name and value type of a column about to
// join a view, with width, alignment and decimals set after the type. The
// column changes only when Ok succeeds; a refused name keeps the dialog
// open with a message in the program's message list.
class DlgNuovoCampo : public DlgBase
{
    Q_OBJECT

public:
    DlgNuovoCampo(TipoColonna& colonna, ColonnaList& colonne, QWidget* parent);

    virtual QString GetDlgTitle() const;

    // The seven value types a user may choose, key the type in decimal.
    static void RiempiTipiValore(KivPairModel& model);

public slots:
    virtual void AggiornaDatiDialog();
    virtual bool LeggiDatiDialog();
    void NameChanged();

private:
    TipoColonna& colonna;
    const ColonnaList& colonne;
    KivPairModel* tipi = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* xmlNameEdit = nullptr;
    KivComboBox* typeCombo = nullptr;
    // Only the first change of the proposed name becomes the XML name.
    bool nomeXmlAutomatico = true;
};
