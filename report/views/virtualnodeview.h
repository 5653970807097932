// A block presenting a structural node of its own, for parts that have no
// document node: the document view's root ("body").
#pragma once

#include "report/document/virtualnode.h"
#include "report/views/blockview.h"

namespace Report {

namespace Internal {

// Makes the node before the view that presents it.
struct VirtualNodeHolder
{
    VirtualNodeHolder(const QString& tag, const QString& classes)
        : ownNode(tag, classes)
    {
    }
    VirtualNode ownNode;
};

} // namespace Internal

class VirtualNodeView : private Internal::VirtualNodeHolder, public BlockView
{
public:
    VirtualNodeView(const QString& tag, const ICssStyleSheet* sheet, IView* parent);
    VirtualNodeView(
        const QString& tag, const QString& classes, const ICssStyleSheet* sheet, IView* parent);
};

} // namespace Report
