#include "ui/kivapp/contbase/doppiabasewindow.h"

#include "base/document/ipreferiti.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "ui/dialogs/actionpreferiti.h"
#include "ui/kivapp/doppiaba/doppiabasestampacreator.h"

#include <QMenu>

namespace {

const QString idBilancio = QStringLiteral("ReportEnhancedSemplice");

} // namespace

DoppiaBaseWindow::DoppiaBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : ContaBaseWindow(cartella, parent, flags)
{
    bilancioAction = new ActionPreferiti(this, idBilancio, this);
    bilancioAction->setObjectName(QStringLiteral("bilancioAction"));
    addStatementAction(bilancioAction);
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
}

IParametriEditor* DoppiaBaseWindow::PreferitiGetEditor(QString id)
{
    if (id == idBilancio) {
        ContDoppia* motore = GetContDoppia();
        return motore ? new DoppiaBaseStampaCreator(motore, GetKivCartella()) : nullptr;
    }
    return ContaBaseWindow::PreferitiGetEditor(id);
}

bool DoppiaBaseWindow::PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag)
{
    if (id == idBilancio)
        return BilancioVisualizza(nome, flag);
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
