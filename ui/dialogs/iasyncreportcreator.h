#pragma once

#include <QObject>

// Builds a report again that arrived in the print preview as a finished
// document (a script's report): the preview calls it on Refresh, and the
// new document reaches the preview through its usual entry points.
// GUI thread only.
class IAsyncReportCreator : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    virtual void CreateDocumentAsync() = 0;
};
