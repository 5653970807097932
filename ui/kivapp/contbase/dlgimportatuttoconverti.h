#pragma once

#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/parametri/param_importatutto.h"

#include <QDialog>

class ContBase;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

// "Import ac2 file": what a merge of another whole accounting file takes
// over, and whether and through which columns account numbers are
// converted, over its own copy of the options, read back with GetParametri
// after acceptance. The caller fills the four column lists and then calls
// AggiornaListaColonneAlias. GUI thread.
class DlgImportaTuttoConverti : public QDialog
{
    Q_OBJECT

public:
    DlgImportaTuttoConverti(ContBase* contBase, const Param_ImportaTutto& parametri,
        const QString& source, const QString& destination, QWidget* parent);

    // The source's or the destination's lists, as the chosen side says, in
    // the two combo boxes, the stored columns selected (else the first).
    void AggiornaListaColonneAlias();
    Param_ImportaTutto GetParametri() const { return parametri; }
    void accept() override;

    KivPairModel contiSorgente;
    KivPairModel categorieSorgente;
    KivPairModel contiDestinazione;
    KivPairModel categorieDestinazione;

private:
    void fill(QComboBox* combo, const KivPairModel& list, const QString& selected);

    Param_ImportaTutto parametri;
    bool conCategorie = false;
    QCheckBox* movimenti;
    QCheckBox* ricorrenti;
    QCheckBox* budget;
    QCheckBox* importi;
    QCheckBox* datiBase;
    QGroupBox* converti;
    QRadioButton* inSorgente;
    QRadioButton* inDestinazione;
    QComboBox* colonnaConti;
    QComboBox* colonnaCategorie;
};
