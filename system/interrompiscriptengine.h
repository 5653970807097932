#pragma once

#include <QObject>

class QScriptEngine;

// Aborts the running evaluation of a script engine when its time runs out.
// Made for one evaluation; its timers die with it, so a guard destroyed before
// its time-out aborts nothing.
class InterrompiScriptEngine : public QObject
{
    Q_OBJECT

public:
    // A negative time-out arms nothing (a script being debugged may pause).
    InterrompiScriptEngine(QScriptEngine& engine, int timeOut);

    // This guard stopped an evaluation.
    bool IsInterrotto() const { return m_interrotto; }

public slots:
    void Interrompi();
    void InterrompiRitardato(int timeOut = 2000);

private:
    QScriptEngine& m_engine;
    bool m_interrotto = false;
};
