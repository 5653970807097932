#include "devtools/translations/testtranslations.h"

#include "devtools/testregistry.h"
#include "devtools/translations/translationcheckvisitor.h"
#include "devtools/translations/translationvisitor.h"
#include "system/xmldepthcheck.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstdio>

namespace {

QString& startFolder()
{
    static QString folder;
    return folder;
}

// The program's folder unless a test named another.
QDir walkStart()
{
    QDir dir(startFolder().isEmpty() ? QCoreApplication::applicationDirPath() : startFolder());
    dir.makeAbsolute();
    return dir;
}

bool isSourceRoot(const QDir& dir)
{
    return QFileInfo(dir.filePath(QStringLiteral("CMakeLists.txt"))).isFile()
        && QFileInfo(dir.filePath(QStringLiteral("base"))).isDir();
}

} // namespace

void TestTranslations::setStartFolder(const QString& folder)
{
    startFolder() = folder;
}

QString TestTranslations::sourceRoot()
{
    QDir dir = walkStart();
    // Without a source tree nothing is walked: the file-system root is no
    // stand-in for it.
    for (;;) {
        if (isSourceRoot(dir))
            return dir.absolutePath();
        if (dir.isRoot() || !dir.cdUp())
            return QString();
    }
}

QString TestTranslations::translationsFolder()
{
    QDir dir = walkStart();
    // The nearest folder above holding resources/translations; without one
    // nothing is walked, and the file-system root is no stand-in for it.
    for (;;) {
        const QString folder = dir.filePath(QStringLiteral("resources/translations"));
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
        if (dir.isRoot() || !dir.cdUp())
            return QString();
    }
}

QStringList TestTranslations::getTanslationsFiles()
{
    const QString folder = translationsFolder();
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList files;
    const QStringList names
        = dir.entryList({ QStringLiteral("kiv8000*.ts") }, QDir::Files, QDir::Unsorted);
    for (const QString& name : names)
        files.append(dir.filePath(name));
    return files;
}

void TestTranslations::visitTranslations(TranslationVisitor& visitor)
{
    const QStringList files = getTanslationsFiles();
    for (const QString& path : files) {
        const QString fileName = QFileInfo(path).fileName();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (file.size() > MaxTranslationFileSize) {
            qWarning() << "Translation file too large, skipped:" << path;
            continue;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        QDomDocument document;
        if (!XmlDepthCheck::SetContent(document, bytes, false) || document.isNull())
            continue;
        const QDomElement root = document.documentElement();
        if (root.isNull())
            continue;
        for (QDomElement context = root.firstChildElement(QStringLiteral("context"));
             !context.isNull(); context = context.nextSiblingElement(QStringLiteral("context"))) {
            const QString contextName = context.firstChildElement(QStringLiteral("name")).text();
            for (QDomElement message = context.firstChildElement(QStringLiteral("message"));
                 !message.isNull(); message = message.nextSiblingElement(QStringLiteral("message")))
                visitor.Accept(message, contextName, fileName);
        }
    }
}

void TestTranslations::testTranslations()
{
    TranslationCheckVisitor visitor;
    visitTranslations(visitor);
    const QString programFolder = QCoreApplication::applicationDirPath();
    bool transErrorsFound = false;
    for (const TranslationCheckVisitor::TransMsg& msg : qAsConst(visitor.messages)) {
        if (msg.level != 1)
            continue;
        const QString text = msg.msgDescr() + QStringLiteral(", File: '") + msg.file
            + QStringLiteral("', Context: '") + msg.context + QStringLiteral("', ")
            + QStringLiteral("Source text: '") + msg.source + QStringLiteral("', Translation: '")
            + msg.translation + QStringLiteral("'");
        QTest::qWarn(text.toUtf8().constData());
        // The location form that development environments turn into a link.
        const QByteArray location = QDir(programFolder).filePath(msg.file).toLatin1();
        std::fprintf(stderr, "   Loc: [%s(%d)]\n", location.constData(), msg.line);
        transErrorsFound = true;
    }
    QVERIFY(!transErrorsFound);
}

KIVARA_REGISTER_SELFTEST(TestTranslations)
