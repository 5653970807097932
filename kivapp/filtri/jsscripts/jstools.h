#pragma once

#include <QJSValue>
#include <QList>
#include <QString>

class FilterContext;
class KivCartella;
class QJSEngine;

namespace JsScripts {

// Helpers of the script API that other parts of the program call directly.
class JsTools
{
public:
    JsTools() = delete;

    // The built-in template of a new script; empty when it cannot be read.
    static QString GetDefaultScriptTemplateForEditor();
    // Reads a script that comes with the document through FileProviderKivara:
    // an attachment ("documents:" and the RowId of a row of the Documents
    // table), a file inside the document's folder ("file:document/" or an
    // absolute path) or a "data:" text; nothing outside the folders it opens.
    // A byte-order mark decides the encoding, else UTF-8. False when nothing
    // was read.
    static bool LoadJsFile(KivCartella* document, QString name, QString& text);

    // Runs a function of an add-on file in the context's document: the
    // add-on's "@includejs" files once each, its code, then the function,
    // each under the add-on's time limit. The function's value, the error
    // value of a failed call, or -1 when the script or the function cannot
    // run; every failure is shown to the user (nobody to see it in a batch
    // run: nothing waits). The engine keeps the definitions; the caller
    // destroys it.
    static QJSValue CallJsFunction(QJSEngine& engine, QString scriptPath, QString functionName,
        QList<QJSValue> args, const FilterContext& context);
    // Whether the add-on file defines a callable global of that name; shows
    // nothing and binds no document. The look-up runs the add-on's code under
    // the default time limit whatever its "@timeout" says, so that looking
    // never hangs the caller; `stopped`, when given, tells whether the limit
    // ended it.
    static bool ExistsJsFunction(QJSEngine& engine, QString scriptPath, QString functionName,
        const FilterContext& context, bool* stopped = nullptr);
};

} // namespace JsScripts
