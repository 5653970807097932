#include "kivapp/filtri/jsscripts/jsconsole.h"

#include <QDebug>
#include <QJSEngine>

#include <cstdio>

namespace JsScripts {

namespace {

void writeLine(std::FILE* stream, const QString& msg)
{
    // Output stops at a NUL, as the stream takes a C string.
    const QByteArray bytes = msg.toLatin1();
    std::fputs(bytes.constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

JsConsole::JsConsole(QJSEngine* engine)
    : QObject(engine)
{
}

void JsConsole::cout(const QString& msg)
{
    writeLine(stdout, msg);
}

void JsConsole::cerr(const QString& msg)
{
    writeLine(stderr, msg);
}

void JsConsole::log(const QString& msg)
{
    qDebug() << msg;
}

void JsConsole::debug(const QString& msg)
{
    qDebug() << msg;
}

void JsConsole::warn(const QString& msg)
{
    qWarning() << msg;
}

void JsConsole::critical(const QString& msg)
{
    qCritical() << msg;
}

} // namespace JsScripts
