#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>
#include <QXmlStreamReader>

// Two readers that owe nothing to the program's writers: xmllint (libxml2)
// and Qt's stream reader. Each gives the empty text for well-formed XML,
// otherwise what it refused. xmllint never fetches a DTD (--nonet); a
// missing xmllint is an error, so no test passes without it.
namespace xmlcheck {

inline QString xmllintErrors(const QByteArray& bytes)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return QStringLiteral("xmllint is not installed");
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("cannot write the file for xmllint");
    QProcess process;
    process.start(
        xmllint, { QStringLiteral("--noout"), QStringLiteral("--nonet"), file.fileName() });
    if (!process.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return errors.isEmpty() ? QStringLiteral("xmllint failed") : errors;
    return errors;
}

inline QString streamReaderErrors(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd())
        xml.readNext();
    if (!xml.hasError())
        return QString();
    return xml.errorString() + QStringLiteral(" at line ") + QString::number(xml.lineNumber());
}

// Both readers' complaints; empty when both accept the bytes.
inline QString errors(const QByteArray& bytes)
{
    const QString lint = xmllintErrors(bytes);
    const QString stream = streamReaderErrors(bytes);
    if (lint.isEmpty() && stream.isEmpty())
        return QString();
    return QStringLiteral("xmllint: ") + lint + QStringLiteral("\nQXmlStreamReader: ") + stream;
}

} // namespace xmlcheck
