/*
 * Assembles a dialog of two pages, a period and its breakdown, which edit the same suddivisione
 * record, and lets a change of period reach the breakdown page.
 */
#include "ui/kivapp/xbrl/dlgxbrlprosp.h"

#include "kivapp/xbrl/xbrldocumentparam.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/dialogs/tabselezionasuddivisioneperiodo.h"

DlgXbrlProsp::DlgXbrlProsp(ContBase* accounting, XbrlDocumentParam& param, QWidget* parent)
    : DlgTabBase(parent)
    , param(param)
{
    setObjectName(QStringLiteral("DlgXbrlProsp"));
    setWindowTitle(GetDlgTitle());
    auto* periodo = new TabSelezionaPeriodo(param.suddivisione.periodo,
        DatiSelezionaPeriodo::GetPeriodoConta(accounting, false), this);
    addTab(periodo);
    auto* suddivisione = new TabSelezionaSuddivisionePeriodo(accounting, param.suddivisione, this);
    // Signal and slot are named as strings and matched at run time: a renamed one would still
    // compile, but the link would be gone.
    connect(periodo, SIGNAL(periodoChanged()), suddivisione, SLOT(AbilitaPeriodoAnnoCompleto()));
    suddivisione->CreaListaTipiIntestazioneSegmentoSenzaAltText();
    addTab(suddivisione);
}

QString DlgXbrlProsp::GetDlgTitle()
{
    return tr("Options");
}
