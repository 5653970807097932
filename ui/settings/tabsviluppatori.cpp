#include "ui/settings/tabsviluppatori.h"

#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/settings/testmgr.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

TabSviluppatori::TabSviluppatori(QWidget* parent)
    : QWidget(parent)
    , grpDeveloper(new QGroupBox(this))
    , chkScreenshot(new QCheckBox(grpDeveloper))
{
    setObjectName(QStringLiteral("TabSviluppatori"));
    grpDeveloper->setObjectName(QStringLiteral("grpDeveloperOptions"));
    grpDeveloper->setCheckable(true);
    chkScreenshot->setObjectName(QStringLiteral("chkEnableScreenshot"));
    auto* groupLayout = new QVBoxLayout(grpDeveloper);
    groupLayout->addWidget(chkScreenshot);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpDeveloper);
    layout->addStretch();
    retranslateUi();
    // The values go in before the connections: building the page changes
    // no setting.
    AggiornaDatiDialog();
    connect(
        grpDeveloper, &QGroupBox::toggled, this, &TabSviluppatori::EnableDeveloperOptionsToggled);
    connect(chkScreenshot, &QCheckBox::toggled, this, &TabSviluppatori::EnableScreenshotToggled);
}

void TabSviluppatori::AggiornaDatiDialog()
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    const QSignalBlocker blockGroup(grpDeveloper);
    const QSignalBlocker blockCheck(chkScreenshot);
    grpDeveloper->setChecked(settings && settings->EnableDeveloperOptions);
    chkScreenshot->setChecked(settings && settings->EnableScreenshot);
}

void TabSviluppatori::retranslateUi()
{
    setWindowTitle(tr("Developer"));
    grpDeveloper->setTitle(tr("Developer options"));
    chkScreenshot->setText(
        tr("Enable screenshot (%1)").arg(kivKeySequence::toString(kivKeySequence::Screenshot)));
}

void TabSviluppatori::EnableDeveloperOptionsToggled(bool checked)
{
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->EnableDeveloperOptions = checked;
}

void TabSviluppatori::EnableScreenshotToggled(bool checked)
{
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->EnableScreenshot = checked;
}

void TabSviluppatori::ShowDebugOutputPressed()
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ShowDebugWindow(true);
}

void TabSviluppatori::ShowTestMenuPressed()
{
    TestMgr::instance()->showTestMenu();
}
