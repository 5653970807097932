#pragma once

#include "ui/kivapp/flex/flexbasewindow.h"

class FFileListing;

// The window of file listings: Utilities reads a directory into the list and
// hashes the listed files again; the labels menu among the add-on items.
// Its two commands stay in English. GUI thread only.
class FFileListingBaseWindow : public FlexBaseWindow
{
    Q_OBJECT

public:
    FFileListingBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    FFileListing* GetFFileListing() const;
    void retranslateUi() override;

    QAction* actionReadFileInfo = nullptr;
    QAction* actionCalculateHash = nullptr;

public slots:
    void RicalcolaTutto() override;
    void CalculateHash();
    void ReadFileInfo();

protected:
    void CreateActions() override;
    void CreateMenus() override;
};
