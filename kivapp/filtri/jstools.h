#pragma once

#include <QString>

namespace JsScripts {

// Helpers of the script API that other parts of the program call directly.
class JsTools
{
public:
    JsTools() = delete;

    // The built-in template of a new script; empty when it cannot be read.
    static QString GetDefaultScriptTemplateForEditor();
};

} // namespace JsScripts
