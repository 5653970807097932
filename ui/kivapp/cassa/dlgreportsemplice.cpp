#include "ui/kivapp/cassa/dlgreportsemplice.h"

#include "base/document/kivcartella.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "ui/dialogs/tabmargini.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/dialogs/tabstile.h"
#include "ui/editors/tabtesti.h"
#include "ui/kivapp/cassa/tabreportsemplice.h"

DlgReportSemplice::DlgReportSemplice(
    ContCassa* contCassa, ReportSempliceOpzioni& opzioni, QWidget* parent)
    : DlgTabBase(parent)
    , contCassa(contCassa)
    , opzioni(opzioni)
{
    setObjectName(QStringLiteral("DlgReportSemplice"));
    DlgReportSemplice::inizializzaDatiAggiornaDialog();
    auto* base = new TabReportSemplice(opzioni, this);
    addTab(base);
    auto* periodo = new TabSelezionaPeriodo(
        opzioni.periodo, DatiSelezionaPeriodo::GetPeriodoConta(contCassa, false), this);
    addTab(periodo);
    connect(periodo, &TabSelezionaPeriodo::periodoChanged, base,
        &TabReportSemplice::AggiornaDatiDialog);
    KivCartella* cartella = contCassa ? contCassa->GetCartella() : nullptr;
    addTab(
        new TabStile(opzioni.parametriStile, cartella ? cartella->GetNomeFile() : QString(), this));
    auto* testi = new TabTesti(opzioni.ccTestiOri, opzioni.ccTesti, this);
    testi->SetKeyAddDeleteEnabled(false);
    addTab(testi);
    addTab(new TabMargini(opzioni.ccMargini, this));
    setWindowTitle(GetDlgTitle());
}

QString DlgReportSemplice::GetDlgTitle()
{
    return tr("Enhanced statement");
}

void DlgReportSemplice::inizializzaDatiAggiornaDialog()
{
    if (!opzioni.csIntestazione1.isEmpty() || !contCassa)
        return;
    if (KivCartella* cartella = contCassa->GetCartella()) {
        opzioni.csIntestazione1 = cartella->GetDatiBase().intestazione1;
        opzioni.csIntestazione2 = cartella->GetDatiBase().intestazione2;
    }
    const QString& inizio = contCassa->datiBaseConta.DataInizio;
    opzioni.csInt_Conti_Importo1 = CStringNumero::ConvSNumToIntDate_YearThousand(inizio, QString());
    opzioni.csInt_Conti_Importo2 = CStringNumero::ConvSNumToIntDate_YearThousand(
        contCassa->datiBaseConta.DataFine, QString());
    const int anno = CDate::GetAnno(inizio);
    opzioni.csInt_Cat_Prec = anno == 0 ? QString() : CStringNumero::ConvFromInt(anno - 1, false);
}
