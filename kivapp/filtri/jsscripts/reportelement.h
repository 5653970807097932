#pragma once

#include "kivapp/filtri/core/reportnodeobject.h"

class QJSEngine;

namespace Report {
class INode;
}

namespace JsScripts {

// One node of a report document as scripts see it: appends children, sets
// classes, styles, links and titles. It never owns the node; the node
// belongs to its parent node or, for a whole document, to whoever made it.
// Calls that need a table or a document give undefined on anything else.
// Every call that hands out a node makes a new element. Its Qt parent is
// the engine. Main thread.
class ReportElement : public ReportNodeObject
{
    Q_OBJECT

public:
    ReportElement(Report::INode* node, QJSEngine* engine);

protected:
    QVariant wrap(Report::INode* node) override;

private:
    QJSEngine* m_engine;
};

} // namespace JsScripts
