#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

class QJSEngine;

namespace Report {
class INode;
}

namespace JsScripts {

// One node of a report document as scripts see it: appends children, sets
// classes, styles, links and titles. It never owns the node; the node
// belongs to its parent node or, for a whole document, to whoever made it.
// Every call that hands out a node makes a new element. Its Qt parent is
// the engine. Main thread.
class ReportElement : public QObject
{
    Q_OBJECT

public:
    ReportElement(Report::INode* node, QJSEngine* engine);

    Report::INode* getINode() const { return m_node; }

public slots:
    QJSValue addSection(const QString& classes = QString());
    QJSValue addParagraph(const QString& text = QString(), const QString& classes = QString());
    QJSValue addText(const QString& text, const QString& classes = QString());
    QJSValue addTable(const QString& classes = QString());
    // Undefined on anything but a table.
    QJSValue addColumn(const QString& classes = QString());
    QJSValue addRow(const QString& classes = QString());
    // A cell without text, or with a text child (also for an empty text).
    QJSValue addCell(int span = 1);
    QJSValue addCell(const QString& text, const QString& classes = QString(), int span = 1);
    QJSValue addLineBreak();
    QJSValue addPageBreak();
    QJSValue addImage(const QString& imagepath, const QString& classes = QString());
    QJSValue addImage(const QString& imagepath, const QString& width, const QString& height,
        const QString& classes = QString());
    QJSValue addFieldPageNr(const QString& classes = QString());

    QJSValue getWatermark();
    QJSValue getHeader();
    QJSValue getFooter();
    QJSValue getCaption();
    QString getTag() const;
    QString getTitle() const;
    void setTitle(const QString& title);

    void addClass(const QString& strClass);
    void setPageBreakBefore();
    void setOutline(int level);
    void setBookmark(const QString& bookmark);
    void setLink(const QString& link);
    void setUrlLink(const QString& link);
    void setSize(const QString& width, const QString& height);
    void setStyleAttribute(const QString& attr_id, const QString& attr_value);
    void setStyleAttributes(const QString& attributes);
    // Marks the node's own text as left out of test comparisons.
    void excludeFromTest(bool exclude = true);

private:
    QJSValue wrap(Report::INode* node);

    Report::INode* m_node;
    QJSEngine* m_engine;
};

} // namespace JsScripts
