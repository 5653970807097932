/*
 * Holds fixed texts and no state, so the functions can be called in any order. Each one is
 * compared as plain text, so a different scheme or a trailing slash makes a different name.
 */
#include "kivapp/xbrl/xbrlconst.h"

namespace XbrlConst {

QString kivara()
{
    return QStringLiteral("http://kivara.ch/xbrl");
}
QString iso4217()
{
    return QStringLiteral("http://www.xbrl.org/2003/iso4217");
}
// ReadAppInfo of XbrlSchema skips every element outside this namespace.
QString link()
{
    return QStringLiteral("http://www.xbrl.org/2003/linkbase");
}
QString linkbaseRefRoleCalculation()
{
    return QStringLiteral("http://www.xbrl.org/2003/role/calculationLinkbaseRef");
}
QString linkbaseRefRoleDefinition()
{
    return QStringLiteral("http://www.xbrl.org/2003/role/definitionLinkbaseRef");
}
QString linkbaseRefRoleLabel()
{
    return QStringLiteral("http://www.xbrl.org/2003/role/labelLinkbaseRef");
}
QString linkbaseRefRolePresentation()
{
    return QStringLiteral("http://www.xbrl.org/2003/role/presentationLinkbaseRef");
}
QString linkbaseRefRoleReference()
{
    return QStringLiteral("http://www.xbrl.org/2003/role/referenceLinkbaseRef");
}
// A prefixed name, not a URI: it equals an element's qualified name only where the document uses
// the prefix "link".
QString linkCalculationLink()
{
    return QStringLiteral("link:calculationLink");
}
QString linkDefinitionLink()
{
    return QStringLiteral("link:definitionLink");
}
QString linkPresentationLink()
{
    return QStringLiteral("link:presentationLink");
}
QString xbrli()
{
    return QStringLiteral("http://www.xbrl.org/2003/instance");
}
QString xlink()
{
    return QStringLiteral("http://www.w3.org/1999/xlink");
}
// XML binds the prefix "xml" to this URI by itself, without a declaration in the document.
QString xml()
{
    return QStringLiteral("http://www.w3.org/XML/1998/namespace");
}
// Marks the schema language's own elements, such as include and import.
QString xsd()
{
    return QStringLiteral("http://www.w3.org/2001/XMLSchema");
}
QString xsi()
{
    return QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
}

} // namespace XbrlConst
