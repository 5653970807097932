// An add-on run on the JavaScript engine: the same header, packages, bytes
// and errors as ScriptFilter, with the JavaScript script objects. Every run
// has its own engine. In the window the user's Escape stops a script; a run
// nobody watches (a batch command) is stopped by the add-on's "@timeout" or
// the default limit. GUI thread only: a run from another thread is refused.
#pragma once

#include "kivapp/filtri/scriptobjects/scriptfilter.h"

#include <QStringList>

class IFileProvider;
namespace JsScripts {
class JsKivaraObject;
}

class JsScriptFilter : public ScriptFilter
{
public:
    explicit JsScriptFilter(const QString& path);
    JsScriptFilter(const QString& text, const QString& rootFolder);
    ~JsScriptFilter() override;

    bool Esegui(FilterContext& context) override;

    // Evaluates one library and then the libraries it names, each path at
    // most once per run (`included`), so cycles end.
    bool IncludeScript(JsScripts::JsKivaraObject* root, IFileProvider* provider,
        const QString& fileName, const QString& relativeFolder, QStringList& included);

private:
    // The run itself, on an engine of its own that is gone when it returns.
    bool runOnOwnEngine(FilterContext& context);
};
