#pragma once

#include <QObject>
#include <QString>

// What the "console" objects of both script engines do, their slots
// included: lines to the standard streams in Latin-1 (other characters
// become '?'), each followed by a line end and flushed, and messages to the
// Qt message log at their level. Each engine's console only registers.
class ScriptConsoleOutput : public QObject
{
    Q_OBJECT

public:
    // What a NUL inside a line does: the legacy engine's console writes it
    // with the rest; the JavaScript engine's hands the stream a C string, so
    // its line ends there.
    enum class Nul { Written, EndsLine };

    ScriptConsoleOutput(Nul nul, QObject* parent);

public slots:
    void cout(const QString& msg);
    void cerr(const QString& msg);
    void log(const QString& msg);
    void debug(const QString& msg);
    void warn(const QString& msg);
    void critical(const QString& msg);

private:
    const Nul m_nul;
};
