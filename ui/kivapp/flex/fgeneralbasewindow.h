#pragma once

#include "ui/kivapp/flex/flexbasewindow.h"

class FGeneral;

// The window of simple tables: Utilities rechecks all and archives, the
// labels menu among the add-on items. GUI thread only.
class FGeneralBaseWindow : public FlexBaseWindow
{
    Q_OBJECT

public:
    FGeneralBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    FGeneral* GetFGeneral() const;

public slots:
    void RicalcolaTutto() override;

protected:
    void CreateActions() override;
    void CreateMenus() override;
};
