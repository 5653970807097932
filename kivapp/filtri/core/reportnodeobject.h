#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace Report {
class INode;
}

// One node of a report document as scripts of either engine see it:
// appends children, sets classes, styles, links and titles (ReportNodes).
// It never owns the node. Every call that hands out a node makes a new
// object through `wrap`, which each engine's element gives: the engines
// differ in what a call gives where the node is of the wrong kind. Main
// thread.
class ReportNodeObject : public QObject
{
    Q_OBJECT

public:
    Report::INode* getINode() const { return m_node; }

public slots:
    QVariant addSection(const QString& classes = QString());
    QVariant addParagraph(const QString& text = QString(), const QString& classes = QString());
    QVariant addText(const QString& text, const QString& classes = QString());
    QVariant addTable(const QString& classes = QString());
    // Only on a table.
    QVariant addColumn(const QString& classes = QString());
    QVariant addRow(const QString& classes = QString());
    // A cell without text, or with a text child (also for an empty text).
    QVariant addCell(int span = 1);
    QVariant addCell(const QString& text, const QString& classes = QString(), int span = 1);
    QVariant addLineBreak();
    QVariant addPageBreak();
    QVariant addImage(const QString& imagepath, const QString& classes = QString());
    QVariant addImage(const QString& imagepath, const QString& width, const QString& height,
        const QString& classes = QString());
    QVariant addFieldPageNr(const QString& classes = QString());

    QVariant getWatermark();
    QVariant getHeader();
    QVariant getFooter();
    QVariant getCaption();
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

protected:
    ReportNodeObject(Report::INode* node, QObject* parent);

    // The engine's object over the node, or what the engine gives for a
    // null node (one of the wrong kind, or none).
    virtual QVariant wrap(Report::INode* node) = 0;

private:
    Report::INode* m_node;
};
