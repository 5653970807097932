#pragma once

#include "kivapp/filtri/core/reportnodeobject.h"
#include "kivapp/filtri/core/reportstyleobject.h"
#include "kivapp/filtri/core/reportstylesheetobject.h"
#include "kivapp/filtri/core/scriptreports.h"

#include <QObject>
#include <QScriptValue>
#include <QString>

#include <memory>

class IFileProvider;
class QScriptEngine;

namespace Report {
class CssStyle;
class CssStyleSheet;
class INode;
}

namespace ScriptObjects {

// "Kivara.Report" on the legacy engine: makes report documents and style
// sheets and shows them in the print preview (ScriptReports). The handles
// of new documents and sheets are the script's to collect; a sheet file the
// provider cannot read gives the message with the provider's error and the
// sheet is let go. Its Qt parent is the engine. Main thread.
class ReportEngine : public QObject
{
    Q_OBJECT

public:
    explicit ReportEngine(QScriptEngine* engine);
    ~ReportEngine() override;

    void setFileProvider(std::shared_ptr<IFileProvider> provider)
    {
        m_reports.setFileProvider(provider);
    }
    static void addDefaultStyles(Report::CssStyleSheet* sheet);

public slots:
    QScriptValue newReport(const QString& title = QString());
    QScriptValue newStyleSheet();
    // The sheet, or the message text when the provider cannot read the file.
    QScriptValue newStyleSheet(const QString& file);
    // Only a whole document with a style sheet; anything else does nothing.
    void preview(const QScriptValue& document, const QScriptValue& stylesheet);
    void setScriptPath(const QString& path) { m_reports.setScriptPath(path); }

private:
    QScriptValue wrapStyleSheet(Report::CssStyleSheet* sheet);

    QScriptEngine* m_engine;
    ScriptReports m_reports;
};

// One node of a report document as legacy scripts see it; it never owns
// the node. Calls that need a table or a document give 0 on anything else.
// Every call that hands out a node makes a new handle. Its Qt parent is
// the engine.
class ReportElement : public ReportNodeObject
{
    Q_OBJECT

public:
    ReportElement(Report::INode* node, QScriptEngine* engine);

public slots:
    // Marks the node's own text as left out of test comparisons.
    void excludeFromTest(bool exclude = true);

protected:
    // The number 0 for a node of the wrong kind.
    QVariant wrap(Report::INode* node) override;

private:
    QScriptEngine* m_engine;
};

// A report style sheet as legacy scripts see it; it never owns the sheet.
class ReportStyleSheet : public ReportStyleSheetObject
{
    Q_OBJECT

public:
    ReportStyleSheet(Report::CssStyleSheet* styleSheet, QScriptEngine* engine);

protected:
    QVariant wrapStyle(Report::CssStyle* style) override;

private:
    QScriptEngine* m_engine;
};

// One rule of a style sheet; the rule belongs to its sheet.
class ReportStyle : public ReportStyleObject
{
    Q_OBJECT

public:
    ReportStyle(Report::CssStyle* style, QScriptEngine* engine);

private:
    QScriptEngine* m_engine;
};

} // namespace ScriptObjects
