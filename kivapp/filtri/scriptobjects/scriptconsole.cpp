#include "kivapp/filtri/scriptobjects/scriptconsole.h"

#include <QDebug>
#include <QScriptEngine>

#include <cstdio>

namespace ScriptObjects {

namespace {

void writeLine(std::FILE* stream, const QString& msg)
{
    const QByteArray bytes = msg.toLatin1();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

ScriptConsole::ScriptConsole(QScriptEngine* engine)
    : QObject(engine)
{
}

void ScriptConsole::cout(const QString& msg)
{
    writeLine(stdout, msg);
}

void ScriptConsole::cerr(const QString& msg)
{
    writeLine(stderr, msg);
}

void ScriptConsole::log(const QString& msg)
{
    qDebug() << msg;
}

void ScriptConsole::debug(const QString& msg)
{
    qDebug() << msg;
}

void ScriptConsole::warn(const QString& msg)
{
    qWarning() << msg;
}

void ScriptConsole::critical(const QString& msg)
{
    qCritical() << msg;
}

} // namespace ScriptObjects
