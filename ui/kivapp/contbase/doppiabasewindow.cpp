#include "ui/kivapp/contbase/doppiabasewindow.h"

#include "base/app/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "kivapp/doppiaba/cd_riportasaldi_parametri.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/cdecimal.h"
#include "ui/dialogs/actionpreferiti.h"
#include "ui/kivapp/doppiaba/dlgriportasaldi.h"
#include "ui/kivapp/doppiaba/doppiabasestampa2jccreator.h"
#include "ui/kivapp/doppiaba/doppiabasestampacreator.h"

#include <QAction>
#include <QMenu>

namespace {

const QString idBilancio = QStringLiteral("ReportEnhancedSemplice");
const QString idBilancioGruppi = QStringLiteral("ReportEnhancedGruppiJC");

} // namespace

DoppiaBaseWindow::DoppiaBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : ContaBaseWindow(cartella, parent, flags)
{
    bilancioAction = new ActionPreferiti(this, idBilancio, this);
    bilancioAction->setObjectName(QStringLiteral("bilancioAction"));
    addStatementAction(bilancioAction);
    bilancioGruppiAction = new ActionPreferiti(this, idBilancioGruppi, this);
    bilancioGruppiAction->setObjectName(QStringLiteral("bilancioGruppiAction"));
    addStatementAction(bilancioGruppiAction);
    nuovoAnnoAction = accountingMenu->addAction(QString());
    nuovoAnnoAction->setObjectName(QStringLiteral("nuovoAnnoAction"));
    connect(
        nuovoAnnoAction, &QAction::triggered, this, [this]() { showNewDocument(CreaNuovoAnno()); });
    saldiAperturaAction = accountingMenu->addAction(QString());
    saldiAperturaAction->setObjectName(QStringLiteral("saldiAperturaAction"));
    connect(
        saldiAperturaAction, &QAction::triggered, this, &DoppiaBaseWindow::AggiornaSaldiApertura);
    DoppiaBaseWindow::retranslateUi();
}

ContDoppia* DoppiaBaseWindow::GetContDoppia() const
{
    return qobject_cast<ContDoppia*>(GetKivAction());
}

void DoppiaBaseWindow::retranslateUi()
{
    ContaBaseWindow::retranslateUi();
    if (bilancioAction)
        bilancioAction->setText(tr("Balance sheet by account classes..."));
    if (bilancioGruppiAction)
        bilancioGruppiAction->setText(tr("Enhanced balance sheet with groups..."));
    if (nuovoAnnoAction)
        nuovoAnnoAction->setText(tr("Create &new year..."));
    if (saldiAperturaAction)
        saldiAperturaAction->setText(tr("&Update opening balances..."));
}

IParametriEditor* DoppiaBaseWindow::PreferitiGetEditor(QString id)
{
    if (id == idBilancio) {
        ContDoppia* motore = GetContDoppia();
        return motore ? new DoppiaBaseStampaCreator(motore, GetKivCartella()) : nullptr;
    }
    if (id == idBilancioGruppi) {
        ContDoppia* motore = GetContDoppia();
        return motore ? new DoppiaBaseStampa2JCCreator(motore) : nullptr;
    }
    return ContaBaseWindow::PreferitiGetEditor(id);
}

bool DoppiaBaseWindow::PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag)
{
    if (id == idBilancio)
        return BilancioVisualizza(nome, flag);
    if (id == idBilancioGruppi)
        return BilancioGruppiVisualizza(nome, flag);
    return ContaBaseWindow::PreferitiVisualizza(id, nome, flag);
}

bool DoppiaBaseWindow::BilancioVisualizza(QString nome, VisualizzaFlags flag)
{
    ContDoppia* motore = GetContDoppia();
    if (!motore)
        return false;
    QSharedPointer<IReportCreator> creator(new DoppiaBaseStampaCreator(motore, GetKivCartella()));
    QSharedPointer<IPreferiti> preferiti(new IPreferiti(motore->BilReport1_Preferiti()));
    return ShowReport(creator, preferiti, nome, flag);
}

bool DoppiaBaseWindow::BilancioGruppiVisualizza(QString nome, VisualizzaFlags flag)
{
    ContDoppia* motore = GetContDoppia();
    if (!motore)
        return false;
    QSharedPointer<IReportCreator> creator(new DoppiaBaseStampa2JCCreator(motore));
    QSharedPointer<IPreferiti> preferiti(
        new IPreferiti(motore->BilReportSezioniDoppiaJC_Preferiti()));
    return ShowReport(creator, preferiti, nome, flag);
}

bool DoppiaBaseWindow::askCarryForward(
    CD_RiportaSaldi_Parametri& opzioni, ContDoppia* anno, const QString& titolo)
{
    opzioni.SysKey_GetValue(
        GetKivCartella(), QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI"));
    opzioni.totaleDaRipartire = (CDecimal() - CDecimal(anno->UtileDaBilancio())).GetAsQString();
    DlgRiportaSaldi dialogo(opzioni, titolo, this);
    return dialogo.exec() == QDialog::Accepted;
}

KivCartella* DoppiaBaseWindow::CreaNuovoAnno()
{
    ContDoppia* motore = GetContDoppia();
    if (!motore)
        return nullptr;
    CD_RiportaSaldi_Parametri opzioni;
    if (!askCarryForward(opzioni, motore, nuovoAnnoAction->text().remove(QLatin1Char('&'))))
        return nullptr;
    ContDoppia* nuovo = motore->CreaNuovoAnno(opzioni);
    return nuovo ? nuovo->GetCartella() : nullptr;
}

void DoppiaBaseWindow::AggiornaSaldiApertura()
{
    ContDoppia* motore = GetContDoppia();
    if (!motore || !ToolMgr::cartMgr)
        return;
    KivCartella* precedente = motore->GetCartAnnoPrec(true, false);
    if (!precedente)
        return;
    auto* motorePrecedente = qobject_cast<ContDoppia*>(precedente->GetKivAction());
    CD_RiportaSaldi_Parametri opzioni;
    if (motorePrecedente
        && askCarryForward(
            opzioni, motorePrecedente, saldiAperturaAction->text().remove(QLatin1Char('&')))) {
        opzioni.SysKey_SetValue(
            GetKivCartella(), QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI"));
        motore->AggiornaSaldiApertura(motorePrecedente, opzioni);
        emit currentChanged();
    }
    ToolMgr::cartMgr->RilasciaKivCartella(precedente, false);
}
