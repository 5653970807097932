// The peak resident memory of the benchmark's own process, or of another
// that is still there.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// In MB, from the kernel; -1 when unknown. `process` is a process id.
inline double peakMegabytes(const QString& process = QStringLiteral("self"))
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
