// The root of a report ("body"): the body is its child list; the page header
// ("phead"), page footer ("pfoot") and the optional watermark are kept apart,
// without parent, and only paged visitors see header and footer (before and
// after the body); the watermark is never visited. Carries the metadata the
// PDF and HTML writers put out and the number of the first page.
#pragma once

#include "report/document/basenode.h"

#include <QDateTime>

#include <memory>

namespace Report {

class ParagraphNode;
class SectionNode;
class TableNode;
class VirtualNode;

class DocumentNode : public BaseNode
{
public:
    static const QString& tag();

    DocumentNode();
    explicit DocumentNode(const QString& title);
    DocumentNode(const QString& title, const QString& classes);
    ~DocumentNode() override;

    const QString& GetTag() const override { return tag(); }
    void Accept(IDocVisitor& visitor) const override;

    VirtualNode* GetHeader() { return header.get(); }
    const VirtualNode* GetHeader() const { return header.get(); }
    VirtualNode* GetFooter() { return footer.get(); }
    const VirtualNode* GetFooter() const { return footer.get(); }
    void AddHeaderChild(INode* node);
    void AddFooterChild(INode* node);
    INode* GetWatermark() const { return watermark.get(); }
    // Deletes the current watermark and takes `node`; null only deletes. A
    // node that sits in a tree, is another holder's part or holds this
    // document is refused with a warning and stays the caller's.
    void SetWatermark(INode* node);

    const QString& GetTitle() const { return title; }
    void SetTitle(const QString& text) { title = text; }
    const QString& GetAuthor() const { return author; }
    void SetAuthor(const QString& text) { author = text; }
    QDateTime GetDate() const { return date; }
    void SetDate(const QDateTime& moment) { date = moment; }
    // Separated by single spaces.
    QString& GetKeywords() { return keywords; }
    const QString& GetKeywords() const { return keywords; }
    void AddKeywords(const QString& words);
    int GetFirstPageNr() const { return firstPageNr; }
    void SetFirstPageNumber(int number) { firstPageNr = number; }

    // An empty division of class "pagebreakbefore" and `classes`; content
    // put into it starts on the new page.
    SectionNode* AddPageBreak(const QString& classes);
    ParagraphNode* AddParagraph(const QString& text, const QString& classes);
    SectionNode* AddSection(const QString& classes);
    TableNode* AddTable(const QString& classes);

private:
    void InitDoc();

    QDateTime date;
    QString title;
    QString author;
    QString keywords;
    std::unique_ptr<VirtualNode> header;
    std::unique_ptr<VirtualNode> footer;
    std::unique_ptr<INode> watermark;
    qint32 firstPageNr = 1;
};

} // namespace Report
