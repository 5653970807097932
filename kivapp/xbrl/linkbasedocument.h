#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/calculationlink.h"
#include "kivapp/xbrl/definitionlink.h"
#include "kivapp/xbrl/labellink.h"
#include "kivapp/xbrl/presentationlink.h"
#include "kivapp/xbrl/referencelink.h"

#include <QList>
#include <QString>

class QXmlStreamReader;

// The linkbases a schema references, one link object per "linkbaseRef" of a
// known role, each read in full when it is added. A plain value.
class LinkbaseDocument
{
public:
    LinkbaseDocument() = default;
    // `basePath` goes right in front of every href.
    explicit LinkbaseDocument(QString basePath);

    // Reads the "linkbaseRef" start tag the reader stands on, without moving
    // it; a reference of another role, or none, adds nothing.
    void AddLinkbaseNode(QXmlStreamReader& reader);
    // The links' messages: calculation, definition, label, presentation,
    // then reference links.
    QList<TipoMessaggio> GetErrors() const;

    QString basePath;
    QList<CalculationLink> calculationLinks;
    QList<DefinitionLink> definitionLinks;
    QList<LabelLink> labelLinks;
    QList<PresentationLink> presentationLinks;
    QList<ReferenceLink> referenceLinks;
};
