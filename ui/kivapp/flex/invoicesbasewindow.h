#pragma once

#include "ui/kivapp/flex/flexbasewindow.h"

#include <QString>

class Invoices;
class QAction;
class QActionGroup;
class QMenu;

// The window of an invoices document: the Invoices menu opens, prints and
// exports the invoice of the current row through the chosen template's
// scripts, shows the memorized invoice templates and the archive and
// recalculates all; the labels menu is among its add-on items. GUI thread
// only.
class InvoicesBaseWindow : public FlexBaseWindow
{
    Q_OBJECT

public:
    // The largest invoice file CalculateInvoice reads.
    static constexpr qint64 MaxInvoiceFileSize = 10 * 1024 * 1024;

    InvoicesBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    Invoices* GetInvoices() const;
    Invoices* GetInvoicesApp() const { return GetInvoices(); }
    // The JSON of the current row's invoice; empty unless the current table
    // is the Invoices table and its row exists.
    QString GetCurrentInvoice() const;
    // "invoice_full" or "invoice_simple".
    const QString& GetInvoiceTemplate() const { return invoiceTemplate; }
    // The script of the current template with the suffix: the program's
    // own, else the file of that name beside the document (which may not
    // exist). Empty without document.
    QString InvoiceScriptPath(const QString& suffix) const;

    // The text of an invoice file as UTF-8; false with the message for a
    // missing, unreadable or too large file.
    static bool LeggiFileInvoice(const QString& nome, QString& testo, QString& errore);

    void retranslateUi() override;

    QMenu* menuInvoices = nullptr;
    QAction* actionOpenInvoice = nullptr;
    QAction* actionPrintInvoice = nullptr;
    QAction* actionExportInvoice = nullptr;
    QAction* actionShowInvoicesTemplates = nullptr;
    QAction* actionShowInvoicesArchive = nullptr;
    QActionGroup* groupInvoiceTemplates = nullptr;
    QAction* actionInvoiceTemplate1 = nullptr;
    QAction* actionInvoiceTemplate2 = nullptr;

public slots:
    void AggiornaViewActions() override;
    bool OpenHelp() override;
    void RicalcolaTutto() override;
    virtual void SelectInvoiceTemplate1();
    virtual void SelectInvoiceTemplate2();
    // Computes an invoice read from a JSON file and shows it; the document
    // is neither read nor changed.
    virtual void CalculateInvoice();
    virtual void ExportInvoice();
    virtual void OpenInvoice();
    virtual void ShowInvoicesArchive();
    virtual void ShowInvoicesTemplates();
    virtual void PrintInvoice();

public:
    // Receives "modify <table> <row>" from OpenInvoice and shows that row's
    // invoice, computed, in the text viewer; returns an empty text.
    virtual QString OpenInvoiceDialog(const QString& command);

protected:
    void CreateActions() override;
    void CreateMenus() override;

private:
    // Print and export: the current row's invoice as input of the script
    // with the suffix; a script found beside the document runs only after
    // the user said Yes.
    void runInvoiceScript(const QString& suffix, bool esporta);

    QString invoiceTemplate;
};
