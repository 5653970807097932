/*
 * Lets add-on scripts build a report tree: a wrapper object stands for one node, and the add
 * methods create a child, attach it and answer a wrapper for that child, so a script can work its
 * way down the tree. Wrapping goes through one method, which answers undefined for a null node.
 * Abilities that belong to one kind of node are found by a dynamic cast; on another kind the
 * getters answer undefined or an empty text and the setters do nothing.
 */
#include "kivapp/filtri/reportelement.h"

#include "report/css/cssdefaultstyles.h"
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

#include <QJSEngine>

#include <limits>

namespace JsScripts {

namespace {

// Clamps a script's span into 0 to 65535 before narrowing: -1 becomes 0 and 70000 becomes 65535,
// where a bare cast would wrap 70000 round to 4464.
unsigned short spanOf(int span)
{
    return static_cast<unsigned short>(
        qBound(0, span, static_cast<int>(std::numeric_limits<unsigned short>::max())));
}

Report::BaseNode* asBase(Report::INode* node)
{
    return dynamic_cast<Report::BaseNode*>(node);
}

} // namespace

ReportElement::ReportElement(Report::INode* node, QJSEngine* engine)
    : QObject(engine)
    , m_node(node)
    , m_engine(engine)
{
}

QJSValue ReportElement::wrap(Report::INode* node)
{
    if (!node || !m_engine)
        return QJSValue();
    // The wrapper has a parent, so the garbage collector leaves it alone and it is deleted with
    // the engine. A second call for the same node makes a second wrapper, so scripts cannot tell
    // elements apart by identity.
    return m_engine->newQObject(new ReportElement(node, m_engine));
}

// Takes over the node: it is either added as a child or, when this element has no node, deleted,
// so a caller never has to free it. The answer wraps the child, not this element.
QJSValue ReportElement::append(Report::INode* node)
{
    if (!m_node) {
        delete node;
        return QJSValue();
    }
    // A table puts what is appended to it into its body.
    m_node->AddChild(node);
    return wrap(node);
}

QJSValue ReportElement::addSection(const QString& classes)
{
    return append(new Report::SectionNode(classes));
}

QJSValue ReportElement::addParagraph(const QString& text, const QString& classes)
{
    return append(new Report::ParagraphNode(text, classes));
}

QJSValue ReportElement::addText(const QString& text, const QString& classes)
{
    return append(new Report::TextNode(text, classes));
}

QJSValue ReportElement::addTable(const QString& classes)
{
    return append(new Report::TableNode(classes));
}

// Columns are made by the table itself instead of going through append; on any node but a table
// the call answers undefined.
QJSValue ReportElement::addColumn(const QString& classes)
{
    auto* table = dynamic_cast<Report::TableNode*>(m_node);
    if (!table)
        return QJSValue();
    return wrap(table->AddColumn(classes));
}

QJSValue ReportElement::addRow(const QString& classes)
{
    return append(new Report::TableRowNode(classes));
}

QJSValue ReportElement::addCell(int span)
{
    return append(new Report::TableCellNode(spanOf(span)));
}

QJSValue ReportElement::addCell(const QString& text, const QString& classes, int span)
{
    return append(new Report::TableCellNode(text, classes, spanOf(span)));
}

QJSValue ReportElement::addLineBreak()
{
    return append(new Report::LineBreakNode());
}

// The break is an empty section that carries the page-break class, added as a child;
// setPageBreakBefore puts the same class on the element itself.
QJSValue ReportElement::addPageBreak()
{
    return append(new Report::SectionNode(Report::CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE()));
}

QJSValue ReportElement::addImage(const QString& imagepath, const QString& classes)
{
    return append(new Report::ImageNode(imagepath, classes));
}

QJSValue ReportElement::addImage(
    const QString& imagepath, const QString& width, const QString& height, const QString& classes)
{
    auto* image = new Report::ImageNode(imagepath, classes);
    // The size is set before the node is handed over, since append deletes it when this element
    // has no node.
    image->SetSize(width, height);
    return append(image);
}

QJSValue ReportElement::addFieldPageNr(const QString& classes)
{
    return append(new Report::FieldNode(Report::DocumentFields::PAGE_NR(), classes));
}

// Makes the watermark section at the first request, so merely asking for it gives the document
// one; later calls wrap the section already there.
QJSValue ReportElement::getWatermark()
{
    auto* document = dynamic_cast<Report::DocumentNode*>(m_node);
    if (!document)
        return QJSValue();
    if (!document->GetWatermark())
        document->SetWatermark(
            new Report::SectionNode(Report::CssDefaultStyles::CLASS_WATERMARK()));
    return wrap(document->GetWatermark());
}

QJSValue ReportElement::getHeader()
{
    if (auto* document = dynamic_cast<Report::DocumentNode*>(m_node))
        return wrap(document->GetHeader());
    if (auto* table = dynamic_cast<Report::TableNode*>(m_node))
        return wrap(table->GetHeader());
    return QJSValue();
}

QJSValue ReportElement::getFooter()
{
    if (auto* document = dynamic_cast<Report::DocumentNode*>(m_node))
        return wrap(document->GetFooter());
    if (auto* table = dynamic_cast<Report::TableNode*>(m_node))
        return wrap(table->GetFooter());
    return QJSValue();
}

QJSValue ReportElement::getCaption()
{
    if (auto* table = dynamic_cast<Report::TableNode*>(m_node))
        return wrap(table->GetCaption());
    return QJSValue();
}

QString ReportElement::getTag() const
{
    return m_node ? m_node->GetTag() : QString();
}

QString ReportElement::getTitle() const
{
    const auto* document = dynamic_cast<const Report::DocumentNode*>(m_node);
    return document ? document->GetTitle() : QString();
}

void ReportElement::setTitle(const QString& title)
{
    if (auto* document = dynamic_cast<Report::DocumentNode*>(m_node))
        document->SetTitle(title);
}

// Works on INode itself, so it also reaches nodes that asBase would turn down.
void ReportElement::addClass(const QString& strClass)
{
    if (m_node)
        m_node->AddClass(strClass);
}

void ReportElement::setPageBreakBefore()
{
    addClass(Report::CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE());
}

void ReportElement::setOutline(int level)
{
    if (auto* node = asBase(m_node))
        node->SetOutline(level);
}

void ReportElement::setBookmark(const QString& bookmark)
{
    if (auto* node = asBase(m_node))
        node->SetBookmark(bookmark);
}

// Adds the class "link" along with the target, while setUrlLink passes on the target and nothing
// more.
void ReportElement::setLink(const QString& link)
{
    if (auto* node = asBase(m_node)) {
        node->SetLink(link);
        node->AddClass(QStringLiteral("link"));
    }
}

void ReportElement::setUrlLink(const QString& link)
{
    if (auto* node = asBase(m_node))
        node->SetUrlLink(link);
}

void ReportElement::setSize(const QString& width, const QString& height)
{
    if (auto* image = dynamic_cast<Report::ImageNode*>(m_node))
        image->SetSize(width, height);
}

void ReportElement::setStyleAttribute(const QString& attr_id, const QString& attr_value)
{
    if (auto* node = asBase(m_node))
        node->SetStyleAttribute(attr_id, attr_value);
}

void ReportElement::setStyleAttributes(const QString& attributes)
{
    if (auto* node = asBase(m_node))
        node->SetStyleAttributes(attributes);
}

} // namespace JsScripts
