#include "kivapp/filtri/scriptobjects/scriptreport.h"

#include "base/storage/ifileprovider.h"
#include "kivapp/filtri/core/reportnodes.h"
#include "kivapp/filtri/scriptmsg.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"

#include <QScriptEngine>

namespace ScriptObjects {

ReportEngine::ReportEngine(QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

ReportEngine::~ReportEngine() = default;

void ReportEngine::addDefaultStyles(Report::CssStyleSheet* sheet)
{
    ReportNodes::addDefaultStyles(sheet);
}

QScriptValue ReportEngine::newReport(const QString& title)
{
    if (!m_engine)
        return QScriptValue();
    QSharedPointer<Report::DocumentNode> document(new Report::DocumentNode(title));
    m_documents.append(document);
    return m_engine->newQObject(
        new ReportElement(document.data(), m_engine), QScriptEngine::ScriptOwnership);
}

QSharedPointer<Report::CssStyleSheet> ReportEngine::makeStyleSheet()
{
    QSharedPointer<Report::CssStyleSheet> sheet(new Report::CssStyleSheet());
    addDefaultStyles(sheet.data());
    m_styleSheets.append(sheet);
    return sheet;
}

QScriptValue ReportEngine::newStyleSheet()
{
    if (!m_engine)
        return QScriptValue();
    return m_engine->newQObject(
        new ReportStyleSheet(makeStyleSheet().data(), m_engine), QScriptEngine::ScriptOwnership);
}

QScriptValue ReportEngine::newStyleSheet(const QString& file)
{
    if (!m_engine)
        return QScriptValue();
    const QSharedPointer<Report::CssStyleSheet> sheet = makeStyleSheet();
    if (m_fileProvider && !ReportNodes::parseStyleFile(*m_fileProvider, file, *sheet)) {
        m_styleSheets.removeAll(sheet);
        return QScriptValue(QString(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND)
                                        .addArg(m_fileProvider->ErrorString())));
    }
    return m_engine->newQObject(
        new ReportStyleSheet(sheet.data(), m_engine), QScriptEngine::ScriptOwnership);
}

void ReportEngine::preview(const QScriptValue& document, const QScriptValue& stylesheet)
{
    const auto* element = qobject_cast<ReportElement*>(document.toQObject());
    const auto* sheetObject = qobject_cast<ReportStyleSheet*>(stylesheet.toQObject());
    if (!element || !sheetObject)
        return;
    // Only what this engine made can outlive the script in the preview.
    ReportNodes::showPreview(m_documents, m_styleSheets, element->getINode(),
        sheetObject->getCssStyleSheet(), m_fileProvider, m_scriptPath);
}

ReportElement::ReportElement(Report::INode* node, QScriptEngine* engine)
    : QObject(engine)
    , m_node(node)
    , m_engine(engine)
{
}

QScriptValue ReportElement::wrap(Report::INode* node)
{
    if (!node || !m_engine)
        return QScriptValue(0);
    return m_engine->newQObject(new ReportElement(node, m_engine), QScriptEngine::QtOwnership);
}

void ReportElement::addClass(const QString& strClass)
{
    ReportNodes::addClass(m_node, strClass);
}

QScriptValue ReportElement::addSection(const QString& classes)
{
    return wrap(ReportNodes::addSection(m_node, classes));
}

QScriptValue ReportElement::addParagraph(const QString& text, const QString& classes)
{
    return wrap(ReportNodes::addParagraph(m_node, text, classes));
}

QScriptValue ReportElement::addText(const QString& text, const QString& classes)
{
    return wrap(ReportNodes::addText(m_node, text, classes));
}

QScriptValue ReportElement::addTable(const QString& classes)
{
    return wrap(ReportNodes::addTable(m_node, classes));
}

QScriptValue ReportElement::addColumn(const QString& classes)
{
    return wrap(ReportNodes::addColumn(m_node, classes));
}

QScriptValue ReportElement::addRow(const QString& classes)
{
    return wrap(ReportNodes::addRow(m_node, classes));
}

QScriptValue ReportElement::addCell(int span)
{
    return wrap(ReportNodes::addCell(m_node, span));
}

QScriptValue ReportElement::addCell(const QString& text, const QString& classes, int span)
{
    return wrap(ReportNodes::addCell(m_node, text, classes, span));
}

QScriptValue ReportElement::addLineBreak()
{
    return wrap(ReportNodes::addLineBreak(m_node));
}

QScriptValue ReportElement::addPageBreak()
{
    return wrap(ReportNodes::addPageBreak(m_node));
}

QScriptValue ReportElement::addImage(const QString& imagepath, const QString& classes)
{
    return wrap(ReportNodes::addImage(m_node, imagepath, classes));
}

QScriptValue ReportElement::addImage(
    const QString& imagepath, const QString& width, const QString& height, const QString& classes)
{
    return wrap(ReportNodes::addImage(m_node, imagepath, width, height, classes));
}

QScriptValue ReportElement::addFieldPageNr(const QString& classes)
{
    return wrap(ReportNodes::addFieldPageNr(m_node, classes));
}

QScriptValue ReportElement::getWatermark()
{
    return wrap(ReportNodes::watermark(m_node));
}

QScriptValue ReportElement::getHeader()
{
    return wrap(ReportNodes::header(m_node));
}

QScriptValue ReportElement::getFooter()
{
    return wrap(ReportNodes::footer(m_node));
}

QScriptValue ReportElement::getCaption()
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

void ReportElement::excludeFromTest(bool exclude)
{
    ReportNodes::excludeFromTest(m_node, exclude);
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

void ReportElement::setPageBreakBefore()
{
    ReportNodes::setPageBreakBefore(m_node);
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

void ReportElement::setTitle(const QString& title)
{
    ReportNodes::setTitle(m_node, title);
}

ReportStyleSheet::ReportStyleSheet(Report::CssStyleSheet* styleSheet, QScriptEngine* engine)
    : QObject(engine)
    , m_styleSheet(styleSheet)
    , m_engine(engine)
{
}

QScriptValue ReportStyleSheet::addStyle(const QString& selector)
{
    return addStyle(selector, QString());
}

QScriptValue ReportStyleSheet::addStyle(const QString& selector, const QString& attributes)
{
    if (!m_styleSheet || !m_engine)
        return QScriptValue();
    Report::CssStyle* style = m_styleSheet->AddStyle(selector);
    if (style && !attributes.isEmpty())
        style->ParseAttributes(&attributes);
    return m_engine->newQObject(new ReportStyle(style, m_engine), QScriptEngine::QtOwnership);
}

void ReportStyleSheet::parse(const QString& text)
{
    if (m_styleSheet)
        m_styleSheet->Parse(text);
}

ReportStyle::ReportStyle(Report::CssStyle* style, QScriptEngine* engine)
    : QObject(engine)
    , m_style(style)
    , m_engine(engine)
{
}

void ReportStyle::setAttribute(const QString& attr_id, const QString& attr_value)
{
    if (m_style)
        m_style->SetAttribute(attr_id, attr_value);
}

void ReportStyle::setAttributes(const QString& attributes)
{
    if (m_style)
        m_style->ParseAttributes(&attributes);
}

} // namespace ScriptObjects
