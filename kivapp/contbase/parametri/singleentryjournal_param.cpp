/*
 * Declares the journal's two flags, its period and its table views as one stored record, with the
 * views written and read by callbacks as a nested element.
 */
#include "kivapp/contbase/parametri/singleentryjournal_param.h"

#include "base/document/parametridlgfields.h"

#include <QDomDocument>
#include <QDomElement>

SingleEntryJournal_Param::SingleEntryJournal_Param()
{
    InitValues();
}

void SingleEntryJournal_Param::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("SingleEntryJournalParam");
    c.field(includiApertura, false, "includiApertura");
    c.field(includiChiusura, false, "includiChiusura");
    c.record(periodo, "periodo");
    ParametriDlgXML::declareFields(c);
    c.record(paramViste);
    c.xml([this](QDomElement& parent) { writeViews(parent); },
        [this](const QDomElement& element) { readViews(element); });
}

void SingleEntryJournal_Param::writeViews(QDomElement& parent) const
{
    const QDomNode viste = paramViste.ToXml();
    // Without any view settings to store, ToXml gives a null node and no element is written.
    if (!viste.isNull())
        parent.appendChild(parent.ownerDocument().importNode(viste, true));
}

void SingleEntryJournal_Param::readViews(const QDomElement& element)
{
    const QDomElement viste = element.firstChildElement(QStringLiteral("ParametriVisteXML"));
    // A record without this element leaves paramViste as it was before the callback.
    if (!viste.isNull())
        paramViste.FromXml(viste);
}
