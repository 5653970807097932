#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <memory>

class IFileProvider;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class INode;
}

// What scripts do to report nodes and style sheets, for both script engines:
// their element objects only wrap the nodes these functions return. Every
// add function appends a new node as the last child (on a table into its
// body) and returns it, or returns null and makes nothing for a null
// parent. Getters return null for a node of the wrong kind, setters then do
// nothing. Nodes are never owned here.
namespace ReportNodes {

Report::INode* addSection(Report::INode* parent, const QString& classes);
Report::INode* addParagraph(Report::INode* parent, const QString& text, const QString& classes);
Report::INode* addText(Report::INode* parent, const QString& text, const QString& classes);
Report::INode* addTable(Report::INode* parent, const QString& classes);
// Only on a table: a column of its column list.
Report::INode* addColumn(Report::INode* table, const QString& classes);
Report::INode* addRow(Report::INode* parent, const QString& classes);
// The span is kept within an unsigned 16-bit column span.
Report::INode* addCell(Report::INode* parent, int span);
Report::INode* addCell(
    Report::INode* parent, const QString& text, const QString& classes, int span);
Report::INode* addLineBreak(Report::INode* parent);
Report::INode* addPageBreak(Report::INode* parent);
Report::INode* addImage(Report::INode* parent, const QString& path, const QString& classes);
Report::INode* addImage(Report::INode* parent, const QString& path, const QString& width,
    const QString& height, const QString& classes);
Report::INode* addFieldPageNr(Report::INode* parent, const QString& classes);

// Only on a document: its watermark section, made on first use.
Report::INode* watermark(Report::INode* document);
// Page header and footer of a document, head and foot of a table.
Report::INode* header(Report::INode* node);
Report::INode* footer(Report::INode* node);
Report::INode* caption(Report::INode* table);
QString tag(const Report::INode* node);
QString title(const Report::INode* document);
void setTitle(Report::INode* document, const QString& title);

void addClass(Report::INode* node, const QString& strClass);
void setPageBreakBefore(Report::INode* node);
void setOutline(Report::INode* node, int level);
void setBookmark(Report::INode* node, const QString& bookmark);
// A link inside the document, which also takes the class "link".
void setLink(Report::INode* node, const QString& link);
void setUrlLink(Report::INode* node, const QString& link);
void setSize(Report::INode* image, const QString& width, const QString& height);
void setStyleAttribute(Report::INode* node, const QString& name, const QString& value);
void setStyleAttributes(Report::INode* node, const QString& declarations);
void excludeFromTest(Report::INode* node, bool exclude);

// The page margin and the watermark rule every script sheet starts with.
void addDefaultStyles(Report::CssStyleSheet* sheet);
// Reads a style file through the provider (Unicode by byte-order mark, else
// UTF-8) into the sheet; false when the provider has no readable device.
bool parseStyleFile(IFileProvider& provider, const QString& file, Report::CssStyleSheet& sheet);
// Shows the document with the sheet in the print preview, which shares
// them (and the provider) so that they outlive the script; nothing when
// either is not among those an engine made.
void showPreview(const QList<QSharedPointer<Report::DocumentNode>>& documents,
    const QList<QSharedPointer<Report::CssStyleSheet>>& sheets, const Report::INode* document,
    const Report::CssStyleSheet* sheet, const std::shared_ptr<IFileProvider>& provider,
    const QString& scriptPath);

} // namespace ReportNodes
