#include "ui/kivapp/cambi/cambibasewindow.h"

#include "base/services/appmsg.h"
#include "kivapp/cambi/storicocambi.h"
#include "system/cdate.h"
#include "ui/dialogs/inputdialog.h"

#include <QAction>
#include <QMenu>

CambiBaseWindow::CambiBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
    CambiBaseWindow::CreateActions();
    CreateMenus();
    CambiBaseWindow::retranslateUi();
}

StoricoCambi* CambiBaseWindow::GetStoricoCambi() const
{
    return qobject_cast<StoricoCambi*>(GetKivAction());
}

void CambiBaseWindow::CreateActions()
{
    actionCreanNuovaSerieCambi = new QAction(this);
    connect(actionCreanNuovaSerieCambi, &QAction::triggered, this,
        &CambiBaseWindow::CreanNuovaSerieCambi);
    actionOrdinaPerData = new QAction(this);
    connect(actionOrdinaPerData, &QAction::triggered, this, &CambiBaseWindow::OrdinaPerData);
    actionOrdinaPerDivisa = new QAction(this);
    connect(actionOrdinaPerDivisa, &QAction::triggered, this, &CambiBaseWindow::OrdinaPerDivisa);
}

void CambiBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuCambi = new QMenu(this);
    menuCambi->addAction(actionCreanNuovaSerieCambi);
    menuCambi->addSeparator();
    menuCambi->addAction(actionOrdinaPerData);
    menuCambi->addAction(actionOrdinaPerDivisa);
    applicationMenus.append(menuCambi);
}

void CambiBaseWindow::retranslateUi()
{
    KivDataWindow::retranslateUi();
    if (menuCambi)
        menuCambi->setTitle(tr("Exchange&1"));
    if (actionCreanNuovaSerieCambi)
        actionCreanNuovaSerieCambi->setText(tr("&Create new exchange rate series"));
    if (actionOrdinaPerData)
        actionOrdinaPerData->setText(tr("&Sort by date"));
    if (actionOrdinaPerDivisa)
        actionOrdinaPerDivisa->setText(tr("Sort by c&urrency"));
}

bool CambiBaseWindow::OpenHelp()
{
    return OpenHelpOfTable(QStringLiteral("exchangerates"));
}

void CambiBaseWindow::CreanNuovaSerieCambi()
{
    StoricoCambi* motore = GetStoricoCambi();
    // Without the rates table there is nothing to copy: not even the prompt.
    if (!motore || !motore->GetTabCambi())
        return;
    QString data = CDate::DataOggi();
    if (!InputDialog::InputDate(AppMsg(AppMsg::INSERIREDATA, -1), data, this))
        return;
    motore->CreaNuovaSerieCambi(data);
    emit currentChanged();
}

void CambiBaseWindow::OrdinaPerData()
{
    if (StoricoCambi* motore = GetStoricoCambi()) {
        motore->OrdinaPerData();
        emit currentChanged();
    }
}

void CambiBaseWindow::OrdinaPerDivisa()
{
    if (StoricoCambi* motore = GetStoricoCambi()) {
        motore->OrdinaPerDivisa();
        emit currentChanged();
    }
}
