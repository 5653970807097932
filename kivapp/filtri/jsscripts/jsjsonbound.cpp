#include "kivapp/filtri/jsscripts/jsjsonbound.h"

#include <QJSEngine>

#include <pthread.h>

#include <algorithm>
#include <vector>

// The engine's stack is declared in its private headers only; a build
// without them keeps the bound of a shallow stack.
#if __has_include(<private/qv4engine_p.h>)
#include <private/qv4engine_p.h>
#define KIVARA_JS_STACK 1
#else
#define KIVARA_JS_STACK 0
#endif

namespace JsScripts {

namespace {

// The lowest address of the calling thread's stack, null where unknown.
const char* stackLowEnd()
{
    thread_local const char* const low = [] {
        void* address = nullptr;
        size_t size = 0;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            pthread_attr_getstack(&attributes, &address, &size);
            pthread_attr_destroy(&attributes);
        }
        return static_cast<const char*>(address);
    }();
    return low;
}

} // namespace

JsJsonBound::JsJsonBound(QObject* parent)
    : QObject(parent)
{
}

int JsJsonBound::bound() const
{
#if KIVARA_JS_STACK
    auto* engine = qobject_cast<QJSEngine*>(parent());
    const QV4::ExecutionEngine* v4 = engine ? engine->handle() : nullptr;
    if (v4) {
        // The engine checks its stack's end only at calls, and has some
        // 32 Ki places beyond it: half of them are kept clear.
        const qint64 room = (v4->jsStackLimit - v4->jsStackTop) + 16384;
        return int(std::clamp<qint64>(room, 0, MaxArrayLength));
    }
#endif
    return MaxArrayLength;
}

bool JsJsonBound::fits(const QString& text) const
{
    const int most = bound();
    // One entry per open array or object: the commas of an array so far,
    // -1 for an object, whose members the engine does not stack. The
    // elements of every open array are held at once.
    std::vector<int> open;
    qint64 held = 0;
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    for (; c < end; ++c) {
        switch (c->unicode()) {
        case '"':
            // A string's brackets and commas are its own.
            for (++c; c < end && *c != QLatin1Char('"'); ++c) {
                if (*c == QLatin1Char('\\'))
                    ++c;
            }
            break;
        case '[':
            open.push_back(0);
            break;
        case '{':
            open.push_back(-1);
            break;
        case ']':
        case '}':
            if (!open.empty()) {
                held -= std::max(open.back(), 0);
                open.pop_back();
            }
            break;
        case ',':
            // n commas part n + 1 elements.
            if (!open.empty() && open.back() >= 0) {
                ++open.back();
                if (++held + 1 > most)
                    return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

bool JsJsonBound::hasStackRoom() const
{
    const char* const low = stackLowEnd();
    const char here = 0;
    return low == nullptr || &here - low > (1 << 20);
}

} // namespace JsScripts
