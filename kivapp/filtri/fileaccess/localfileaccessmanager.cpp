#include "kivapp/filtri/fileaccess/localfileaccessmanager.h"

#include <QFileInfo>

namespace JsScripts {

namespace {

void allow(QSet<QString>& list, const QString& name, bool allowed)
{
    if (name.isEmpty())
        return;
    if (allowed)
        list.insert(name);
    else
        list.remove(name);
}

} // namespace

void LocalFileAccessManager::allowReadFile(const QString& name, bool allowed)
{
    allow(m_read, name, allowed);
}

void LocalFileAccessManager::allowWriteFile(const QString& name, bool allowed)
{
    allow(m_write, name, allowed);
}

bool LocalFileAccessManager::isReadFileAllowed(const QString& name) const
{
    return !name.isEmpty() && m_read.contains(QFileInfo(name).absoluteFilePath());
}

bool LocalFileAccessManager::isWriteFileAllowed(const QString& name) const
{
    return !name.isEmpty() && m_write.contains(QFileInfo(name).absoluteFilePath());
}

bool LocalFileAccessManager::isOpenFileAllowed(const QString& name) const
{
    return isWriteFileAllowed(name) || isReadFileAllowed(name);
}

} // namespace JsScripts
