#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class ContDoppia;
class QCheckBox;
class QComboBox;
class QPushButton;
class ReportBilancioPerGruppi_Parametri;

// The "Columns" page of the statement with groups: the usual columns of the
// balance sheet, the profit and loss statement and the notes as one check
// box each, added to or removed from the record's column list at each click;
// per part an indicator of further columns and the full column list editor.
// Only the foreign-currency display choice waits for OK.
class TabDoppiabaseStampaColonneDefault : public TabWidgetBase
{
    Q_OBJECT

public:
    static constexpr int NumeroCaselle = 28;

    TabDoppiabaseStampaColonneDefault(
        ContDoppia* contDoppia, ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmImpostaColonna(int idCheckBoxSelezionato);
    bool CmImpostaColonna(const QString& idColonna, const QString& idGruppo, bool aggiungi);
    void CmVisualizzaElencoColonne(const QString& idGruppo);
    void CmVisualizzaElencoColonneBilancio();
    void CmVisualizzaElencoColonneCE();
    void CmVisualizzaElencoColonneNote();
    void ControllaColonneDefiniteUtente();

signals:
    void listaColonneChanged();

private:
    ContDoppia* contDoppia;
    ReportBilancioPerGruppi_Parametri& opzioni;
    // Index 0 unused: the boxes go by their numbers.
    QCheckBox* caselle[NumeroCaselle + 1] = {};
    QComboBox* bsForeignComboBox = nullptr;
    QCheckBox* bcMoreColumnsCheckBox = nullptr;
    QCheckBox* plMoreColumnsCheckBox = nullptr;
    QCheckBox* notesMoreColumnsCheckBox = nullptr;
    QPushButton* bsMoreOptionsPushButton = nullptr;
    QPushButton* plMoreOptionsPushButton = nullptr;
    QPushButton* notesMoreOptionsPushButton = nullptr;
};
