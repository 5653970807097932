#include "kivapp/filtri/jstools.h"

#include <QFile>
#include <QTextStream>

namespace JsScripts {

QString JsTools::GetDefaultScriptTemplateForEditor()
{
    QFile file(QStringLiteral(":/kivara/kivapp/scripts/scripttemplate.js"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    return stream.readAll();
}

} // namespace JsScripts
