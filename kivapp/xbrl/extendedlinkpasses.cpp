/*
 * Holds the non-template helpers of the extended-link passes: loading a file, collecting role
 * references and looking up a locator. Failures to load become messages in the caller's list,
 * while a failed lookup gives an empty value.
 */
#include "kivapp/xbrl/extendedlinkpasses.h"

namespace ExtendedLinkPasses {

void readFile(const QString& path, QByteArray& content, QList<TipoMessaggio>& errors)
{
    const QString reason = XbrlXml::readFile(path, content);
    // Success is a null reason, so even an empty but non-null text counts as a failure.
    if (!reason.isNull())
        errors.append(XbrlXml::message(QLatin1Char('[') + path + QStringLiteral("] ") + reason));
}

QStringList readRoleRefs(const QByteArray& content)
{
    QStringList roles;
    QXmlStreamReader reader(content);
    XbrlXml::prepare(reader);
    int depth = 0;
    while (XbrlXml::next(reader, depth)) {
        if (!XbrlXml::isStart(reader, QStringLiteral("roleRef")))
            continue;
        const auto attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (attribute.name() == QLatin1String("roleURI"))
                roles.append(attribute.value().toString());
        }
    }
    // Duplicates are kept, in document order.
    return roles;
}

Locator getLocator(const QList<Locator>& locators, const QString& label, const QString& role)
{
    // A label alone isn't enough: the same label may occur under several roles.
    for (const Locator& locator : locators) {
        if (locator.label == label && locator.role == role)
            return locator;
    }
    return Locator();
}

} // namespace ExtendedLinkPasses
