#pragma once

#include "kivapp/filtri/core/scriptfileaccess.h"

#include <QJSValue>
#include <QString>

class QJSEngine;

namespace JsScripts {

// "Kivara.IO": the file dialogs through which the user lets a script read
// or write a file, and the file objects. A file chosen to open may be read;
// one chosen to save may be read and written. Its Qt parent is the engine.
// Main thread.
class JsIO : public ScriptFileAccess
{
    Q_OBJECT

public:
    explicit JsIO(QJSEngine* engine);

public slots:
    // No access check here: the file object checks at each read and write.
    QJSValue getLocalFile(const QString& path);

private:
    QJSEngine* m_engine;
};

} // namespace JsScripts
