// What the style model needs of anything it styles: report document nodes
// and the layout views. A node is read by one thread at a time, together
// with the style sheet that styles it.
#pragma once

class QString;
class QStringList;

namespace Report {

class ICssStyle;

class ICssNode
{
public:
    // The attribute under which a report node keeps its CSS id.
    static const QString& ATTR_INTERNAL_ID();

    virtual ~ICssNode();

    virtual const QString& GetTag() const = 0;
    // Null when the node has no id.
    virtual const QString* GetId() const = 0;
    virtual const QStringList& GetClasses() const = 0;
    virtual const QStringList& GetPseudoClasses() const = 0;
    // Null for a root.
    virtual ICssNode* GetParent() const = 0;
    // The node's own declarations, or null.
    virtual const ICssStyle* GetInlineStyle() const = 0;
    // The parent's computed style when the node keeps it at hand (layout
    // views do), else null: it spares the sheet a walk up the ancestors.
    virtual const ICssStyle* GetCachedParentStyle() const { return nullptr; }
};

} // namespace Report
