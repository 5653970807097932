/*
 * Declares the label print dialog, whose pages work on one parameter structure and one column
 * list, the latter renewed through the slot when the table changes.
 */
#pragma once

#include "base/tables/colonnalist.h"
#include "ui/dialogs/dlgtabbase.h"

class KivAction;
class TabDisponiCampiLabel;
class TabEstraiFiltra;
class TabEstraiOrdina;
class TabStampaLabel;
struct StruStampaEtichette;

// "Print labels": options, label, and with an application the row filter
// and sort pages.
class DlgRubricaStampa : public DlgTabBase
{
    Q_OBJECT

public:
    DlgRubricaStampa(KivAction* application, StruStampaEtichette& parametri,
        const ColonnaList& colonne, int tabDatiId, QWidget* parent);

    QString GetDlgTitle();
    void VisualizzaSelezioneRigheTabFiltra(bool visualizza);

    TabStampaLabel* tabStampa = nullptr;
    TabDisponiCampiLabel* tabCampi = nullptr;
    // Null unless an application was given, like tabOrdina.
    TabEstraiFiltra* tabFiltra = nullptr;
    TabEstraiOrdina* tabOrdina = nullptr;

public slots:
    void AggiornaTabsConListaCampi(int nuovaTabDatiId);

private:
    KivAction* application;
    // Held by reference: the caller's structure must outlive the dialog.
    StruStampaEtichette& parametri;
    ColonnaList colonne;
    // Stands in for ids below 1 in the slot.
    int tabDatiId;
};
