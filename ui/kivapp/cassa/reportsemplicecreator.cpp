/*
 * Serves one report to the print preview, from loading a favourite into its own options, through
 * the dialog that edits them, to printing with them. The contCassa pointer doubles as the sign
 * that the file is still there: it becomes null when the document is deleted, and from then on
 * editing and printing return false and the title is empty.
 */
#include "ui/kivapp/cassa/reportsemplicecreator.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "kivapp/cassa/contcassa.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "ui/kivapp/cassa/dlgreportsemplice.h"

// The report is built on opzioni, so that member must stay declared before report in the class.
ReportSempliceCreator::ReportSempliceCreator(ContCassa* contCassa, KivCartella* cartella)
    : contCassa(contCassa)
    , cartella(cartella)
    , opzioni(cartella)
    , report(contCassa, opzioni)
{
    // The preview closes on it; nothing reads the engine afterwards.
    if (KivCartella* documento = contCassa ? contCassa->GetCartella() : nullptr)
        connect(documento, &KivCartella::CartellaDeleted, this, [this]() {
            this->contCassa = nullptr;
            emit sourceDataDeleted();
        });
}

ReportSempliceCreator::~ReportSempliceCreator() = default;

// There is no separate parameters dialog; the options are edited through ModificaPreferito.
bool ReportSempliceCreator::ModificaParametri(QWidget*)
{
    return false;
}

bool ReportSempliceCreator::ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent)
{
    if (!contCassa)
        return false;
    // The dialog edits the creator's own record, so the preview sees every
    // Apply and the record keeps the dialog's last read even after Cancel.
    preferiti.GetParametriPreferito(id, opzioni);
    DlgReportSemplice dialogo(contCassa, opzioni, parent);
    dialogo.addTabPreferito(preferiti, id, opzioni);
    connect(&dialogo, &DlgTabBase::applicaClicked, this, &ReportSempliceCreator::ModificheApplicate);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Written only on acceptance, as the user may have ended on another favourite; after Cancel
    // the caller's id is unchanged.
    id = dialogo.GetIdPreferito();
    return true;
}

bool ReportSempliceCreator::CreaDocumento(Report::DocumentNode* documento,
    Report::CssStyleSheet* stile, const QSizeF&, const QtMarginsF& margini)
{
    if (!documento || !stile || !contCassa)
        return false;
    return report.Stampa(*documento, *stile, margini);
}

QString ReportSempliceCreator::TitoloReport() const
{
    KivCartella* documento = contCassa ? contCassa->GetCartella() : nullptr;
    if (!documento)
        return QString();
    return TipoFile::EstraiFileName(documento->GetNomeFile(), false);
}

DatiSelezionaPeriodo ReportSempliceCreator::GetPeriodo() const
{
    // Returns a copy, so a caller's changes reach the options only through SetPeriodo.
    return opzioni.periodo;
}

void ReportSempliceCreator::SetPeriodo(const DatiSelezionaPeriodo& periodo)
{
    opzioni.periodo.CopyChoice(periodo);
}
