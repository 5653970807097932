#pragma once

#include "ui/documentwindow/kivdatawindow.h"

class ContProsp1;
class QAction;
class QMenu;

// The window of a report layout: its Report menu rechecks the layout, the
// same command the main window's recheck runs here. GUI thread only.
class ProspBaseWindow : public KivDataWindow
{
    Q_OBJECT

public:
    ProspBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    ContProsp1* GetProspetto() const;
    void retranslateUi() override;

    QAction* actionRicontrollaContabilita = nullptr;

public slots:
    void AggiornaActions() override;
    void RicontrollaContabilita() override;
    bool OpenHelp() override;

protected:
    void CreateActions() override;
    void CreateMenues() override;

private:
    QMenu* menuReport = nullptr;
};
