#pragma once

#include "kivapp/filtri/core/scriptfileaccess.h"

#include <QScriptValue>
#include <QString>

class QScriptEngine;

namespace ScriptObjects {

// "Kivara.IO": the file dialogs through which the user lets a script read
// or write a file, and the file objects. A file chosen to open may be read;
// one chosen to save may be read and written. Its dialogs open only on the
// main thread, with the progress display paused. Its Qt parent is the
// engine.
class ScriptIO : public ScriptFileAccess
{
    Q_OBJECT

public:
    explicit ScriptIO(QScriptEngine* engine);

public slots:
    // No access check here: the file object checks at each read and write.
    QScriptValue getLocalFile(const QString& path);

private:
    QScriptEngine* m_engine;
};

} // namespace ScriptObjects
