// A new user makes each kind of document with a window of its own from the
// menus, as the program is delivered: File > New with a template or a blank
// file, or File > Open of another program's file. The document opens in its
// own window, its main command gives its figures, and it saves and opens
// again in the same window with the same figures.
#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/models/kivtablemodel.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/prompt/ifileopener.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/isetuptabelleprompt.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/flex/ftimesheet.h"
#include "kivapp/payroll/payroll.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "system/cstringnumero.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "tests/support/newfiledialog.h"
#include "tests/support/previewtext.h"
#include "tests/support/regionalsetup.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/dialogs/inputdatedialog.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/kivapp/cambi/cambibasewindow.h"
#include "ui/kivapp/contbase/dlgsoloperiodo.h"
#include "ui/kivapp/contbase/prospbasewindow.h"
#include "ui/kivapp/flex/fassetsbasewindow.h"
#include "ui/kivapp/flex/fcsveditorbasewindow.h"
#include "ui/kivapp/flex/ffilelistingbasewindow.h"
#include "ui/kivapp/flex/fgeneralbasewindow.h"
#include "ui/kivapp/flex/finventorybasewindow.h"
#include "ui/kivapp/flex/ftimesheetwindow.h"
#include "ui/kivapp/flex/invoicesbasewindow.h"
#include "ui/kivapp/payroll/payrollbasewindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/programsetup.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace newdocumenttypestest {

// A first start: nothing in the settings folder, the program's prompts.
struct FreshHome
{
    // The members are built first, in the order declared: the temporary folder, the saved
    // variable, then start. The body can therefore replace the variable without losing its old
    // value, and start exists before the services are started.
    FreshHome()
        : oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        // Set before the services start, so that settings are looked for in the empty folder and
        // not in the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        ToolMgr::Start();
        ProgramSetup::registerPrompts();
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Clear(0);
        // With the display off, messages do not stop the test for an answer; the report layout
        // case reads them from the message list instead.
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
    ~FreshHome()
    {
        // The prompts are process-wide hooks; they are cleared before the services stop, so the
        // next test starts without them.
        IUserPrompt::Set(nullptr);
        INuovaCartellaDlg::Set(nullptr);
        ISetupTabellePrompt::Set(nullptr);
        IFileDialogPrompt::Set(nullptr);
        IFileOpener::Set(nullptr);
        ToolMgr::Stop();
        // A null value means the variable was not set at all. It is then removed, since writing it
        // back would leave it defined but empty.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    // A copy would stop the services and restore the variable a second time.
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

    // The order counts: start is destroyed first of the three, but after the destructor's body has
    // stopped the services, and the folder goes last.
    const QTemporaryDir home;
    const QByteArray oldConfig;
    const CStart start;
};

// Today fixed for one test, so that a time series covers a known year.
struct FixedToday
{
    // The null date in the destructor takes the override back, also when a failed check returns
    // early.
    explicit FixedToday(const QDate& date) { CDate::SetTodayForTest(date); }
    ~FixedToday() { CDate::SetTodayForTest(QDate()); }
};

// Compares the beginning of the text, ampersand included, so a label that goes on after "&Save"
// still matches, and the first match wins. Null means no match; the test triggers the result
// directly, so the labels passed in have to exist.
QAction* menuAction(const QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text().startsWith(text))
            return action;
    }
    return nullptr;
}

// A cell committed through the grid's model, as the cell editor does; rows
// are added as the grid adds them when the cursor moves past the last one.
bool typeCell(KivDataWindow* window, int tableId, int row, int ncd, const QString& text)
{
    // Shows the table, adds missing rows and sends the text through setData with the edit role, so
    // a date has to be given in the regional form. False means that there is no table or view,
    // that the column has no index in the view shown, or that the model refused the value.
    KDTabDati* table = window->GetKivCartella()->GetTabDati(tableId);
    TabDatiView* view = table ? window->ShowKivDataUnit(table, -1, 0) : nullptr;
    if (!view)
        return false;
    if (table->GetNrRighe() <= row) {
        while (table->GetNrRighe() <= row)
            table->RigaAppend();
        // Row 1 in an empty table appends two rows, at counts 0 and 1. The reset comes after the
        // appending, so that the model knows the new rows when the index is asked for.
        table->NotifyViewResetTable();
    }
    KivTableModel* model = view->GetKivTableModel();
    const QModelIndex index = model->indexNcd(row, ncd);
    return index.isValid() && model->setData(index, text, Qt::EditRole);
}

// A date as the user types it, in the regional form.
QString shownDate(const char* date)
{
    // Takes the stored form, such as 20240101, and returns it as the current regional settings
    // write it, so the result depends on the RegionalSetup in force.
    return CStringNumero::ConvSNumToIntDate(QLatin1String(date));
}

// Reads the document's row list itself and not the window's model. A missing table or row yields a
// text naming both, such as "<no row 0 in table 110>", so a failed comparison tells what was
// absent and differs from an empty cell.
QString cell(KivCartella* document, int tableId, int row, int ncd)
{
    KDTabDati* table = document ? document->GetTabDati(tableId) : nullptr;
    const RigaList* rows = table ? table->GetRigheMap(RigaList::ListaBase) : nullptr;
    if (!rows || row < 0 || row >= rows->count())
        return QStringLiteral("<no row %1 in table %2>").arg(row).arg(tableId);
    return rows->at(row)->CampoDatiGetString(ncd);
}

// Brings a figure to two decimals, so a stored 8000 and a stored 8000.00 compare alike.
QString amount(const QString& text)
{
    return CDecimal(text).GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
}

// Returns the first row whose cell equals the text exactly, or -1 when there is no match or no
// table. That -1 may be passed on to cell, which answers with its marker text.
int rowWhere(KivCartella* document, int tableId, int ncd, const QString& value)
{
    KDTabDati* table = document ? document->GetTabDati(tableId) : nullptr;
    const RigaList* rows = table ? table->GetRigheMap(RigaList::ListaBase) : nullptr;
    for (int i = 0; rows && i < rows->count(); ++i) {
        if (rows->at(i)->CampoDatiGetString(ncd) == value)
            return i;
    }
    return -1;
}

// Must be called before the command that opens the dialog, since the command does not return until
// the dialog is closed. The date is captured by value because the callback runs after this
// function has returned.
void answerDate(const QDate& date)
{
    answerModal([date](QWidget* modal) {
        auto* dialog = qobject_cast<InputDateDialog*>(modal);
        // A dialog of another type is left unanswered here and reported as false.
        if (!dialog)
            return false;
        dialog->setDateValue(date);
        dialog->accept();
        return true;
    });
}

// Ties a data row to its case in runMainCommand and its case in keptFigure; a new kind needs an
// entry in both switches and a row of its own.
enum Kind {
    Assets,
    Timesheet,
    Rates,
    Invoice,
    PayrollRun,
    Inventory,
    CsvEditor,
    FileListing,
    SimpleTable,
    ReportLayout,
    Translations,
};

// The rates a history gives for two dates: before and after a new series.
QString ratesFound(KivCartella* document)
{
    // The two dates lie on either side of 1 July 2024, the date of the series made in
    // runMainCommand. June finds the rate typed without a date, 1.10, and August finds the dated
    // one, 1.05, which gives "1.10/1.05". A lookup without a result appears as "none", so the text
    // still shows which side failed.
    KDTabDati* rates = document ? document->GetTabDati(105) : nullptr;
    if (!rates)
        return QStringLiteral("<no rates table>");
    RigaList* rows = rates->GetRigheMap(RigaList::ListaBase);
    QStringList found;
    for (const char* date : { "20240601", "20240815" }) {
        TipoRiga row;
        if (StoricoCambi::TrovaRigaCambio_Storico_Diretto(
                *rows, QLatin1String(date), QString(), QStringLiteral("EUR"), row))
            found << CDecimal(row.CampoDatiGetString(1014)).GetAsQString(CArrotonda(2, 0));
        else
            found << QStringLiteral("none");
    }
    return found.join(QLatin1Char('/'));
}

QString invoiceJson()
{
    // The JSON states no total: 3 hours at 40.50, VAT included, have to be computed to 121.50 by
    // the program. The number, the customer's name and that amount are looked for again in the
    // printed invoice.
    const QJsonObject invoice {
        { "document_info",
            QJsonObject { { "number", "2024-1" }, { "description", "Garden work" },
                { "date", "2024-03-31" }, { "currency", "CHF" }, { "decimals_amounts", 2 } } },
        { "customer_info",
            QJsonObject { { "number", "C1" }, { "first_name", "Ada" }, { "last_name", "Byron" } } },
        { "items",
            QJsonArray { QJsonObject { { "description", "Hours" }, { "quantity", "3" },
                { "unit_price", QJsonObject { { "amount_vat_inclusive", "40.50" } } } } } },
        { "type", "invoice" },
        { "version", "1.0" },
    };
    return QString::fromUtf8(QJsonDocument(invoice).toJson(QJsonDocument::Compact));
}

// The figure the document keeps after its main command, read from the
// document itself, so that a reopened copy is read the same way.
QString keptFigure(Kind kind, KivCartella* document)
{
    switch (kind) {
    // 10000 less the year's amortisation of 2000 leaves 8000.00.
    case Assets:
        // The book value after the amortisation.
        return amount(cell(document, 110, 0, 1512));
    case Timesheet: {
        // The day's total and the month's total row are joined by a slash; they agree because a
        // single day is filled in. If one of the rows is not found, -1 goes to cell and the marker
        // text appears in the figure.
        const int day = rowWhere(document, FTimesheet::idJournal, FTimesheet::ncdDate,
            QStringLiteral("20170103"));
        const int month = rowWhere(document, FTimesheet::idJournal, FTimesheet::ncdSection,
            QStringLiteral("MonthTotal_201701"));
        return cell(document, FTimesheet::idJournal, day, FTimesheet::ncdWorkedTotal)
            + QLatin1Char('/')
            + cell(document, FTimesheet::idJournal, month, FTimesheet::ncdWorkedTotal);
    }
    case Rates:
        return ratesFound(document);
    case Invoice:
        // The total the invoice's cells keep in step with its JSON.
        return amount(cell(document, 106, 0, 3609));
    case PayrollRun:
        return amount(cell(document, 100, 0, Payroll::ncdTotalAmount));
    case Inventory:
        // The item's description filled into the movement.
        return cell(document, 111, 0, 3803);
    case CsvEditor: {
        // The row count together with the text of the second row shows that both typed rows were
        // kept and that no third one was added.
        KDTabDati* table = document->GetTabDati(20000);
        return table ? QStringLiteral("%1 rows, %2").arg(table->GetNrRighe()).arg(cell(document,
                           20000, 1, table->GetColonnaNcdByXmlName(QStringLiteral("Section"))))
                     : QStringLiteral("<no table>");
    }
    case FileListing:
        // The listed folder's total size.
        return cell(document, 200, 0, 3904);
    case SimpleTable:
        return cell(document, 20000, 0, 102);
    case ReportLayout:
        return cell(document, 100, 1, 1012);
    // Counts the table's rows, one for a message of the file, so the two messages written by the
    // test give 2.
    case Translations:
        return QString::number(document->GetTabDati(100)->GetNrRighe());
    }
    return QString();
}

} // namespace newdocumenttypestest

// Lets a test column and QFETCH carry the enum through QVariant. The macro has to stand outside
// the namespace and name the type in full.
Q_DECLARE_METATYPE(newdocumenttypestest::Kind)

class NewDocumentTypesTest : public QObject
{
    Q_OBJECT

private slots:
    void eachTypeIsMadeWorksSavesAndReopens_data();
    void eachTypeIsMadeWorksSavesAndReopens();

private:
    // Runs the type's main command in its window; false when it could not.
    bool runMainCommand(
        newdocumenttypestest::Kind kind, KivDataWindow* window, const QTemporaryDir& folder);
};

void NewDocumentTypesTest::eachTypeIsMadeWorksSavesAndReopens_data()
{
    using namespace newdocumenttypestest;
    // Columns are added before rows, and the values of a row follow in this order with matching
    // types: string literals arrive as QString, the enum as Kind.
    QTest::addColumn<QString>("listedAs");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("figure");
    // listedAs: the type under which File > New lists it ("open" for a
    // file of another program); file: the template, empty for a blank file.
    QTest::newRow("fixed assets") << "400.100.100" << "fixed-assets.ac2"
                                  << "FAssetsBaseWindow" << Assets << "8000.00";
    QTest::newRow("timesheet") << "400.100.100" << "timesheet.ac2" << "FTimesheetWindow"
                               << Timesheet << "8:30/8:30";
    QTest::newRow("exchange rates") << "100.120.100" << "exchange-rates.ac2"
                                    << "CambiBaseWindow" << Rates << "1.10/1.05";
    QTest::newRow("invoices") << "400.100.100" << "invoices.ac2" << "InvoicesBaseWindow"
                              << Invoice << "121.50";
    QTest::newRow("payroll") << "400.100.100" << "payroll.ac2" << "PayrollBaseWindow"
                             << PayrollRun << "20.00";
    QTest::newRow("inventory") << "400.100.100" << "inventory.ac2" << "FInventoryBaseWindow"
                               << Inventory << "Paper";
    QTest::newRow("csv editor") << "400.100.100" << "csv-editor.ac2" << "FCsvEditorBaseWindow"
                                << CsvEditor << "2 rows, Coffee";
    QTest::newRow("file listing") << "400.100.100" << "file-listing.ac2"
                                  << "FFileListingBaseWindow" << FileListing << "8";
    // An empty template name asks for the blank file of this type, which brings one more dialog
    // than a template does.
    QTest::newRow("simple table") << "400.100.100" << ""
                                  << "FGeneralBaseWindow" << SimpleTable << "Plants";
    QTest::newRow("report layout") << "100.500.100" << "" << "ProspBaseWindow" << ReportLayout
                                   << "Total assets";
    // Not made through File > New: the test writes the translation file itself and opens it.
    QTest::newRow("translation file") << "open" << "" << "QtTsFilesWindow" << Translations
                                      << "2";
}

bool NewDocumentTypesTest::runMainCommand(
    newdocumenttypestest::Kind kind, KivDataWindow* window, const QTemporaryDir& folder)
{
    using namespace newdocumenttypestest;
    // The caller has already compared the window's class name, so the results of the casts below
    // are used directly.
    KivCartella* document = window->GetKivCartella();
    switch (kind) {
    case Assets: {
        auto* assets = qobject_cast<FAssetsBaseWindow*>(window);
        // Pairs of column and typed text for a single row. An asset of 10000 held from 1 January,
        // with 20 in column 1543, loses 2000 in the year.
        const QList<QPair<int, QString>> asset { { 100, "A" }, { 102, "Lathe" },
            { 3412, shownDate("20240101") }, { 1500, "10000" }, { 1540, "10" }, { 1543, "20" } };
        for (const auto& field : asset) {
            if (!typeCell(window, 110, 0, field.first, field.second))
                return false;
        }
        // Prepared before the trigger, because the command asks for the date in a modal dialog.
        answerDate(QDate(2024, 12, 31));
        assets->actionCreateAmortisationRows->trigger();
        // The assets report of the year shows the amortisation.
        answerModal([](QWidget* modal) {
            auto* dialog = qobject_cast<DlgSoloPeriodo*>(modal);
            if (!dialog)
                return false;
            dialog->accept();
            return true;
        });
        assets->actionShowItemsReport->trigger();
        const QString report = previewText(folder.filePath(QStringLiteral("assets.pdf")));
        DlgPrintPreview2::closePreview();
        // Objects handed to deleteLater would wait for the event loop; sending these events
        // removes them now, so that no old preview is left for the steps that follow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The figures are expected in the en_US form set by the test, hence the comma in 8,000.00;
        // another regional set-up would write them differently.
        return report.contains(QLatin1String("Lathe")) && report.contains(QLatin1String("8,000.00"))
            && report.contains(QLatin1String("-2,000.00"));
    }
    case Timesheet: {
        auto* sheet = qobject_cast<FTimesheetWindow*>(window);
        // The time series makes the rows of the days, so the search for 3 January 2017 has to
        // follow it.
        sheet->actionCreateTimeSeries->trigger();
        const int day = rowWhere(document, FTimesheet::idJournal, FTimesheet::ncdDate,
            QStringLiteral("20170103"));
        // Start and stop times give 4:00, and the 4:30 entered directly brings the day to 8:30.
        if (day < 0 || !typeCell(window, FTimesheet::idJournal, day, FTimesheet::ncdStart1, "8:00")
            || !typeCell(window, FTimesheet::idJournal, day, FTimesheet::ncdStop1, "12:00")
            || !typeCell(window, FTimesheet::idJournal, day, FTimesheet::ncdWork1, "4:30"))
            return false;
        // The recalculation carries the typed times into the totals that keptFigure reads.
        sheet->actionRicalcolaTutto->trigger();
        return true;
    }
    case Rates: {
        auto* rates = qobject_cast<CambiBaseWindow*>(window);
        // This row gets no date, so it serves as the rate in force before the dated series.
        if (!typeCell(window, 105, 0, 1010, "EUR") || !typeCell(window, 105, 0, 1013, "1")
            || !typeCell(window, 105, 0, 1014, "1.10"))
            return false;
        answerDate(QDate(2024, 7, 1));
        rates->actionCreanNuovaSerieCambi->trigger();
        const int dated = rowWhere(document, 105, 1019, QStringLiteral("20240701"));
        // The heading of the series carries the date too; the rate row has a currency.
        const int rate = dated >= 0 && cell(document, 105, dated, 1010).isEmpty() ? dated + 1
                                                                                  : dated;
        // When no row carries the date, dated is -1, the cell is not looked at and rate is -1 too,
        // so the command counts as failed.
        return rate >= 0 && typeCell(window, 105, rate, 1014, "1.05");
    }
    case Invoice: {
        auto* invoices = qobject_cast<InvoicesBaseWindow*>(window);
        // The invoice is entered as JSON in one cell; the total that keptFigure reads stands in
        // another cell of the same row.
        if (!typeCell(window, 106, 0, 3619, invoiceJson()))
            return false;
        window->ShowKivDataUnit(document->GetTabDati(106), 0, 100);
        // Opened computed: three hours at 40.50.
        QString shown;
        // Capturing shown by reference works because the viewer is answered while the trigger
        // below is still running and shown is in scope. If no viewer appears, shown stays empty,
        // the parse gives an empty object and the total does not match, so the case fails.
        answerModal([&shown](QWidget* modal) {
            auto* viewer = qobject_cast<DlgTextViewer*>(modal);
            QTextBrowser* browser = viewer ? viewer->findChild<QTextBrowser*>() : nullptr;
            if (!browser)
                return false;
            shown = browser->toPlainText();
            viewer->accept();
            return true;
        });
        invoices->actionOpenInvoice->trigger();
        const QJsonObject computed = QJsonDocument::fromJson(shown.toUtf8()).object();
        if (computed.value(QLatin1String("billing_info"))
                .toObject()
                .value(QLatin1String("total_to_pay"))
                .toString()
            != QLatin1String("121.50"))
            return false;
        // Printed with the program's own full template.
        invoices->actionPrintInvoice->trigger();
        // The print is read back as text, so the check covers the laid-out invoice and not just
        // the JSON behind it.
        const QString printed = previewText(folder.filePath(QStringLiteral("invoice.pdf")));
        DlgPrintPreview2::closePreview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return printed.contains(QLatin1String("Invoice 2024-1"))
            && printed.contains(QLatin1String("Ada Byron"))
            && printed.contains(QLatin1String("121.50"));
    }
    case PayrollRun: {
        auto* payroll = qobject_cast<PayrollBaseWindow*>(window);
        // One row holds the whole formula: 100 * 2 is 200, and 10 percent of that is the expected
        // 20.00. The operators are typed into cells like the numbers.
        const QList<QPair<int, QString>> formula { { Payroll::ncdIdBase, "R" },
            { Payroll::ncdBaseAmount, "100" }, { Payroll::ncdQuantityOperator, "*" },
            { Payroll::ncdQuantityNumber, "2" }, { Payroll::ncdFactorOperator, "%" },
            { Payroll::ncdFactorNumber, "10" } };
        for (const auto& field : formula) {
            if (!typeCell(window, 100, 0, field.first, field.second))
                return false;
        }
        payroll->actionRicalcolaFormula->trigger();
        return true;
    }
    case Inventory: {
        auto* inventory = qobject_cast<FInventoryBaseWindow*>(window);
        // The item is entered before the movement that names it by P1. The recalculation then
        // fills Paper into the movement, where keptFigure looks for it.
        if (!typeCell(window, 110, 0, 100, "P1") || !typeCell(window, 110, 0, 102, "Paper")
            || !typeCell(window, 111, 0, 3400, shownDate("20240105")) || !typeCell(window, 111, 0, 3802, "P1"))
            return false;
        inventory->actionRicalcolaTutto->trigger();
        return true;
    }
    case CsvEditor: {
        // Its table is edited by hand; Import and Export change nothing.
        auto* editor = qobject_cast<FCsvEditorBaseWindow*>(window);
        KDTabDati* table = document->GetTabDati(20000);
        // The column is found by its XML name; a missing table gives -1, and a negative number
        // ends the case as failed before a cell is typed.
        const int section = table ? table->GetColonnaNcdByXmlName(QStringLiteral("Section")) : -1;
        if (section < 0 || !typeCell(window, 20000, 0, section, "Tea")
            || !typeCell(window, 20000, 1, section, "Coffee"))
            return false;
        // Triggered after the typing, so that the two rows counted by keptFigure have gone through
        // these commands as well.
        editor->actionImport->trigger();
        editor->actionExport->trigger();
        editor->actionRicalcolaTutto->trigger();
        return true;
    }
    case FileListing: {
        auto* listing = qobject_cast<FFileListingBaseWindow*>(window);
        // A folder of its own keeps other files of the test out of the total: 3 bytes and 5 bytes
        // make the expected 8.
        const QString listed = folder.filePath(QStringLiteral("listed"));
        QDir().mkpath(listed);
        const QList<QPair<QString, QByteArray>> files { { "a.txt", "abc" }, { "b.txt", "12345" } };
        for (const auto& f : files) {
            // The file object is destroyed at the end of the loop's pass, which flushes and closes
            // it before the listing reads the sizes.
            QFile file(QDir(listed).filePath(f.first));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(f.second);
        }
        // The answer is prepared first, since the command asks for the folder in a file dialog.
        answerFileDialogs(window, { listed }, 1);
        listing->actionReadFileInfo->trigger();
        return true;
    }
    case SimpleTable:
        return typeCell(window, 20000, 0, 102, "Plants");
    case ReportLayout: {
        auto* layout = qobject_cast<ProspBaseWindow*>(window);
        // A row that sums into a group no row has is found by the recheck.
        if (!typeCell(window, 100, 0, 1010, "1") || !typeCell(window, 100, 1, 1012, "Total assets")
            || !typeCell(window, 100, 1, 1014, "9"))
            return false;
        // Emptied first, so that the single message counted below comes from the recheck and not
        // from the typing before it.
        ToolMgr::msgMgr->ClearList(document);
        layout->actionRicontrollaContabilita->trigger();
        return ToolMgr::msgMgr->GetListaMessaggi(document).size() == 1;
    }
    case Translations:
        // There is no command to run; opening the file is what is tested, and the caller compares
        // the row count.
        return true;
    }
    return false;
}

void NewDocumentTypesTest::eachTypeIsMadeWorksSavesAndReopens()
{
    using namespace newdocumenttypestest;
    QFETCH(QString, listedAs);
    QFETCH(QString, file);
    QFETCH(QString, windowClass);
    QFETCH(Kind, kind);
    QFETCH(QString, figure);
    // These objects nest: the regional set-up ends before the services stop, and the fixed date is
    // released last. The main window is declared later still, so it is destroyed before the
    // services it uses.
    const FixedToday today(QDate(2024, 6, 15));
    const FreshHome start;
    QVERIFY(start.home.isValid());
    // Inside the program's own regional set-up, which it puts back first.
    const RegionalSetup regional(QStringLiteral("en_US"), true);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    kiv80 main;
    main.createUi();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    KDWindowMangager* windows = main.windowManager();

    if (listedAs == QLatin1String("open")) {
        // Another program's translation file, as File > Open reads it.
        const QString ts = folder.filePath(QStringLiteral("app_de.ts"));
        QFile source(ts);
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                     "<TS version=\"2.1\" language=\"de_DE\">\n<context>\n<name>Main</name>\n"
                     "<message>\n<source>Open</source>\n<translation>Öffnen</translation>\n"
                     "</message>\n<message>\n<source>Close</source>\n"
                     "<translation>Schließen</translation>\n</message>\n</context>\n</TS>\n");
        // Closed so that the whole content is on disk before the program reads it.
        source.close();
        main.open(ts);
    } else {
        // The type and the file name are copied into the callback below, which is installed before
        // New is triggered, because the dialogs open while the trigger is running.
        const CartellaAppDes type(listedAs);
        // The new-file dialog, for a blank file the outline, then the file
        // properties, each accepted as proposed.
        answerModalRepeatedly(file.isEmpty() ? 3 : 2, [type, file](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog)
                return false;
            // The new-file dialog is the one that needs a choice; a failed choice reports false
            // and leaves it open. Other dialogs go straight to accept.
            if (dialog->objectName() == QLatin1String("DlgKivCartellaCreaNuova")
                && !chooseNewFile(dialog, type, [file](const QString& offered) {
                       // An empty offer is the blank file. For a template, the slash before the
                       // name demands the complete file name, so a longer name with the same
                       // ending is not taken.
                       return file.isEmpty() ? offered.isEmpty()
                                             : offered.endsWith(QLatin1Char('/') + file);
                   }))
                return false;
            dialog->accept();
            return true;
        });
        menuAction(main, QStringLiteral("&New"))->trigger();
    }
    QTRY_COMPARE(windows->listKivWindows().size(), 1);
    KivDataWindow* window = windows->currentKivWindow();
    QVERIFY(window);
    // The exact class name is required, so a more general window opened for the type would fail
    // here.
    QCOMPARE(window->metaObject()->className(), qPrintable(windowClass));
    QVERIFY2(runMainCommand(kind, window, folder), "the main command gave no result");
    KivCartella* document = window->GetKivCartella();
    // Checked before saving too, so a wrong figure after reopening points to saving or loading and
    // not to the command.
    QCOMPARE(keptFigure(kind, document), figure);

    // Saved under a name of the user's, closed, opened again.
    const QString path = folder.filePath(QStringLiteral("mine.ac2"));
    // One answer is enough: the new document has no name of its own yet, and the save dialog
    // receives this path.
    answerFileDialogs(&main, { path }, 1);
    menuAction(main, QStringLiteral("&Save"))->trigger();
    QTRY_VERIFY(QFile::exists(path));
    // The file's existence alone would not show that the document regards itself as saved.
    QVERIFY(!document->IsModified());
    menuAction(main, QStringLiteral("&Close"))->trigger();
    QTRY_VERIFY(windows->listKivWindows().isEmpty());
    // Destroys the closed window before the file is opened again, so the window counted next is
    // the new one. The old window and document pointers are not used past this point; both are
    // fetched anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.open(path);
    QTRY_COMPARE(windows->listKivWindows().size(), 1);
    window = windows->currentKivWindow();
    QCOMPARE(window->metaObject()->className(), qPrintable(windowClass));
    QCOMPARE(keptFigure(kind, window->GetKivCartella()), figure);
    // Closed again so that the main window is destroyed without an open document window.
    menuAction(main, QStringLiteral("&Close"))->trigger();
    QTRY_VERIFY(windows->listKivWindows().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

KIVARA_REGISTER_TEST(NewDocumentTypesTest)
#include "tst_newdocumenttypes.moc"
