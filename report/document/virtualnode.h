// A node whose tag is given when it is made: the structural parts of
// documents and tables ("phead", "pfoot", "caption", "thead", "tbody",
// "tfoot") and nodes the layout makes for itself.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class VirtualNode : public BaseNode
{
public:
    explicit VirtualNode(const QString& tag);
    VirtualNode(const QString& tag, const QString& classes);

    const QString& GetTag() const override { return tag; }

private:
    const QString tag;
};

} // namespace Report
