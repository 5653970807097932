// A person makes a library register from File > New, types items, borrowers
// and loans in its window, fetches book data by ISBN from the cell command
// while adding rows, takes a fill back with Undo and registers a return in
// the items-return dialog; all through the main window, its menus and
// dialogs, against a books service on the loopback address.
#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/models/kivtablemodel.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/isetuptabelleprompt.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "system/cdate.h"
#include "system/cstart.h"
#include "system/cstringnumero.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/modalanswer.h"
#include "tests/support/newfiledialog.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/kivapp/flex/dlgritornolibri.h"
#include "ui/kivapp/flex/fbibliobasewindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/programsetup.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

// Both texts lose their ampersands before the comparison, so "&New" finds an action shown as
// "New..." with its mnemonic anywhere. The search goes through all nested children and returns the
// first match, or null when no action fits. A prefix is enough because a menu text may carry more
// after the word.
QAction* actionStartingWith(const QWidget& window, const QString& text)
{
    // Mnemonics do not count.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text().remove(QLatin1Char('&')).startsWith(QString(text).remove('&')))
            return action;
    }
    return nullptr;
}

// A first start: nothing in the settings folder, the program's prompts.
struct FirstStart
{
    // The variable is changed before ToolMgr::Start, so that settings located through it fall in
    // the temporary folder and not in those of the person running the test.
    FirstStart()
        : oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        ToolMgr::Start();
        ProgramSetup::registerPrompts();
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Clear(0);
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
    // The body runs before the members are destroyed: the prompts are taken out and ToolMgr is
    // stopped while the CStart object and the temporary folder still exist. A null oldConfig means
    // the variable was not set at the start, so it is removed again instead of being left as an
    // empty value.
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
    // A copy would stop ToolMgr and restore the environment a second time.
    FirstStart(const FirstStart&) = delete;
    FirstStart& operator=(const FirstStart&) = delete;

    // Members are built in this order and destroyed in reverse, so the folder outlives the rest.
    // The constructor body needs its path, and oldConfig must be read before that body overwrites
    // the variable.
    const QTemporaryDir home;
    const QByteArray oldConfig;
    const CStart start;
};

// Puts the cursor on a cell of the table's grid.
TabDatiView* goTo(KivDataWindow* window, int table, int row, const QString& column)
{
    TabDatiView* view = window->ShowKivDataUnit(table);
    if (!view)
        return nullptr;
    KDTabDati* data = view->GetTabDati();
    // A row below the last is added as a person does, from the view's command.
    QAction* addRow = view->findChild<QAction*>(QStringLiteral("actionAddRow"));
    // Each pass triggers the command once and counts again: with an empty table and row 2 it keeps
    // going until three rows exist. A pass that adds nothing ends the function with null, which
    // prevents an endless loop.
    while (addRow && data->GetNrRighe() <= row) {
        const int before = data->GetNrRighe();
        addRow->trigger();
        if (data->GetNrRighe() == before)
            return nullptr;
    }
    // Reached with too few rows when the view has no add command.
    if (data->GetNrRighe() <= row)
        return nullptr;
    // The grid is addressed by column number, so the XML name is translated first. An unknown
    // column or a cell without a valid index gives null, which typeCell reports with the column
    // name.
    const int ncd = data->GetColonnaNcdByXmlName(column);
    const QModelIndex cell = view->GetKivTableModel()->indexNcd(row, ncd);
    if (ncd <= 0 || !cell.isValid())
        return nullptr;
    view->GetTableView()->setCurrentIndex(cell);
    return view;
}

// Types one cell as a person does: the first key opens the editor, the rest
// goes into it, Return commits (or, with `command`, the cell command runs
// from the view's context menu instead).
void typeCell(KivDataWindow* window, int table, int row, const QString& column, const QString& text,
    bool command = false)
{
    // A failed QVERIFY2 here leaves only this helper, not the test slot. Callers therefore have to
    // ask QTest::currentTestFailed() before they rely on the typed value. The text must not be
    // empty, as its first character is sent as the opening key.
    TabDatiView* view = goTo(window, table, row, column);
    QVERIFY2(view, qPrintable(column));
    KivTableView* grid = view->GetTableView();
    QTest::keyClick(grid, text.at(0).toLatin1());
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY2(editor, qPrintable(column));
    // The opening key may already stand in the editor. Selecting everything lets the full text
    // replace it, so that "I1" does not end up as "II1".
    editor->selectAll();
    QTest::keyClicks(editor, text);
    if (!command) {
        QTest::keyClick(editor, Qt::Key_Return);
        return;
    }
    // Return is not pressed on this path; the command is triggered while the editor is still open.
    QAction* execute = view->findChild<QAction*>(QStringLiteral("actionExecuteCommand"));
    QVERIFY(execute);
    execute->trigger();
}

// Turns the stored form, such as 20990115, into the form a person types into a date cell.
QString dateTyped(const QString& internal)
{
    return CStringNumero::ConvSNumToIntDate(internal);
}

QString cell(KDTabDati* table, int row, int ncd)
{
    QString v;
    table->CampoDatiGet(row, ncd, v);
    return v;
}

// Looks the row up by the identifier in column 100, which is what was typed as RowId. Row numbers
// kept from before an insertion would point at another item, so they are asked for again each
// time. Gives -1 when the identifier is absent.
int rowOf(KDTabDati* table, const QString& id)
{
    for (int i = 0; i < table->GetNrRighe(); ++i) {
        if (cell(table, i, 100) == id)
            return i;
    }
    return -1;
}

// The texts are pasted into the JSON without escaping, so they must not contain quotes or
// backslashes. The fixed page count of 200 is checked later in column 3326.
QByteArray volume(const QByteArray& title, const QByteArray& author)
{
    return "{\"totalItems\":1,\"items\":[{\"volumeInfo\":{\"title\":\"" + title
        + "\",\"authors\":[\"" + author + "\"],\"pageCount\":200}}]}";
}

} // namespace

class LibraryRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void libraryTypedLookedUpAndReturned();
};

// The steps build on each other in one slot: the looked-up title of I1 appears in the loan, and
// that loan is the one returned at the end.
void LibraryRoadTest::libraryTypedLookedUpAndReturned()
{
    const FirstStart start;
    QVERIFY(start.home.isValid());
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer books;
    QVERIFY(books.listen(QHostAddress::LocalHost));
    // One code found, one slow, one unknown, one the service fails on.
    books.answer = [](const QString& path) {
        // Full decoding turns an escaped colon back into a plain one, so the comparisons below can
        // use the readable form. They also expect the digits without the hyphens that were typed.
        const QString q
            = QUrlQuery(QUrl(path).query()).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        const auto json = [](const QByteArray& body) {
            return LocalHttpsServer::httpReply("200 OK", body, QByteArray(), "application/json");
        };
        if (q == QLatin1String("isbn:9780306406157"))
            return json(volume("Quick", "Ann Rees"));
        if (q == QLatin1String("isbn:0306406152"))
            return json(volume("Slow", "Bo Lind"));
        if (q == QLatin1String("isbn:9781234567897"))
            return json("{\"totalItems\":0}");
        return LocalHttpsServer::httpReply("500 Internal Server Error", "oops");
    };
    // The digits 0306406152 do not occur in 9780306406157, which ends in 7 after the shared part,
    // so only the second item is held back.
    books.delay = [](const QString& path) { return path.contains("0306406152") ? 1500 : 0; };
    DeploymentSettings deployment(QStringLiteral("Google/BooksAddress"),
        QStringLiteral("https://127.0.0.1:%1/").arg(books.serverPort()));

    kiv80 window;
    window.createUi();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    KDWindowMangager* windows = window.windowManager();

    // Set up before the trigger, because a modal dialog keeps the trigger from returning until it
    // is answered. Only the creation dialog needs a choice, the entry with an empty file name; the
    // others are accepted as they stand.
    answerModalRepeatedly(3, [](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return false;
        if (dialog->objectName() == QLatin1String("DlgKivCartellaCreaNuova")
            && !chooseNewFile(dialog, CartellaAppDes(400, 140, 100),
                [](const QString& file) { return file.isEmpty(); }))
            return false;
        dialog->accept();
        return true;
    });
    actionStartingWith(window, QStringLiteral("&New"))->trigger();
    QTRY_COMPARE(windows->listKivWindows().size(), 1);
    auto* libraryWindow = qobject_cast<FBiblioBaseWindow*>(windows->currentKivWindow());
    QVERIFY(libraryWindow);
    QCOMPARE(libraryWindow->CurrentTabDatiView()->GetTabDati()->GetId(), 105);
    KivCartella* library = libraryWindow->GetKivCartella();
    // Table 110 holds the items, 100 the borrowers and 105 the loans, which is also the table the
    // new window opens on.
    KDTabDati* items = library->GetTabDati(110);
    KDTabDati* contacts = library->GetTabDati(100);
    KDTabDati* loans = library->GetTabDati(105);

    // The first two codes share the digits 030640615 in the long and the short form, but the
    // service gives them different titles, so a mixed-up answer would show.
    const QList<QStringList> typedItems { { "I1", "978-0-306-40615-7" }, { "I2", "0-306-40615-2" },
        { "I3", "978-1-234-56789-7" }, { "I4", "9780000000002" } };
    for (int r = 0; r < typedItems.size(); ++r) {
        typeCell(libraryWindow, 110, r, QStringLiteral("RowId"), typedItems[r][0]);
        if (QTest::currentTestFailed())
            return;
    }
    typeCell(libraryWindow, 100, 0, QStringLiteral("RowId"), QStringLiteral("C1"));
    typeCell(libraryWindow, 100, 0, QStringLiteral("FirstName"), QStringLiteral("Ada"));
    typeCell(libraryWindow, 100, 0, QStringLiteral("FamilyName"), QStringLiteral("Ferri"));
    if (QTest::currentTestFailed())
        return;

    // Earlier messages are dropped so that the later count of two covers the lookups alone.
    ToolMgr::msgMgr->ClearList();
    // The code goes to the configured service at once, nobody asked.
    typeCell(libraryWindow, 110, 0, QStringLiteral("Isbn"), typedItems[0][1], true);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!QApplication::activeModalWidget());
    // Column 3335 keeps the code as typed, hyphens included; 3305 receives the title.
    QCOMPARE(cell(items, 0, 3335), typedItems[0][1]);
    QTRY_COMPARE(cell(items, 0, 3305), QStringLiteral("Quick"));
    // Rows come in above the ones waiting for their answers.
    for (int r = 1; r < typedItems.size(); ++r) {
        const int row = rowOf(items, typedItems[r][0]);
        typeCell(libraryWindow, 110, row, QStringLiteral("Isbn"), typedItems[r][1], true);
        if (QTest::currentTestFailed())
            return;
        // Moves the cursor to the first row, so the insertion happens there while answers are
        // pending.
        TabDatiView* view = goTo(libraryWindow, 110, 0, QStringLiteral("RowId"));
        QVERIFY(view);
        // One row, as the count dialog proposes.
        answerModal([](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog)
                return false;
            dialog->accept();
            return true;
        });
        view->findChild<QAction*>(QStringLiteral("actionInsertRows"))->trigger();
    }
    // The slow answer is still out: it comes after every other change.
    QCOMPARE(cell(items, rowOf(items, "I2"), 3305), QString());
    QTRY_COMPARE_WITH_TIMEOUT(cell(items, rowOf(items, "I2"), 3305), QStringLiteral("Slow"), 5000);
    QTRY_COMPARE(ToolMgr::msgMgr->GetListaMessaggi().size(), 2);
    // One request per code, so the failing one was not repeated.
    QCOMPARE(books.paths.size(), 4);
    QCOMPARE(cell(items, rowOf(items, "I1"), 3307), QStringLiteral("Ann Rees"));
    QCOMPARE(cell(items, rowOf(items, "I2"), 3307), QStringLiteral("Bo Lind"));
    QCOMPARE(cell(items, rowOf(items, "I2"), 3326), QStringLiteral("200"));
    QCOMPARE(cell(items, rowOf(items, "I3"), 3305), QString());
    QCOMPARE(cell(items, rowOf(items, "I4"), 3305), QString());
    QStringList messages;
    for (const TipoMessaggio& m : ToolMgr::msgMgr->GetListaMessaggi()) {
        messages << m.testo;
        QCOMPARE(m.nrColonna, 3335);
        // The two messages may arrive in either order, but their row must match where the item
        // stands now, after the insertions.
        QVERIFY(m.nrRiga == rowOf(items, "I3") || m.nrRiga == rowOf(items, "I4"));
    }
    // Sorting puts "Connection error" before "ISBN", whatever order they came in.
    std::sort(messages.begin(), messages.end());
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[0].startsWith(QLatin1String("Connection error (")), qPrintable(messages[0]));
    QCOMPARE(messages[1], QStringLiteral("ISBN 9781234567897: No entry in the database"));

    // Undo takes the last fill back as one step, and only that one.
    QAction* undo = actionStartingWith(window, QStringLiteral("Undo"));
    QVERIFY(undo);
    // The fill of I2 was the last change, so its title goes while its typed code and the earlier
    // fill of I1 stay.
    undo->trigger();
    QCOMPARE(cell(items, rowOf(items, "I2"), 3305), QString());
    QCOMPARE(cell(items, rowOf(items, "I2"), 3335), typedItems[1][1]);
    QCOMPARE(cell(items, rowOf(items, "I1"), 3305), QStringLiteral("Quick"));

    // A loan: the descriptions come from the item and the borrower, the due
    // date goes to the item.
    const QString due
        = CDate::DataOggi() < QLatin1String("20990101") ? QStringLiteral("20990115") : QString();
    typeCell(libraryWindow, 105, 0, QStringLiteral("ItemsId"), QStringLiteral("I1"));
    typeCell(libraryWindow, 105, 0, QStringLiteral("ContactsId"), QStringLiteral("C1"));
    typeCell(libraryWindow, 105, 0, QStringLiteral("DateExpiration"), dateTyped(due));
    if (QTest::currentTestFailed())
        return;
    // The date was typed in the display form and must be stored in the internal one.
    QCOMPARE(cell(loans, 0, 3403), due);
    QVERIFY2(
        cell(loans, 0, 3803).contains(QLatin1String("Quick")), qPrintable(cell(loans, 0, 3803)));
    QVERIFY2(
        cell(loans, 0, 3801).contains(QLatin1String("Ferri")), qPrintable(cell(loans, 0, 3801)));
    QCOMPARE(cell(items, rowOf(items, "I1"), 3352), due);
    Q_UNUSED(contacts);

    // Utilities > Items return: the item comes back today.
    QStringList shown;
    answerModal([&shown](QWidget* modal) {
        auto* dialog = qobject_cast<DlgRitornoLibri*>(modal);
        if (!dialog)
            return false;
        // Typed in lower case on purpose: the dialog has to find item I1 all the same.
        QTest::keyClicks(dialog->editBookId, QStringLiteral("i1"));
        // Values are collected here and compared after the dialog has closed. Before Apply the
        // borrower is C1 with one book out; after it the list is empty.
        shown << dialog->labelContact->text()
              << QString::number(dialog->tableViewBooks->model()->rowCount());
        dialog->buttonBox->button(QDialogButtonBox::Apply)->click();
        shown << QString::number(dialog->tableViewBooks->model()->rowCount());
        // Without this the modal dialog would stay open and the trigger below would not return.
        dialog->buttonBox->button(QDialogButtonBox::Close)->click();
        return true;
    });
    libraryWindow->actionRitornoLibri->trigger();
    QCOMPARE(shown, QStringList({ "C1", "1", "0" }));
    // The return puts today's date in the loan and empties the due date of the item, which was
    // filled from the same loan.
    QCOMPARE(cell(loans, 0, 3405), CDate::DataOggi());
    QCOMPARE(cell(items, rowOf(items, "I1"), 3352), QString());
}

KIVARA_REGISTER_TEST(LibraryRoadTest)
#include "tst_libraryroad.moc"
