#pragma once

#include <QList>
#include <QObject>
#include <QScriptValue>
#include <QSharedPointer>
#include <QString>

#include <memory>

class IFileProvider;
class QScriptEngine;

namespace Report {
class CssStyle;
class CssStyleSheet;
class DocumentNode;
class INode;
}

namespace ScriptObjects {

// "Kivara.Report" on the legacy engine: makes report documents and style
// sheets and shows them in the print preview. It keeps a share of every
// document and sheet it made for the engine's life and the preview keeps
// its own while it shows them, so no handle of a shown report dangles and
// nothing leaks. Its Qt parent is the engine. Main thread.
class ReportEngine : public QObject
{
    Q_OBJECT

public:
    explicit ReportEngine(QScriptEngine* engine);
    ~ReportEngine() override;

    void setFileProvider(std::shared_ptr<IFileProvider> provider) { m_fileProvider = provider; }
    static void addDefaultStyles(Report::CssStyleSheet* sheet);

public slots:
    QScriptValue newReport(const QString& title = QString());
    QScriptValue newStyleSheet();
    // The sheet, or the message text when the provider cannot read the file.
    QScriptValue newStyleSheet(const QString& file);
    // Only a whole document with a style sheet; anything else does nothing.
    void preview(const QScriptValue& document, const QScriptValue& stylesheet);
    void setScriptPath(const QString& path) { m_scriptPath = path; }

private:
    QSharedPointer<Report::CssStyleSheet> makeStyleSheet();

    QScriptEngine* m_engine;
    QString m_scriptPath;
    std::shared_ptr<IFileProvider> m_fileProvider;
    QList<QSharedPointer<Report::DocumentNode>> m_documents;
    QList<QSharedPointer<Report::CssStyleSheet>> m_styleSheets;
};

// One node of a report document as legacy scripts see it; it never owns
// the node. Calls that need a table or a document give 0 on anything else.
// Every call that hands out a node makes a new handle. Its Qt parent is
// the engine.
class ReportElement : public QObject
{
    Q_OBJECT

public:
    ReportElement(Report::INode* node, QScriptEngine* engine);

    Report::INode* getINode() const { return m_node; }

public slots:
    void addClass(const QString& strClass);
    QScriptValue addSection(const QString& classes = QString());
    QScriptValue addParagraph(const QString& text = QString(), const QString& classes = QString());
    QScriptValue addText(const QString& text, const QString& classes = QString());
    QScriptValue addTable(const QString& classes = QString());
    QScriptValue addColumn(const QString& classes = QString());
    QScriptValue addRow(const QString& classes = QString());
    QScriptValue addCell(int span = 1);
    QScriptValue addCell(const QString& text, const QString& classes = QString(), int span = 1);
    QScriptValue addLineBreak();
    QScriptValue addPageBreak();
    QScriptValue addImage(const QString& imagepath, const QString& classes = QString());
    QScriptValue addImage(const QString& imagepath, const QString& width, const QString& height,
        const QString& classes = QString());
    QScriptValue addFieldPageNr(const QString& classes = QString());

    QScriptValue getWatermark();
    QScriptValue getHeader();
    QScriptValue getFooter();
    QScriptValue getCaption();
    QString getTag() const;
    QString getTitle() const;

    void excludeFromTest(bool exclude = true);
    void setOutline(int level);
    void setBookmark(const QString& bookmark);
    void setLink(const QString& link);
    void setUrlLink(const QString& link);
    void setPageBreakBefore();
    void setSize(const QString& width, const QString& height);
    void setStyleAttribute(const QString& attr_id, const QString& attr_value);
    void setStyleAttributes(const QString& attributes);
    void setTitle(const QString& title);

private:
    // The number 0 for a node of the wrong kind.
    QScriptValue wrap(Report::INode* node);

    Report::INode* m_node;
    QScriptEngine* m_engine;
};

// A report style sheet as legacy scripts see it; it never owns the sheet.
class ReportStyleSheet : public QObject
{
    Q_OBJECT

public:
    ReportStyleSheet(Report::CssStyleSheet* styleSheet, QScriptEngine* engine);

    Report::CssStyleSheet* getCssStyleSheet() const { return m_styleSheet; }

public slots:
    QScriptValue addStyle(const QString& selector);
    QScriptValue addStyle(const QString& selector, const QString& attributes);
    void parse(const QString& text);

private:
    Report::CssStyleSheet* m_styleSheet;
    QScriptEngine* m_engine;
};

// One rule of a style sheet; the rule belongs to its sheet.
class ReportStyle : public QObject
{
    Q_OBJECT

public:
    ReportStyle(Report::CssStyle* style, QScriptEngine* engine);

public slots:
    void setAttribute(const QString& attr_id, const QString& attr_value);
    void setAttributes(const QString& attributes);

private:
    Report::CssStyle* m_style;
    QScriptEngine* m_engine;
};

} // namespace ScriptObjects
