/*
 * Builds and edits a report's node tree through plain functions over Report::INode pointers, so
 * callers need none of the concrete node classes. Most new nodes are constructed here and attached
 * by append, while functions that need a certain kind of node find it with a dynamic_cast and give
 * up quietly when it fails. addDefaultStyles and parseStyleFile fill a style sheet instead.
 * showPreview finds the shared pointers behind a document and a sheet before passing them on. No
 * state is kept here between calls; what changes is the tree or the sheet passed in.
 */
#include "kivapp/filtri/core/reportnodes.h"

#include "base/files/ifileprovider.h"
#include "kivapp/filtri/jsscripts/ijsguiprompt.h"
#include "report/css/cssalign.h"
#include "report/css/cssdefaultstyles.h"
#include "report/css/cssdisplay.h"
#include "report/css/cssfontweigth.h"
#include "report/css/cssselector.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/imagenode.h"
#include "report/document/linebreaknode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/document/virtualnode.h"

#include <QIODevice>
#include <QTextCodec>

#include <limits>

namespace ReportNodes {

namespace {

// Clamps before the cast, because a bare cast to unsigned short would wrap: 65537 would become 1
// and -1 would become 65535, where this gives 65535 and 0.
unsigned short spanOf(int span)
{
    return static_cast<unsigned short>(
        qBound(0, span, static_cast<int>(std::numeric_limits<unsigned short>::max())));
}

// The cast gives null both for a null node and for a node that is no BaseNode, so the setters
// below need just one test for the two cases.
Report::BaseNode* asBase(Report::INode* node)
{
    return dynamic_cast<Report::BaseNode*>(node);
}

// Takes charge of a child fresh from new: with a parent it goes into the tree, without one it is
// deleted here, so the caller has nothing to clean up in either case. The returned pointer is for
// further edits, not for deleting.
Report::INode* append(Report::INode* parent, Report::INode* child)
{
    if (!parent) {
        delete child;
        return nullptr;
    }
    parent->AddChild(child);
    return child;
}

} // namespace

// The parent is tested before the node is constructed, so a null parent costs no allocation. The
// other functions that go through append follow the same pattern.
Report::INode* addSection(Report::INode* parent, const QString& classes)
{
    return parent ? append(parent, new Report::SectionNode(classes)) : nullptr;
}

Report::INode* addParagraph(Report::INode* parent, const QString& text, const QString& classes)
{
    return parent ? append(parent, new Report::ParagraphNode(text, classes)) : nullptr;
}

Report::INode* addText(Report::INode* parent, const QString& text, const QString& classes)
{
    return parent ? append(parent, new Report::TextNode(text, classes)) : nullptr;
}

Report::INode* addTable(Report::INode* parent, const QString& classes)
{
    return parent ? append(parent, new Report::TableNode(classes)) : nullptr;
}

// The table makes the column itself, so this does not go through append. A null table fails the
// cast just as another kind of node does.
Report::INode* addColumn(Report::INode* table, const QString& classes)
{
    auto* node = dynamic_cast<Report::TableNode*>(table);
    return node ? node->AddColumn(classes) : nullptr;
}

Report::INode* addRow(Report::INode* parent, const QString& classes)
{
    return parent ? append(parent, new Report::TableRowNode(classes)) : nullptr;
}

// Makes a cell without text, to be filled by adding nodes under it. A span of 70000 arrives as
// 65535, and 0 stays 0.
Report::INode* addCell(Report::INode* parent, int span)
{
    return parent ? append(parent, new Report::TableCellNode(spanOf(span))) : nullptr;
}

Report::INode* addCell(Report::INode* parent, const QString& text, const QString& classes, int span)
{
    return parent ? append(parent, new Report::TableCellNode(text, classes, spanOf(span)))
                  : nullptr;
}

Report::INode* addLineBreak(Report::INode* parent)
{
    return parent ? append(parent, new Report::LineBreakNode()) : nullptr;
}

// A page break is no node kind of its own but an empty section with the page-break class.
// setPageBreakBefore puts the same class on an existing node and so needs no extra one.
Report::INode* addPageBreak(Report::INode* parent)
{
    return parent ? append(
               parent, new Report::SectionNode(Report::CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE()))
                  : nullptr;
}

Report::INode* addImage(Report::INode* parent, const QString& path, const QString& classes)
{
    return parent ? append(parent, new Report::ImageNode(path, classes)) : nullptr;
}

Report::INode* addImage(Report::INode* parent, const QString& path, const QString& width,
    const QString& height, const QString& classes)
{
    if (!parent)
        return nullptr;
    auto* image = new Report::ImageNode(path, classes);
    // Sized before it is attached, so the image enters the tree complete.
    image->SetSize(width, height);
    return append(parent, image);
}

// The node gets the field's identifier, not a number, since nothing here knows on which page it
// will end up.
Report::INode* addFieldPageNr(Report::INode* parent, const QString& classes)
{
    return parent
        ? append(parent, new Report::FieldNode(Report::DocumentFields::PAGE_NR(), classes))
        : nullptr;
}

Report::INode* watermark(Report::INode* document)
{
    auto* node = dynamic_cast<Report::DocumentNode*>(document);
    if (!node)
        return nullptr;
    // Made only when there is none yet: a new section on each call would take the place of the one
    // earlier calls had filled.
    if (!node->GetWatermark())
        node->SetWatermark(new Report::SectionNode(Report::CssDefaultStyles::CLASS_WATERMARK()));
    // Read back from the document, so the first call and later ones return the section the
    // document itself holds.
    return node->GetWatermark();
}

// Serves two kinds of node by trying one cast after the other. A null node fails both and ends at
// the last return, as does a node of a third kind.
Report::INode* header(Report::INode* node)
{
    if (auto* document = dynamic_cast<Report::DocumentNode*>(node))
        return document->GetHeader();
    if (auto* table = dynamic_cast<Report::TableNode*>(node))
        return table->GetHeader();
    return nullptr;
}

Report::INode* footer(Report::INode* node)
{
    if (auto* document = dynamic_cast<Report::DocumentNode*>(node))
        return document->GetFooter();
    if (auto* table = dynamic_cast<Report::TableNode*>(node))
        return table->GetFooter();
    return nullptr;
}

Report::INode* caption(Report::INode* table)
{
    auto* node = dynamic_cast<Report::TableNode*>(table);
    return node ? node->GetCaption() : nullptr;
}

QString tag(const Report::INode* node)
{
    return node ? node->GetTag() : QString();
}

// An empty result can mean an untitled document, a null pointer or a node that is no document; the
// caller cannot tell these apart.
QString title(const Report::INode* document)
{
    const auto* node = dynamic_cast<const Report::DocumentNode*>(document);
    return node ? node->GetTitle() : QString();
}

void setTitle(Report::INode* document, const QString& title)
{
    if (auto* node = dynamic_cast<Report::DocumentNode*>(document))
        node->SetTitle(title);
}

void addClass(Report::INode* node, const QString& strClass)
{
    if (node)
        node->AddClass(strClass);
}

void setPageBreakBefore(Report::INode* node)
{
    addClass(node, Report::CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE());
}

void setOutline(Report::INode* node, int level)
{
    if (auto* base = asBase(node))
        base->SetOutline(level);
}

void setBookmark(Report::INode* node, const QString& bookmark)
{
    if (auto* base = asBase(node))
        base->SetBookmark(bookmark);
}

void setLink(Report::INode* node, const QString& link)
{
    if (auto* base = asBase(node)) {
        base->SetLink(link);
        // Added inside the cast's branch, so a node that cannot take the link does not get the
        // class either. addDefaultStyles has no rule for this class, so its look is up to the
        // sheet. setUrlLink adds no class.
        base->AddClass(QStringLiteral("link"));
    }
}

void setUrlLink(Report::INode* node, const QString& link)
{
    if (auto* base = asBase(node))
        base->SetUrlLink(link);
}

void setSize(Report::INode* image, const QString& width, const QString& height)
{
    if (auto* node = dynamic_cast<Report::ImageNode*>(image))
        node->SetSize(width, height);
}

void setStyleAttribute(Report::INode* node, const QString& name, const QString& value)
{
    if (auto* base = asBase(node))
        base->SetStyleAttribute(name, value);
}

// Takes a whole text of declarations, where setStyleAttribute takes one name with its value.
void setStyleAttributes(Report::INode* node, const QString& declarations)
{
    if (auto* base = asBase(node))
        base->SetStyleAttributes(declarations);
}

void excludeFromTest(Report::INode* node, bool exclude)
{
    if (auto* base = asBase(node))
        base->ExcludeFromTest(exclude);
}

// In CSS a later rule of equal specificity wins, so these rules act as defaults only when they go
// in before a script's own.
void addDefaultStyles(Report::CssStyleSheet* sheet)
{
    if (!sheet)
        return;
    Report::CssStyle* page = sheet->AddStyle(QStringLiteral("@page"));
    page->SetAttribute(QStringLiteral("margin"), QStringLiteral("20mm"));
    Report::CssSelector selector;
    // The selector is built from the same constant that watermark() gives its section; with a
    // different class name the rule would no longer match that section.
    selector.Class(Report::CssDefaultStyles::CLASS_WATERMARK());
    Report::CssStyle* watermark = sheet->AddStyle(selector);
    watermark->SetAttribute(QStringLiteral("font-size"), QStringLiteral("16"));
    watermark->SetAttribute(QStringLiteral("font-weight"), Report::CssFontWeigth::BOLD());
    watermark->SetAttribute(QStringLiteral("color"), QStringLiteral("#DDDDDD"));
    watermark->SetAttribute(QStringLiteral("text-align"), Report::CssAlign::STR_CENTER());
    watermark->SetAttribute(QStringLiteral("display"), Report::CssDisplay::STR_INLINE());
}

bool parseStyleFile(IFileProvider& provider, const QString& file, Report::CssStyleSheet& sheet)
{
    QIODevice* device = provider.GetDevice(file);
    // A provider may hand out a device that is already open. It is used as it is, because opening
    // a QFile a second time fails and the file would be refused.
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)))
        return false;
    const QByteArray bytes = device->readAll();
    // UTF-8 is only the fallback: bytes starting with FE FF are decoded as big-endian UTF-16,
    // while a file without a mark, plain ASCII included, is read as UTF-8.
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8"));
    QString text = codec->toUnicode(bytes);
    // A mark that survives decoding would stand in front of the first selector and become part of
    // it, so the first rule would not match.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    sheet.Parse(text);
    // An empty file counts as success too; false is kept for a device that is missing or cannot be
    // opened.
    return true;
}

void showPreview(const QList<QSharedPointer<Report::DocumentNode>>& documents,
    const QList<QSharedPointer<Report::CssStyleSheet>>& sheets, const Report::INode* document,
    const Report::CssStyleSheet* sheet, const std::shared_ptr<IFileProvider>& provider,
    const QString& scriptPath)
{
    // The raw pointer cannot simply be wrapped in a new QSharedPointer: that would start a second
    // reference count and delete the document twice. The existing shared pointer is looked up by
    // address instead, and the sheet below is treated alike.
    QSharedPointer<Report::DocumentNode> shownDocument;
    for (const auto& made : documents) {
        if (made.data() == document)
            shownDocument = made;
    }
    QSharedPointer<Report::CssStyleSheet> shownSheet;
    for (const auto& made : sheets) {
        if (made.data() == sheet)
            shownSheet = made;
    }
    if (!shownDocument || !shownSheet)
        return;
    // Stays null without a provider, and the preview is still shown.
    QSharedPointer<IFileProvider> shared;
    if (provider) {
        const std::shared_ptr<IFileProvider> kept = provider;
        // Bridges two kinds of shared pointer. The deleter frees nothing itself but holds a copy
        // of the std::shared_ptr, so the provider lives at least until the last QSharedPointer is
        // gone and the deleter is destroyed with it.
        shared = QSharedPointer<IFileProvider>(kept.get(), [kept](IFileProvider*) {});
    }
    JsScripts::IJsGuiPrompt::Get()->showPreview(shownDocument, shownSheet, scriptPath, shared);
}

} // namespace ReportNodes
