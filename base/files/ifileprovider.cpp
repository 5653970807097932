/*
 * Default answers for providers without local paths or error texts: empty strings.
 */
#include "base/files/ifileprovider.h"

IFileProvider::~IFileProvider() = default;

QString IFileProvider::ToLocalFile(const QString&, const QString&)
{
    return QString();
}

QString IFileProvider::ErrorString() const
{
    return QString();
}
