// The entries by which the program reaches the library of add-ons' Qt Quick windows.
#include "kivapp/filtri/scriptobjects/dlgqmlview.h"
#include "kivapp/filtri/jsscripts/jsqmlview.h"
#include "kivapp/filtri/qmlviewlibrary.h"

#include <type_traits>

extern "C" {

QObject* kivaraNewDlgQmlView(
    const QString& title, const QString& qmlFilePath, QScriptEngine* engine)
{
    return new ScriptObjects::DlgQmlView(title, qmlFilePath, engine);
}

QObject* kivaraNewJsQmlView(const QString& title, const QString& qmlFilePath,
    const FilterContext& context, const QString& name)
{
    return new JsScripts::JsQmlView(title, qmlFilePath, context, name);
}
}

// The types the program calls them by.
static_assert(std::is_same_v<decltype(&kivaraNewDlgQmlView), QmlViewLibrary::NewDlgQmlView>);
static_assert(std::is_same_v<decltype(&kivaraNewJsQmlView), QmlViewLibrary::NewJsQmlView>);
