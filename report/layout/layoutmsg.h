// A problem found while laying a report out, kept as a value in the layout
// context: its category, the data reference of the document node concerned
// (the report creator's row id) and the view that produced it, which is valid
// only while the view tree of the run lives.
#pragma once

#include <QString>

namespace Report {

class INode;
class IView;

class LayoutMsg
{
public:
    enum Category {
        None = 0,
        // The PDF output's own error; the description is its text.
        OutputError = 1,
        // A table cell or caption measured for the column widths does not fit.
        TableCellExceedsSize = 3,
        // Content that did not fit was dropped by a block or a flow.
        ContentExceedsSize = 4,
        // A font replaced by a built-in one; the description is its family.
        FontReplaced = 5,
    };

    LayoutMsg() = default;
    LayoutMsg(Category category, const QString& description, const IView* view, int dataRef);

    int GetCategory() const { return category; }
    const QString& GetDescrizione() const { return description; }
    int GetDataRef() const { return dataRef; }
    const IView* GetView() const { return view; }
    // Null when the message has no view.
    const INode* GetNode() const;

private:
    int category = None;
    int dataRef = -1;
    const IView* view = nullptr;
    QString description;
};

} // namespace Report
