#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QKeyEvent;

// Progress and cancellation of long operations: a stack of nested steps turned
// into one figure in thousandths, throttled state notifications, the busy
// cursor and the user's request to stop. Main thread only; no locks.
class WaitTool : public QObject
{
    Q_OBJECT

public:
    // One step of the stack.
    struct WaitStep
    {
        WaitStep() = default;
        // A maximum of 0 or less is taken as 1.
        WaitStep(const QString& text, long long max);

        QString text;
        bool paused = false;
        long long maxCount = 1;
        long long actualCount = 0;
    };

    // Progress is reported in thousandths.
    static constexpr int PROGRESS_RANGE = 1000;
    // Milliseconds between two throttled state notifications.
    static constexpr int STEP_UPDATE_INTERVAL = 80;

    explicit WaitTool(QObject* parent = nullptr);
    ~WaitTool() override;

    void Start(long long max);
    void Start(const QString& text, long long max);
    void Stop();
    // Pushes a pause marker while a dialog waits for the user.
    void Pause();
    // Removes the pause marker; the time spent paused is not counted.
    void Resume();
    bool Paused() const;
    // Drops all steps at once.
    void Reset();
    void StopAll();
    bool Running() const;
    bool CancelPending() const;
    // The operation running now ended in an error: its end is reported as a
    // failure, not as done. Cleared once that end is sent.
    void SetFailed();
    bool Failed() const;

    QString GetStatusText() const;
    int GetStatusProgress() const;

    void EmitStateChanged();
    // Only when STEP_UPDATE_INTERVAL or more passed since the last state.
    void EmitTimedStateChanged();

    // While an operation runs, swallows mouse presses with a beep and holds
    // key presses back: once the operation has ended they reach, in the
    // order typed, whatever has the keyboard then, as if typed after it.
    // Escape asks to cancel. A dialog shown while paused gets its input, and
    // so does the object marked with CANCEL_PROPERTY (the progress display's
    // Cancel) and everything inside it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A dynamic property set true on the objects whose input always passes.
    static constexpr const char* CANCEL_PROPERTY = "waitToolCancel";
    // The filter on the application while one or more holders ask for it
    // (paired calls), and while held keys wait for their turn.
    void FilterInput(bool on);
    // The pending events, in the middle of an operation, with the user's
    // input filtered: the display repaints and Cancel can be pressed.
    void ProcessEventsFilteringInput();
    // While one or more holders ask (paired calls), a dialog that opens (a
    // pause) takes only the keys pressed while it is shown: the keys typed
    // before it, still on their way, are held first, and once it has closed
    // they reach the window they were typed into, in the order typed. The
    // clicks made before it are turned down with a beep.
    void KeepTypedKeysFromDialogs(bool on);

signals:
    void canceled();
    void detailsEnabled(bool enabled);
    void started();
    void stateChanged(const QString& state, int progress);
    void finished(const QString& operation);

public slots:
    void Cancel();
    void SetActualCount(qlonglong count);
    void SetMaxCount(qlonglong _maxCount);
    void SetText(const QString& cs);
    void SetShowStatusDetails(bool showDetails);
    // Returns false once the user asked to stop.
    bool Step(qlonglong incr = 1);
    bool Step(const QString& cs, qlonglong incr = 1);
    int TimeElapsed();
    int TimeToCompletion();

protected:
    // Monotonic milliseconds; the only source of time of the service.
    virtual qint64 clockMs() const;

private:
    qint64 timerElapsed() const;
    // Restarts the elapsed-time counter and returns what it had counted.
    qint64 timerRestart();
    void setBusyCursor();
    void restoreCursor();
    // A key press held back, with what it needs to be sent again.
    struct HeldKey
    {
        QPointer<QObject> target;
        int key = 0;
        int modifiers = 0;
        quint32 scanCode = 0;
        quint32 virtualKey = 0;
        quint32 nativeModifiers = 0;
        QString text;
        bool autoRepeat = false;
        ushort count = 1;
    };
    void holdKey(QObject* target, const QKeyEvent& key);
    // The held keys, one per turn of the event loop, until an operation runs.
    void releaseHeldKeys();
    // Takes in the input that has come so far, holding its keys.
    void holdInputTypedAhead();
    void updateFilter();

    bool m_canceled = false;
    bool m_failed = false;
    bool m_showDetails = false;
    QVector<WaitStep> m_steps;
    qint64 m_timerStart = 0;
    bool m_timerStarted = false;
    qint64 m_totalTime = 0;
    // Busy cursors this service set and has not taken off, given back when it goes.
    int m_cursorsSet = 0;
    QVector<HeldKey> m_heldKeys;
    // The held key being sent again, which the filter lets pass.
    const QEvent* m_releasing = nullptr;

    bool m_releaseScheduled = false;
    int m_filterUsers = 0;
    int m_keepTypedKeysUsers = 0;
    // The input that came before a dialog is being taken in.
    bool m_takingTypedAhead = false;
    bool m_filterInstalled = false;
};
