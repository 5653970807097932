/*
 * Loads the window library at the first request and passes each creation call to the exported
 * entry of that name; if the library or the entry cannot be found the answer is null.
 */
#include "kivapp/filtri/qmlviewlibrary.h"

#include "system/siblinglibrary.h"

#include <QLibrary>

namespace {

QLibrary& library()
{
    static QLibrary loaded(SiblingLibrary::path(QStringLiteral("libkivara_qmlview.so")));
    return loaded;
}

QFunctionPointer entry(const char* name)
{
    // Once loaded, load() answers true at once; after a failure the next call tries again.
    return library().load() ? library().resolve(name) : nullptr;
}

} // namespace

namespace QmlViewLibrary {

QObject* newDlgQmlView(const QString& title, const QString& qmlFilePath, QScriptEngine* engine)
{
    const auto make = reinterpret_cast<NewDlgQmlView>(entry("kivaraNewDlgQmlView"));
    return make ? make(title, qmlFilePath, engine) : nullptr;
}

QObject* newJsQmlView(const QString& title, const QString& qmlFilePath,
    const FilterContext& context, const QString& name)
{
    const auto make = reinterpret_cast<NewJsQmlView>(entry("kivaraNewJsQmlView"));
    return make ? make(title, qmlFilePath, context, name) : nullptr;
}

QString errorString()
{
    return library().errorString();
}

} // namespace QmlViewLibrary
