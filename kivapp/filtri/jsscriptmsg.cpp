#include "kivapp/filtri/jsscriptmsg.h"

#include <QCoreApplication>

QString JsScriptMsg::GetFormattetErrorMsg(QScriptValue error, QString fileName)
{
    const QString text = error.toString();
    const QString line = QString::number(error.property(QStringLiteral("lineNumber")).toInt32());
    if (fileName.isEmpty())
        return QCoreApplication::translate("JsScriptMsg", "%1 line %2").arg(text, line);
    return QCoreApplication::translate("JsScriptMsg", "%1 File:\"%2\" Line: %3")
        .arg(text, fileName, line);
}
