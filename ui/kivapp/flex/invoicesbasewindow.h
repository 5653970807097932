#pragma once

#include "ui/kivapp/flex/flexbasewindow.h"

class Invoices;

// The window of an invoices document: it opens on the Invoices table, its
// Utilities recheck every invoice, and its invoice commands act on the
// invoice of the current row. GUI thread only.
class InvoicesBaseWindow : public FlexBaseWindow
{
    Q_OBJECT

public:
    InvoicesBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    Invoices* GetInvoices() const;
    // The JSON of the current row's invoice; empty unless the current table
    // is the Invoices table and its row exists.
    QString GetCurrentInvoice() const;

public slots:
    void RicalcolaTutto() override;

protected:
    void CreateActions() override;
    void CreateMenus() override;
};
