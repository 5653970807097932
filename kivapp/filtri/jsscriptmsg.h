#pragma once

#include <QScriptValue>
#include <QString>

// Texts of script errors as the user sees them.
class JsScriptMsg
{
public:
    JsScriptMsg() = delete;

    // The error's text and line, with the file's name when one is given.
    static QString GetFormattetErrorMsg(QScriptValue error, QString fileName);
};
