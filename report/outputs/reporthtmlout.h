// Writes a report document as one XHTML file with its style sheet in a style
// element; nothing is laid out. The text of the last WriteDoc is kept and can
// be saved any number of times. A file is replaced only by a complete new
// one. Runs in the caller's thread.
#pragma once

#include "report/outputs/ireportout.h"

class QIODevice;
class QTextStream;

namespace Report {

class ReportHtmlOut : public IReportOut
{
    Q_OBJECT

public:
    ReportHtmlOut();
    ~ReportHtmlOut() override;

    QString GetError() const override { return QString(); }
    QList<LayoutMsg> GetLayoutMessages() const override { return {}; }
    bool HasError() const override { return false; }
    // The file provider is not used: images keep their paths.
    bool WriteDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet,
        IFileProvider* fileProvider) override;

    // False, keeping any previous file, when the file cannot be written whole.
    virtual bool Save(const QString& fileName);
    // UTF-8 without byte-order mark; an empty text writes nothing.
    virtual bool Save(QIODevice& device);
    // False when the stream failed.
    virtual bool Save(QTextStream& stream);

    const QString& GetHtml() const { return html; }

public slots:
    void CancelTask() override;

signals:
    void TaskCanceled();

protected:
    // The whole file into the kept text, with the visitor's options.
    void writeDocument(const DocumentNode& document, const ICssStyleSheet* styleSheet, int options);

private:
    QString html;
};

} // namespace Report
