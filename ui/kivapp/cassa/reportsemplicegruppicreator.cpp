#include "ui/kivapp/cassa/reportsemplicegruppicreator.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "kivapp/cassa/contcassa.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "ui/kivapp/cassa/dlgreportsemplicegruppi.h"

namespace {

ContBase* baseOf(ContCassa* contCassa)
{
    return contCassa;
}

void copyOptions(const QDomNode& da, ReportBilancioPerGruppi_Parametri& a)
{
    a.InitValues();
    a.FromXml(da);
}

} // namespace

ReportSempliceGruppiCreator::ReportSempliceGruppiCreator(ContCassa* contCassa)
    : contCassa(contCassa)
    , opzioni(baseOf(contCassa), NcdOpzioniRiga)
    , report(baseOf(contCassa), opzioni, NcdOpzioniRiga)
{
    if (KivCartella* documento = contCassa ? contCassa->GetCartella() : nullptr) {
        // The preview closes on it; nothing reads the engine afterwards.
        connect(documento, &KivCartella::CartellaDeleted, this, [this]() {
            this->contCassa = nullptr;
            emit sourceDataDeleted();
        });
        // Series kept current by the dialog must not outlive a change of
        // the file they were computed from.
        connect(documento, &KivCartella::CartellaModified, this, [this]() { fileCambiato = true; });
    }
}

ReportSempliceGruppiCreator::~ReportSempliceGruppiCreator() = default;

bool ReportSempliceGruppiCreator::ModificaParametri(QWidget*)
{
    return false;
}

bool ReportSempliceGruppiCreator::ModificaPreferito(
    IPreferiti& preferiti, QString& id, QWidget* parent)
{
    if (!contCassa)
        return false;
    preferiti.GetParametriPreferito(id, opzioni);
    // The pages and the trees they edit work on the creator's own options
    // and statement, so that options left untouched keep the series the
    // dialog computed; what Cancel goes back to is kept aside.
    QDomDocument salvate;
    salvate.appendChild(salvate.importNode(opzioni.ToXml(), true));
    DlgReportSempliceGruppi dialogo(contCassa, opzioni, report, parent);
    dialogo.addTabPreferito(preferiti, id, opzioni);
    connect(&dialogo, &DlgTreeTabBase::applicaClicked, this, [this, &salvate]() {
        salvate = QDomDocument();
        salvate.appendChild(salvate.importNode(opzioni.ToXml(), true));
        emit ModificheApplicate();
    });
    if (dialogo.exec() != QDialog::Accepted) {
        copyOptions(salvate.documentElement(), opzioni);
        report.GetCalcolaSerie().calculated = false;
        return false;
    }
    // The dialog is modal: what it computed was computed from the file as
    // it stands, even when recalculating it marked the file changed.
    fileCambiato = false;
    id = dialogo.GetIdPreferito();
    return true;
}

bool ReportSempliceGruppiCreator::SetParametri(IPreferiti& preferiti, const QString& id)
{
    const bool letto = IReportCreator::SetParametri(preferiti, id);
    report.GetCalcolaSerie().calculated = false;
    return letto;
}

bool ReportSempliceGruppiCreator::CreaDocumento(Report::DocumentNode* documento,
    Report::CssStyleSheet* stile, const QSizeF&, const QtMarginsF& margini)
{
    if (!documento || !stile || !contCassa)
        return false;
    if (fileCambiato) {
        report.GetCalcolaSerie().calculated = false;
        fileCambiato = false;
    }
    report.AggiornaDatiReport();
    // Recalculating the file may itself mark it changed.
    fileCambiato = false;
    if (report.Errori() && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        for (TipoMessaggio messaggio : report.GetErrori())
            ToolMgr::msgMgr->Aggiungi(messaggio);
    }
    return report.Stampa(*documento, *stile, margini);
}

int ReportSempliceGruppiCreator::OrientamentoPagina() const
{
    QString orientamento = opzioni.parametriStile.csOrientamento;
    if (orientamento == QLatin1String("auto"))
        orientamento = opzioni.parametriStile.csOrientamentoAuto;
    return orientamento == QLatin1String("landscape") ? 1 : 2;
}

QString ReportSempliceGruppiCreator::TitoloReport() const
{
    KivCartella* cartella = contCassa ? contCassa->GetCartella() : nullptr;
    if (!cartella)
        return QString();
    return TipoFile::EstraiFileName(cartella->GetNomeFile(), false);
}
