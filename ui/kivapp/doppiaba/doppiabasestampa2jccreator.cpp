/*
 * Produces the grouped statement for the preview from options and a report object it owns. The
 * report keeps computed series behind a calculated flag, and the paths that load or edit options,
 * or start a layout, clear it so that old figures are not reused. CreaDocumento refreshes the data
 * in one of two ways and then prints. Once the document is deleted the engine pointer is null, and
 * editing, printing and the title give false or an empty result.
 */
#include "ui/kivapp/doppiaba/doppiabasestampa2jccreator.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa_2jc.h"

// The report is built on opzioni, so opzioni must stay declared before it in the class: members
// are constructed in declaration order.
DoppiaBaseStampa2JCCreator::DoppiaBaseStampa2JCCreator(ContDoppia* contDoppia)
    : contDoppia(contDoppia)
    , opzioni(static_cast<ContBase*>(contDoppia), NcdOpzioniRiga)
    , report(contDoppia, opzioni, NcdOpzioniRiga)
{
    // The preview closes on it; nothing reads the engine afterwards.
    if (KivCartella* documento = contDoppia ? contDoppia->GetCartella() : nullptr)
        connect(documento, &KivCartella::CartellaDeleted, this, [this]() {
            // Cleared before the signal, so a receiver that calls back finds no engine. The this->
            // is needed because the constructor's parameter has the same name.
            this->contDoppia = nullptr;
            emit sourceDataDeleted();
        });
}

DoppiaBaseStampa2JCCreator::~DoppiaBaseStampa2JCCreator() = default;

bool DoppiaBaseStampa2JCCreator::ModificaParametri(QWidget*)
{
    return false;
}

// On entry id names the favourite to load; it is replaced only on acceptance, so Cancel leaves the
// caller's value.
bool DoppiaBaseStampa2JCCreator::ModificaPreferito(
    IPreferiti& preferiti, QString& id, QWidget* parent)
{
    if (!contDoppia || !contDoppia->tabConti)
        return false;
    // The dialog edits the options and the statement's section tree in
    // place; what the pages wrote stays after Cancel until a favourite is
    // loaded again.
    preferiti.GetParametriPreferito(id, opzioni);
    report.GetCalcolaSerie().calculated = false;
    DlgDoppiabaseStampa_2JC dialogo(contDoppia, opzioni, report, parent);
    dialogo.addTabPreferito(preferiti, id, opzioni);
    connect(&dialogo, &DlgTreeTabBase::applicaClicked, this, [this]() {
        // Cleared before the announcement, so that a receiver never meets series computed for the
        // previous options.
        report.GetCalcolaSerie().calculated = false;
        emit ModificheApplicate();
    });
    const bool accettato = dialogo.exec() == QDialog::Accepted;
    // The series were computed for the options the dialog had on the way.
    report.GetCalcolaSerie().calculated = false;
    if (!accettato)
        return false;
    id = dialogo.GetIdPreferito();
    return true;
}

bool DoppiaBaseStampa2JCCreator::SetParametri(IPreferiti& preferiti, const QString& id)
{
    report.GetCalcolaSerie().calculated = false;
    return IReportCreator::SetParametri(preferiti, id);
}

bool DoppiaBaseStampa2JCCreator::CreaDocumento(Report::DocumentNode* documento,
    Report::CssStyleSheet* stile, const QSizeF&, const QtMarginsF& margini)
{
    errori.clear();
    if (!documento || !stile || !contDoppia)
        return false;
    // The file may have changed since the last layout.
    report.GetCalcolaSerie().calculated = false;
    // The two branches refresh the report from different sources; only the second passes its
    // errors to the message window, and these do not stop the printing.
    if (opzioni.usaReportContabile) {
        report.AggiornaDatiReport_Esterno();
    } else {
        report.AggiornaDatiReport_Normale();
        if (report.Errori() && ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            for (TipoMessaggio messaggio : report.GetErrori())
                ToolMgr::msgMgr->Aggiungi(messaggio);
        }
    }
    return report.Stampa(*documento, *stile, margini);
}

int DoppiaBaseStampa2JCCreator::OrientamentoPagina() const
{
    QString orientamento = opzioni.parametriStile.csOrientamento;
    if (orientamento == QLatin1String("auto"))
        orientamento = opzioni.parametriStile.csOrientamentoAuto;
    // With "auto" the second setting decides: "auto" and then "landscape" gives 1, while "auto"
    // and then any other text gives 2.
    return orientamento == QLatin1String("landscape") ? 1 : 2;
}

QString DoppiaBaseStampa2JCCreator::TitoloReport() const
{
    KivCartella* cartella = contDoppia ? contDoppia->GetCartella() : nullptr;
    if (!cartella)
        return QString();
    return TipoFile::EstraiFileName(cartella->GetNomeFile(), false);
}

DatiSelezionaPeriodo DoppiaBaseStampa2JCCreator::GetPeriodo() const
{
    return opzioni.paramContiPeriodo.periodo;
}

void DoppiaBaseStampa2JCCreator::SetPeriodo(const DatiSelezionaPeriodo& periodo)
{
    opzioni.paramContiPeriodo.periodo.CopyChoice(periodo);
}
