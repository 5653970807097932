#include "ui/kiv80.h"

#include "base/app/appmsg.h"
#include "base/app/cprogrversion.h"
#include "base/app/impostazionibase.h"
#include "base/app/msgmgr.h"
#include "base/app/pr2app.h"
#include "base/app/toolmgr.h"
#include "ui/kdwindowmangager.h"

#include <QMdiArea>

kiv80::kiv80(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setWindowTitle(CProgrVersion::GetCaptionName());
    setWindowIcon(Pr2App::GetWindowIcon());
}

kiv80::~kiv80()
{
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->WriteImpostazioniToProfile();
}

void kiv80::createUi()
{
    if (m_area)
        return;
    m_area = new QMdiArea(this);
    m_area->setViewMode(QMdiArea::TabbedView);
    setCentralWidget(m_area);
    m_windowManager = new KDWindowMangager(m_area, this);
    ToolMgr::SetWinMgr(m_windowManager);
    resize(1024, 720);
}

void kiv80::showMainWindow()
{
    show();
}

// The start page does not exist yet.
void kiv80::showStartPageWindow(bool maximised)
{
    Q_UNUSED(maximised)
}

// No document can be opened yet: the user learns that this one was not.
void kiv80::open(const QString& path)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_APPNONSUPPORTATA, -1), path, nullptr);
}

void kiv80::showKivCartella(KivCartella* document)
{
    if (document && m_windowManager)
        m_windowManager->showKivWindow(document);
}
