// A person keeps a small set of books from the first start: a new blank
// double-entry book with VAT from File > New, accounts, VAT codes and
// transactions typed into the grid, an error seen and corrected, edits undone
// and redone, the book saved, closed and reopened from the recent files.
// Everything goes through the main window, its menus, dialogs and keys.
#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/models/kivtablemodel.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/isetuptabelleprompt.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "system/languagedll.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "tests/support/newfiledialog.h"
#include "tests/support/previewtext.h"
#include "tests/support/xvfbtest.h"
#include "ui/dialogs/dlgtabbase.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/programsetup.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Accounts = 100;
constexpr int Transactions = 103;
constexpr int VatCodes = 110;

using Cells = QList<QPair<QString, QString>>;

// Pictures the road leaves for a person to look at, beside the test program.
QString artefact(const QString& name)
{
    const QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("artefacts"));
    return dir.filePath(QStringLiteral("artefacts/") + name);
}

QAction* actionStartingWith(const QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text().startsWith(text))
            return action;
    }
    return nullptr;
}

QString dateForInput(KDTabDati* table, const QString& date)
{
    const int ncd = table->GetColonnaNcdByXmlName(QStringLiteral("Date"));
    return table->GetColonna(ncd).GetDefCampo().ConvertiPerInputDati(
        date, LanguageDll::GetInstance()->GetActiveLanguageModule());
}

// Types one cell as a person does: the first key opens the editor, the rest
// goes into it, Return commits.
void typeCell(
    KivDataWindow* window, int tableId, int row, const QString& column, const QString& text)
{
    TabDatiView* view = window->ShowKivDataUnit(tableId);
    QVERIFY(view);
    KDTabDati* table = view->GetTabDati();
    KivTableView* grid = view->GetTableView();
    KivTableModel* model = view->GetKivTableModel();
    const int ncd = table->GetColonnaNcdByXmlName(column);
    QVERIFY2(ncd > 0, qPrintable(column));
    const QModelIndex cell = model->indexNcd(row, ncd);
    QVERIFY2(cell.isValid(), qPrintable(column + QStringLiteral(" is not in the view")));
    grid->setCurrentIndex(model->index(row, cell.column()));
    QTest::keyClick(grid, text.at(0).toLatin1());
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY2(editor, qPrintable(column));
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// A new row typed on the table's bottom line, cell after cell.
void typeRow(KivDataWindow* window, int tableId, const Cells& cells)
{
    KDTabDati* table = window->GetKivCartella()->GetTabDati(tableId);
    QVERIFY(table);
    // An empty last row (a new table has one) is typed into; otherwise the
    // bottom line below it takes a new row.
    int row = table->GetNrRighe();
    TipoRiga last;
    if (row > 0 && table->RigaGet(row - 1, last) && last.IsRigaVuota())
        --row;
    for (const auto& cell : cells) {
        typeCell(window, tableId, row, cell.first, cell.second);
        if (QTest::currentTestFailed())
            return;
    }
}

QString cellOf(KivCartella* book, int tableId, const QString& keyColumn, const QString& key,
    const QString& column)
{
    KDTabDati* table = book->GetTabDati(tableId);
    const int keyNcd = table->GetColonnaNcdByXmlName(keyColumn);
    const int ncd = table->GetColonnaNcdByXmlName(column);
    for (int r = 0; r < table->GetNrRighe(); ++r) {
        QString value;
        table->CampoDatiGet(r, keyNcd, value);
        if (value == key) {
            table->CampoDatiGet(r, ncd, value);
            return value;
        }
    }
    return QStringLiteral("<no row %1>").arg(key);
}

CDecimal balanceOf(KivCartella* book, const QString& account)
{
    return CDecimal(
        cellOf(book, Accounts, QStringLiteral("Account"), account, QStringLiteral("Balance")));
}

// Every table of the book, row by row and field by field.
QStringList snapshot(KivCartella* book)
{
    QStringList out;
    for (KDTabDati* table : book->GetTabDatiList(false, true)) {
        if (table->GetId() == 50)
            continue;
        const ColonnaList& fields = table->GetVisteList().GetListaCampi();
        for (int r = 0; r < table->GetNrRighe(); ++r) {
            QStringList cells;
            for (int c = 0; c < fields.length(); ++c) {
                QString value;
                table->CampoDatiGet(r, fields.GetColonnaAtPosition(c).GetNrCampoDati(), value);
                cells.append(value);
            }
            out.append(QStringLiteral("%1/%2: %3").arg(table->GetId()).arg(r).arg(cells.join('|')));
        }
    }
    return out;
}

// A first start of the program: nothing in the settings folder, the
// prompts the program registers, no recent files.
struct FirstStart
{
    FirstStart()
        : oldConfig([this]() {
            const QByteArray old = qgetenv("XDG_CONFIG_HOME");
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
            return old;
        }())
    {
        ToolMgr::Start();
        ProgramSetup::registerPrompts();
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Clear(0);
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
    ~FirstStart()
    {
        IUserPrompt::Set(nullptr);
        INuovaCartellaDlg::Set(nullptr);
        ISetupTabellePrompt::Set(nullptr);
        ToolMgr::Stop();
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    FirstStart(const FirstStart&) = delete;
    FirstStart& operator=(const FirstStart&) = delete;

    const QTemporaryDir home;
    const QByteArray oldConfig;
    const CStart start;
};

// File > New with the entry of the new-file dialog that `choose` accepts;
// the `expected` dialogs that follow, that one included, are accepted as
// proposed. The number of dialogs answered.
int fileNew(QWidget& window, const CartellaAppDes& type,
    const std::function<bool(const QString&)>& choose, int expected)
{
    auto dialogs = std::make_shared<int>(0);
    answerModalRepeatedly(expected, [dialogs, type, choose](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return false;
        ++*dialogs;
        if (dialog->objectName() == QLatin1String("DlgKivCartellaCreaNuova")
            && !chooseNewFile(dialog, type, choose))
            return false;
        dialog->accept();
        return true;
    });
    actionStartingWith(window, QStringLiteral("&New"))->trigger();
    return *dialogs;
}

struct Posting
{
    QString date;
    QString debit;
    QString credit;
    QString amount;
    QString vat;
};

} // namespace

// The program run with batch arguments; its exit code.
int runBatch(const QStringList& args)
{
    Pr2App app;
    QList<QByteArray> bytes { QByteArrayLiteral("kivara") };
    for (const QString& arg : args)
        bytes.append(arg.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    int argc = int(argv.size());
    app.LeggiArgomenti(argc, argv.data());
    return app.Esegui();
}

class RoadTest : public QObject
{
    Q_OBJECT

private slots:
    // Books in the system's temporary folder open without a name, as
    // downloads do: this person's books lie beside it.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        oldTmp = qgetenv("TMPDIR");
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("tmp")));
        qputenv("TMPDIR", QFile::encodeName(folder.filePath(QStringLiteral("tmp"))));
    }
    void cleanupTestCase()
    {
        if (oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
    }
    void newBookTypedSavedAndReopened();
    void savedBookAnswersBatchCommands();
    void exampleBookCopiedAndPrinted();

private:
    void printStatements(kiv80& window, KivCartella* book);
    QString statementsPdf(kiv80& window, const QString& name);

    QTemporaryDir folder;
    QByteArray oldTmp;
    QString path;
    // Account to its balance text, as the reopened book shows it.
    QMap<QString, QString> balances;
};

void RoadTest::newBookTypedSavedAndReopened()
{
    const FirstStart start;
    QVERIFY(start.home.isValid());
    path = folder.filePath(QStringLiteral("my books.ac2"));
    kiv80 window;
    window.createUi();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    KDWindowMangager* windows = window.windowManager();

    // File > New: the blank double-entry book with VAT, its outline and its
    // properties accepted as proposed.
    QCOMPARE(fileNew(
                 window, CartellaAppDes(100, 110, 100),
                 [](const QString& file) { return file.isEmpty(); }, 3),
        3);
    QTRY_COMPARE(windows->listKivWindows().size(), 1);
    KivDataWindow* bookWindow = windows->currentKivWindow();
    KivCartella* book = bookWindow->GetKivCartella();
    QVERIFY(book->GetTabDati(VatCodes));

    // The chart: groups by class and five accounts, then two VAT codes.
    const QList<Cells> chart {
        { { "Group", "1" }, { "Description", "Assets" } },
        { { "Group", "2" }, { "Description", "Liabilities" } },
        { { "Group", "3" }, { "Description", "Expenses" } },
        { { "Group", "4" }, { "Description", "Revenue" } },
        { { "Account", "1000" }, { "Description", "Cash" }, { "BClass", "1" }, { "Gr", "1" } },
        { { "Account", "1020" }, { "Description", "Bank" }, { "BClass", "1" }, { "Gr", "1" } },
        { { "Account", "2200" }, { "Description", "VAT due" }, { "BClass", "2" }, { "Gr", "2" } },
        { { "Account", "4000" }, { "Description", "Rent" }, { "BClass", "3" }, { "Gr", "3" } },
        { { "Account", "3000" }, { "Description", "Sales" }, { "BClass", "4" }, { "Gr", "4" } },
    };
    for (const Cells& row : chart) {
        typeRow(bookWindow, Accounts, row);
        if (QTest::currentTestFailed())
            return;
    }
    typeRow(bookWindow, VatCodes,
        { { "VatCode", "V8" }, { "Description", "Sales 8%" }, { "IsDue", "1" }, { "VatRate", "8" },
            { "VatAccount", "2200" } });
    typeRow(bookWindow, VatCodes,
        { { "VatCode", "V0" }, { "Description", "Exempt" }, { "IsDue", "1" }, { "VatRate", "0" },
            { "VatAccount", "2200" } });
    if (QTest::currentTestFailed())
        return;

    // Twenty transactions over January and February: one with VAT, one with
    // an account that does not exist.
    KDTabDati* transactions = book->GetTabDati(Transactions);
    QList<Posting> postings;
    for (int i = 0; i < 20; ++i) {
        const QString date = QStringLiteral("2026%1%2")
                                 .arg(i < 10 ? 1 : 2, 2, 10, QLatin1Char('0'))
                                 .arg(2 + i, 2, 10, QLatin1Char('0'));
        if (i % 3 == 0)
            postings.append({ date, "1020", "3000", QString::number(100 + 10 * i), QString() });
        else if (i % 3 == 1)
            postings.append({ date, "4000", "1020", QString::number(50 + i), QString() });
        else
            postings.append({ date, "1000", "3000", QString::number(20 + i), QString() });
    }
    postings[4].vat = QStringLiteral("V8");
    postings[4].debit = QStringLiteral("1000");
    postings[4].credit = QStringLiteral("3000");
    postings[4].amount = QStringLiteral("108");
    postings[7].debit = QStringLiteral("9999");
    CDecimal cashBefore;
    for (int i = 0; i < postings.size(); ++i) {
        const Posting& p = postings.at(i);
        Cells cells { { "Date", dateForInput(transactions, p.date) },
            { "Description", QStringLiteral("Entry %1").arg(i + 1) }, { "AccountDebit", p.debit },
            { "AccountCredit", p.credit }, { "Amount", p.amount } };
        if (!p.vat.isEmpty())
            cells.append({ "VatCode", p.vat });
        typeRow(bookWindow, Transactions, cells);
        if (QTest::currentTestFailed())
            return;
        // The balances follow the typing.
        if (i == 2)
            cashBefore = balanceOf(book, QStringLiteral("1000"));
    }
    QCOMPARE(cashBefore, CDecimal(QStringLiteral("22")));
    QCOMPARE(transactions->GetNrRighe(), 20);
    QCOMPARE(transactions->GetTipoErroreRiga(7), TipoRiga::ErroreErrore);
    QCOMPARE(transactions->GetTipoErroreRiga(6), TipoRiga::ErroreNessuno);
    // The VAT row books 8.00 of its 108.00 to the VAT account.
    QCOMPARE(balanceOf(book, QStringLiteral("2200")), CDecimal(QStringLiteral("-8")));

    // The wrong account corrected, then one amount changed.
    typeCell(bookWindow, Transactions, 7, QStringLiteral("AccountDebit"), QStringLiteral("1000"));
    QCOMPARE(transactions->GetTipoErroreRiga(7), TipoRiga::ErroreNessuno);
    typeCell(bookWindow, Transactions, 0, QStringLiteral("Amount"), QStringLiteral("150"));
    const auto expected = [&postings](const QString& account) {
        CDecimal sum;
        for (const Posting& p : postings) {
            CDecimal amount(p.amount);
            if (p.debit == account)
                sum += amount;
            if (p.credit == account)
                sum -= p.vat.isEmpty() ? amount : CDecimal(QStringLiteral("100"));
        }
        return sum;
    };
    postings[7].debit = QStringLiteral("1000");
    postings[0].amount = QStringLiteral("150");
    const QStringList accounts { "1000", "1020", "3000", "4000" };
    for (const QString& account : accounts)
        QCOMPARE(balanceOf(book, account), expected(account));
    const QStringList typed = snapshot(book);

    // Undo the last two edits, see them go back; redo, see them return.
    QAction* undo = actionStartingWith(window, QStringLiteral("&Undo"));
    QVERIFY(undo && undo->isEnabled());
    undo->trigger();
    undo->trigger();
    QAction* redo = actionStartingWith(window, QStringLiteral("&Redo"));
    QVERIFY(redo && redo->isEnabled());
    QCOMPARE(transactions->GetTipoErroreRiga(7), TipoRiga::ErroreErrore);
    QCOMPARE(
        cellOf(book, Transactions, "Description", "Entry 1", "Amount"), QStringLiteral("100.00"));
    redo->trigger();
    redo->trigger();
    QCOMPARE(transactions->GetTipoErroreRiga(7), TipoRiga::ErroreNessuno);
    for (const QString& account : accounts)
        QCOMPARE(balanceOf(book, account), expected(account));
    QCOMPARE(snapshot(book), typed);

    // Saved under a name chosen in the file dialog, closed, reopened from the
    // recent files: the same book, field by field.
    answerModal([target = path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        dialog->selectFile(target);
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    });
    actionStartingWith(window, QStringLiteral("&Save"))->trigger();
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY(!book->IsModified());
    actionStartingWith(window, QStringLiteral("&Close"))->trigger();
    QTRY_VERIFY(windows->listKivWindows().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 0);

    QMenu* recentMenu = nullptr;
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        if (menu->title() == QStringLiteral("Recent files"))
            recentMenu = menu;
    }
    QVERIFY(recentMenu);
    emit recentMenu->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* action : recentMenu->actions()) {
        if (action->text() == path)
            entry = action;
    }
    QVERIFY(entry);
    entry->trigger();
    QTRY_COMPARE(windows->listKivWindows().size(), 1);
    KivDataWindow* reopenedWindow = windows->currentKivWindow();
    KivCartella* reopened = reopenedWindow->GetKivCartella();
    QCOMPARE(snapshot(reopened), typed);
    for (const QString& account : accounts)
        balances.insert(account,
            cellOf(
                reopened, Accounts, QStringLiteral("Account"), account, QStringLiteral("Balance")));
    reopenedWindow->ShowKivDataUnit(Accounts);
    QVERIFY(window.grab().save(artefact(QStringLiteral("road-book.png"))));

    printStatements(window, reopened);
    if (QTest::currentTestFailed())
        return;
    // The report's settings are kept in the book: closing asks to save them.
    pressInBox(QMessageBox::Save);
    QVERIFY(window.close());
    QVERIFY(!reopenedWindow || windows->listKivWindows().isEmpty());
}

// Reports > Balance sheet by account classes: the settings accepted and the
// preview's PDF export written; the PDF's text, thousands separators aside.
QString RoadTest::statementsPdf(kiv80& window, const QString& name)
{
    const PreviewCloser closePreview;
    QAction* balanceSheet
        = actionStartingWith(window, QStringLiteral("Balance sheet by account classes"));
    if (!balanceSheet)
        return QStringLiteral("<no balance sheet command>");
    bool settings = false;
    answerModal([&settings](QWidget* modal) {
        auto* dialog = qobject_cast<DlgTabBase*>(modal);
        if (!dialog)
            return false;
        settings = true;
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    balanceSheet->trigger();
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    if (!settings || !preview || !preview->isVisible())
        return QStringLiteral("<no settings or no preview>");
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    if (!pages || !QTest::qWaitFor([pages]() { return pages->pageCount() >= 1; }))
        return QStringLiteral("<no pages>");
    if (!QTest::qWaitFor([preview]() {
            return preview->windowTitle() != QLatin1String("Print Preview");
        }))
        return QStringLiteral("<no document title>");
    const QString path = folder.filePath(name);
    QString text = previewText(path);
    if (text.isEmpty())
        return QStringLiteral("<no pdf written>");
    text.remove(QLatin1Char(',')).remove(QLatin1Char('\''));
    return text;
}

// The balance sheet's PDF gives back the account names and the balances the
// accounts table shows, and the balance sheet and the income statement show
// the same profit.
void RoadTest::printStatements(kiv80& window, KivCartella* book)
{
    const QString text = statementsPdf(window, QStringLiteral("statements.pdf"));
    const QString path = folder.filePath(QStringLiteral("statements.pdf"));
    for (const char* name : { "Cash", "Bank", "VAT due", "Rent", "Sales" })
        QVERIFY2(text.contains(QLatin1String(name)), qPrintable(QLatin1String(name) + '\n' + text));
    for (const char* account : { "1000", "1020", "2200", "3000", "4000" }) {
        QString shown = cellOf(book, Accounts, QStringLiteral("Account"), QLatin1String(account),
            QStringLiteral("Balance"));
        shown.remove(QLatin1Char('-'));
        QVERIFY2(text.contains(shown), qPrintable(QLatin1String(account) + ": " + shown));
    }
    const CDecimal profit = CDecimal() - balanceOf(book, QStringLiteral("3000"))
        - balanceOf(book, QStringLiteral("4000"));
    const QString profitText
        = profit.GetAsQString(book->GetDatiBase().GetArrotondaImporto(), false);
    QVERIFY2(text.count(profitText) >= 2, qPrintable(profitText + '\n' + text));
    QVERIFY(text.contains(QLatin1String("Profit")));

    // The first page as an image beside the other artefacts.
    QProcess toImage;
    toImage.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
            QStringLiteral("-singlefile"), path, artefact(QStringLiteral("road-statement")) });
    QVERIFY(toImage.waitForFinished(30000));
    QCOMPARE(toImage.exitCode(), 0);
    QVERIFY(QFile::exists(artefact(QStringLiteral("road-statement.png"))));
}

// The saved book given to the program's command line: exported and printed
// to PDF without a window, with the balances the window showed; a missing
// book is refused with a clear message and a non-zero exit code.
void RoadTest::savedBookAnswersBatchCommands()
{
    QVERIFY2(QFile::exists(path), "the book of the window test is missing");
    const QString exported = folder.filePath(QStringLiteral("books.jcsv"));
    QCOMPARE(runBatch({ "-cmd=export", "-cmd_file=" + path, "-cmd_p2=jcsv", "-cmd_p1=" + exported,
                 "-cmd_exit=1" }),
        0);
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Each exported row is a JSON array; amounts are numbers.
    for (auto it = balances.cbegin(); it != balances.cend(); ++it) {
        const double balance = it.value().toDouble();
        bool found = false;
        for (const QString& line : lines) {
            const QJsonArray row = QJsonDocument::fromJson(line.toUtf8()).array();
            found = found
                || (row.contains(QJsonValue(it.key())) && row.contains(QJsonValue(balance)));
        }
        QVERIFY2(found, qPrintable(it.key() + QStringLiteral(" with ") + it.value()));
    }

    // Printed to PDF by the same command: the accounts with their balances.
    const QString printed = folder.filePath(QStringLiteral("books.pdf"));
    QCOMPARE(runBatch({ "-cmd=export", "-cmd_file=" + path, "-cmd_p2=pdf", "-cmd_p1=" + printed,
                 "-cmd_exit=1" }),
        0);
    QString text = PdfTest::pdfText(printed);
    text.remove(QLatin1Char(',')).remove(QLatin1Char('\''));
    for (auto it = balances.cbegin(); it != balances.cend(); ++it) {
        QVERIFY2(text.contains(it.key()), qPrintable(it.key()));
        QVERIFY2(text.contains(it.value()),
            qPrintable(it.key() + QStringLiteral(" with ") + it.value()));
    }

    const QString log = folder.filePath(QStringLiteral("batch.log"));
    const QString missing = folder.filePath(QStringLiteral("no such book.ac2"));
    QCOMPARE(runBatch({ "-cmd=export", "-cmd_file=" + missing, "-cmd_p2=jcsv",
                 "-cmd_p1=" + exported, "-log_file=" + log, "-cmd_exit=1" }),
        5);
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(logFile.readLine()).trimmed(),
        QStringLiteral("005: COMMAND ERROR:File not found: ") + missing);
}

// File > New from the example book of a company with VAT: a copy opens with
// its chart and transactions, takes a new sale that its account card and
// VAT report show, prints its statements, and closing without saving leaves
// the example as it was.
void RoadTest::exampleBookCopiedAndPrinted()
{
    const FirstStart start;
    QVERIFY(start.home.isValid());
    kiv80 window;
    window.createUi();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    KDWindowMangager* windows = window.windowManager();

    QString example;
    QCOMPARE(fileNew(
                 window, CartellaAppDes(100, 110, 100),
                 [&example](const QString& file) {
                     if (!file.endsWith(QLatin1String("en/company-vat.ac2")))
                         return false;
                     example = file;
                     return true;
                 },
                 2),
        2);
    QTRY_COMPARE(windows->listKivWindows().size(), 1);
    QVERIFY2(!example.isEmpty(), "the new-file dialog offers no company example");
    QFile exampleFile(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Examples/"))
        + example);
    if (!exampleFile.exists())
        exampleFile.setFileName(example);
    QVERIFY2(exampleFile.open(QIODevice::ReadOnly), qPrintable(exampleFile.fileName()));
    const QByteArray exampleBytes = exampleFile.readAll();
    exampleFile.close();

    KivDataWindow* bookWindow = windows->currentKivWindow();
    KivCartella* book = bookWindow->GetKivCartella();
    QVERIFY(book->GetNomeFile().isEmpty());
    KDTabDati* transactions = book->GetTabDati(Transactions);
    QVERIFY(transactions && transactions->GetNrRighe() >= 9);
    for (int r = 0; r < transactions->GetNrRighe(); ++r)
        QCOMPARE(transactions->GetTipoErroreRiga(r), TipoRiga::ErroreNessuno);

    // A new sale on account: the customers' account and the VAT due follow.
    const CDecimal customersBefore = balanceOf(book, QStringLiteral("1100"));
    const CDecimal vatBefore = balanceOf(book, QStringLiteral("2200"));
    typeRow(bookWindow, Transactions,
        { { "Date", dateForInput(transactions, QStringLiteral("20170325")) },
            { "Description", QStringLiteral("Invoice 103") }, { "AccountDebit", "1100" },
            { "AccountCredit", "3000" }, { "Amount", "107.70" }, { "VatCode", "V77" } });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(balanceOf(book, QStringLiteral("1100")) - customersBefore,
        CDecimal(QStringLiteral("107.70")));
    QCOMPARE(
        balanceOf(book, QStringLiteral("2200")) - vatBefore, CDecimal(QStringLiteral("-7.70")));

    // The customers' card lists the new invoice; the VAT report its VAT.
    TabDatiView* chart = bookWindow->ShowKivDataUnit(Accounts);
    QVERIFY(chart);
    int customersRow = -1;
    QVERIFY(chart->GetTabDati()->GetNrRiga(1011, QStringLiteral("1100"), customersRow));
    const QModelIndex customers = chart->GetKivTableModel()->indexNcd(customersRow, 1012);
    QVERIFY(customers.isValid());
    chart->GetTableView()->setCurrentIndex(customers);
    actionStartingWith(window, QStringLiteral("Account &card"))->trigger();
    KDTabDati* card = bookWindow->CurrentTabDatiView()->GetTabDati();
    QVERIFY(card != chart->GetTabDati());
    QVERIFY2(card->GetHeader().startsWith(QLatin1String("1100")), qPrintable(card->GetHeader()));
    QStringList cardLines;
    for (int r = 0; r < card->GetNrRighe(); ++r) {
        QString description;
        card->CampoDatiGet(r, 1012, description);
        cardLines << description;
    }
    QVERIFY2(cardLines.contains(QLatin1String("Invoice 103")), qPrintable(cardLines.join('|')));
    // The VAT report's settings come first; accepted as they are.
    bool vatSettings = false;
    answerModal([&vatSettings](QWidget* modal) {
        auto* dialog = qobject_cast<DlgTabBase*>(modal);
        if (!dialog)
            return false;
        vatSettings = true;
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    actionStartingWith(window, QStringLiteral("&VAT report"))->trigger();
    QVERIFY(vatSettings);
    KDTabDati* vatReport = bookWindow->CurrentTabDatiView()->GetTabDati();
    QCOMPARE(vatReport->GetId(), 111);
    bool v77 = false;
    for (int r = 0; r < vatReport->GetNrRighe(); ++r) {
        QString code;
        vatReport->CampoDatiGet(r, 1111, code);
        v77 = v77 || code == QLatin1String("V77");
    }
    QVERIFY(v77);

    // The statements name every account that moved, with its balance.
    const QString text = statementsPdf(window, QStringLiteral("example.pdf"));
    QVERIFY2(text.contains(QLatin1String("Profit")) || text.contains(QLatin1String("Loss")),
        qPrintable(text));
    KDTabDati* accounts = book->GetTabDati(Accounts);
    const int accountNcd = accounts->GetColonnaNcdByXmlName(QStringLiteral("Account"));
    const int descriptionNcd = accounts->GetColonnaNcdByXmlName(QStringLiteral("Description"));
    const int balanceNcd = accounts->GetColonnaNcdByXmlName(QStringLiteral("Balance"));
    int moved = 0;
    for (int r = 0; r < accounts->GetNrRighe(); ++r) {
        QString account;
        QString description;
        QString balance;
        accounts->CampoDatiGet(r, accountNcd, account);
        accounts->CampoDatiGet(r, descriptionNcd, description);
        accounts->CampoDatiGet(r, balanceNcd, balance);
        if (account.isEmpty() || balance.isEmpty())
            continue;
        ++moved;
        balance.remove(QLatin1Char('-'));
        description.remove(QLatin1Char(',')).remove(QLatin1Char('\''));
        QVERIFY2(text.contains(description), qPrintable(account + ": " + description));
        QVERIFY2(text.contains(balance), qPrintable(account + ": " + balance));
    }
    QVERIFY(moved >= 8);

    // Closing asks whether to save the new book (and then the report's
    // settings); not saving leaves the example as it was.
    QVERIFY(book->IsModified());
    QStringList questions;
    answerModalRepeatedly(2, [&questions](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        questions << box->text();
        QAbstractButton* discard = box->button(QMessageBox::Discard);
        if (!discard)
            discard = box->button(QMessageBox::No);
        if (!discard)
            return false;
        discard->click();
        return true;
    });
    QVERIFY(window.close());
    QVERIFY2(!questions.isEmpty(), "closing a changed new book asked nothing");
    QTRY_VERIFY(windows->listKivWindows().isEmpty());
    QVERIFY(exampleFile.open(QIODevice::ReadOnly));
    QCOMPARE(exampleFile.readAll(), exampleBytes);
}

KIVARA_REGISTER_XVFB_TEST(RoadTest)
#include "tst_road.moc"
