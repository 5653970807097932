#include "kivapp/filtri/scriptobjects/scriptio.h"

#include "kivapp/filtri/fileaccess/localfile.h"

#include <QScriptEngine>

namespace ScriptObjects {

namespace {

// The dialogs open only on the main thread and grant the name as the
// dialog gave it, compared as an exact text.
ScriptFileAccess::Rules dialogRules()
{
    ScriptFileAccess::Rules rules;
    rules.mainThreadOnly = true;
    rules.grantsAbsoluteName = false;
    rules.namesAsWritten = true;
    return rules;
}

} // namespace

ScriptIO::ScriptIO(QScriptEngine* engine)
    : ScriptFileAccess(dialogRules(), engine)
    , m_engine(engine)
{
}

QScriptValue ScriptIO::getLocalFile(const QString& path)
{
    auto* file = new JsScripts::LocalFile(getAbsolutePath(path), accessManager(), nullptr);
    file->setLegacyTexts(true);
    file->setParent(m_engine);
    // Text is UTF-8 unless the script names a codec.
    file->setCodecName(QString());
    return m_engine->newQObject(file);
}

} // namespace ScriptObjects
