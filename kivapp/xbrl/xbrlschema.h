#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/calculationarc.h"
#include "kivapp/xbrl/definitionarc.h"
#include "kivapp/xbrl/element.h"
#include "kivapp/xbrl/label.h"
#include "kivapp/xbrl/labelarc.h"
#include "kivapp/xbrl/linkbasedocument.h"
#include "kivapp/xbrl/presentationarc.h"
#include "kivapp/xbrl/referencearc.h"
#include "kivapp/xbrl/roletype.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QXmlStreamNamespaceDeclaration>

class QXmlStreamReader;

// One schema file of a taxonomy, read whole by the constructor: its target
// namespace and namespace declarations, its elements with an id, the role
// types of its appinfo and one linkbase document with every linkbase the
// appinfo references, each file read when met. Every XML fault becomes a
// message. Unchanged after construction; GUI thread.
class XbrlSchema : public QObject
{
    Q_OBJECT

public:
    XbrlSchema(QString location, QByteArray& content);

    void ReadNamespaces();
    void ReadElements();
    void LookForAnnotations();
    void ReadAnnotations(QXmlStreamReader& reader);
    void ReadAppInfo(QXmlStreamReader& reader);

    QString GetSchemaPath() const { return schemaPath; }
    QList<Element> GetElements() const { return elements; }
    // A link whose file declares no roleRef for the role gives nothing for
    // it; every arc for an empty role.
    QList<CalculationArc> GetCalculationArcs(QString role) const;
    QList<DefinitionArc> GetDefinitionArcs(QString role) const;
    QList<PresentationArc> GetPresentationArcs(QString role) const;
    QList<Label> GetLabels() const;
    QList<LabelArc> GetLabelArcs() const;
    QList<ReferenceArc> GetReferenceArcs() const;
    // The first prefix declared for the URI; empty for none or an empty URI.
    QString GetPrefixForUri(QString uri) const;
    // The schema's own messages, then those of its linkbase documents.
    QList<TipoMessaggio> GetErrors() const;
    // Keyed by definition; a later role type replaces one of the same text.
    QMap<QString, RoleType> GetMapRoleTypes();

    QList<Element> elements;
    QList<LinkbaseDocument> linkbaseDocuments;
    QList<RoleType> roleTypes;
    QString schemaPath;
    QByteArray content;
    QString targetNamespace;
    QList<QXmlStreamNamespaceDeclaration> namespaceDeclarations;
    QList<TipoMessaggio> errors;

private:
    void addError(const QString& prefix, const QXmlStreamReader& reader);
};
