// The peak resident memory of the benchmark's own process.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// In MB, from the kernel; -1 when unknown.
inline double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
