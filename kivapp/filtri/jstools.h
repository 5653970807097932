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
    // Reads a script that comes with the document: "documents:" followed by
    // the RowId of a row of the Documents table, whose attachment holds the
    // text. Any other name, reaching files outside the document, is not
    // read. False when nothing was read.
    static bool LoadJsFile(KivCartella* document, QString name, QString& text);
};

} // namespace JsScripts
