#pragma once

#include "devtools/translations/testtranslations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A source tree of its own in a temporary folder (CMakeLists.txt, base/ and
// resources/translations), where the translation walk and the source scan
// start, and above which they do not go, for the fixture's life. Main thread.
class SourceTreeFixture
{
public:
    SourceTreeFixture()
    {
        write(QStringLiteral("CMakeLists.txt"), QByteArray("project(x)\n"));
        QDir(dir.path()).mkpath(QStringLiteral("base"));
        QDir(dir.path()).mkpath(QStringLiteral("resources/translations"));
        // The walk goes up from a folder below the root, as from a build folder.
        QDir(dir.path()).mkpath(QStringLiteral("build/debug"));
        TestTranslations::setStartFolder(path(QStringLiteral("build/debug")));
        // Folders above the temporary one are no part of the fixture.
        TestTranslations::setTopFolder(dir.path());
    }
    ~SourceTreeFixture()
    {
        TestTranslations::setStartFolder(QString());
        TestTranslations::setTopFolder(QString());
    }
    SourceTreeFixture(const SourceTreeFixture&) = delete;
    SourceTreeFixture& operator=(const SourceTreeFixture&) = delete;

    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }

    bool write(const QString& relative, const QByteArray& bytes) const
    {
        const QString target = path(relative);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile file(target);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // A translation file of resources/translations from its context elements.
    bool writeTs(const QString& name, const QString& contexts) const
    {
        return write(QStringLiteral("resources/translations/") + name,
            (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS version=\"2.1\">\n")
                + contexts + QStringLiteral("</TS>\n"))
                .toUtf8());
    }

    QTemporaryDir dir;
};

// A finished message pointing at a line of a file named relative to the
// translations folder.
inline QString tsMessage(const QString& source, const QString& translation,
    const QString& file = QString(), int line = 0, const QString& type = QString())
{
    QString text = QStringLiteral("<message>");
    if (!file.isEmpty())
        text += QStringLiteral("<location filename=\"%1\" line=\"%2\"/>").arg(file).arg(line);
    text += QStringLiteral("<source>") + source.toHtmlEscaped() + QStringLiteral("</source>");
    text += type.isEmpty() ? QStringLiteral("<translation>")
                           : QStringLiteral("<translation type=\"%1\">").arg(type);
    text += translation.toHtmlEscaped() + QStringLiteral("</translation></message>\n");
    return text;
}

inline QString tsContext(const QString& name, const QString& messages)
{
    return QStringLiteral("<context><name>") + name + QStringLiteral("</name>\n") + messages
        + QStringLiteral("</context>\n");
}
