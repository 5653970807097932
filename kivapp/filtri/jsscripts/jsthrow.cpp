#include "kivapp/filtri/jsscripts/jsthrow.h"

#include <QJSEngine>
#include <QString>

// The public interface raises Error objects only; a plain value is thrown
// through the engine's private one.
#if __has_include(<private/qv4engine_p.h>)
#include <private/qv4engine_p.h>
#include <private/qv4scopedvalue_p.h>
#define KIVARA_JS_PLAIN_THROW 1
#else
#define KIVARA_JS_PLAIN_THROW 0
#endif

namespace JsScripts {

void JsThrow::Text(QJSEngine& engine, const QString& text)
{
#if KIVARA_JS_PLAIN_THROW
    QV4::ExecutionEngine* v4 = engine.handle();
    QV4::Scope scope(v4);
    const QV4::ScopedValue value(scope, v4->newString(text));
    v4->throwError(value);
#else
    engine.throwError(text);
#endif
}

} // namespace JsScripts
