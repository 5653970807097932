/*
 * Parses one schema's bytes in separate passes, each with a fresh reader over the kept content:
 * namespaces, then elements, then annotations with their role types and linkbases. Namespaces come
 * first because the element pass looks up its prefix in them. The getters then join the lists of
 * all linkbase documents, in document order and link order.
 */
#include "kivapp/xbrl/xbrlschema.h"

#include "kivapp/xbrl/xbrlconst.h"
#include "kivapp/xbrl/xbrltemplate.h"
#include "kivapp/xbrl/xbrlxml.h"

#include <QXmlStreamReader>

namespace {

// The member pointer lets one loop serve the three link classes, whose getters differ only in name
// and arc type. The role is tested against the link's roleRefs and then passed on to the getter,
// which picks the arcs.
template <typename Arc, typename Link>
void collectArcs(const QList<Link>& links, const QString& role,
    QList<Arc> (Link::*arcsOf)(QString) const, QList<Arc>& result)
{
    for (const Link& link : links) {
        if (role.isEmpty() || link.roleRefs.contains(role))
            result += (link.*arcsOf)(role);
    }
}

} // namespace

XbrlSchema::XbrlSchema(QString location, QByteArray& content)
    : schemaPath(location)
    , content(content)
{
    // The parameter hides the member of the same name; this-> picks the member, which is what the
    // passes read.
    if (this->content.isEmpty())
        return;
    ReadNamespaces();
    ReadElements();
    LookForAnnotations();
}

// Meant for the end of a pass: a reader stops at the first fault, so one check after the loop is
// enough, and whatever was read before the fault stays in the lists.
void XbrlSchema::addError(const QString& prefix, const QXmlStreamReader& reader)
{
    if (reader.hasError())
        errors.append(XbrlXml::message(prefix + reader.errorString()));
}

void XbrlSchema::ReadNamespaces()
{
    targetNamespace.clear();
    namespaceDeclarations.clear();
    if (content.isEmpty())
        return;
    QXmlStreamReader reader(content);
    XbrlXml::prepare(reader);
    int depth = 0;
    const QString xsd = XbrlConst::xsd();
    while (XbrlXml::next(reader, depth)) {
        // Only declarations on the schema element itself are collected; a prefix bound further
        // down is not known to GetPrefixForUri.
        if (!XbrlXml::isStart(reader, QStringLiteral("schema")) || reader.namespaceUri() != xsd)
            continue;
        // Starts afresh at each schema start tag, so that the declarations of two are never mixed.
        namespaceDeclarations.clear();
        const auto declarations = reader.namespaceDeclarations();
        for (const QXmlStreamNamespaceDeclaration& declaration : declarations)
            namespaceDeclarations.append(declaration);
        const auto attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (attribute.name() == QLatin1String("targetNamespace")) {
                targetNamespace = attribute.value().toString();
                break;
            }
        }
    }
    addError(QStringLiteral("[XbrlSchema::ReadElements] "), reader);
}

void XbrlSchema::ReadElements()
{
    elements.clear();
    if (content.isEmpty())
        return;
    // The same prefix goes to every element of the file. It is empty when the target namespace has
    // no declaration or is first declared as the default namespace.
    const QString prefix = GetPrefixForUri(targetNamespace);
    QXmlStreamReader reader(content);
    XbrlXml::prepare(reader);
    int depth = 0;
    while (XbrlXml::next(reader, depth)) {
        if (!XbrlXml::isStart(reader, QStringLiteral("element")))
            continue;
        Element element(reader, prefix);
        // Elements without an id, as references inside a type usually are, do not enter the list.
        if (!element.id.isEmpty())
            elements.append(element);
    }
    addError(QStringLiteral("[XbrlSchema::ReadElements] "), reader);
}

// One reader is handed down from here to ReadAnnotations and on to ReadAppInfo. The inner loops do
// not stop at their own end tags, so the first appinfo takes the rest of the file, and linkbase
// references of later ones join the same linkbase document.
void XbrlSchema::LookForAnnotations()
{
    linkbaseDocuments.clear();
    if (content.isEmpty())
        return;
    QXmlStreamReader reader(content);
    XbrlXml::prepare(reader);
    int depth = 0;
    while (XbrlXml::next(reader, depth)) {
        if (XbrlXml::isStart(reader, QStringLiteral("annotation")))
            ReadAnnotations(reader);
    }
    addError(QStringLiteral("[XbrlSchema::LookForAnnotations] "), reader);
}

void XbrlSchema::ReadAnnotations(QXmlStreamReader& reader)
{
    if (!XbrlXml::isStart(reader, QStringLiteral("annotation")))
        return;
    // Runs on past the annotation: the appinfo scan reads to the end.
    int depth = 0;
    while (XbrlXml::next(reader, depth)) {
        if (XbrlXml::isStart(reader, QStringLiteral("appinfo")))
            ReadAppInfo(reader);
    }
    addError(QStringLiteral("[XbrlSchema::ReadAnnotations] "), reader);
}

void XbrlSchema::ReadAppInfo(QXmlStreamReader& reader)
{
    if (!XbrlXml::isStart(reader, QStringLiteral("appinfo")))
        return;
    LinkbaseDocument document(XbrlTemplate::GetPath(schemaPath));
    const QString link = XbrlConst::link();
    int depth = 0;
    while (XbrlXml::next(reader, depth)) {
        if (reader.namespaceUri() != link)
            continue;
        if (reader.name() == QLatin1String("linkbaseRef")) {
            document.AddLinkbaseNode(reader);
        } else if (XbrlXml::isStart(reader, QStringLiteral("roleType"))) {
            roleTypes.append(RoleType(reader));
            // RoleType normally stops on its own end tag, which next then never delivers, so the
            // level is taken back here. If the input broke off inside the role type, the reader
            // stands on no end tag and the depth is left alone.
            if (reader.isEndElement())
                --depth;
        }
    }
    // Appended as a copy, so it has to wait until the loop has added the last linkbase; an earlier
    // copy would lack the later ones.
    linkbaseDocuments.append(document);
    addError(QStringLiteral("[XbrlSchema::ReadAppInfo] "), reader);
}

QList<CalculationArc> XbrlSchema::GetCalculationArcs(QString role) const
{
    QList<CalculationArc> result;
    for (const LinkbaseDocument& document : linkbaseDocuments)
        collectArcs(document.calculationLinks, role, &CalculationLink::GetCalculationArcs, result);
    return result;
}

QList<DefinitionArc> XbrlSchema::GetDefinitionArcs(QString role) const
{
    QList<DefinitionArc> result;
    for (const LinkbaseDocument& document : linkbaseDocuments)
        collectArcs(document.definitionLinks, role, &DefinitionLink::GetDefinitionArcs, result);
    return result;
}

QList<PresentationArc> XbrlSchema::GetPresentationArcs(QString role) const
{
    QList<PresentationArc> result;
    for (const LinkbaseDocument& document : linkbaseDocuments)
        collectArcs(
            document.presentationLinks, role, &PresentationLink::GetPresentationArcs, result);
    return result;
}

// Takes no role, unlike the three getters above: the labels of every label link are returned,
// duplicates included.
QList<Label> XbrlSchema::GetLabels() const
{
    QList<Label> result;
    for (const LinkbaseDocument& document : linkbaseDocuments) {
        for (const LabelLink& link : document.labelLinks)
            result += link.labels;
    }
    return result;
}

QList<LabelArc> XbrlSchema::GetLabelArcs() const
{
    QList<LabelArc> result;
    for (const LinkbaseDocument& document : linkbaseDocuments) {
        for (const LabelLink& link : document.labelLinks)
            result += link.arcs;
    }
    return result;
}

QList<ReferenceArc> XbrlSchema::GetReferenceArcs() const
{
    QList<ReferenceArc> result;
    for (const LinkbaseDocument& document : linkbaseDocuments) {
        for (const ReferenceLink& link : document.referenceLinks)
            result += link.arcs;
    }
    return result;
}

QString XbrlSchema::GetPrefixForUri(QString uri) const
{
    if (namespaceDeclarations.isEmpty() || uri.isEmpty())
        return QString();
    // With "a" and then "b" both bound to the target URI, the result is "a", as the search ends at
    // the first match.
    for (const QXmlStreamNamespaceDeclaration& declaration : namespaceDeclarations) {
        if (declaration.namespaceUri() == uri)
            return declaration.prefix().toString();
    }
    return QString();
}

QList<TipoMessaggio> XbrlSchema::GetErrors() const
{
    // Works on a copy, so repeated calls do not pile the linkbase messages up in the schema's own
    // list.
    QList<TipoMessaggio> result = errors;
    for (const LinkbaseDocument& document : linkbaseDocuments)
        result += document.GetErrors();
    return result;
}

QMap<QString, RoleType> XbrlSchema::GetMapRoleTypes()
{
    QMap<QString, RoleType> result;
    // qAsConst keeps the loop from detaching the shared list. Role types without a definition all
    // fall on the empty key, so just the last of them remains in the map.
    for (const RoleType& roleType : qAsConst(roleTypes))
        result.insert(roleType.definition, roleType);
    return result;
}
