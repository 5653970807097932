/*
 * Gives scripts a thin object over one report node: each slot passes the node to the ReportNodes
 * function that does the work. Where the result is a node again, it goes through the engine's
 * `wrap`, which also decides what a script gets for null; so no slot tests for null itself.
 * Setters return nothing and cannot be chained. The node is held as a plain pointer and must
 * outlive the object.
 */
#include "kivapp/filtri/core/reportnodeobject.h"

#include "kivapp/filtri/core/reportnodes.h"

// The parent is not handed to QObject at once, because it may live on another thread and Qt allows
// parent and child only on the same one. A null parent leaves the object on the current thread,
// without an owner.
ReportNodeObject::ReportNodeObject(Report::INode* node, QObject* parent)
    : m_node(node)
{
    // Made by a formula on the thread it is evaluated on, it still belongs
    // to the engine, which deletes it.
    if (parent && parent->thread() != thread())
        moveToThread(parent->thread());
    // Must come after the move: moveToThread refuses an object that has a parent.
    setParent(parent);
}

QVariant ReportNodeObject::addSection(const QString& classes)
{
    return wrap(ReportNodes::addSection(m_node, classes));
}

// Called without arguments it passes an empty text, while addText requires one.
QVariant ReportNodeObject::addParagraph(const QString& text, const QString& classes)
{
    return wrap(ReportNodes::addParagraph(m_node, text, classes));
}

QVariant ReportNodeObject::addText(const QString& text, const QString& classes)
{
    return wrap(ReportNodes::addText(m_node, text, classes));
}

QVariant ReportNodeObject::addTable(const QString& classes)
{
    return wrap(ReportNodes::addTable(m_node, classes));
}

QVariant ReportNodeObject::addColumn(const QString& classes)
{
    return wrap(ReportNodes::addColumn(m_node, classes));
}

QVariant ReportNodeObject::addRow(const QString& classes)
{
    return wrap(ReportNodes::addRow(m_node, classes));
}

QVariant ReportNodeObject::addCell(int span)
{
    return wrap(ReportNodes::addCell(m_node, span));
}

// Scripts reach this form by giving a text first; a lone number selects the form above, where it
// is the span.
QVariant ReportNodeObject::addCell(const QString& text, const QString& classes, int span)
{
    return wrap(ReportNodes::addCell(m_node, text, classes, span));
}

QVariant ReportNodeObject::addLineBreak()
{
    return wrap(ReportNodes::addLineBreak(m_node));
}

QVariant ReportNodeObject::addPageBreak()
{
    return wrap(ReportNodes::addPageBreak(m_node));
}

QVariant ReportNodeObject::addImage(const QString& imagepath, const QString& classes)
{
    return wrap(ReportNodes::addImage(m_node, imagepath, classes));
}

// The second argument is the width here but the classes in the shorter form, so a call with two
// strings sets classes, not a width.
QVariant ReportNodeObject::addImage(
    const QString& imagepath, const QString& width, const QString& height, const QString& classes)
{
    return wrap(ReportNodes::addImage(m_node, imagepath, width, height, classes));
}

QVariant ReportNodeObject::addFieldPageNr(const QString& classes)
{
    return wrap(ReportNodes::addFieldPageNr(m_node, classes));
}

QVariant ReportNodeObject::getWatermark()
{
    return wrap(ReportNodes::watermark(m_node));
}

// Each call wraps anew, so two results are different objects; compare getINode() to learn whether
// they stand for the same node.
QVariant ReportNodeObject::getHeader()
{
    return wrap(ReportNodes::header(m_node));
}

QVariant ReportNodeObject::getFooter()
{
    return wrap(ReportNodes::footer(m_node));
}

QVariant ReportNodeObject::getCaption()
{
    return wrap(ReportNodes::caption(m_node));
}

// A plain string needs no `wrap`, so the result does not depend on the engine.
QString ReportNodeObject::getTag() const
{
    return ReportNodes::tag(m_node);
}

QString ReportNodeObject::getTitle() const
{
    return ReportNodes::title(m_node);
}

void ReportNodeObject::setTitle(const QString& title)
{
    ReportNodes::setTitle(m_node, title);
}

void ReportNodeObject::addClass(const QString& strClass)
{
    ReportNodes::addClass(m_node, strClass);
}

void ReportNodeObject::setPageBreakBefore()
{
    ReportNodes::setPageBreakBefore(m_node);
}

void ReportNodeObject::setOutline(int level)
{
    ReportNodes::setOutline(m_node, level);
}

void ReportNodeObject::setBookmark(const QString& bookmark)
{
    ReportNodes::setBookmark(m_node, bookmark);
}

void ReportNodeObject::setLink(const QString& link)
{
    ReportNodes::setLink(m_node, link);
}

void ReportNodeObject::setUrlLink(const QString& link)
{
    ReportNodes::setUrlLink(m_node, link);
}

void ReportNodeObject::setSize(const QString& width, const QString& height)
{
    ReportNodes::setSize(m_node, width, height);
}

void ReportNodeObject::setStyleAttribute(const QString& attr_id, const QString& attr_value)
{
    ReportNodes::setStyleAttribute(m_node, attr_id, attr_value);
}

void ReportNodeObject::setStyleAttributes(const QString& attributes)
{
    ReportNodes::setStyleAttributes(m_node, attributes);
}
