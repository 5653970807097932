// The Qt Quick windows of add-ons as the rest of the program reaches them.
// Qt Quick's libraries took a twentieth of a short batch run to load and
// bind; the windows live in a library of their own, loaded the first time
// one is asked for. Main thread.
#pragma once

#include <QString>

class FilterContext;
class QObject;
class QScriptEngine;

namespace QmlViewLibrary {

// A new `ScriptObjects::DlgQmlView` (legacy scripts) or
// `JsScripts::JsQmlView` (add-ons), owned by the caller; null when the
// windows' library cannot be loaded, which `errorString` then tells.
QObject* newDlgQmlView(const QString& title, const QString& qmlFilePath, QScriptEngine* engine);
QObject* newJsQmlView(const QString& title, const QString& qmlFilePath,
    const FilterContext& context, const QString& name);
QString errorString();

// The library's entries, found by these names.
using NewDlgQmlView = QObject* (*)(const QString&, const QString&, QScriptEngine*);
using NewJsQmlView
    = QObject* (*)(const QString&, const QString&, const FilterContext&, const QString&);

} // namespace QmlViewLibrary
