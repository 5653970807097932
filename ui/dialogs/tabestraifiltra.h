#pragma once

#include "base/tables/colonnalist.h"
#include "ui/dialogs/tabwidgetbase.h"

class EstraiRighe_Parametri;
class KivCartella;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

// The "Extract" page: condition rows (operator, column, comparison, value)
// as many as the user adds, and the selected-rows and total-row options. It
// edits the caller's parameters in place; "&Clear all" empties their
// conditions at once, so a caller that may cancel hands it a copy. The
// controls of row N are found by their names ("field" N "ComboBox" and its
// three siblings), which the address-label dialog relies on as well.
// GUI thread only.
class TabEstraiFiltra : public TabWidgetBase
{
    Q_OBJECT

public:
    TabEstraiFiltra(KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent);

    // A table id above 0 becomes the parameters' source table, whose default
    // view then replaces the given list when the document has it.
    void AggiornaListaCampi(ColonnaList& lista, int tabDatiId);
    void OpzioneSelezioneRigheAbilita(bool abilita);
    void OpzioneSelezioneRigheVisualizza(bool visualizza);

    // The comparisons in the order the pages offer them, keyed by number.
    static void RiempiConfronti(KivPairModel& modello, QString (*testo)(int));
    // With a document holding the table: the label names it and the list
    // becomes a copy of its default view; otherwise both stay.
    static void LeggiTabella(
        KivCartella* cartella, int tabDatiId, QLabel* etichetta, ColonnaList& colonne);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AggiornaDatiDialog_Condizioni(int row, QComboBox* operatorComboBox,
        QComboBox* fieldComboBox, QComboBox* conditionComboBox, QLineEdit* valueLineEdit);
    void LeggiDatiDialog_Condizioni(int row, QComboBox* operatorComboBox,
        QComboBox* fieldComboBox, QComboBox* conditionComboBox, QLineEdit* valueLineEdit);
    void AggiungiNuovaCondizione();
    void CancellaTutteCondizioni();
    void AbilitaRigheCondizioni();

private:
    struct RigaControlli
    {
        QComboBox* operatore = nullptr;
        QComboBox* campo = nullptr;
        QComboBox* confronto = nullptr;
        QLineEdit* valore = nullptr;
    };

    // False when one of the four controls of the row is missing.
    bool controlliRiga(int row, RigaControlli& riga) const;
    void creaRiga(int row);
    void fillRow(int row);
    // Rows from `first` on (never below 3) are destroyed.
    void removeRowsFrom(int first);

    KivCartella* cartella;
    EstraiRighe_Parametri& parametri;
    ColonnaList colonne;
    KivPairModel* confronti = nullptr;
    KivPairModel* operatori = nullptr;
    int nrRighe = 3;
    QLabel* tabellaLabel = nullptr;
    QGridLayout* griglia = nullptr;
    QCheckBox* selezione = nullptr;
    QCheckBox* totale = nullptr;
};
