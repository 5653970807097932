#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <memory>

class IFileProvider;
class QObject;

namespace Report {
class CssStyleSheet;
class DocumentNode;
}

// The report documents and style sheets that one script engine made, for
// either engine's "Report" object. It keeps a share of each for the
// engine's life and the preview keeps its own while it shows them, so that
// nothing a shown report uses dangles and nothing leaks. Main thread.
class ScriptReports
{
public:
    // What becomes of a sheet whose file the provider cannot read.
    enum class UnreadSheet { Kept, Dropped };

    ScriptReports();
    ~ScriptReports();

    void setFileProvider(std::shared_ptr<IFileProvider> provider) { m_fileProvider = provider; }
    const std::shared_ptr<IFileProvider>& fileProvider() const { return m_fileProvider; }
    // The add-on that a refresh of the preview runs again.
    void setScriptPath(const QString& path) { m_scriptPath = path; }

    Report::DocumentNode* newReport(const QString& title);
    // With the default styles of every script sheet.
    Report::CssStyleSheet* newStyleSheet();
    // Also the file read into it through the provider, when there is one;
    // null when the provider has no readable device for it.
    Report::CssStyleSheet* newStyleSheet(const QString& file, UnreadSheet unread);
    // Only a document element over a whole document with a style sheet
    // object, both made here; anything else does nothing.
    void preview(const QObject* documentElement, const QObject* styleSheetObject) const;

private:
    QString m_scriptPath;
    std::shared_ptr<IFileProvider> m_fileProvider;
    QList<QSharedPointer<Report::DocumentNode>> m_documents;
    QList<QSharedPointer<Report::CssStyleSheet>> m_styleSheets;
};
