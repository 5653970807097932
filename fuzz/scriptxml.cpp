// An XML text an add-on hands to "Kivara.Xml" of either script engine: the
// check before parsing, the parse, and a script walking the tree it gives
// (children, siblings both ways, parents, attributes, texts, searches by
// name), a bounded number of nodes. Nothing may crash or hang; a text the
// check refuses gives no tree on either engine, and both engines agree on
// whether a text gives one.
#include "fuzz/fuzzsupport.h"

#include "kivapp/filtri/jsscripts/jsxml.h"
#include "kivapp/filtri/scriptobjects/scriptxml.h"
#include "kivapp/filtri/core/xmlreadcheck.h"

#include <QJSEngine>
#include <QScriptEngine>

namespace {

// Visits at most `budget` elements depth first, reading what each offers;
// answers the number visited, or -1 for no tree.
const char* const walker = R"(
(function (doc, budget) {
    if (doc === undefined || doc === null)
        return -1;
    var seen = 0;
    var stack = [doc];
    while (stack.length > 0 && seen < budget) {
        var node = stack.pop();
        ++seen;
        var name = node.nodeName + node.text + node.value;
        node.attribute("id", "none");
        node.hasAttribute("id");
        node.attributeNS("urn:x", "id");
        node.hasChildElements();
        var parent = node.parent;
        if (parent)
            parent.nodeName;
        var list = node.elementsByTagName("*");
        if (list && list.length > 0)
            list[0].nodeName;
        var last = node.lastChildElement();
        if (last)
            last.previousSiblingElement();
        for (var child = node.firstChildElement(); child && stack.length < budget;
             child = child.nextSiblingElement())
            stack.push(child);
    }
    return seen;
}))";

constexpr int kBudget = 2000;

int walkOnJs(const QString& text)
{
    QJSEngine engine;
    JsScripts::JsXml xml(&engine);
    const QJSValue doc = xml.parse(text);
    QJSValue walk = engine.evaluate(QString::fromLatin1(walker));
    const QJSValue seen = walk.call({ doc, kBudget });
    if (seen.isError())
        FuzzSupport::fail("scriptxml", QStringLiteral("walk failed: ") + seen.toString());
    return seen.toInt();
}

int walkOnLegacy(const QString& text)
{
    QScriptEngine engine;
    ScriptObjects::ScriptXml xml(&engine);
    const QScriptValue doc = xml.parse(text);
    QScriptValue walk = engine.evaluate(QString::fromLatin1(walker));
    const QScriptValue seen = walk.call(QScriptValue(), { doc, kBudget });
    if (engine.hasUncaughtException())
        FuzzSupport::fail(
            "scriptxml", QStringLiteral("walk failed: ") + engine.uncaughtException().toString());
    return seen.toInt32();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size > 256 * 1024)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const bool safe = XmlSafeToRead(text);
    const int js = walkOnJs(text);
    const int legacy = walkOnLegacy(text);
    if (!safe && (js >= 0 || legacy >= 0))
        FuzzSupport::fail("scriptxml", QStringLiteral("a refused text gave a tree"));
    if ((js < 0) != (legacy < 0))
        FuzzSupport::fail("scriptxml", QStringLiteral("the engines disagree on the text"));
    return 0;
}
