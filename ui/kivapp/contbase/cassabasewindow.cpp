#include "ui/kivapp/contbase/cassabasewindow.h"

#include "base/app/appcommonfiletypes.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "kivapp/cassa/contcassa.h"
#include "ui/dialogs/actionpreferiti.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/kivapp/cassa/reportsemplicecreator.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

namespace {

const QString idReportSemplice = QStringLiteral("ReportEnhancedSemplice");

} // namespace

CassaBaseWindow::CassaBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : ContaBaseWindow(cartella, parent, flags)
{
    reportSempliceAction = new ActionPreferiti(this, idReportSemplice, this);
    reportSempliceAction->setObjectName(QStringLiteral("reportSempliceAction"));
    addStatementAction(reportSempliceAction);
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
    CassaBaseWindow::retranslateUi();
}

ContCassa* CassaBaseWindow::GetContCassa() const
{
    return qobject_cast<ContCassa*>(GetKivAction());
}

void CassaBaseWindow::retranslateUi()
{
    ContaBaseWindow::retranslateUi();
    if (reportSempliceAction)
        reportSempliceAction->setText(tr("Enhanced statement..."));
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
    const QString proposto = motore->datiBaseConta.NomeFileAnnoPrecedente.isEmpty()
        ? cartella->PathCartella()
        : cartella->absoluteFilePath(motore->datiBaseConta.NomeFileAnnoPrecedente);
    const QString nome = QFileDialog::getOpenFileName(this,
        saldiAperturaAction->text().remove(QLatin1Char('&')), proposto,
        AppCommonFileTypes(AppCommonFileTypes::DocumentNative)
            .FileFilterString(AppCommonFileTypes::AddAllFilesFilter));
    if (!nome.isEmpty() && motore->AggiornaSaldiApertura(nome))
        emit currentChanged();
}

IParametriEditor* CassaBaseWindow::PreferitiGetEditor(QString id)
{
    if (id == idReportSemplice) {
        ContCassa* motore = GetContCassa();
        return motore ? new ReportSempliceCreator(motore, GetKivCartella()) : nullptr;
    }
    return ContaBaseWindow::PreferitiGetEditor(id);
}

bool CassaBaseWindow::PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag)
{
    if (id == idReportSemplice)
        return ReportSempliceVisualizza(nome, flag);
    return ContaBaseWindow::PreferitiVisualizza(id, nome, flag);
}

bool CassaBaseWindow::ReportSempliceVisualizza(QString nome, VisualizzaFlags flag)
{
    ContCassa* motore = GetContCassa();
    if (!motore)
        return false;
    if (motore->datiBaseConta.DataInizio.isEmpty() || motore->datiBaseConta.DataFine.isEmpty()) {
        KivMessageBox::Information(
            tr("The report needs the accounting start and end dates of the file properties."),
            this);
        return false;
    }
    QSharedPointer<IReportCreator> creator(new ReportSempliceCreator(motore, GetKivCartella()));
    QSharedPointer<IPreferiti> preferiti(new IPreferiti(motore->EnhancedReport_Preferiti()));
    return ShowReport(creator, preferiti, nome, flag);
}
