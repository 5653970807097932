#pragma once

#include "ui/kivdatawindow.h"

class QAction;
class QMenu;

// The window of the flexible table applications. Subclasses fill the
// utilities menu, the recheck-all action and the labels menu. GUI thread only.
class FlexBaseWindow : public KivDataWindow
{
    Q_OBJECT

public:
    FlexBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void retranslateUi() override;

public slots:
    virtual void RicalcolaTutto() { }

protected:
    virtual void CreateMenus() { }

    QMenu* utilitiesMenu = nullptr;
    QAction* ricalcolaTuttoAction = nullptr;
    QMenu* labelsMenu = nullptr;
};
