/*
 * Assembles the report, period and subdivision pages around one ProspettoParam, which the dialog
 * holds by reference and which must therefore outlive it. The pages are tied together by signals:
 * a new period updates the subdivision page, and a new subdivision resets paramViste.
 */
#include "ui/kivapp/doppiaba/dlgdoppiabaseprospetto.h"

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/dialogs/tabselezionasuddivisioneperiodo.h"
#include "ui/kivapp/doppiaba/tabdoppiabaseprospetto.h"

DlgDoppiabaseProspetto::DlgDoppiabaseProspetto(
    ContBase* contBase, ProspettoParam& param, QWidget* parent)
    : DlgTabBase(parent)
    , param(param)
{
    setObjectName(QStringLiteral("DlgDoppiabaseProspetto"));
    const DatiSelezionaPeriodo conta = DatiSelezionaPeriodo::GetPeriodoConta(contBase, false);
    addTab(new TabDoppiabaseProspetto(contBase, param, this));
    auto* periodo = new TabSelezionaPeriodo(param.paramContiPeriodo.periodo, conta, this);
    addTab(periodo);
    auto* suddivisione
        = new TabSelezionaSuddivisionePeriodo(contBase, param.paramContiPeriodo, this);
    // The signal and slot are given as text, so the names are matched at run time only: after a
    // rename the code still compiles, but the connection fails with just a warning.
    connect(periodo, SIGNAL(periodoChanged()), suddivisione, SLOT(AbilitaPeriodoAnnoCompleto()));
    suddivisione->CreaListaTipiIntestazioneSegmentoSenzaAltText();
    // The report's columns follow from the subdivision: the saved views no
    // longer fit it.
    connect(suddivisione, &TabSelezionaSuddivisionePeriodo::suddivisioneChanged, this,
        &DlgDoppiabaseProspetto::ResetViewsToDefault);
    addTab(suddivisione);
    setWindowTitle(GetDlgTitle());
}

QString DlgDoppiabaseProspetto::GetDlgTitle()
{
    return tr("Accounting report");
}

void DlgDoppiabaseProspetto::ResetViewsToDefault()
{
    param.paramViste.InitValues();
}
