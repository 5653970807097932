/*
 * Assembles the label print dialog from its pages and keeps their column lists in step with the
 * table chosen on the print page. A change there arrives as tabDatiIdChanged; the slot then reads
 * the columns of that table and passes them to the label, filter and sort pages.
 */
#include "ui/kivapp/flex/dlgrubricastampa.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/flex/strustampaetichette.h"
#include "ui/dialogs/tabestraifiltra.h"
#include "ui/dialogs/tabestraiordina.h"
#include "ui/kivapp/flex/tabdisponicampilabel.h"
#include "ui/kivapp/flex/tabstampalabel.h"

DlgRubricaStampa::DlgRubricaStampa(KivAction* application, StruStampaEtichette& parametri,
    const ColonnaList& colonne, int tabDatiId, QWidget* parent)
    : DlgTabBase(parent)
    , application(application)
    , parametri(parametri)
    , colonne(colonne)
    , tabDatiId(tabDatiId)
{
    setWindowTitle(GetDlgTitle());
    tabStampa = new TabStampaLabel(application, parametri, this);
    connect(tabStampa, &TabStampaLabel::tabDatiIdChanged, this,
        &DlgRubricaStampa::AggiornaTabsConListaCampi);
    addTab(tabStampa);
    // this-> selects the member, since the plain name is the constructor's argument, which belongs
    // to the caller.
    tabCampi = new TabDisponiCampiLabel(parametri, this->colonne, this);
    addTab(tabCampi);
    // Both pages need the application's document; without an application tabFiltra and tabOrdina
    // stay null, which is why later uses test them.
    if (application) {
        tabFiltra
            = new TabEstraiFiltra(application->GetCartella(), parametri.paramEstraiRighe, this);
        addTab(tabFiltra);
        tabOrdina
            = new TabEstraiOrdina(application->GetCartella(), parametri.paramEstraiRighe, this);
        addTab(tabOrdina);
    }
}

QString DlgRubricaStampa::GetDlgTitle()
{
    return tr("Print labels");
}

void DlgRubricaStampa::VisualizzaSelezioneRigheTabFiltra(bool visualizza)
{
    if (tabFiltra)
        tabFiltra->OpzioneSelezioneRigheVisualizza(visualizza);
}

void DlgRubricaStampa::AggiornaTabsConListaCampi(int nuovaTabDatiId)
{
    // An id below 1 means the table the dialog was opened for: with tabDatiId 4, a signal carrying
    // 0 gives 4 and one carrying 7 gives 7.
    const int id = nuovaTabDatiId < 1 ? tabDatiId : nuovaTabDatiId;
    KivCartella* cartella = application ? application->GetCartella() : nullptr;
    KDTabDati* tabella = cartella ? cartella->GetTabDati(id) : nullptr;
    // With no table found, the pages keep the columns they had.
    if (!tabella)
        return;
    colonne = tabella->GetVisteList().GetListaCampi();
    tabCampi->AggiornaListaCampi(colonne);
    if (tabFiltra)
        tabFiltra->AggiornaListaCampi(colonne, id);
    if (tabOrdina)
        tabOrdina->AggiornaListaCampi(colonne, id);
}
