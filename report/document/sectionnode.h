// A division ("div"), laid out as a plain block.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class ParagraphNode;
class TableNode;

class SectionNode : public BaseNode
{
public:
    static const QString& tag();

    SectionNode() = default;
    explicit SectionNode(const QString& classes);

    const QString& GetTag() const override { return tag(); }

    ParagraphNode* AddParagraph();
    ParagraphNode* AddParagraph(const QString& text, const QString& classes);
    TableNode* AddTableNode(const QString& classes);
};

} // namespace Report
