#pragma once

#include <QObject>
#include <QString>

class QJSEngine;

namespace JsScripts {

// Code a script makes as it runs (eval, new Function) is compiled as the
// script's own text is: with a check at each turn of its loops, so that
// Escape and the limit reach it. Scripts reach it only through the engine's
// eval and function constructors (JsEngineHook). GUI thread.
class JsRuntimeCode : public QObject
{
    Q_OBJECT

public:
    explicit JsRuntimeCode(QJSEngine& engine);

    // The code with its loops' checks (JsEngineHook::WithLoopChecks).
    Q_INVOKABLE QString checked(const QString& code, bool inWith) const;

private:
    QJSEngine& m_engine;
};

} // namespace JsScripts
