#pragma once

#include "base/tables/colonnalist.h"
#include "ui/dialogs/tabwidgetbase.h"

class EstraiRighe_Parametri;
class KivCartella;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

// The "Sort" page: three sort keys, each a column, a direction and whether
// text compares as numbers. It edits the caller's sort criterion in place;
// a direction click and "C&lear all" write at once, and every fill copies
// the selected-rows option into the partial-sort flag, so a caller that may
// cancel hands it a copy. GUI thread only.
class TabEstraiOrdina : public TabWidgetBase
{
    Q_OBJECT

public:
    static constexpr int NrChiavi = 3;

    TabEstraiOrdina(KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent);

    void AggiornaListaCampi(ColonnaList& lista, int tabDatiId);
    void OpzioneSelezioneRigheAbilita(bool abilita);
    void OpzioneSelezioneRigheVisualizza(bool visualizza);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AggiornaNumericCheckBox();
    void AggiornaNumericCheckBox_2();
    void AggiornaNumericCheckBox_3();
    void AggiornaAscendingRadioButtons();
    // Ids 1 to 3 are Ascending of keys 1 to 3, 11 to 13 Descending.
    void LeggiAscendingRadioButtons(int idSelectedRadioButton);
    void CancellaTuttiCampiChiave();

private:
    void aggiornaNumeric(int chiave);

    KivCartella* cartella;
    EstraiRighe_Parametri& parametri;
    ColonnaList colonne;
    KivPairModel* campi = nullptr;
    QLabel* tabellaLabel = nullptr;
    QComboBox* campo[NrChiavi] = {};
    QRadioButton* ascendente[NrChiavi] = {};
    QRadioButton* discendente[NrChiavi] = {};
    QCheckBox* numerico[NrChiavi] = {};
    QCheckBox* selezione = nullptr;
};
