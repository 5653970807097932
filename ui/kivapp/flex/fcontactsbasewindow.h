#pragma once

#include "ui/kivapp/flex/flexbasewindow.h"

class FContacts;
class TipoRiga;

// The window of address books: Utilities with recheck all, the archive
// submenu, the synchronisation submenu and the e-mail list, and the labels
// menu among the add-on items. GUI thread only.
class FContactsBaseWindow : public FlexBaseWindow
{
    Q_OBJECT

public:
    FContactsBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    FContacts* GetFContacts() const;
    void retranslateUi() override;

    // The e-mail addresses of a row: its home, work and other e-mail cells,
    // split at ";", a "label:" prefix dropped, trimmed.
    static QStringList EmailDellaRiga(const TipoRiga& riga);

    QMenu* menuGoogle = nullptr;
    QAction* actionGoogleDownload = nullptr;
    QAction* actionGoogleSend = nullptr;
    QAction* actionCopiaEmail = nullptr;

public slots:
    // The addresses of all or of the selected rows, each once, joined with
    // the chosen delimiter, go to the clipboard.
    void CopyEmail();
    void RicalcolaTutto() override;
    virtual void GoogleSend();
    virtual void GoogleDownload();

protected:
    void CreateActions() override;
    void CreateMenus() override;
};
