// The interface of every way a report leaves the program: a file, a
// printer, the clipboard. A caller sets the options, hands over documents
// with WriteDoc, then saves or paints the result and collects the error and
// the layout messages. Runs in the caller's thread.
#pragma once

#include "report/layout/layoutmsg.h"

#include <QList>
#include <QObject>
#include <QString>

class IFileProvider;

namespace Report {

class DocumentNode;
class ICssStyleSheet;

class IReportOut : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IReportOut() override;

    // Empty when there is none.
    virtual QString GetError() const = 0;
    // The messages of every layout done so far, then the output's own.
    virtual QList<LayoutMsg> GetLayoutMessages() const = 0;
    virtual bool HasError() const = 0;
    // The document and the style sheet stay the caller's; the provider
    // serves the images and must outlive the call.
    virtual bool WriteDoc(
        const DocumentNode& document, const ICssStyleSheet* styleSheet, IFileProvider* fileProvider)
        = 0;

public slots:
    // Asks a running layout to stop.
    virtual void CancelTask() = 0;

signals:
    // 0 to 1000.
    void LayoutProgressChanged(int pos);
};

} // namespace Report
