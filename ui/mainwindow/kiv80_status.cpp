// The status bar of the main window: progress of long operations, status
// messages, the zoom controls, the mark colours and the edit bar, with the
// states of the undo, redo, save and bold commands.

#include "ui/mainwindow/kiv80.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/tables/stileriga.h"
#include "system/cstringnumero.h"
#include "ui/desktop/uistylekivara.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/wdgprogress.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Ties the button to the action, so its icon, tooltip, enabled state and clicks follow the action;
// createStatusBar makes both zoom buttons this way.
QToolButton* zoomButton(QAction* action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Goes up to the next multiple of 20, or a whole step when already on one: 110 gives 110 + 20 - 10
// = 120, and 100 gives 100 + 20 - 0 = 120. The upper limit is left to zoomPercChanged.
int kiv80::zoomStepUp(int zoom)
{
    return zoom + 20 - (zoom % 20);
}

// The counterpart of zoomStepUp: 110 drops to 100, and 100 to 80. From 20 it returns 0, which
// zoomPercChanged raises to 20 again.
int kiv80::zoomStepDown(int zoom)
{
    return zoom % 20 != 0 ? zoom - (zoom % 20) : zoom - 20;
}

// The zoom actions, slider and edit must exist before this runs, since it only places them. The
// progress bar goes in as an ordinary widget, which a temporary message covers; the rest are
// permanent widgets, which stay visible beside a message.
void kiv80::createStatusBar()
{
    QStatusBar* bar = statusBar();
    m_progress = new WdgProgress(bar);
    m_progress->hide();
    bar->addWidget(m_progress, 0);
    m_infoLabel = new QLabel(this);
    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));
    bar->addPermanentWidget(m_infoLabel, 0);
    auto* spacing = new QLabel(this);
    spacing->setFixedWidth(50);
    bar->addPermanentWidget(spacing, 0);
    // The width is read once, while the bar is being built, so later resizing neither adds nor
    // removes this gap.
    if (width() > 200) {
        auto* wide = new QLabel(this);
        wide->setFixedWidth(150);
        bar->addPermanentWidget(wide, 0);
    }
    bar->addPermanentWidget(zoomButton(m_zoomOutAct, this), 0);
    bar->addPermanentWidget(m_zoomSlider, 0);
    bar->addPermanentWidget(zoomButton(m_zoomInAct, this), 0);
    bar->addPermanentWidget(m_zoomEdit, 0);
    // A maximum height of zero takes the bar off a small screen but keeps its widgets alive, as
    // other methods go on using them.
    if (qApp->property("isSmallScreen").toBool())
        bar->setMaximumHeight(0);

    // The wait service has to exist by now: these connections are not tried again elsewhere in
    // this method's callers' path through the bar.
    if (WaitTool* wait = ToolMgr::waitTool) {
        connect(m_progress, &WdgProgress::canceledRequested, wait, &WaitTool::Cancel);
        connect(wait, &WaitTool::started, this, &kiv80::progressBarShowDelayed);
        connect(wait, &WaitTool::stateChanged, this, &kiv80::progressBarUpdate);
        connect(wait, &WaitTool::finished, this, &kiv80::progressBarHide);
    }
    connect(&m_progressDelayTimer, &QTimer::timeout, this, &kiv80::progressBarShowDelayed);
}

// Serves the colour entries as a slot: the entry that sent the signal carries the colour name and
// the kind of mark as properties. Called directly, with no sender, it does nothing.
void kiv80::setMarkDetail()
{
    KivDataWindow* window = currentKivWindow();
    auto* action = qobject_cast<QAction*>(sender());
    if (!window || !action)
        return;
    const QString name = action->property("color").toString();
    // An entry without a colour name leaves this colour invalid, and the invalid colour is what
    // the icon and the window then receive.
    QColor colour;
    if (!name.isEmpty())
        colour.setNamedColor(name);
    const bool font = action->property("type").toString() == QLatin1String("font");
    if (font) {
        // The toolbar action takes over the icon and the colour name, so that triggering it again
        // can repeat the last choice.
        m_fontColorAct->setIcon(uiStyleKivara::textColorIcon(colour));
        m_fontColorAct->setProperty("color", name);
    } else {
        m_highlightAct->setIcon(uiStyleKivara::highlightIcon(colour));
        m_highlightAct->setProperty("color", name);
    }
    window->SetMarkColor(colour, font ? MarksDetails::foreColor : MarksDetails::backgroundColor);
}

// Asks for a colour and then works through the toolbar action of the same kind, so a chosen colour
// takes the same route as a listed one. A cancelled dialog returns an invalid colour and changes
// nothing.
void kiv80::colorChange()
{
    const QObject* entry = sender();
    const QString type = entry ? entry->property("type").toString() : QString();
    const QColor colour
        = QColorDialog::getColor(Qt::white, this, QString(), QColorDialog::DontUseNativeDialog);
    if (!colour.isValid())
        return;
    QAction* target = type == QLatin1String("font") ? m_fontColorAct : m_highlightAct;
    // Set before the action is activated, because setMarkDetail reads the name from this property.
    target->setProperty("color", colour.name());
    target->setData(colour);
    target->activate(QAction::Trigger);
}

void kiv80::findNextMark()
{
    if (KivDataWindow* window = currentKivWindow())
        window->FindNextMark();
}

void kiv80::editBarRequestedEdit() { }

// Takes the new zoom from whichever control sent the signal; with another sender, or none, it
// applies the stored zoom again. The result is held between 20 and 400, so a typed 1000 becomes
// 400.
void kiv80::zoomPercChanged()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings)
        return;
    const QObject* source = sender();
    int zoom = settings->Zoom;
    if (source && source == m_zoomEdit)
        zoom = CStringNumero::ConvToi(m_zoomEdit->text());
    else if (source && source == m_zoomSlider)
        zoom = sliderValueToZoom(m_zoomSlider->value());
    else if (source && source == m_zoomInAct)
        zoom = zoomStepUp(zoom);
    else if (source && source == m_zoomOutAct)
        zoom = zoomStepDown(zoom);
    settings->Zoom = qBound(20, zoom, 400);
    updateZoomEditor();
    if (m_winMgr)
        m_winMgr->RifareZoom();
    // The slider keeps the focus, so that it can still be moved with the keyboard; after the other
    // controls the focus goes back to the document or the start page.
    if (source && source == m_zoomSlider)
        return;
    if (KivDataWindow* window = currentKivWindow()) {
        QWidget* focus = window->focusWidget();
        (focus ? focus : window)->setFocus(Qt::OtherFocusReason);
    } else if (m_startPage) {
        m_startPage->setFocus(Qt::OtherFocusReason);
    }
}

void kiv80::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QMainWindow::wheelEvent(event);
        return;
    }
    // The wheel's delta: the larger of the two turns, as for a single wheel.
    const QPoint turn = event->angleDelta();
    const int delta = qAbs(turn.x()) > qAbs(turn.y()) ? turn.x() : turn.y();
    // Moving the slider by a page step keeps the zoom within its range. A turn of (-120, 30)
    // counts as -120 and steps down; when both are equal the vertical one decides.
    m_zoomSlider->triggerAction(
        delta >= 0 ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
    event->accept();
}

void kiv80::keyReleaseEvent(QKeyEvent* event)
{
    QMainWindow::keyReleaseEvent(event);
}

// Keeps short operations from flashing the bar. While both the estimated and the elapsed time are
// below 2000, it looks again after 200 ms: an estimate of 1500 waits, one of 5000 shows the bar at
// once, and an elapsed time of 2000 shows it whatever the estimate.
void kiv80::progressBarShowDelayed()
{
    WaitTool* wait = ToolMgr::waitTool;
    if (!wait || !wait->Running())
        return;
    if (wait->TimeToCompletion() < 2000 && wait->TimeElapsed() < 2000) {
        m_progressDelayTimer.start(200);
        return;
    }
    m_progressDelayTimer.stop();
    // A temporary message would cover the progress bar, so it is removed first.
    statusBar()->clearMessage();
    m_progress->show();
}

void kiv80::progressBarShow()
{
    if (!m_progress)
        return;
    statusBar()->clearMessage();
    m_progress->show();
}

// Events are processed here so that the bar repaints and its cancel button
// can be pressed; while the operation runs the progress service lets only
// the cancel button and Escape through, so no other command starts inside it,
// and the keys typed meanwhile come after it.
void kiv80::progressBarUpdate(const QString& text, int progress)
{
    // Processing events below can bring another progress signal in here. The semaphore makes that
    // nested call return at once instead of recursing.
    if (!m_progressSemaphore.tryAcquire())
        return;
    m_progress->SetProgress(text, progress);
    if (WaitTool* wait = ToolMgr::waitTool)
        wait->ProcessEventsFilteringInput();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_progressSemaphore.release();
}

// Replaces the bar with the outcome of the operation. A pending cancellation is tested before a
// failure, so an operation with both is reported as canceled.
void kiv80::progressBarHide(const QString& operation)
{
    if (!m_progress)
        return;
    m_progressDelayTimer.stop();
    m_progress->hide();
    // A message still within its display time is kept, and the outcome is then not shown.
    if (m_infoTimer.isActive())
        return;
    const WaitTool* wait = ToolMgr::waitTool;
    const QString text = wait && wait->CancelPending()
        ? tr("'%1' canceled.", "'Operation' canceled.").arg(operation)
        : wait && wait->Failed() ? tr("'%1' failed.", "'Operation' failed.").arg(operation)
                                 : tr("'%1' done.", "'Operation' done.").arg(operation);
    // Zero means that Qt sets no time limit; the information timer started next makes
    // updateInfoWindow leave the text alone while it runs.
    statusBar()->showMessage(text, 0);
    m_infoTimer.start();
}

// Gives way to a message already on display and to a running operation, whose progress bar the
// text would cover.
void kiv80::showMessageInStatusBar(qulonglong msgId)
{
    MsgMgr* messages = ToolMgr::msgMgr;
    if (!messages || messages->IsMsgDisplay())
        return;
    if (ToolMgr::waitTool && ToolMgr::waitTool->Running())
        return;
    const QString text = messages->GetMessaggio(msgId).FormattaMessaggio(false, false);
    if (text.isEmpty())
        return;
    statusBar()->showMessage(text, 0);
    m_infoTimer.start();
}

// Lends the shared cell editor to the current window, or empties it when there is none, along with
// the value it resets to.
void kiv80::updateEditBar()
{
    if (!m_cellEditor)
        return;
    if (KivDataWindow* window = currentKivWindow()) {
        window->setEditBarElements(m_cellEditor);
        return;
    }
    m_cellEditor->clear();
    m_cellEditor->setResetValue(QString());
}

// The reset value changes with the text, so that a reset returns to this text and not to that of
// an earlier cell.
void kiv80::setTextOnEditBarCellEditor(const QString& text)
{
    if (!m_cellEditor)
        return;
    m_cellEditor->setText(text);
    m_cellEditor->setResetValue(text);
}

// While an operation runs, the commands are disabled but still take the window's text; with
// nothing to undo or redo they show the fixed text.
void kiv80::updateUndoRedoActions()
{
    const bool running = ToolMgr::waitTool && ToolMgr::waitTool->Running();
    KivDataWindow* window = currentKivWindow();
    QString text;
    if (window && window->UndoEnabled(text)) {
        m_undoAct->setEnabled(!running);
        m_undoAct->setText(text);
    } else {
        m_undoAct->setEnabled(false);
        m_undoAct->setText(AppText(AppText::UNDO_NIENTE, -1));
    }
    // Cleared so that the redo query does not start with the undo text.
    text.clear();
    if (window && window->RedoEnabled(text)) {
        m_redoAct->setEnabled(!running);
        m_redoAct->setText(text);
    } else {
        m_redoAct->setEnabled(false);
        m_redoAct->setText(AppText(AppText::REDO_NIENTE, -1));
    }
}

// Only Save depends on the current document being modified. Save as and Save all need just a
// current window and no running operation.
void kiv80::updateSaveActions()
{
    const bool running = ToolMgr::waitTool && ToolMgr::waitTool->Running();
    KivDataWindow* window = currentKivWindow();
    const bool a = window && !running;
    const KivCartella* document = window ? window->GetKivCartella() : nullptr;
    m_saveAct->setEnabled(a && document && document->IsModified());
    m_saveAsAct->setEnabled(a);
    m_saveAllAct->setEnabled(a);
}

void kiv80::updateStyleActions()
{
    const bool running = ToolMgr::waitTool && ToolMgr::waitTool->Running();
    KivDataWindow* window = currentKivWindow();
    const bool enabled = window && !running;
    m_boldAct->setEnabled(enabled);
    // The style is read only when the command is enabled, which also guards against a null window;
    // otherwise the command shows unchecked.
    m_boldAct->setChecked(enabled && StileRiga::IsStileNrBold(window->GetCurrentStile()));
}
