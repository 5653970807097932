#include "kivapp/filtri/jsscripts/jsio.h"

#include "kivapp/filtri/fileaccess/localfile.h"

#include <QJSEngine>

namespace JsScripts {

namespace {

// The dialogs check no thread; a chosen file is granted in its absolute
// form.
ScriptFileAccess::Rules dialogRules()
{
    ScriptFileAccess::Rules rules;
    rules.mainThreadOnly = false;
    rules.grantsAbsoluteName = true;
    rules.namesAsWritten = false;
    return rules;
}

} // namespace

JsIO::JsIO(QJSEngine* engine)
    : ScriptFileAccess(dialogRules(), engine)
    , m_engine(engine)
{
}

QJSValue JsIO::getLocalFile(const QString& path)
{
    return m_engine->newQObject(new LocalFile(getAbsolutePath(path), accessManager(), m_engine));
}

} // namespace JsScripts
