#pragma once

#include "ui/kivapp/flex/flexbasewindow.h"

class FInventory;

// The window of inventory documents: a utilities menu with recheck all,
// import and export, and the labels menu among the add-on items. GUI thread
// only.
class FInventoryBaseWindow : public FlexBaseWindow
{
    Q_OBJECT

public:
    FInventoryBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    FInventory* GetFInventory() const;
    void retranslateUi() override;

public slots:
    void RicalcolaTutto() override;
    void Export();
    void Import();

protected:
    void CreateActions() override;
    void CreateMenus() override;

private:
    QAction* importAction = nullptr;
    QAction* exportAction = nullptr;
};
