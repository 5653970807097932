// A table cell ("td"). A column span of 0 or 1 covers one column; spans are
// not checked against the table's columns, and there are no row spans.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class ParagraphNode;
class TextNode;

class TableCellNode : public BaseNode
{
public:
    static const QString& tag();

    explicit TableCellNode(unsigned short colspan);
    // A text child, also for an empty text.
    TableCellNode(const QString& text, unsigned short colspan);
    TableCellNode(const QString& text, const QString& classes, unsigned short colspan);

    const QString& GetTag() const override { return tag(); }
    unsigned short GetColSpan() const override { return colSpan; }

    // Keeps the 16 bits of `span`.
    virtual void SetColSpan(short span);
    // Replaces the whole content by one text child, which it returns.
    virtual TextNode* SetText(const QString& text);

    ParagraphNode* AddParagraph();
    ParagraphNode* AddParagraph(const QString& text, const QString& classes);
    TextNode* AddText(const QString& text, const QString& classes);

private:
    unsigned short colSpan;
};

} // namespace Report
