#pragma once

#include "ui/kivdatawindow.h"

class Flex;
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

    // The engine of the window's document; null for another engine.
    Flex* GetFlex() const;

public slots:
    // Offers the tables with rows to archive and archives the chosen ones as
    // one undo step; false when cancelled or nothing can be archived.
    bool Archivia_DatiTabella();
    void SortContattiPerCognomeNome();
    virtual void RicalcolaTutto();

protected:
    virtual void CreateMenus() { }

    QMenu* utilitiesMenu = nullptr;
    QAction* ricalcolaTuttoAction = nullptr;
    QMenu* labelsMenu = nullptr;
};
