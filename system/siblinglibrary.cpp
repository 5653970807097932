/*
 * Asks the dynamic linker which loaded file contains path() itself and builds the result beside
 * it, without checking that the file exists.
 */
#include "system/siblinglibrary.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace SiblingLibrary {

QString path(const QString& fileName)
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void*>(&SiblingLibrary::path), &info) || !info.dli_fname)
        return fileName;
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).dir().filePath(fileName);
}

} // namespace SiblingLibrary
