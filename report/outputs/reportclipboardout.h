// Puts a report on the clipboard as HTML and as plain text; nothing is laid
// out. Main thread (the clipboard's).
#pragma once

#include "report/outputs/ireportout.h"

namespace Report {

class ReportClipboardOut : public IReportOut
{
    Q_OBJECT

public:
    ReportClipboardOut();
    ~ReportClipboardOut() override;

    QString GetError() const override { return QString(); }
    QList<LayoutMsg> GetLayoutMessages() const override { return {}; }
    bool HasError() const override { return hasError; }
    // The file provider is not used. False when the HTML could not be made.
    bool WriteDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet,
        IFileProvider* fileProvider) override;
    // False without a clipboard (no GUI application).
    virtual bool SaveToClipboard();

    const QString& GetPlainText() const { return plainText; }
    const QString& GetHtml() const { return html; }

public slots:
    // Nothing to cancel: this output never lays out.
    void CancelTask() override { }

private:
    bool hasError = false;
    QString plainText;
    QString html;
};

} // namespace Report
