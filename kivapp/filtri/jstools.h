#pragma once

#include <QString>

class KivCartella;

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
};

} // namespace JsScripts
