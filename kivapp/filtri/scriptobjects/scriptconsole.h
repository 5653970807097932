#pragma once

#include <QObject>
#include <QString>

class QScriptEngine;

namespace ScriptObjects {

// "Kivara.console": lines to the standard streams (Latin-1) and messages to
// the program's message log. Its Qt parent is the engine.
class ScriptConsole : public QObject
{
    Q_OBJECT

public:
    explicit ScriptConsole(QScriptEngine* engine);

public slots:
    void cout(const QString& msg);
    void cerr(const QString& msg);
    void log(const QString& msg);
    void debug(const QString& msg);
    void warn(const QString& msg);
    void critical(const QString& msg);
};

} // namespace ScriptObjects
