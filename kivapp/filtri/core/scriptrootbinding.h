#pragma once

#include "kivapp/filtri/core/scriptlibraries.h"

#include <QString>

#include <memory>

class IFileProvider;
class IFilter;
class KivCartella;
class ScriptApplicationBase;
class ScriptFileAccess;
class ScriptHeaderParams;

// What a host binds the root object ("Kivara") of either script engine to:
// the document, the file provider, the running add-on and its id, the
// argument and result texts it exchanges with a script, and the script
// files loaded on the engine. It hands them on to the objects that both
// engines' trees share in kind (the application, script and IO objects, any
// of them absent in a tree without it); each root hands them on to its
// engine's own objects. Main thread.
class ScriptRootBinding
{
public:
    // The version of the script API that add-ons name.
    static constexpr const char* API_VERSION = "1.0";

    // 1, -1 or 0 for dotted versions of up to four numbers.
    static int compareVersion(const QString& first, const QString& second);

    void setObjects(
        ScriptApplicationBase* application, ScriptHeaderParams* script, ScriptFileAccess* io);

    void setDocument(KivCartella* document) { m_document = document; }
    KivCartella* document() const { return m_document; }
    void setScriptId(const QString& id);
    void setFilter(IFilter* filter);
    void setFileProvider(std::shared_ptr<IFileProvider> provider);
    const std::shared_ptr<IFileProvider>& fileProvider() const { return m_fileProvider; }

    void setArguments(const QString& text) { m_args = text; }
    const QString& arguments() const { return m_args; }
    void setReturnValue(const QString& text) { m_retValue = text; }
    const QString& returnValue() const { return m_retValue; }

    ScriptLibraries& libraries() { return m_libraries; }

private:
    KivCartella* m_document = nullptr;
    std::shared_ptr<IFileProvider> m_fileProvider;
    ScriptApplicationBase* m_application = nullptr;
    ScriptHeaderParams* m_script = nullptr;
    ScriptFileAccess* m_io = nullptr;
    ScriptLibraries m_libraries;
    QString m_args;
    QString m_retValue;
};
