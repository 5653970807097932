/*
 * Assembles the pages of the balance sheet settings around one ReportBilancioOpzioni, held by
 * reference, so the record must outlive the dialog. The base page is the one that depends on
 * others: it is loaded again whenever the period or the list of attachments changes.
 */
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa.h"

#include "base/document/kivcartella.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "ui/dialogs/tabmargini.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/dialogs/tabstile.h"
#include "ui/editors/tabtesti.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampa.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampaallegati.h"

DlgDoppiabaseStampa::DlgDoppiabaseStampa(
    ContDoppia* contDoppia, ReportBilancioOpzioni& opzioni, QWidget* parent)
    : DlgTabBase(parent)
    , contDoppia(contDoppia)
    , opzioni(opzioni)
{
    setObjectName(QStringLiteral("DlgDoppiabaseStampa"));
    setMinimumWidth(580);
    inizializzaDatiAggiornaDialog();
    // Without a file the base page is built as for a file without foreign currencies.
    const bool conDivise = contDoppia && contDoppia->datiBaseConta.ConMultidivisa;
    auto* base = new TabDoppiabaseStampa(opzioni, conDivise, this);
    addTab(base);
    auto* periodo = new TabSelezionaPeriodo(
        opzioni.periodo, DatiSelezionaPeriodo::GetPeriodoConta(contDoppia, false), this);
    addTab(periodo);
    // The base page must already exist here, as it is the receiver; this is why it is built before
    // the period page.
    connect(periodo, &TabSelezionaPeriodo::periodoChanged, base,
        &TabDoppiabaseStampa::AggiornaDatiDialog);
    KivCartella* cartella = contDoppia ? contDoppia->GetCartella() : nullptr;
    addTab(
        new TabStile(opzioni.parametriStile, cartella ? cartella->GetNomeFile() : QString(), this));
    auto* testi = new TabTesti(opzioni.ccTestiOri, opzioni.ccTesti, this);
    testi->SetKeyAddDeleteEnabled(false);
    addTab(testi);
    addTab(new TabMargini(opzioni.ccMargini, this));
    // The attachments page works on the file itself, so without one both the page and its
    // connection are left out.
    if (contDoppia) {
        auto* allegati = new TabDoppiabaseStampaAllegati(contDoppia, opzioni.mapAllegati, this);
        addTab(allegati, tr("Attachments"));
        connect(allegati, &TabDoppiabaseStampaAllegati::listaAllegatiChanged, base,
            &TabDoppiabaseStampa::AggiornaDatiDialog);
    }
    setWindowTitle(GetDlgTitle());
}

QString DlgDoppiabaseStampa::GetDlgTitle()
{
    return ReportBilancioText(ReportBilancioText::REP_DIALOG_CAPTION, -1).translate(nullptr);
}
