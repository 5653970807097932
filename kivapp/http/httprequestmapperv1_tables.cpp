#include "kivapp/http/httprequestmapperv1.h"

// Stand-in until the table converters arrive.
QString HttpRequestMapperV1::tableToJSON(
    KivCartella*, const QString&, const ColonnaList&, RigaList*, const QStringList&, bool) const
{
    return QStringLiteral("[]");
}
QString HttpRequestMapperV1::tableToJSON(KDTabDati*, QStringList, bool) const
{
    return QStringLiteral("[]");
}
QString HttpRequestMapperV1::tableToHtml(
    KivCartella*, const QString&, const ColonnaList&, RigaList*, const QStringList&) const
{
    return QString();
}
QString HttpRequestMapperV1::tableToHtml(KDTabDati*, QStringList) const
{
    return QString();
}
