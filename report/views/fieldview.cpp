/*
 * Resolves the name anew at each GetText call instead of storing the result; a continuation is
 * another field on the same node.
 */
#include "report/views/fieldview.h"

#include "report/document/inode.h"

namespace Report {

FieldView::FieldView(const INode& node, const ICssStyleSheet* sheet, IView* parent)
    : TextView(node, sheet, parent)
{
}

QString FieldView::GetText() const
{
    return GetString(node.GetText());
}

TextView* FieldView::CreateContinuation() const
{
    return new FieldView(node, sheet, GetParentView());
}

} // namespace Report
