#pragma once

#include "kivapp/filtri/core/scriptreports.h"

#include <QJSValue>
#include <QObject>
#include <QString>

#include <memory>

class IFileProvider;
class QJSEngine;

namespace Report {
class CssStyleSheet;
}

namespace JsScripts {

// "Kivara.Report": makes report documents and style sheets and shows them
// in the print preview (ScriptReports). A sheet file the provider cannot
// read gives the message with the file's name. Its Qt parent is the
// engine. Main thread.
class JsReportEngine : public QObject
{
    Q_OBJECT

public:
    explicit JsReportEngine(QJSEngine* engine);
    ~JsReportEngine() override;

    void setFileProvider(std::shared_ptr<IFileProvider> provider)
    {
        m_reports.setFileProvider(provider);
    }

public slots:
    QJSValue newReport(const QString& title = QString());
    QJSValue newStyleSheet();
    // The sheet, or the message text when the file cannot be read.
    QJSValue newStyleSheet(const QString& file);
    // Only a whole document with a style sheet; anything else does nothing.
    void preview(const QJSValue& document, const QJSValue& stylesheet);
    // The add-on that a refresh of the preview runs again.
    void setScriptPath(const QString& path) { m_reports.setScriptPath(path); }

private:
    QJSValue wrapStyleSheet(Report::CssStyleSheet* sheet);

    QJSEngine* m_engine;
    ScriptReports m_reports;
};

} // namespace JsScripts
