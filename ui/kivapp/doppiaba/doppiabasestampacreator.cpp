/*
 * Produces the balance sheet for the preview from options and a report it owns. ModificaPreferito
 * and SetPeriodo change the options, and CreaDocumento recomputes the report before each printing,
 * so no flag for stale data is kept here. Deleting the document clears the engine pointer, after
 * which editing and printing return false.
 */
#include "ui/kivapp/doppiaba/doppiabasestampacreator.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa.h"

// The report is built on opzioni, which must therefore stay declared before it. The deletion
// watched is that of the engine's own document; the cartella argument only serves the options.
DoppiaBaseStampaCreator::DoppiaBaseStampaCreator(ContDoppia* contDoppia, KivCartella* cartella)
    : contDoppia(contDoppia)
    , opzioni(cartella)
    , report(contDoppia, opzioni)
{
    // The preview closes on it; nothing reads the engine afterwards.
    if (KivCartella* documento = contDoppia ? contDoppia->GetCartella() : nullptr)
        connect(documento, &KivCartella::CartellaDeleted, this, [this]() {
            this->contDoppia = nullptr;
            // The report has its own engine pointer, cleared together with the creator's before
            // the signal reaches any receiver.
            report.contBase = nullptr;
            emit sourceDataDeleted();
        });
}

DoppiaBaseStampaCreator::~DoppiaBaseStampaCreator() = default;

bool DoppiaBaseStampaCreator::ModificaParametri(QWidget*)
{
    return false;
}

bool DoppiaBaseStampaCreator::ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent)
{
    if (!contDoppia)
        return false;
    // The pages write into the options as the user works; what they wrote
    // stays after Cancel until a favourite is loaded again.
    preferiti.GetParametriPreferito(id, opzioni);
    DlgDoppiabaseStampa dialogo(contDoppia, opzioni, parent);
    dialogo.addTabPreferito(preferiti, id, opzioni);
    connect(&dialogo, &DlgTabBase::applicaClicked, this, &IParametriEditor::ModificheApplicate);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Written only on acceptance; after Cancel the caller keeps its favourite.
    id = dialogo.GetIdPreferito();
    return true;
}

bool DoppiaBaseStampaCreator::CreaDocumento(Report::DocumentNode* documento,
    Report::CssStyleSheet* stile, const QSizeF&, const QtMarginsF& margini)
{
    if (!documento || !stile || !contDoppia)
        return false;
    // Must precede both the error check and Stampa, which work on what it has just computed.
    report.AggiornaDati();
    if (report.Errori() && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        for (TipoMessaggio messaggio : report.GetErrori())
            ToolMgr::msgMgr->Aggiungi(messaggio);
    }
    return report.Stampa(*documento, *stile, margini);
}

QString DoppiaBaseStampaCreator::TitoloReport() const
{
    KivCartella* cartella = contDoppia ? contDoppia->GetCartella() : nullptr;
    if (!cartella)
        return QString();
    return TipoFile::EstraiFileName(cartella->GetNomeFile(), false);
}

DatiSelezionaPeriodo DoppiaBaseStampaCreator::GetPeriodo() const
{
    return opzioni.periodo;
}

void DoppiaBaseStampaCreator::SetPeriodo(const DatiSelezionaPeriodo& periodo)
{
    opzioni.periodo.CopyChoice(periodo);
}
