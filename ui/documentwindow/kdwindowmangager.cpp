/*
 * Creates, finds, activates and numbers the document windows inside a QMdiArea. Other code
 * registers window kinds with a test on the document's engine, and a new window takes the first
 * kind that fits, or the plain KivDataWindow. No list of windows is kept: each query walks the
 * area's sub-windows, so closed ones drop out by themselves. Functions that open or show a window
 * first ask the document manager whether the document is still valid, and nearly everything does
 * nothing or returns null without an area.
 */
#include "ui/documentwindow/kdwindowmangager.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"

#include <QMdiSubWindow>
#include <QPixmap>

#include <map>

namespace {

struct RigaFinestra
{
    KDWindowMangager::MotoreAdatto adatto;
    KDWindowMangager::CreaFinestra crea;
};

// Ordered by the row number, so the rows are tried in the table's order
// whatever the order of registration.
std::map<int, RigaFinestra>& righeFinestre()
{
    // Built on first use, so kinds can be registered during static initialization, whatever order
    // the source files are initialized in.
    static std::map<int, RigaFinestra> righe;
    return righe;
}

// Stays null until one is set; currentContaWindow then returns null for every window.
KDWindowMangager::ContaWindowCast contaWindowCast = nullptr;

constexpr int DefaultWidth = 780;
constexpr int DefaultHeight = 460;
constexpr int CascadeStep = 20;
constexpr int CascadeWrap = 100;

// Gives null for a sub-window holding some other widget, which is how the lists below skip it.
KivDataWindow* windowOf(QMdiSubWindow* subWindow)
{
    return subWindow ? qobject_cast<KivDataWindow*>(subWindow->widget()) : nullptr;
}

void activate(KivDataWindow* window)
{
    auto* subWindow = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (subWindow && subWindow->mdiArea())
        subWindow->mdiArea()->setActiveSubWindow(subWindow);
}

} // namespace

void KDWindowMangager::RegistraFinestra(
    OrdineFinestra ordine, MotoreAdatto adatto, CreaFinestra crea)
{
    // Registering the same row number again replaces the earlier entry.
    righeFinestre()[ordine] = RigaFinestra { std::move(adatto), std::move(crea) };
}

void KDWindowMangager::SetContaWindowCast(ContaWindowCast cast)
{
    contaWindowCast = cast;
}

KDWindowMangager::KDWindowMangager(QMdiArea* area, QObject* parent)
    : IWindowManager(parent)
    , m_area(area)
{
    if (!area)
        return;
    connect(area, &QMdiArea::subWindowActivated, this, &KDWindowMangager::subWindowActivated);
    connect(area, &QMdiArea::subWindowActivated, this, &KDWindowMangager::activeSubWindowChanged);
    area->setBackground(QBrush(QColor(202, 212, 227)));
    // A null icon would make Qt fall back to the application's icon; a transparent pixel counts as
    // an icon and shows nothing.
    QPixmap trasparente(1, 1);
    trasparente.fill(Qt::transparent);
    area->setWindowIcon(QIcon(trasparente));
}

KivDataWindow* KDWindowMangager::creaFinestraPerMotore(KivCartella* document, QWidget* parent)
{
    if (KivAction* motore = document->GetKivAction()) {
        // The first fitting row wins, so a more specific test needs a lower number than a general
        // one that also accepts its engine.
        for (const auto& riga : righeFinestre()) {
            if (riga.second.adatto(motore))
                return riga.second.crea(document, parent);
        }
    }
    return new KivDataWindow(document, parent);
}

bool KDWindowMangager::isOpen(KivCartella* document) const
{
    return document && ToolMgr::cartMgr && ToolMgr::cartMgr->isCartellaValid(document);
}

// Does not look for an existing window, so calling it again gives the document a further one. To
// reuse a window, call showKivWindow.
KivDataWindow* KDWindowMangager::createNewKivWindow(KivCartella* document)
{
    if (!m_area || !isOpen(document))
        return nullptr;
    KivDataWindow* window = creaFinestraPerMotore(document, m_area);
    const QMdiSubWindow* corrente = m_area->currentSubWindow();
    // Read before the new sub-window is added, because it concerns the window the user was in: a
    // new window opens maximized beside a maximized one, whatever placement was saved.
    const bool maximized = corrente && corrente->isMaximized();
    QMdiSubWindow* subWindow = m_area->addSubWindow(window);
    connect(subWindow, &QMdiSubWindow::aboutToActivate, window, &KivDataWindow::AboutToActivate);
    // Emitted before the window is shown and filled, so listeners can connect in time for its
    // first table.
    emit kivWindowCreated(window);

    if (maximized) {
        subWindow->showMaximized();
    } else {
        bool salvataMassimizzata = true;
        QRect salvata;
        if (!window->SysKey_GetSysKeyPlacement(salvataMassimizzata, salvata)) {
            salvataMassimizzata = false;
            subWindow->setGeometry(cascadeOffset, cascadeOffset, DefaultWidth, DefaultHeight);
            // Each window without a saved placement moves 20 pixels on, and the offset wraps below
            // 100: after 80 comes (80 + 20) % 100 = 0.
            cascadeOffset = (cascadeOffset + CascadeStep) % CascadeWrap;
        } else if (salvata.width() >= 20 && salvata.height() >= 10) {
            // A position wholly outside the area, say x = 1000 in an area 800 wide, would hide the
            // window, so only its size is used.
            if (salvata.intersects(QRect(QPoint(0, 0), m_area->size())))
                subWindow->setGeometry(salvata);
            else
                subWindow->resize(salvata.size());
        }
        // Comes after the geometry is set, so that leaving the maximized state returns to that
        // rectangle.
        if (salvataMassimizzata)
            subWindow->showMaximized();
        else
            subWindow->show();
    }
    window->ShowKivDataUnit(document->GetTabellaIniziale(), -1, 0);
    return window;
}

KivDataWindow* KDWindowMangager::showKivWindow(KivCartella* document)
{
    if (!isOpen(document))
        return nullptr;
    // An open window is only brought to the front and keeps its current table; the initial table
    // is shown just for a new one.
    if (KivDataWindow* window = findKivWindow(document)) {
        activate(window);
        return window;
    }
    return showKivWindow(document, document->GetTabellaIniziale(), -1, 0);
}

KivDataWindow* KDWindowMangager::showKivWindow(
    KivCartella* document, int dataId, int nrRiga, int ncd)
{
    if (!isOpen(document))
        return nullptr;
    KivDataWindow* window = findKivWindow(document);
    if (!window)
        window = createNewKivWindow(document);
    if (!window)
        return nullptr;
    activate(window);
    window->ShowKivDataUnit(dataId, nrRiga, ncd);
    return window;
}

KivDataWindow* KDWindowMangager::findKivWindow(KivCartella* document) const
{
    const QList<KivDataWindow*> windows = listKivWindows(document);
    return windows.isEmpty() ? nullptr : windows.first();
}

QObject* KDWindowMangager::findKivWindowOf(KivCartella* document) const
{
    return findKivWindow(document);
}

// Moves an existing window to the given place but neither opens nor activates one; false tells the
// caller that the document has no window.
bool KDWindowMangager::showDataUnitInWindow(KivCartella* document, int dataId, int nrRiga, int ncd)
{
    KivDataWindow* window = isOpen(document) ? findKivWindow(document) : nullptr;
    if (!window)
        return false;
    window->ShowKivDataUnit(dataId, nrRiga, ncd);
    return true;
}

KivDataWindow* KDWindowMangager::currentKivWindow() const
{
    return m_area ? windowOf(m_area->currentSubWindow()) : nullptr;
}

KivCartella* KDWindowMangager::activeDocument() const
{
    const KivDataWindow* window = currentKivWindow();
    return window ? window->GetKivCartella() : nullptr;
}

ContaBaseWindow* KDWindowMangager::currentContaWindow() const
{
    KivDataWindow* window = currentKivWindow();
    return window && contaWindowCast ? contaWindowCast(window) : nullptr;
}

QList<KivDataWindow*> KDWindowMangager::listKivWindows(QMdiArea::WindowOrder order) const
{
    QList<KivDataWindow*> windows;
    if (!m_area)
        return windows;
    for (QMdiSubWindow* subWindow : m_area->subWindowList(order)) {
        if (KivDataWindow* window = windowOf(subWindow))
            windows.append(window);
    }
    return windows;
}

QList<KivDataWindow*> KDWindowMangager::listKivWindows(
    KivCartella* document, QMdiArea::WindowOrder order) const
{
    QList<KivDataWindow*> windows;
    for (KivDataWindow* window : listKivWindows(order)) {
        if (window->GetKivCartella() == document)
            windows.append(window);
    }
    return windows;
}

void KDWindowMangager::setCurrentKivWindow(QWidget* window)
{
    auto* subWindow = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    if (subWindow && m_area)
        m_area->setActiveSubWindow(subWindow);
}

void KDWindowMangager::activateNextKivWindow()
{
    const QList<KivDataWindow*> windows = listKivWindows();
    if (windows.isEmpty())
        return;
    const int i = windows.indexOf(currentKivWindow());
    // Wraps around: with three windows, index 2 leads to 0. If the current window is not in the
    // list, the second is taken, or the only one.
    if (i >= 0)
        activate(windows.at(i + 1 < windows.size() ? i + 1 : 0));
    else
        activate(windows.at(windows.size() > 1 ? 1 : 0));
}

void KDWindowMangager::activatePreviousKivWindow()
{
    const QList<KivDataWindow*> windows = listKivWindows();
    if (windows.isEmpty())
        return;
    const int i = windows.indexOf(currentKivWindow());
    // Both the first window and an unlisted current one (index -1) lead to the last.
    activate(windows.at(i > 0 ? i - 1 : windows.size() - 1));
}

void KDWindowMangager::closeAllKivWindows()
{
    if (m_area)
        m_area->closeAllSubWindows();
}

void KDWindowMangager::closeCurrentKivWindows()
{
    if (m_area)
        m_area->closeActiveSubWindow();
}

void KDWindowMangager::updateWindowsIndex(KivCartella* document)
{
    const QList<KivDataWindow*> windows = listKivWindows(document);
    // A lone window gets 0 and several count from 1, so when one of two is closed the other goes
    // back from 1 or 2 to 0 at the next update.
    if (windows.size() == 1) {
        windows.first()->SetWindowIndex(0);
        return;
    }
    for (int i = 0; i < windows.size(); ++i)
        windows.at(i)->SetWindowIndex(i + 1);
}

void KDWindowMangager::activeSubWindowChanged(QMdiSubWindow* subWindow)
{
    // Qt sends null when no sub-window is active; lastDocument is kept, so the next real
    // activation still renumbers its windows.
    if (!subWindow)
        return;
    // The stored pointer may belong to a document closed since: it is only compared with those of
    // the open windows, not dereferenced.
    if (lastDocument)
        updateWindowsIndex(lastDocument);
    KivDataWindow* window = windowOf(subWindow);
    lastDocument = window ? window->GetKivCartella() : nullptr;
}

void KDWindowMangager::RifareVisualizzazione()
{
    if (!m_area)
        return;
    const QList<QMdiSubWindow*> subWindows = m_area->subWindowList(QMdiArea::CreationOrder);
    // Counts every sub-window, also those the loop does not redraw, so that one step per turn
    // matches the total.
    WaitToolAccess attesa(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), subWindows.size());
    for (QMdiSubWindow* subWindow : subWindows) {
        if (KivDataWindow* window = windowOf(subWindow))
            window->RifareVisualizzazione();
        // A false step ends the loop; windows not yet reached keep their old display.
        if (attesa.GetWaitTool() && !attesa->Step(1))
            break;
    }
}

void KDWindowMangager::RifareZoom()
{
    for (KivDataWindow* window : listKivWindows())
        window->RifareZoom();
}
