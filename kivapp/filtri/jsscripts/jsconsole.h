#pragma once

#include <QObject>
#include <QString>

class QJSEngine;

namespace JsScripts {

// "Kivara.console": a script's output to the standard streams and to the
// program's debug log. Its Qt parent is the engine. Main thread.
class JsConsole : public QObject
{
    Q_OBJECT

public:
    explicit JsConsole(QJSEngine* engine);

public slots:
    // Latin-1, then a line end, flushed.
    void cout(const QString& msg);
    void cerr(const QString& msg);
    void log(const QString& msg);
    void debug(const QString& msg);
    void warn(const QString& msg);
    void critical(const QString& msg);
};

} // namespace JsScripts
