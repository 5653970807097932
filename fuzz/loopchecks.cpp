// A script text as an add-on brings it, given to the inserter of the loops'
// checks: nothing may crash, and a text the engine's parser reads gives a
// text it still reads, on the same lines.
#include "fuzz/fuzzsupport.h"

#include "kivapp/filtri/jsscripts/jsenginehook.h"

#include <QJSEngine>

#include <private/qqmljsengine_p.h>
#include <private/qqmljslexer_p.h>
#include <private/qqmljsparser_p.h>

namespace {

bool parses(const QString& code)
{
    QQmlJS::Engine engine;
    QQmlJS::Lexer lexer(&engine);
    lexer.setCode(code, 1, false);
    QQmlJS::Parser parser(&engine);
    return parser.parseProgram() && parser.rootNode();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size > 64 * 1024)
        return 0;
    static QJSEngine* engine = []() {
        auto* made = new QJSEngine;
        JsScripts::JsEngineHook::Install(*made);
        return made;
    }();
    if (!JsScripts::JsEngineHook::IsInstalled(*engine))
        FuzzSupport::fail("loopchecks", QStringLiteral("the engine has no hook"));
    const QString code = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QString checked = JsScripts::JsEngineHook::WithLoopChecks(*engine, code);
    if (!parses(code)) {
        if (checked != code)
            FuzzSupport::fail("loopchecks", QStringLiteral("a text the parser refuses changed"));
        return 0;
    }
    if (!parses(checked))
        FuzzSupport::fail("loopchecks", QStringLiteral("the checked text does not parse"));
    if (checked.count(QLatin1Char('\n')) != code.count(QLatin1Char('\n')))
        FuzzSupport::fail("loopchecks", QStringLiteral("the checks moved the lines"));
    return 0;
}
