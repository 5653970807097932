/*
 * Merges what the parsed schemas hold into the maps elements, labelTexts and languages, then
 * answers lookups by id from those maps. Both loads insert into the maps without emptying them
 * first, so a repeated pass replaces equal keys and leaves the other entries in place.
 */
#include "kivapp/xbrl/xbrltemplate.h"

#include "kivapp/xbrl/xbrlschema.h"

void XbrlTemplate::LoadElements()
{
    for (const XbrlSchema* schema : qAsConst(schemas)) {
        for (const Element& element : schema->elements)
            elements.insert(element.id, element);
    }
}

// Joins in two steps, label to arc by xlink label and arc to element by the locator's id. Labels
// and arcs of all schemas are pooled first, so a label may be joined by an arc from another
// schema.
void XbrlTemplate::LoadLabels()
{
    QMap<QPair<QString, QString>, Label> labels;
    QMap<QString, LabelArc> arcs;
    for (const XbrlSchema* schema : qAsConst(schemas)) {
        const QList<Label> schemaLabels = schema->GetLabels();
        for (const Label& label : schemaLabels)
            labels.insert(qMakePair(label.label, label.lang), label);
        const QList<LabelArc> schemaArcs = schema->GetLabelArcs();
        // Keyed by the label end: when several arcs point at one label, the last one read wins.
        for (const LabelArc& arc : schemaArcs)
            arcs.insert(arc.to, arc);
    }
    // Label roles are not told apart: in key order, the greatest xlink
    // label of an element and language is the one kept.
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        const Label& label = it.value();
        const auto arc = arcs.constFind(label.label);
        if (arc != arcs.constEnd()) {
            const QString elementId = arc.value().fromLocator.hrefId;
            if (!label.text.isEmpty() && !elementId.isEmpty())
                labelTexts.insert(qMakePair(elementId, label.lang), label.text);
        }
        // Recorded even when the label found no arc or has no text, so a language can be listed
        // without any entry in labelTexts.
        languages.insert(label.lang);
    }
}

bool XbrlTemplate::GetElement(QString id, Element& element) const
{
    element = Element();
    const auto found = elements.constFind(id);
    if (found == elements.constEnd())
        return false;
    element = found.value();
    return true;
}

QString XbrlTemplate::GetLabelText(QString id, QString lang) const
{
    if (id.isEmpty() || lang.isEmpty())
        return QString();
    const auto found = labelTexts.constFind(qMakePair(id, lang));
    if (found != labelTexts.constEnd())
        return found.value();
    return elements.value(id).prefixedName;
}

QMap<QString, QString> XbrlTemplate::GetLabelText(QString id) const
{
    QMap<QString, QString> result;
    if (id.isEmpty() || labelTexts.isEmpty())
        return result;
    // Keys sort by id and then by language, and an empty language sorts first, so this lands on
    // the id's first entry and the walk stops at the next id.
    for (auto it = labelTexts.lowerBound(qMakePair(id, QString()));
         it != labelTexts.cend() && it.key().first == id; ++it)
        result.insert(it.key().second, it.value());
    return result;
}
