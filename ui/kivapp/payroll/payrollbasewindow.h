#pragma once

#include "ui/documentwindow/kivdatawindow.h"

class Payroll;
class QAction;
class QMenu;

// The window of a payroll document: one menu with the two recalculations.
// Its texts stay in English. GUI thread only.
class PayrollBaseWindow : public KivDataWindow
{
    Q_OBJECT

public:
    PayrollBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    Payroll* GetPayroll() const;
    void retranslateUi() override;

    QAction* actionRicalcolaFormula = nullptr;
    QAction* actionRicalcolaMovimenti = nullptr;

public slots:
    bool OpenHelp() override;
    virtual void RicalcolaFormula();
    virtual void RicalcolaMovimenti();

protected:
    void CreateActions() override;
    void CreateMenus();

private:
    QMenu* menuPayroll = nullptr;
};
