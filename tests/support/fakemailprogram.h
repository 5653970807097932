#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A recording mail program first on PATH: it writes each argument on a
// line of the record file and exits with the code the test asks for.
class FakeMailProgram
{
public:
    explicit FakeMailProgram(int exitCode)
        : pathBefore(qgetenv("PATH"))
    {
        const QString script = dir.filePath(QStringLiteral("xdg-email"));
        QFile file(script);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(
                QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                               "'%1'\nexit %2\n")
                    .arg(record(), QString::number(exitCode))
                    .toUtf8());
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + pathBefore);
    }
    ~FakeMailProgram() { qputenv("PATH", pathBefore); }

    QString record() const { return dir.filePath(QStringLiteral("record.txt")); }
    QStringList arguments() const
    {
        QFile file(record());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;

private:
    QByteArray pathBefore;
};
