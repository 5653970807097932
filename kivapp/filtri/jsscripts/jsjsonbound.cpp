#include "kivapp/filtri/jsscripts/jsjsonbound.h"

#include <algorithm>
#include <vector>

namespace JsScripts {

JsJsonBound::JsJsonBound(QObject* parent)
    : QObject(parent)
{
}

bool JsJsonBound::fits(const QString& text) const
{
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
                if (++held + 1 > MaxArrayLength)
                    return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace JsScripts
