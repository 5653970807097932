// A run of text ("span"). An empty one stays in the tree but no visitor sees
// it.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class TextNode : public BaseNode
{
public:
    static const QString& tag();

    TextNode() = default;
    explicit TextNode(const QString& text);
    TextNode(const QString& text, const QString& classes);

    const QString& GetTag() const override { return tag(); }
    QString GetText() const override { return text; }
    void Accept(IDocVisitor& visitor) const override;

    void SetText(const QString& newText) { text = newText; }

private:
    QString text;
};

} // namespace Report
