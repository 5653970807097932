/*
 * Sends script output along two routes: cout and cerr go through writeLine to the standard
 * streams, the other slots to Qt's message log. The NUL rule fixed at construction affects only
 * the first route.
 */
#include "kivapp/filtri/core/scriptconsoleoutput.h"

#include <QDebug>

#include <cstdio>

namespace {

void writeLine(std::FILE* stream, const QString& msg, ScriptConsoleOutput::Nul nul)
{
    const QByteArray bytes = msg.toLatin1();
    // fputs stops at the first NUL while fwrite takes the full byte count: "a", NUL, "b" gives one
    // byte or three before the line end.
    if (nul == ScriptConsoleOutput::Nul::EndsLine)
        std::fputs(bytes.constData(), stream);
    else
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

ScriptConsoleOutput::ScriptConsoleOutput(Nul nul, QObject* parent)
    : QObject(parent)
    , m_nul(nul)
{
}

void ScriptConsoleOutput::cout(const QString& msg)
{
    writeLine(stdout, msg, m_nul);
}

void ScriptConsoleOutput::cerr(const QString& msg)
{
    writeLine(stderr, msg, m_nul);
}

void ScriptConsoleOutput::log(const QString& msg)
{
    qDebug() << msg;
}

void ScriptConsoleOutput::debug(const QString& msg)
{
    qDebug() << msg;
}

void ScriptConsoleOutput::warn(const QString& msg)
{
    qWarning() << msg;
}

void ScriptConsoleOutput::critical(const QString& msg)
{
    qCritical() << msg;
}
