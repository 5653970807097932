/*
 * Holds its text as a plain string and shows it to visitors between enter and leave.
 */
#include "report/document/textnode.h"

#include "report/document/idocvisitor.h"

namespace Report {

const QString& TextNode::tag()
{
    static const QString name = QStringLiteral("span");
    return name;
}

TextNode::TextNode(const QString& text)
    : text(text)
{
}

TextNode::TextNode(const QString& text, const QString& classes)
    : BaseNode(classes)
    , text(text)
{
}

void TextNode::Accept(IDocVisitor& visitor) const
{
    if (GetText().isEmpty())
        return;
    // Answering false skips the text only; the leave call follows either way.
    if (visitor.VisitNodeEnter(*this))
        visitor.VisitNodeText(*this);
    visitor.VisitNodeLeave(*this);
}

} // namespace Report
