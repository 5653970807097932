#pragma once

#include "ui/kivapp/flex/flexbasewindow.h"

class FCsvEditor;

// The window of CSV documents: Utilities imports a CSV file into the table
// and exports its visible columns; the labels menu among the add-on items.
// GUI thread only.
class FCsvEditorBaseWindow : public FlexBaseWindow
{
    Q_OBJECT

public:
    FCsvEditorBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    FCsvEditor* GetFCsvEditor() const;
    void retranslateUi() override;

    QAction* actionImport = nullptr;
    QAction* actionExport = nullptr;

public slots:
    void RicalcolaTutto() override;
    void Export();
    void Import();

protected:
    void CreateActions() override;
    void CreateMenus() override;
};
