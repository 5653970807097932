#include "ui/kivapp/cassa/dlgcontcassaprospetto.h"

#include "kivapp/contbase/parametri/prospettoparam.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/dialogs/tabselezionasuddivisioneperiodo.h"
#include "ui/kivapp/cassa/tabcontcassaprospetto.h"

DlgContCassaProspetto::DlgContCassaProspetto(
    ContBase* contBase, ProspettoParam& param, QWidget* parent)
    : DlgTabBase(parent)
    , param(param)
{
    setObjectName(QStringLiteral("DlgContCassaProspetto"));
    addTab(new TabContCassaProspetto(contBase, param, this));
    auto* periodo = new TabSelezionaPeriodo(param.paramContiPeriodo.periodo,
        DatiSelezionaPeriodo::GetPeriodoConta(contBase, false), this);
    addTab(periodo);
    auto* suddivisione
        = new TabSelezionaSuddivisionePeriodo(contBase, param.paramContiPeriodo, this);
    connect(periodo, SIGNAL(periodoChanged()), suddivisione, SLOT(AbilitaPeriodoAnnoCompleto()));
    connect(suddivisione, &TabSelezionaSuddivisionePeriodo::suddivisioneChanged, this,
        &DlgContCassaProspetto::ResetViewsToDefault);
    suddivisione->CreaListaTipiIntestazioneSegmentoSenzaAltText();
    addTab(suddivisione);
    setWindowTitle(GetDlgTitle());
}

QString DlgContCassaProspetto::GetDlgTitle()
{
    return tr("Accounting report");
}

void DlgContCassaProspetto::ResetViewsToDefault()
{
    param.paramViste.InitValues();
}
