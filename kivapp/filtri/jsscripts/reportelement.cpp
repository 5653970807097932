#include "kivapp/filtri/jsscripts/reportelement.h"

#include "kivapp/filtri/core/reportnodes.h"

#include <QJSEngine>

namespace JsScripts {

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
    return m_engine->newQObject(new ReportElement(node, m_engine));
}

QJSValue ReportElement::addSection(const QString& classes)
{
    return wrap(ReportNodes::addSection(m_node, classes));
}

QJSValue ReportElement::addParagraph(const QString& text, const QString& classes)
{
    return wrap(ReportNodes::addParagraph(m_node, text, classes));
}

QJSValue ReportElement::addText(const QString& text, const QString& classes)
{
    return wrap(ReportNodes::addText(m_node, text, classes));
}

QJSValue ReportElement::addTable(const QString& classes)
{
    return wrap(ReportNodes::addTable(m_node, classes));
}

QJSValue ReportElement::addColumn(const QString& classes)
{
    return wrap(ReportNodes::addColumn(m_node, classes));
}

QJSValue ReportElement::addRow(const QString& classes)
{
    return wrap(ReportNodes::addRow(m_node, classes));
}

QJSValue ReportElement::addCell(int span)
{
    return wrap(ReportNodes::addCell(m_node, span));
}

QJSValue ReportElement::addCell(const QString& text, const QString& classes, int span)
{
    return wrap(ReportNodes::addCell(m_node, text, classes, span));
}

QJSValue ReportElement::addLineBreak()
{
    return wrap(ReportNodes::addLineBreak(m_node));
}

QJSValue ReportElement::addPageBreak()
{
    return wrap(ReportNodes::addPageBreak(m_node));
}

QJSValue ReportElement::addImage(const QString& imagepath, const QString& classes)
{
    return wrap(ReportNodes::addImage(m_node, imagepath, classes));
}

QJSValue ReportElement::addImage(
    const QString& imagepath, const QString& width, const QString& height, const QString& classes)
{
    return wrap(ReportNodes::addImage(m_node, imagepath, width, height, classes));
}

QJSValue ReportElement::addFieldPageNr(const QString& classes)
{
    return wrap(ReportNodes::addFieldPageNr(m_node, classes));
}

QJSValue ReportElement::getWatermark()
{
    return wrap(ReportNodes::watermark(m_node));
}

QJSValue ReportElement::getHeader()
{
    return wrap(ReportNodes::header(m_node));
}

QJSValue ReportElement::getFooter()
{
    return wrap(ReportNodes::footer(m_node));
}

QJSValue ReportElement::getCaption()
{
    return wrap(ReportNodes::caption(m_node));
}

QString ReportElement::getTag() const
{
    return ReportNodes::tag(m_node);
}

QString ReportElement::getTitle() const
{
    return ReportNodes::title(m_node);
}

void ReportElement::setTitle(const QString& title)
{
    ReportNodes::setTitle(m_node, title);
}

void ReportElement::addClass(const QString& strClass)
{
    ReportNodes::addClass(m_node, strClass);
}

void ReportElement::setPageBreakBefore()
{
    ReportNodes::setPageBreakBefore(m_node);
}

void ReportElement::setOutline(int level)
{
    ReportNodes::setOutline(m_node, level);
}

void ReportElement::setBookmark(const QString& bookmark)
{
    ReportNodes::setBookmark(m_node, bookmark);
}

void ReportElement::setLink(const QString& link)
{
    ReportNodes::setLink(m_node, link);
}

void ReportElement::setUrlLink(const QString& link)
{
    ReportNodes::setUrlLink(m_node, link);
}

void ReportElement::setSize(const QString& width, const QString& height)
{
    ReportNodes::setSize(m_node, width, height);
}

void ReportElement::setStyleAttribute(const QString& attr_id, const QString& attr_value)
{
    ReportNodes::setStyleAttribute(m_node, attr_id, attr_value);
}

void ReportElement::setStyleAttributes(const QString& attributes)
{
    ReportNodes::setStyleAttributes(m_node, attributes);
}

void ReportElement::excludeFromTest(bool exclude)
{
    ReportNodes::excludeFromTest(m_node, exclude);
}

} // namespace JsScripts
