#pragma once

#include "ui/kivapp/flex/flexbasewindow.h"

class FBiblio;

// The window of library registers: Utilities with recheck all, items
// return, the list of items not returned and the archive submenu, and the
// labels menu among the add-on items. GUI thread only.
class FBiblioBaseWindow : public FlexBaseWindow
{
    Q_OBJECT

public:
    FBiblioBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    FBiblio* GetFBiblio() const;
    void retranslateUi() override;

    QAction* actionRitornoLibri = nullptr;
    QAction* actionListItemsDue = nullptr;

public slots:
    void ListItemsDue();
    void RicalcolaTutto() override;
    void RitornoLibri();

protected:
    void CreateActions() override;
    void CreateMenus() override;
};
