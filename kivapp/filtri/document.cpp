/*
 * The script engine becomes the QObject parent and deletes this object with itself.
 */
#include "kivapp/filtri/document.h"

#include <QScriptEngine>

namespace ScriptObjects {

Document::Document(KivCartella* document, QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_document(document)
{
}

} // namespace ScriptObjects
