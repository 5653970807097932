/*
 * Climbs from a start folder to find the translation and source folders, parses the translation
 * files and hands their messages one by one to a visitor. The self-test runs this walk with a
 * checking visitor, then prints the errors it gathered and fails if there are some. The start and
 * top folder live in statics shared by each climb, so a value set for one test stays in force for
 * later calls until it is set again.
 */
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

// Built at the first call, so it exists whatever the order of static initialisation; the reference
// lets the setter assign to it.
QString& startFolder()
{
    static QString folder;
    return folder;
}

QString& topFolder()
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

// Both paths are cleaned, so a top folder given as "/w/a/" still matches "/w/a". The comparison is
// by text: a top folder written through a link does not match its target, and the climb goes on.
bool atTop(const QDir& dir)
{
    return dir.isRoot()
        || (!topFolder().isEmpty()
            && QDir::cleanPath(dir.absolutePath()) == QDir::cleanPath(topFolder()));
}

// The nearest folder on the way up from the start holding the given relative
// path, joined with it; empty when the way up ends without one.
QString findAbove(const QString& relative)
{
    QDir dir = walkStart();
    for (;;) {
        // The folder is tested before the stop condition, so the start and the top folder are
        // searched too: from /w/a with "src" the order is /w/a/src, /w/src, /src.
        const QString candidate = dir.filePath(relative);
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
        if (atTop(dir) || !dir.cdUp())
            return QString();
    }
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

void TestTranslations::setTopFolder(const QString& folder)
{
    topFolder() = folder;
}

QString TestTranslations::sourceRoot()
{
    QDir dir = walkStart();
    for (;;) {
        if (isSourceRoot(dir))
            return dir.absolutePath();
        if (atTop(dir) || !dir.cdUp())
            return QString();
    }
}

QString TestTranslations::sourceScanFolder()
{
    const QString sources = findAbove(QStringLiteral("src"));
    if (!sources.isEmpty())
        return sources;
    // Scanning everything below the file-system root instead would never
    // end in practice; this checkout's own layout is the stand-in.
    return sourceRoot();
}

QString TestTranslations::translationsFolder()
{
    // This climb runs to its end before the other begins, so src/translations far above wins over
    // resources/translations next to the start.
    const QString folder = findAbove(QStringLiteral("src/translations"));
    if (!folder.isEmpty())
        return folder;
    // Not the file-system root: this checkout's own layout, or nothing.
    return findAbove(QStringLiteral("resources/translations"));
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
        // Tested before reading, so that an oversized file is not loaded into memory.
        if (file.size() > MaxTranslationFileSize) {
            qWarning() << "Translation file too large, skipped:" << path;
            continue;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        QDomDocument document;
        // A file that does not parse is passed over, and the walk goes on with the next one.
        if (!XmlDepthCheck::SetContent(document, bytes, false) || document.isNull())
            continue;
        const QDomElement root = document.documentElement();
        if (root.isNull())
            continue;
        for (QDomElement context = root.firstChildElement(QStringLiteral("context"));
             !context.isNull(); context = context.nextSiblingElement(QStringLiteral("context"))) {
            // A context without a name element gives an empty name, and its messages are still
            // visited.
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
        // Level 0 findings, such as unfinished translations, do not fail the test.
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
    // Checked after the loop, because QVERIFY leaves the function on failure and would hide the
    // remaining errors.
    QVERIFY(!transErrorsFound);
}

KIVARA_REGISTER_SELFTEST(TestTranslations)
