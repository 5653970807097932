// Writes a report document as plain text, without layout: every text outside
// a table cell ends its own line (CR LF) and every element closing outside a
// cell adds a further line break; a table row becomes its cells' texts, each
// followed by a tab. Texts go out as they are. No page header or footer.
#pragma once

#include "report/document/idocvisitor.h"

class QTextStream;

namespace Report {

class TxtVisitor : public IDocVisitor
{
public:
    explicit TxtVisitor(QTextStream& stream);

    bool PagedMedia() override { return false; }
    void VisitNode(const INode&) override { }
    bool VisitNodeEnter(const INode& node) override;
    void VisitNodeLeave(const INode& node) override;
    void VisitNodeText(const INode& node) override;

private:
    QTextStream* stream;
    bool inCell = false;
    bool needSpace = false;
};

} // namespace Report
