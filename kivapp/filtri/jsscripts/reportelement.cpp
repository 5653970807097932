#include "kivapp/filtri/jsscripts/reportelement.h"

#include <QJSEngine>

namespace JsScripts {

ReportElement::ReportElement(Report::INode* node, QJSEngine* engine)
    : ReportNodeObject(node, engine)
    , m_engine(engine)
{
}

QVariant ReportElement::wrap(Report::INode* node)
{
    if (!node || !m_engine)
        return QVariant();
    // With the engine as Qt parent the element lives as long as the engine.
    return QVariant::fromValue<QObject*>(new ReportElement(node, m_engine));
}

} // namespace JsScripts
