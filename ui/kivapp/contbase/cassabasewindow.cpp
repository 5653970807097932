/*
 * Adds the income-and-expense commands to the accounting window: three reports in the Reports
 * menu, the new year's file and the opening balances in the Accounting menu. One id string ties
 * together a report's menu action, its editor in PreferitiGetEditor and its display in
 * PreferitiVisualizza; other ids go on to ContaBaseWindow. The two enhanced statements pair a
 * creator with its favourites and hand both to ShowReport, while the accounting report computes a
 * table and shows it in the window. The commands fetch the engine through GetContCassa when they
 * run and stop when it is null.
 */
#include "ui/kivapp/contbase/cassabasewindow.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/services/appcommonfiletypes.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/cassa/contcassa.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/kivapp/cassa/contcassaprospettocreator.h"
#include "ui/kivapp/cassa/dlgcassabaseimpostazionibase.h"
#include "ui/kivapp/cassa/reportsemplicecreator.h"
#include "ui/kivapp/cassa/reportsemplicegruppicreator.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

namespace {

// These strings select the report in PreferitiGetEditor and PreferitiVisualizza, so the action
// must be built with the very same id.
const QString idReportSemplice = QStringLiteral("ReportEnhancedSemplice");
const QString idReportSempliceGruppi = QStringLiteral("ReportEnhancedSempliceGruppiJC");
const QString idProspetto = QStringLiteral("AccountingReport");

} // namespace

CassaBaseWindow::CassaBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : ContaBaseWindow(cartella, parent, flags)
{
    // addStatementAction inserts above the separator made by the base constructor, so the order of
    // these three calls is the order in the Reports menu.
    reportSempliceAction = new ActionPreferiti(this, idReportSemplice, this);
    reportSempliceAction->setObjectName(QStringLiteral("reportSempliceAction"));
    addStatementAction(reportSempliceAction);
    reportSempliceGruppiAction = new ActionPreferiti(this, idReportSempliceGruppi, this);
    reportSempliceGruppiAction->setObjectName(QStringLiteral("reportSempliceGruppiAction"));
    addStatementAction(reportSempliceGruppiAction);
    prospettoAction = new ActionPreferiti(this, idProspetto, this);
    prospettoAction->setObjectName(QStringLiteral("prospettoAction"));
    addStatementAction(prospettoAction);
    // Created without text: retranslateUi at the end of the constructor sets the label.
    nuovoAnnoAction = accountingMenu->addAction(QString());
    nuovoAnnoAction->setObjectName(QStringLiteral("nuovoAnnoAction"));
    connect(nuovoAnnoAction, &QAction::triggered, this, [this]() {
        if (ContCassa* motore = GetContCassa()) {
            if (ContCassa* nuovo = motore->CreaNuovoAnno())
                showNewDocument(nuovo->GetCartella());
        }
    });
    saldiAperturaAction = accountingMenu->addAction(QString());
    saldiAperturaAction->setObjectName(QStringLiteral("saldiAperturaAction"));
    connect(
        saldiAperturaAction, &QAction::triggered, this, &CassaBaseWindow::AggiornaSaldiApertura);
    // Named with its class because a virtual call made in a constructor stops at this class
    // anyway. The base constructor ran only its own version, before the actions above existed.
    CassaBaseWindow::retranslateUi();
}

ContCassa* CassaBaseWindow::GetContCassa() const
{
    // The cast gives null for a null action as well as for an engine of another class, so callers
    // need a single check.
    return qobject_cast<ContCassa*>(GetKivAction());
}

void CassaBaseWindow::retranslateUi()
{
    ContaBaseWindow::retranslateUi();
    if (reportSempliceAction)
        reportSempliceAction->setText(tr("Enhanced statement..."));
    if (reportSempliceGruppiAction)
        reportSempliceGruppiAction->setText(tr("Enhanced statement with groups..."));
    if (prospettoAction)
        prospettoAction->setText(tr("Accounting report..."));
    if (nuovoAnnoAction)
        nuovoAnnoAction->setText(tr("Create &new year"));
    if (saldiAperturaAction)
        saldiAperturaAction->setText(tr("&Update opening balances..."));
}

void CassaBaseWindow::AggiornaSaldiApertura()
{
    ContCassa* motore = GetContCassa();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella)
        return;
    // The file chooser starts at the previous year's file when the properties name one, resolved
    // against this document's folder, otherwise at the document's own path.
    const QString proposto = motore->datiBaseConta.NomeFileAnnoPrecedente.isEmpty()
        ? cartella->PathCartella()
        : cartella->absoluteFilePath(motore->datiBaseConta.NomeFileAnnoPrecedente);
    // The menu text without its mnemonic mark serves as the title: "&Update opening balances..."
    // becomes "Update opening balances...". text() returns a copy, so the menu keeps its mark.
    const QString nome = QFileDialog::getOpenFileName(this,
        saldiAperturaAction->text().remove(QLatin1Char('&')), proposto,
        AppCommonFileTypes(AppCommonFileTypes::DocumentNative)
            .FileFilterString(AppCommonFileTypes::AddAllFilesFilter));
    // A cancelled chooser gives an empty name. The views are told of a change only when the engine
    // reports success.
    if (!nome.isEmpty() && motore->AggiornaSaldiApertura(nome))
        emit currentChanged();
}

std::unique_ptr<DlgContBaseImpostazioniBase> CassaBaseWindow::CreaDlgImpostazioniBase(
    DatiBaseCartella& datiBase, DatiBaseConta& datiConta, ContBase& motore)
{
    return std::make_unique<DlgCassaBaseImpostazioniBase>(datiBase, datiConta, motore, this);
}

IParametriEditor* CassaBaseWindow::PreferitiGetEditor(QString id)
{
    // For the three ids handled here a missing engine gives null at once; the base class is not
    // asked.
    if (id == idReportSemplice) {
        ContCassa* motore = GetContCassa();
        return motore ? new ReportSempliceCreator(motore, GetKivCartella()) : nullptr;
    }
    if (id == idReportSempliceGruppi) {
        ContCassa* motore = GetContCassa();
        return motore ? new ReportSempliceGruppiCreator(motore) : nullptr;
    }
    if (id == idProspetto) {
        ContCassa* motore = GetContCassa();
        return motore ? new ContCassaProspettoCreator(motore) : nullptr;
    }
    return ContaBaseWindow::PreferitiGetEditor(id);
}

bool CassaBaseWindow::PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag)
{
    if (id == idReportSemplice)
        return ReportSempliceVisualizza(nome, flag);
    if (id == idReportSempliceGruppi)
        return ReportSempliceGruppiVisualizza(nome, flag);
    if (id == idProspetto)
        return ProspettoVisualizza(nome, flag);
    return ContaBaseWindow::PreferitiVisualizza(id, nome, flag);
}

bool CassaBaseWindow::haDateContabili(ContCassa* motore)
{
    // Both dates must be filled in; one alone is refused too. The pointer is used unchecked, so
    // callers test motore first, as in "!motore || !haDateContabili(motore)".
    if (!motore->datiBaseConta.DataInizio.isEmpty() && !motore->datiBaseConta.DataFine.isEmpty())
        return true;
    KivMessageBox::Information(
        tr("The report needs the accounting start and end dates of the file properties."), this);
    return false;
}

bool CassaBaseWindow::ReportSempliceVisualizza(QString nome, VisualizzaFlags flag)
{
    ContCassa* motore = GetContCassa();
    if (!motore || !haDateContabili(motore))
        return false;
    // Shared pointers, because ShowReport passes the creator and the favourites on to the preview,
    // which can hold them after this method has returned.
    QSharedPointer<IReportCreator> creator(new ReportSempliceCreator(motore, GetKivCartella()));
    QSharedPointer<IPreferiti> preferiti(new IPreferiti(motore->EnhancedReport_Preferiti()));
    return ShowReport(creator, preferiti, nome, flag);
}

bool CassaBaseWindow::ReportSempliceGruppiVisualizza(QString nome, VisualizzaFlags flag)
{
    ContCassa* motore = GetContCassa();
    if (!motore || !haDateContabili(motore))
        return false;
    // One question for both tables; a refusal leaves both as they are and
    // the statement reads them so. A cash book's one account needs none.
    bool chiedi = true;
    // The accounts are handled only after the call for the categories has returned true, which is
    // what keeps a refusal from being followed by a second question.
    if (motore->EnhancedReportGruppi_InizializzaColSezioni(motore->tabCategorie, chiedi)) {
        if (motore->IsCassa())
            chiedi = false;
        motore->EnhancedReportGruppi_InizializzaColSezioni(motore->tabConti, chiedi);
    }
    QSharedPointer<IReportCreator> creator(new ReportSempliceGruppiCreator(motore));
    QSharedPointer<IPreferiti> preferiti(new IPreferiti(motore->EnhancedReportGruppi_Preferiti()));
    return ShowReport(creator, preferiti, nome, flag);
}

bool CassaBaseWindow::ProspettoVisualizza(QString nome, VisualizzaFlags flag)
{
    ContCassa* motore = GetContCassa();
    if (!motore)
        return false;
    // This method does not go through ShowReport, so it has to replace an empty name with the
    // default favourite itself.
    if (nome.isEmpty())
        nome = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    IPreferiti preferiti = motore->Resoconto_Preferiti();
    ContCassaProspettoCreator creator(motore);
    // With the dialog, a cancel leaves before SetPreferitoInUso and the favourite in use stays the
    // same. Without it, the creator loads the favourite's stored parameters directly.
    if (flag.testFlag(VisualizzaConDialogo)) {
        if (!creator.ModificaPreferito(preferiti, nome, this))
            return false;
    } else {
        creator.SetParametri(preferiti, nome);
    }
    preferiti.SetPreferitoInUso(nome);
    KDTabDati* tabella = creator.CreaTabDatiRisultato();
    // True only when a table was made and the window could show it.
    return tabella && ShowKivDataUnit(tabella) != nullptr;
}
