#include "ui/kiv80.h"

#include "base/app/appmsg.h"
#include "base/app/cprogrversion.h"
#include "base/app/impostazionibase.h"
#include "base/app/msgmgr.h"
#include "base/app/pr2app.h"
#include "base/app/toolmgr.h"
#include "ui/kdwindowmangager.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

namespace {

// The stored place when enough of it shows on a screen to be grabbed;
// otherwise, since a screen may have gone since the last run, the same size
// at the top left of the primary screen, cut to fit it.
QRect placeOnScreen(QRect place)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect visible = screen->availableGeometry().intersected(place);
        if (visible.width() >= qMin(100, place.width())
            && visible.height() >= qMin(50, place.height()))
            return place;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return place;
    const QRect area = primary->availableGeometry();
    place.setSize(place.size().boundedTo(area.size()));
    place.moveTopLeft(area.topLeft());
    return place;
}

} // namespace

kiv80::kiv80(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setWindowTitle(CProgrVersion::GetCaptionName());
    setWindowIcon(Pr2App::GetWindowIcon());
}

kiv80::~kiv80()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings)
        return;
    // A window that was never built has no place of its own to keep.
    if (m_area) {
        settings->mainWindowMaximized = isMaximized();
        settings->mainWindowRect = isMaximized() ? normalGeometry() : geometry();
    }
    settings->WriteImpostazioniToProfile();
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
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (settings && settings->mainWindowRect.isValid())
        setGeometry(placeOnScreen(settings->mainWindowRect));
}

void kiv80::showMainWindow()
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (settings && settings->mainWindowMaximized)
        showMaximized();
    else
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
