#pragma once

#include "ui/kivapp/flex/flexbasewindow.h"

class FTimesheet;
class QAction;

// The window of timesheet documents: a utilities menu with the time series
// and recheck all. GUI thread only.
class FTimesheetWindow : public FlexBaseWindow
{
    Q_OBJECT

public:
    FTimesheetWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    FTimesheet* GetFTimesheet() const;
    void retranslateUi() override;

    QAction* actionCreateTimeSeries = nullptr;
    QAction* actionReport1 = nullptr;

public slots:
    virtual void CreateTimeSeries();
    virtual void Report1();
    void RicalcolaTutto() override;

protected:
    void CreateActions() override;
    void CreateMenus() override;
};
