#pragma once

#include "ui/dialogs/iasyncreportcreator.h"

#include <QPointer>
#include <QString>

class KivDataWindow;

// Builds a script's report again by running the add-on at a path on the
// document window that was current when the report was made, or on none when
// no window was current. The window is only followed: once it is closed, a
// refresh runs nothing. GUI thread only.
class AsyncScriptReportCreator : public IAsyncReportCreator
{
    Q_OBJECT

public:
    explicit AsyncScriptReportCreator(const QString& path);

public slots:
    // The add-on shows its new report in the preview, which replaces the
    // one shown; an add-on the library no longer holds runs nothing.
    void CreateDocumentAsync() override;

private:
    QString path;
    QPointer<KivDataWindow> window;
    bool hadWindow = false;
};
