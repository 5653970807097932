/*
 * Runs the invoice commands of a document window: showing the computed invoice of the current row,
 * running a print or export script on it, and opening the templates and archive tables. The chosen
 * template, held in invoiceTemplate, is joined to a suffix to name the script, which is sought in
 * the program's folder first and beside the document second. Invoices travel as JSON text, from
 * the engine to a script or through calcolata to the text viewer. A JSON file picked by the user
 * takes that last path too, without touching the document.
 */
#include "ui/kivapp/flex/invoicesbasewindow.h"

#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/flex/flextext.h"
#include "kivapp/invoices/invoices.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "system/systemmsg.h"
#include "system/textdef.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace {

// Stems of script file names, not titles: invoice_full with the suffix _print.js gives
// invoice_full_print.js. Changing one means renaming the scripts.
const QString templateFull = QStringLiteral("invoice_full");
const QString templateSimple = QStringLiteral("invoice_simple");

// Asked before a script that lies beside the document, not among the
// program's own, runs: a received document may bring it.
class ScriptBesideDocumentQuestion : public TextDef
{
public:
    ScriptBesideDocumentQuestion(const QString& document, const QString& script)
        : TextDef("InvoicesBaseWindow", -1)
    {
        setRow("INVOICE_SCRIPT_BESIDE_DOCUMENT",
            "The script %2 is not one of the program's invoice scripts; it lies in the "
            "folder of the document %1. A script runs with your rights on your files. "
            "Run it?",
            nullptr, true);
        // Added in the order of the numbers, not of the sentence: the document is %1 and the
        // script %2, though %2 is read first.
        addArg(document);
        addArg(script);
    }
};

// The invoice computed, or the reader's report, as indented JSON: its first
// line is a lone bracket, so the viewer shows it as plain text whatever the
// invoice's texts hold.
QString calcolata(const QString& json)
{
    JSonInvoice fattura;
    fattura.Parse(json);
    if (!fattura.Error())
        fattura.Calcola();
    return fattura.toJsonString(QJsonDocument::Indented);
}

} // namespace

InvoicesBaseWindow::InvoicesBaseWindow(
    KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
    InvoicesBaseWindow::CreateActions();
    InvoicesBaseWindow::CreateMenus();
    InvoicesBaseWindow::retranslateUi();
    // Comes after CreateActions, since the action must exist to be checked. setChecked does not
    // emit triggered, so the field has to be set by hand as well.
    invoiceTemplate = templateFull;
    actionInvoiceTemplate1->setChecked(true);
}

Invoices* InvoicesBaseWindow::GetInvoices() const
{
    return qobject_cast<Invoices*>(GetKivAction());
}

QString InvoicesBaseWindow::GetCurrentInvoice() const
{
    Invoices* motore = GetInvoices();
    TabDatiView* vista = CurrentTabDatiView();
    // The table's id decides, so a view of contacts or products gives an empty string rather than
    // the invoice with the same row number.
    if (!motore || !vista || !vista->GetTabDati()
        || vista->GetTabDati()->GetId() != Invoices::IdInvoices)
        return QString();
    return motore->Invoice_Get(vista->currentRow());
}

void InvoicesBaseWindow::CreateActions()
{
    actionRicalcolaTutto = creaActionRicalcolaTutto(0);
    actionOpenInvoice = new QAction(this);
    connect(actionOpenInvoice, &QAction::triggered, this, &InvoicesBaseWindow::OpenInvoice);
    actionPrintInvoice = new QAction(this);
    connect(actionPrintInvoice, &QAction::triggered, this, &InvoicesBaseWindow::PrintInvoice);
    actionExportInvoice = new QAction(this);
    connect(actionExportInvoice, &QAction::triggered, this, &InvoicesBaseWindow::ExportInvoice);
    actionShowInvoicesTemplates = new QAction(this);
    connect(actionShowInvoicesTemplates, &QAction::triggered, this,
        &InvoicesBaseWindow::ShowInvoicesTemplates);
    actionShowInvoicesArchive = new QAction(this);
    connect(actionShowInvoicesArchive, &QAction::triggered, this,
        &InvoicesBaseWindow::ShowInvoicesArchive);

    groupInvoiceTemplates = new QActionGroup(this);
    // Exclusive, so checking one template unchecks the other and neither slot has to clear its
    // rival.
    groupInvoiceTemplates->setExclusive(true);
    // Template names, never translated.
    actionInvoiceTemplate1 = new QAction(QStringLiteral("Invoice template full"), this);
    actionInvoiceTemplate1->setCheckable(true);
    groupInvoiceTemplates->addAction(actionInvoiceTemplate1);
    connect(actionInvoiceTemplate1, &QAction::triggered, this,
        &InvoicesBaseWindow::SelectInvoiceTemplate1);
    actionInvoiceTemplate2 = new QAction(QStringLiteral("Invoice template simple"), this);
    actionInvoiceTemplate2->setCheckable(true);
    groupInvoiceTemplates->addAction(actionInvoiceTemplate2);
    connect(actionInvoiceTemplate2, &QAction::triggered, this,
        &InvoicesBaseWindow::SelectInvoiceTemplate2);
}

void InvoicesBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    // This window fills menuInvoices in place of menuUtilities, which stays null and is skipped by
    // the base retranslateUi.
    menuInvoices = new QMenu(this);
    menuInvoices->addAction(actionOpenInvoice);
    menuInvoices->addAction(actionPrintInvoice);
    menuInvoices->addAction(actionExportInvoice);
    menuInvoices->addSeparator();
    menuInvoices->addAction(actionShowInvoicesTemplates);
    menuInvoices->addAction(actionShowInvoicesArchive);
    menuInvoices->addSeparator();
    menuInvoices->addAction(actionInvoiceTemplate1);
    menuInvoices->addAction(actionInvoiceTemplate2);
    menuInvoices->addSeparator();
    menuInvoices->addAction(actionRicalcolaTutto);
    applicationMenus.append(menuInvoices);
    aggiungiMenuEtichette();
}

void InvoicesBaseWindow::retranslateUi()
{
    FlexBaseWindow::retranslateUi();
    // One test stands for all the actions below, because the constructor makes them before this
    // menu.
    if (!menuInvoices)
        return;
    menuInvoices->setTitle(tr("&Invoices"));
    actionOpenInvoice->setText(tr("Open invoice..."));
    actionPrintInvoice->setText(tr("Print invoice..."));
    actionExportInvoice->setText(tr("Export invoice..."));
    actionShowInvoicesTemplates->setText(tr("Invoices templates"));
    actionShowInvoicesArchive->setText(tr("Invoices archive"));
    // Replaces the recheck text that the base call above has just set.
    actionRicalcolaTutto->setText(tr("Recalculate all"));
}

void InvoicesBaseWindow::AggiornaViewActions()
{
    FlexBaseWindow::AggiornaViewActions();
    // Covers an update that arrives before CreateActions has made the actions; the three invoice
    // actions are made together, so testing one is enough.
    if (!actionOpenInvoice)
        return;
    // Contacts and products switch the three actions off and the invoice table switches them on.
    // At any other position the method returns early and they keep their last state.
    bool abilitate = false;
    if (IsCurrentPosition(Invoices::IdContacts, -1, 0)
        || IsCurrentPosition(Invoices::IdProducts, -1, 0))
        abilitate = false;
    else if (IsCurrentPosition(Invoices::IdInvoices, -1, 0))
        abilitate = true;
    else
        return;
    actionOpenInvoice->setEnabled(abilitate);
    actionPrintInvoice->setEnabled(abilitate);
    actionExportInvoice->setEnabled(abilitate);
}

bool InvoicesBaseWindow::OpenHelp()
{
    return OpenHelpOfTable(QStringLiteral("invoices"));
}

void InvoicesBaseWindow::RicalcolaTutto()
{
    if (Invoices* motore = GetInvoices()) {
        motore->RicalcolaTutto();
        emit currentChanged();
    }
}

void InvoicesBaseWindow::SelectInvoiceTemplate1()
{
    invoiceTemplate = templateFull;
    actionInvoiceTemplate1->setChecked(true);
}

void InvoicesBaseWindow::SelectInvoiceTemplate2()
{
    invoiceTemplate = templateSimple;
    actionInvoiceTemplate2->setChecked(true);
}

QString InvoicesBaseWindow::InvoiceScriptPath(const QString& suffix) const
{
    KivCartella* documento = GetKivCartella();
    // For example invoice_simple and _export.js give invoice_simple_export.js.
    const QString nome = invoiceTemplate + suffix;
    // Only a plain file name: the template never names a folder.
    if (!documento || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))
        || nome.contains(QLatin1String("..")))
        return QString();
    // The program's own script wins over one of the same name beside the document.
    const QString proprio = QDir(Pr2App::GetStandardDirectory(24)).filePath(nome);
    if (QFileInfo(proprio).isFile())
        return proprio;
    // Not tested for existence: the caller must check the file, and must ask before running it.
    return documento->absoluteFilePath(nome);
}

void InvoicesBaseWindow::PrintInvoice()
{
    runInvoiceScript(QStringLiteral("_print.js"), false);
}

void InvoicesBaseWindow::ExportInvoice()
{
    runInvoiceScript(QStringLiteral("_export.js"), true);
}

void InvoicesBaseWindow::runInvoiceScript(const QString& suffix, bool esporta)
{
    Invoices* motore = GetInvoices();
    KivCartella* documento = GetKivCartella();
    TabDatiView* vista = CurrentTabDatiView();
    // Taken from the document, not from the view; IsCurrentPosition then makes sure that the view
    // stands on this table, so that its row number fits.
    KDTabDati* tabella = documento ? documento->GetTabDati(Invoices::IdInvoices) : nullptr;
    if (!motore || !tabella || !IsCurrentPosition(Invoices::IdInvoices, -1, 0) || !vista)
        return;
    const int riga = vista->currentRow();
    // Rows count from 0: with 3 rows, 0 to 2 pass and 3 is refused. An empty table refuses every
    // row.
    if (riga < 0 || riga >= tabella->GetRigheMap(KDTabDati::ListaBase)->count())
        return;

    FilterContext contesto(nullptr, QString(), -1, QString());
    FilterTools::CompletaFilterContext(contesto, this);

    const QString path = InvoiceScriptPath(suffix);
    if (path.isEmpty())
        return;
    // Tested before the question, so the user is never asked about a script that does not exist.
    if (!QFileInfo(path).isFile()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_CMDFILENONTROVATO, -1).addArg(path), documento);
        return;
    }
    // Must be built exactly as in InvoiceScriptPath. If the two expressions drift apart, the
    // program's own scripts would no longer match and would raise the question too.
    const bool proprio
        = path == QDir(Pr2App::GetStandardDirectory(24)).filePath(invoiceTemplate + suffix);
    // Any answer other than yes ends the command before the script is loaded or given data.
    if (!proprio
        && IUserPrompt::Get()->Question(ScriptBesideDocumentQuestion(
               documento->GetTestoCaption(true), QFileInfo(path).fileName()))
            != IUserPrompt::RispostaYes)
        return;

    // The invoice is fetched only now, when the script is found and allowed to run.
    contesto.SetData(motore->Invoice_Get(riga));
    // Lives on the stack, so the filter is gone once this method returns.
    JsScriptFilter script(path);
    if (esporta)
        FilterTools::EseguiEsporta(&script, contesto, this);
    else
        FilterTools::EseguiCommand(&script, contesto, this);
}

void InvoicesBaseWindow::OpenInvoice()
{
    Invoices* motore = GetInvoices();
    TabDatiView* vista = CurrentTabDatiView();
    KDTabDati* tabella = vista ? vista->GetTabDati() : nullptr;
    if (!motore || !tabella || tabella->GetId() != Invoices::IdInvoices)
        return;
    const int riga = vista->currentRow();
    // The whole table is tested before the single row; either protection posts its message and
    // stops before the dialog.
    if (tabella->IsTabProtetta()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_TABPROT, -1), nullptr);
        return;
    }
    if (tabella->IsRigaProtetta(riga)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_RIGHEPROT, -1), nullptr);
        return;
    }
    // With a table whose XML name is T and row 4 this becomes "modify T 4". OpenInvoiceDialog
    // splits it at the spaces and wants exactly three parts, so an XML name holding a space would
    // be turned down there.
    QString comando = QStringLiteral("modify %table %row");
    comando.replace(QLatin1String("%table"), tabella->GetNameXML(), Qt::CaseSensitive);
    comando.replace(QLatin1String("%row"), QString::number(riga), Qt::CaseSensitive);
    OpenInvoiceDialog(comando);
}

QString InvoicesBaseWindow::OpenInvoiceDialog(const QString& command)
{
    Invoices* motore = GetInvoices();
    const QStringList parti = command.split(QLatin1Char(' '));
    if (!motore || !motore->tabInvoices || parti.size() != 3
        || parti.at(0) != QLatin1String("modify")
        || parti.at(1) != motore->tabInvoices->GetNameXML())
        return QString();
    // The row is checked again because the command is plain text: "modify T -1" parses as a number
    // but is refused as negative, and so is a row at or past the count.
    bool numero = false;
    const int riga = parti.at(2).toInt(&numero);
    if (!numero || riga < 0
        || riga >= motore->tabInvoices->GetRigheMap(KDTabDati::ListaBase)->count())
        return QString();
    DlgTextViewer::ShowText(tr("Invoice"), calcolata(motore->Invoice_Get(riga)));
    return QString();
}

void InvoicesBaseWindow::ShowInvoicesTemplates()
{
    KivCartella* documento = GetKivCartella();
    if (!documento || !GetInvoices())
        return;
    // May be null, and then nothing opens.
    KDTabDati* esempi = documento->CreateTabDatiEsempi(Invoices::IdInvoices);
    if (!esempi)
        return;
    // Named before it is shown, in the document's current language.
    esempi->SetName(TipoNomeCampoCrea(
        FlexText(FlexText::TAB_INVOICES_TEMPLATES, -1), documento->LangCurrent()));
    ShowKivDataUnit(esempi, -1, 0);
}

void InvoicesBaseWindow::ShowInvoicesArchive()
{
    KivCartella* documento = GetKivCartella();
    // The archive is only asked for when the document has the invoice table.
    if (!documento || !GetInvoices() || !documento->GetTabDati(Invoices::IdInvoices))
        return;
    if (KDTabDati* archivio = documento->CreateTabDatiArchivio(Invoices::IdInvoices, 3))
        ShowKivDataUnit(archivio, -1, 0);
}

bool InvoicesBaseWindow::LeggiFileInvoice(const QString& nome, QString& testo, QString& errore)
{
    // Both results are cleared first: after a failure the text is empty and the error filled,
    // after a success the other way round, except that an empty file gives an empty text.
    testo.clear();
    errore.clear();
    const QFileInfo info(nome);
    if (!info.exists()) {
        errore = SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1).translate(nullptr)
            + QLatin1String(": ") + nome;
        return false;
    }
    // A folder passes the test for existence, so it is told apart here.
    if (!info.isFile()) {
        errore = nome + QLatin1String(": ") + tr("not a file");
        return false;
    }
    // A file of exactly the limit is still read; one byte more is refused, before it is opened.
    if (info.size() > MaxInvoiceFileSize) {
        errore = tr("%1 is larger than 10 MB and is not read as an invoice.").arg(nome);
        return false;
    }
    QFile file(nome);
    if (!file.open(QIODevice::ReadOnly)) {
        errore = nome + QLatin1String(": ") + file.errorString();
        return false;
    }
    // Read by its size, never more than the cap: the file may grow meanwhile.
    const QByteArray bytes = file.read(qMin(info.size(), MaxInvoiceFileSize));
    // A failed read can return no bytes, just as an empty file does; only the error state tells
    // them apart.
    if (file.error() != QFileDevice::NoError) {
        errore = nome + QLatin1String(": ") + file.errorString();
        return false;
    }
    // Bytes that are not valid UTF-8 become replacement characters and raise no error here.
    testo = QString::fromUtf8(bytes);
    return true;
}

void InvoicesBaseWindow::CalculateInvoice()
{
    // May be null: the dialog then gets no starting folder and the chosen one is not remembered.
    ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    const QString nome = QFileDialog::getOpenFileName(this, QString(),
        impostazioni ? impostazioni->OpenFileLastDirectory : QString(),
        QStringLiteral("JSon (*.json)"));
    // An empty name means that the dialog was cancelled.
    if (nome.isEmpty())
        return;
    // Stored before reading, so the folder is remembered even when the file turns out to be
    // unreadable.
    if (impostazioni)
        impostazioni->OpenFileLastDirectory = TipoFile::EstraiPath(nome);
    QString testo;
    QString errore;
    if (!LeggiFileInvoice(nome, testo, errore))
        return;
    DlgTextViewer::ShowText(calcolata(testo));
}
