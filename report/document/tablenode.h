// A table ("table") with a caption, a head, a body, a foot and column
// definitions. The four parts are made with the table, sit in its own child
// list (caption, thead, tfoot, tbody) and stay there: DeleteChilds empties
// them, RemoveChild of a part is refused, and a part refuses to move. Rows
// added with AddChild or AddRow go to the body, and GetChilds answers the
// body rows. The column definitions have the table as parent but are not
// children.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class TableColumnNode;
class TableRowNode;
class VirtualNode;

class TableNode : public BaseNode
{
public:
    static const QString& tag();

    TableNode();
    explicit TableNode(const QString& classes);
    ~TableNode() override;

    const QString& GetTag() const override { return tag(); }
    void AddChild(INode* node) override;
    const QList<INode*>& GetChilds() const override;
    void Accept(IDocVisitor& visitor) const override;
    // A part is refused, a column definition dropped from the columns, any
    // other node taken from the body.
    void RemoveChild(INode* child) override;
    // Empties the four parts; the column definitions stay.
    void DeleteChilds() override;

    TableRowNode* AddRow(const QString& classes);
    TableRowNode* AddHeaderRow(const QString& classes);
    void AddHeaderRow(TableRowNode* row);
    TableRowNode* AddFooterRow(const QString& classes);
    void AddFooterRow(TableRowNode* row);
    TableColumnNode* AddColumn(const QString& classes);
    // Moves `column` to the end of the definitions; null is ignored.
    void AddColumn(TableColumnNode* column);
    // Null beyond the definitions.
    TableColumnNode* GetColumn(unsigned short index) const;
    // The larger of the number of definitions and the widest row of head,
    // body or foot, counting spans (a span of 0 counts 1).
    unsigned short GetNrColumns() const;

    VirtualNode* GetCaption() { return caption; }
    const VirtualNode* GetCaption() const { return caption; }
    VirtualNode* GetHeader() { return header; }
    const VirtualNode* GetHeader() const { return header; }
    VirtualNode* GetBody() { return body; }
    const VirtualNode* GetBody() const { return body; }
    VirtualNode* GetFooter() { return footer; }
    const VirtualNode* GetFooter() const { return footer; }
    // Deletes the caption's first node and puts `node` in the caption; a null
    // node only deletes. A node that cannot be placed leaves the caption as
    // it was.
    void SetCaption(INode* node);
    // The table goes on from one a document before laid out in part: its
    // first view lays out its head and foot as the table's following views
    // do, so that the pages are those of one document.
    void SetContinuation(bool continues) { continuation = continues; }
    bool IsContinuation() const { return continuation; }

private:
    void createParts();
    bool isPart(const INode* node) const;

    VirtualNode* caption = nullptr;
    VirtualNode* header = nullptr;
    VirtualNode* body = nullptr;
    VirtualNode* footer = nullptr;
    QList<TableColumnNode*> columns;
    bool continuation = false;
};

} // namespace Report
