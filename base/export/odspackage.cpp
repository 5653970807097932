/*
 * Hands the writing and reading of packages to a library loaded at run time, whose functions are
 * looked up by name; when the library or the name is not found, the result stays empty.
 */
#include "base/export/odspackage.h"

#include "system/siblinglibrary.h"

#include <QLibrary>

namespace {

QFunctionPointer entry(const char* name)
{
    // Made once, on the first call, even when several threads arrive together.
    static QLibrary library(SiblingLibrary::path(QStringLiteral("libkivara_odspackage.so")));
    return library.load() ? library.resolve(name) : nullptr;
}

} // namespace

QByteArray OdsPackage::Write(const QByteArray& contentXml)
{
    QByteArray package;
    if (const auto write = reinterpret_cast<WriteEntry>(entry("kivaraOdsPackageWrite")))
        write(contentXml, &package);
    return package;
}

QList<QPair<QString, QByteArray>> OdsPackage::Read(
    const QByteArray& package, QStringList* compressed)
{
    QList<QPair<QString, QByteArray>> entries;
    if (const auto read = reinterpret_cast<ReadEntry>(entry("kivaraOdsPackageRead")))
        read(package, compressed, &entries);
    return entries;
}
