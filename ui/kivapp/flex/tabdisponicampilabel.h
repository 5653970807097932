#pragma once

#include "base/tables/colonnalist.h"
#include "ui/dialogs/tabwidgetbase.h"

class QCheckBox;
class QListView;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
struct StruStampaEtichette;

// The label template, edited with column names in place of numbers.
class TabDisponiCampiLabel : public TabWidgetBase
{
    Q_OBJECT

public:
    TabDisponiCampiLabel(
        StruStampaEtichette& parametri, const ColonnaList& colonne, QWidget* parent);

    void AggiornaListaCampi(const ColonnaList& lista);

    QListView* fieldsListView = nullptr;
    QPushButton* addFieldButton = nullptr;
    QPlainTextEdit* labelCompositionTextEdit = nullptr;
    QCheckBox* preserveLinesSpacesCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    void AggiornaListaCampi();
    bool LeggiDatiDialog() override;
    void CmAddCampoInLabel();
    void CmAddCampoInLabel(const QModelIndex& index);
    // The stored template with the columns' names.
    QString GetTestoLabel();
    // The edited text back to field numbers.
    void SetTestoLabel();

private:
    StruStampaEtichette& parametri;
    ColonnaList colonne;
    QStandardItemModel* modello = nullptr;
    bool aggiornata = false;
};
