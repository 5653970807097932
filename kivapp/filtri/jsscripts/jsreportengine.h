#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

class IFileProvider;
class QJSEngine;

namespace Report {
class CssStyleSheet;
class DocumentNode;
}

namespace JsScripts {

// "Kivara.Report": makes report documents and style sheets and shows them
// in the print preview. It keeps a share of every document and sheet it
// made for the engine's life, and the preview keeps its own while it shows
// them, so no element of a shown report dangles and none leaks. Its Qt
// parent is the engine. Main thread.
class JsReportEngine : public QObject
{
    Q_OBJECT

public:
    explicit JsReportEngine(QJSEngine* engine);
    ~JsReportEngine() override;

    void setFileProvider(std::shared_ptr<IFileProvider> provider) { m_fileProvider = provider; }

public slots:
    QJSValue newReport(const QString& title = QString());
    QJSValue newStyleSheet();
    // The sheet, or the message text when the file cannot be read.
    QJSValue newStyleSheet(const QString& file);
    // Only a whole document with a style sheet; anything else does nothing.
    void preview(const QJSValue& document, const QJSValue& stylesheet);
    // The add-on that a refresh of the preview runs again.
    void setScriptPath(const QString& path) { m_scriptPath = path; }

private:
    QSharedPointer<Report::CssStyleSheet> makeStyleSheet();
    QJSValue wrapStyleSheet(Report::CssStyleSheet* sheet);

    QJSEngine* m_engine;
    QString m_scriptPath;
    std::shared_ptr<IFileProvider> m_fileProvider;
    QList<QSharedPointer<Report::DocumentNode>> m_documents;
    QList<QSharedPointer<Report::CssStyleSheet>> m_styleSheets;
};

} // namespace JsScripts
