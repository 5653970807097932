#include "base/services/waittool.h"

#include "system/csystem.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <limits>

#include <time.h>

namespace {

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

WaitTool::WaitStep::WaitStep(const QString& text, long long max)
    : text(text)
    , maxCount(max > 0 ? max : 1)
{
}

WaitTool::WaitTool(QObject* parent)
    : QObject(parent)
{
}

WaitTool::~WaitTool()
{
    if (hasGuiApplication()) {
        for (; m_cursorsSet > 0; --m_cursorsSet)
            QGuiApplication::restoreOverrideCursor();
    }
    if (m_filterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

qint64 WaitTool::clockMs() const
{
    // Asked at every step of long loops: the coarse clock costs a fraction of
    // the precise one, and its few milliseconds of grain lie far below the
    // interval at which the state is shown.
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

qint64 WaitTool::timerElapsed() const
{
    return clockMs() - m_timerStart;
}

qint64 WaitTool::timerRestart()
{
    const qint64 now = clockMs();
    const qint64 elapsed = now - m_timerStart;
    m_timerStart = now;
    m_timerStarted = true;
    return elapsed;
}

void WaitTool::setBusyCursor()
{
    if (signalsBlocked() || !hasGuiApplication())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    ++m_cursorsSet;
}

void WaitTool::restoreCursor()
{
    if (signalsBlocked() || !hasGuiApplication())
        return;
    QGuiApplication::restoreOverrideCursor();
    if (m_cursorsSet > 0)
        --m_cursorsSet;
}

void WaitTool::Start(long long max)
{
    Start(QString(), max);
}

void WaitTool::Start(const QString& text, long long max)
{
    m_steps.append(WaitStep(text, max));
    if (m_steps.size() == 1) {
        timerRestart();
        m_totalTime = 0;
        m_canceled = false;
        m_failed = false;
        setBusyCursor();
        emit started();
        EmitStateChanged();
    } else {
        EmitTimedStateChanged();
    }
}

void WaitTool::Stop()
{
    if (m_steps.isEmpty())
        return;
    const WaitStep removed = m_steps.takeLast();
    if (m_steps.isEmpty()) {
        restoreCursor();
        emit finished(removed.text);
        // The mark is the ended operation's: a later notice while idle ends
        // nothing that failed.
        m_failed = false;
        releaseHeldKeys();
        return;
    }
    const bool topPaused = m_steps.last().paused;
    if (topPaused == removed.paused)
        return;
    if (topPaused)
        restoreCursor();
    else
        setBusyCursor();
}

void WaitTool::Pause()
{
    if (m_keepTypedKeysUsers > 0)
        holdInputTypedAhead();
    if (m_steps.isEmpty())
        return;
    if (!m_steps.last().paused)
        restoreCursor();
    WaitStep marker;
    marker.paused = true;
    m_steps.append(marker);
    m_totalTime += timerRestart();
    EmitStateChanged();
}

void WaitTool::Resume()
{
    timerRestart();
    Stop();
    // The keys typed before the dialog.
    if (m_steps.isEmpty())
        releaseHeldKeys();
}

bool WaitTool::Paused() const
{
    return !m_steps.isEmpty() && m_steps.last().paused;
}

void WaitTool::Reset()
{
    m_steps.clear();
    m_canceled = false;
    m_failed = false;
    emit finished(QString());
    releaseHeldKeys();
}

void WaitTool::StopAll()
{
    Reset();
}

bool WaitTool::Running() const
{
    return !m_steps.isEmpty();
}

bool WaitTool::CancelPending() const
{
    return m_canceled;
}

void WaitTool::SetFailed()
{
    if (!m_steps.isEmpty())
        m_failed = true;
}

bool WaitTool::Failed() const
{
    return m_failed;
}

QString WaitTool::GetStatusText() const
{
    if (m_canceled)
        return tr("Canceling operation ...");
    if (m_steps.isEmpty())
        return tr("No pending operation ...");
    if (!m_showDetails)
        return m_steps.first().text;
    QStringList texts;
    for (const WaitStep& step : m_steps) {
        if (!step.text.isEmpty())
            texts << step.text;
    }
    return texts.join(QLatin1String("; "));
}

// The outermost step gives the coarse figure; each nested step refines the
// share of one unit of the step below it, down to where a unit is worth less
// than one thousandth.
int WaitTool::GetStatusProgress() const
{
    if (m_canceled)
        return PROGRESS_RANGE - 1;
    if (m_steps.isEmpty())
        return PROGRESS_RANGE;
    float scale = PROGRESS_RANGE;
    float sum = 0;
    for (const WaitStep& step : m_steps) {
        scale = scale / static_cast<float>(step.maxCount);
        sum = sum + static_cast<float>(step.actualCount) * scale;
        if (scale < 1)
            break;
    }
    // Clamped before converting: a count far past its maximum would not fit an int.
    if (!(sum >= 0))
        return 0;
    if (sum >= PROGRESS_RANGE)
        return PROGRESS_RANGE - 1;
    return static_cast<int>(sum);
}

void WaitTool::EmitStateChanged()
{
    if (m_steps.isEmpty()) {
        emit finished(QString());
        return;
    }
    if (m_canceled)
        return;
    emit stateChanged(GetStatusText(), GetStatusProgress());
    m_totalTime += timerRestart();
}

void WaitTool::EmitTimedStateChanged()
{
    if (!m_timerStarted || timerElapsed() >= STEP_UPDATE_INTERVAL)
        EmitStateChanged();
}

namespace {

bool passesInput(const QObject* watched)
{
    for (const QObject* object = watched; object; object = object->parent()) {
        if (object->property(WaitTool::CANCEL_PROPERTY).toBool())
            return true;
    }
    return false;
}

} // namespace

bool WaitTool::eventFilter(QObject* watched, QEvent* event)
{
    if (m_takingTypedAhead && event != m_releasing) {
        switch (event->type()) {
        case QEvent::KeyPress:
            holdKey(watched, *static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::ShortcutOverride:
            // Taken as the focus object's own key, which is held: no command
            // runs in the middle of what opens the dialog.
            event->accept();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            CSystem::MessageBeep(0);
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
    const bool running = !m_steps.isEmpty() && !Paused();
    if (event->type() == QEvent::KeyPress && event != m_releasing) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (running && key->key() == Qt::Key_Escape) {
            Cancel();
            CSystem::MessageBeep(0);
            return true;
        }
        // A key typed while the operation runs would reach a widget that the
        // operation is about to change, and be lost: it waits, and the keys
        // that come to a window after it wait behind it. A key on its way from
        // a widget to the widget's parents is one already let through, and a
        // dialog shown during a pause gets its keys, as does a dialog that
        // the held keys wait for.
        const QWindow* modale = QGuiApplication::modalWindow();
        const bool forDialogAhead = modale && watched == modale && !m_heldKeys.isEmpty()
            && m_heldKeys.first().target != modale;
        const bool behindHeld = m_steps.isEmpty() && !m_heldKeys.isEmpty() && watched
            && watched->isWindowType() && !forDialogAhead;
        if ((running && !passesInput(watched)) || behindHeld) {
            holdKey(watched, *key);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (running && event->type() == QEvent::MouseButtonPress && !passesInput(watched)) {
        CSystem::MessageBeep(0);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void WaitTool::holdKey(QObject* target, const QKeyEvent& key)
{
    HeldKey held;
    held.target = target;
    held.key = key.key();
    held.modifiers = int(key.modifiers());
    held.scanCode = key.nativeScanCode();
    held.virtualKey = key.nativeVirtualKey();
    held.nativeModifiers = key.nativeModifiers();
    held.text = key.text();
    held.autoRepeat = key.isAutoRepeat();
    held.count = ushort(key.count());
    m_heldKeys.append(held);
    updateFilter();
}

void WaitTool::releaseHeldKeys()
{
    if (m_heldKeys.isEmpty() || m_releaseScheduled)
        return;
    // From the event loop: the code that ended the operation finishes first,
    // and each key is handled as a typed one is.
    m_releaseScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            m_releaseScheduled = false;
            // The end of the next operation sends them.
            if (m_heldKeys.isEmpty() || !m_steps.isEmpty())
                return;
            // A window that a modal one blocks would drop them: they wait
            // for it to close, as they wait while the input that comes
            // before a dialog is taken in.
            const QWindow* modale = QGuiApplication::modalWindow();
            if (m_takingTypedAhead || (modale && m_heldKeys.first().target != modale)) {
                m_releaseScheduled = true;
                QTimer::singleShot(50, this, [this]() {
                    m_releaseScheduled = false;
                    releaseHeldKeys();
                });
                return;
            }
            const HeldKey held = m_heldKeys.takeFirst();
            QObject* target = held.target ? held.target.data() : QGuiApplication::focusObject();
            if (target) {
                QKeyEvent press(QEvent::KeyPress, held.key, Qt::KeyboardModifiers(held.modifiers),
                    held.scanCode, held.virtualKey, held.nativeModifiers, held.text,
                    held.autoRepeat, held.count);
                const QEvent* previous = m_releasing;
                m_releasing = &press;
                QCoreApplication::sendEvent(target, &press);
                m_releasing = previous;
            }
            updateFilter();
            releaseHeldKeys();
        },
        Qt::QueuedConnection);
}

void WaitTool::FilterInput(bool on)
{
    m_filterUsers = qMax(0, m_filterUsers + (on ? 1 : -1));
    updateFilter();
}

void WaitTool::ProcessEventsFilteringInput()
{
    FilterInput(true);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    FilterInput(false);
}

void WaitTool::KeepTypedKeysFromDialogs(bool on)
{
    m_keepTypedKeysUsers = qMax(0, m_keepTypedKeysUsers + (on ? 1 : -1));
}

// The keys typed before a dialog opens are still on their way: the dialog
// would take them, or they would be dropped at the window it blocks. They
// come in now, with the rest of what is pending, as they would in the
// dialog's own event loop; none of the user's input reaches a widget
// meanwhile.
void WaitTool::holdInputTypedAhead()
{
    if (m_takingTypedAhead || !hasGuiApplication())
        return;
    m_takingTypedAhead = true;
    updateFilter();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_takingTypedAhead = false;
    updateFilter();
}

void WaitTool::updateFilter()
{
    QCoreApplication* app = QCoreApplication::instance();
    const bool wanted = app && (m_filterUsers > 0 || !m_heldKeys.isEmpty() || m_takingTypedAhead);
    if (wanted == m_filterInstalled)
        return;
    m_filterInstalled = wanted;
    if (wanted)
        app->installEventFilter(this);
    else if (app)
        app->removeEventFilter(this);
}

void WaitTool::Cancel()
{
    m_canceled = true;
    emit canceled();
}

void WaitTool::SetActualCount(qlonglong count)
{
    if (!m_steps.isEmpty())
        m_steps.last().actualCount = count;
    EmitTimedStateChanged();
}

void WaitTool::SetMaxCount(qlonglong _maxCount)
{
    if (!m_steps.isEmpty())
        m_steps.last().maxCount = _maxCount > 0 ? _maxCount : 1;
    EmitTimedStateChanged();
}

void WaitTool::SetText(const QString& cs)
{
    if (!m_steps.isEmpty())
        m_steps.last().text = cs;
    EmitTimedStateChanged();
}

void WaitTool::SetShowStatusDetails(bool showDetails)
{
    m_showDetails = showDetails;
    emit detailsEnabled(showDetails);
}

bool WaitTool::Step(qlonglong incr)
{
    if (m_steps.isEmpty())
        return !m_canceled;
    m_steps.last().actualCount += incr;
    EmitTimedStateChanged();
    return !m_canceled;
}

bool WaitTool::Step(const QString& cs, qlonglong incr)
{
    if (m_steps.isEmpty())
        return !m_canceled;
    m_steps.last().text = cs;
    return Step(incr);
}

int WaitTool::TimeElapsed()
{
    if (m_steps.isEmpty())
        return static_cast<int>(m_totalTime);
    return static_cast<int>(m_totalTime + timerElapsed());
}

int WaitTool::TimeToCompletion()
{
    if (m_steps.isEmpty())
        return 0;
    const int elapsed = static_cast<int>(m_totalTime + timerElapsed());
    const int progress = GetStatusProgress();
    if (progress == 0)
        return elapsed;
    // In 64 bits: at one thousandth after some 36 minutes the product no longer fits an int.
    const qint64 remaining = qint64(PROGRESS_RANGE - progress) * (elapsed / progress);
    return static_cast<int>(qMin<qint64>(remaining, std::numeric_limits<int>::max()));
}
