// A new user types into the grid of a new book as a person does who does not
// look at the screen: every key goes wherever the keyboard focus is at that
// moment, so a message box that opens in between takes the keys meant for
// the grid; and as a fast typist does, whose keys wait in the window
// system's queue. The program's message boxes are on, as in the running
// program.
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
#include "system/cstart.h"
#include "system/languagedll.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/modalanswer.h"
#include "tests/support/newfiledialog.h"
#include "tests/support/xvfbtest.h"
#include "ui/dialogs/dlgavvisamessaggi.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/programsetup.h"
#include "ui/prompt/msgdialogprompt.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <memory>

namespace {

constexpr int Accounts = 100;
constexpr int Transactions = 103;

using Cells = QList<QPair<QString, QString>>;

// Types keys one by one from a timer, each to the widget that has the
// keyboard focus when it comes; a modal box that opens inside a key's
// handling gets the next keys, as it would from a person.
class Typist : public QObject
{
public:
    Typist()
    {
        connect(&timer, &QTimer::timeout, this, &Typist::next);
        timer.start(10);
    }

    // Tab and Return are written '\t' and '\n'.
    void type(const QString& keys) { pending += keys; }
    bool done() const { return pending.isEmpty() && depth == 0; }

    // For every key, the class of the widget that received it.
    QStringList receivers;

private:
    // A key whose handling opens a box stays inside it until the box
    // closes; the timer cannot fire again from within its own slot, so each
    // key is sent from a single shot of its own.
    void next()
    {
        if (pending.isEmpty() || waiting)
            return;
        const QChar key = pending.at(0);
        pending.remove(0, 1);
        ++depth;
        waiting = true;
        QTimer::singleShot(0, this, [this, key]() {
            waiting = false;
            send(key);
            --depth;
        });
    }

    void send(QChar key)
    {
        // A box that is up has the keys (Xvfb has no window manager to give
        // it the focus); else the widget with the focus, if any.
        QWidget* target = QApplication::activeModalWidget();
        if (target && target->focusWidget())
            target = target->focusWidget();
        if (!target) {
            target = QApplication::focusWidget();
            // Once a box closes, its window gets the focus back from the
            // display a moment later; until then the widget that had it keeps
            // the name, while a cell's new editor waits for the window.
            if (target && !target->isActiveWindow())
                target = nullptr;
        }
        if (!target) {
            // No window has the focus while one hands it to another: the key
            // waits, as a person waits to see where the typing goes.
            pending.prepend(key);
            return;
        }
        receivers << QString::fromLatin1(target->metaObject()->className());
        if (key == QLatin1Char('\t'))
            QTest::keyClick(target, Qt::Key_Tab);
        else if (key == QLatin1Char('\n'))
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClick(target, key.toLatin1());
    }

    QString pending;
    QTimer timer;
    int depth = 0;
    bool waiting = false;
};

// Records each message box that opens, with its text, as it shows; with
// `close` it closes it, so that a test that meets an unexpected box still
// ends.
class BoxWatcher : public QObject
{
public:
    explicit BoxWatcher(bool close)
        : closeBoxes(close)
    {
        qApp->installEventFilter(this);
        connect(&timer, &QTimer::timeout, this, [this]() {
            auto* box = qobject_cast<DlgAvvisaMessaggi*>(QApplication::activeModalWidget());
            if (box && seen.contains(box) && open.elapsed() > 3000) {
                // The keys meant to close it went elsewhere.
                texts << QStringLiteral("(left open)");
                box->reject();
                return;
            }
            if (!box || seen.contains(box))
                return;
            open.start();
            seen << box;
            if (closeBoxes)
                box->reject();
        });
        timer.start(5);
    }
    ~BoxWatcher() override { qApp->removeEventFilter(this); }

    // A box may take the next key, and close, before the timer comes.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<DlgAvvisaMessaggi*>(watched);
        if (box && event->type() == QEvent::Show) {
            QStringList lines;
            for (const QLabel* label : box->findChildren<QLabel*>())
                lines << label->text();
            texts << lines.join(QLatin1Char(' '));
        }
        return false;
    }

    QStringList texts;

private:
    bool closeBoxes;
    QElapsedTimer open;
    QList<QPointer<QWidget>> seen;
    QTimer timer;
};

// Presses a key on the window through the window system's queue, as the
// platform delivers what a person types.
void queueKey(QWindow* window, int key, const QString& text)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, QEvent::KeyPress, key, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

// Tab and Return are written '\t' and '\n'.
void queueKeys(QWindow* window, const QString& keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\t'))
            queueKey(window, Qt::Key_Tab, QStringLiteral("\t"));
        else if (c == QLatin1Char('\n'))
            queueKey(window, Qt::Key_Return, QStringLiteral("\r"));
        else if (c.isLetter())
            queueKey(window, Qt::Key_A + (c.toUpper().unicode() - 'A'), c);
        else
            queueKey(window, c.unicode(), c);
    }
}

// Notes each modal box that opens and answers it with Return, pressed on it
// through the window system once it is shown.
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer()
    {
        connect(&timer, &QTimer::timeout, this, [this]() {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || seen.contains(box) || !box->windowHandle() || !box->isVisible())
                return;
            seen << box;
            QStringList lines;
            for (const QLabel* label : box->findChildren<QLabel*>())
                lines << label->text();
            texts << lines.join(QLatin1Char(' '));
            queueKeys(box->windowHandle(), QStringLiteral("\n"));
        });
        timer.start(5);
    }

    QStringList texts;

private:
    QList<QPointer<QWidget>> seen;
    QTimer timer;
};

QAction* actionStartingWith(const QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text().startsWith(text))
            return action;
    }
    return nullptr;
}

// A first start of the program with a new blank double-entry book with VAT
// from File > New, its message boxes on.
struct NewBook
{
    NewBook()
        : oldConfig([this]() {
            const QByteArray old = qgetenv("XDG_CONFIG_HOME");
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
            return old;
        }())
    {
        ToolMgr::Start();
        ProgramSetup::registerPrompts();
        ToolMgr::msgMgr->SetMessagePrompt(std::make_unique<MsgDialogPrompt>());
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->SetSuonoOn(false);
        window = std::make_unique<kiv80>();
        window->createUi();
        window->show();
        window->activateWindow();
    }
    ~NewBook()
    {
        window.reset();
        IUserPrompt::Set(nullptr);
        INuovaCartellaDlg::Set(nullptr);
        ISetupTabellePrompt::Set(nullptr);
        ToolMgr::Stop();
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    NewBook(const NewBook&) = delete;
    NewBook& operator=(const NewBook&) = delete;

    // File > New: the blank book and its two settings dialogs accepted.
    bool create()
    {
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        answerModalRepeatedly(3, [](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog)
                return false;
            if (dialog->objectName() == QLatin1String("DlgKivCartellaCreaNuova")
                && !chooseNewFile(dialog, CartellaAppDes(100, 110, 100),
                    [](const QString& file) { return file.isEmpty(); }))
                return false;
            dialog->accept();
            return true;
        });
        actionStartingWith(*window, QStringLiteral("&New"))->trigger();
        if (!QTest::qWaitFor([this]() { return window->currentKivWindow() != nullptr; }))
            return false;
        bookWindow = window->currentKivWindow();
        book = bookWindow->GetKivCartella();
        return book && book->GetTabDati(Accounts);
    }

    TabDatiView* show(int tableId) const { return bookWindow->ShowKivDataUnit(tableId); }

    // A click on the cell of the row in the column with that XML name.
    void click(int tableId, int row, const QString& column) const
    {
        TabDatiView* view = show(tableId);
        const int ncd = view->GetTabDati()->GetColonnaNcdByXmlName(column);
        KivTableModel* model = view->GetKivTableModel();
        view->GetTableView()->setCurrentIndex(
            model->index(row, model->indexNcd(row, ncd).column()));
        view->GetTableView()->setFocus();
    }

    QString cell(int tableId, int row, const QString& column) const
    {
        KDTabDati* table = book->GetTabDati(tableId);
        QString value;
        table->CampoDatiGet(row, table->GetColonnaNcdByXmlName(column), value);
        return value;
    }

    QString infoPanel() const
    {
        auto* info = window->findChild<QTextBrowser*>(QStringLiteral("infoWidget"));
        return info ? info->toPlainText() : QString();
    }

    const QTemporaryDir home;
    const QByteArray oldConfig;
    const CStart start;
    std::unique_ptr<kiv80> window;
    KivDataWindow* bookWindow = nullptr;
    KivCartella* book = nullptr;
};

// The first empty row at the bottom of the table, where a new row is typed.
int bottomRow(KDTabDati* table)
{
    int row = table->GetNrRighe();
    TipoRiga last;
    if (row > 0 && table->RigaGet(row - 1, last) && last.IsRigaVuota())
        --row;
    return row;
}

} // namespace

class ChartTypingTest : public QObject
{
    Q_OBJECT

private slots:
    void chartTypedTopDownShowsTheRowErrorInTheMessageDialog();
    void dismissedWarningGivesTheKeysBackToTheGrid();
    void refusedValueInTheNewRowKeepsTheKeysInIt_data();
    void refusedValueInTheNewRowKeepsTheKeysInIt();
    void undoAndRedoOfARowInErrorShowTheMessageDialog();
    void chartWithOpeningsAndTransactionsKeepsTheTotalsOfARecheck();
};

// Accounts first, their groups after them: every account row carries its
// error while its group is missing, the information panel names it, and the
// message dialog shows it over the grid and waits; each cell is typed once
// the dialog is closed, and every value lands in its cell.
void ChartTypingTest::chartTypedTopDownShowsTheRowErrorInTheMessageDialog()
{
    NewBook b;
    QVERIFY(b.create());
    KDTabDati* accounts = b.book->GetTabDati(Accounts);
    BoxWatcher boxes(true);
    Typist typist;
    // Each cell on its own, ended by Return: a dialog that opens on the
    // value waits until it is closed, and the next cell is typed after it.
    const auto typeRow = [&](const Cells& cells) {
        const int row = bottomRow(accounts);
        for (const auto& cell : cells) {
            b.click(Accounts, row, cell.first);
            typist.type(cell.second + QLatin1Char('\n'));
            if (!QTest::qWaitFor([&typist]() { return typist.done(); }, 20000))
                return false;
        }
        return true;
    };

    // The second account takes its class and group from the row above.
    const QList<Cells> accountRows {
        { { "Account", "1000" }, { "Description", "Cash" }, { "BClass", "1" }, { "Gr", "10" } },
        { { "Account", "1020" }, { "Description", "Bank" } },
        { { "Account", "2200" }, { "Description", "VAT due" }, { "BClass", "2" }, { "Gr", "20" } },
    };
    for (const Cells& row : accountRows) {
        const int shown = boxes.texts.size();
        QVERIFY(typeRow(row));
        const int typed = bottomRow(accounts) - 1;
        QCOMPARE(accounts->GetTipoErroreRiga(typed), TipoRiga::ErroreErrore);
        b.click(Accounts, typed, QStringLiteral("Description"));
        QTRY_VERIFY2(
            b.infoPanel().contains(QLatin1String("Group not found")), qPrintable(b.infoPanel()));
        QVERIFY2(boxes.texts.size() > shown
                && boxes.texts.last().contains(QLatin1String("Group not found")),
            qPrintable(boxes.texts.join('\n')));
    }
    QVERIFY(!boxes.texts.join('\n').contains(QLatin1String("(left open)")));
    QCOMPARE(b.cell(Accounts, 1, QStringLiteral("Description")), QStringLiteral("Bank"));
    QCOMPARE(b.cell(Accounts, 1, QStringLiteral("Gr")), QStringLiteral("10"));

    const QList<Cells> groupRows {
        { { "Group", "10" }, { "Description", "Liquid assets" } },
        { { "Group", "20" }, { "Description", "Short-term debts" } },
    };
    for (const Cells& row : groupRows)
        QVERIFY(typeRow(row));
    const int rows = accountRows.size() + groupRows.size();
    QCOMPARE(bottomRow(accounts), rows);
    for (int r = 0; r < rows; ++r)
        QCOMPARE(accounts->GetTipoErroreRiga(r), TipoRiga::ErroreNessuno);
    for (int r = 0; r < accountRows.size(); ++r) {
        for (const auto& typed : accountRows.at(r))
            QCOMPARE(b.cell(Accounts, r, typed.first), typed.second);
    }
    for (int r = 0; r < groupRows.size(); ++r) {
        for (const auto& typed : groupRows.at(r))
            QCOMPARE(b.cell(Accounts, accountRows.size() + r, typed.first), typed.second);
    }
}

// A value the table refuses still opens its box. Return closes it once, the
// grid has the focus again and the Return that committed the value moves on
// as it does without a box, so the keys typed next reach the grid.
void ChartTypingTest::dismissedWarningGivesTheKeysBackToTheGrid()
{
    NewBook b;
    QVERIFY(b.create());
    KDTabDati* transactions = b.book->GetTabDati(Transactions);
    TabDatiView* view = b.show(Transactions);
    BoxWatcher boxes(false);
    Typist typist;
    const int row = bottomRow(transactions);
    b.click(Transactions, row, QStringLiteral("Description"));
    typist.type(QStringLiteral("Rent\n"));
    QVERIFY(QTest::qWaitFor([&typist]() { return typist.done(); }, 20000));
    b.click(Transactions, row, QStringLiteral("Date"));
    const int dateNcd = transactions->GetColonnaNcdByXmlName(QStringLiteral("Date"));
    const QString valid = transactions->GetColonna(dateNcd).GetDefCampo().ConvertiPerInputDati(
        QStringLiteral("20260105"), LanguageDll::GetInstance()->GetActiveLanguageModule());

    // A date that is none, Return, Return to close the box, then the date.
    typist.receivers.clear();
    typist.type(QStringLiteral("99999999\n\n") + valid + QLatin1Char('\n'));
    QVERIFY2(QTest::qWaitFor([&typist]() { return typist.done(); }, 20000),
        qPrintable(typist.receivers.join(QLatin1Char(' '))));
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(QLatin1String("Invalid date")),
        qPrintable(boxes.texts.first()));
    QVERIFY(!QApplication::activeModalWidget());
    // Nine keys into the cell, one to the box, the rest to the grid again.
    const QStringList receivers = typist.receivers;
    QCOMPARE(receivers.size(), 10 + valid.size() + 1);
    QVERIFY2(!receivers.mid(0, 9).join(' ').contains(QLatin1String("Dlg"))
            && !receivers.mid(10).join(' ').contains(QLatin1String("Dlg"))
            && !receivers.at(9).startsWith(QLatin1String("Kiv")),
        qPrintable(receivers.join(QLatin1Char(' '))));
    // The refused date is not stored and the cursor left its cell.
    QCOMPARE(b.cell(Transactions, row, QStringLiteral("Date")), QString());
    KivTableModel* model = view->GetKivTableModel();
    QVERIFY(view->GetTableView()->currentIndex()
        != model->index(row, model->indexNcd(row, dateNcd).column()));
    QCOMPARE(b.cell(Transactions, row, QStringLiteral("Description")), QStringLiteral("Rent"));
    QVERIFY(view->GetTableView()->hasFocus());
}

// A refused value in the new row takes the row away again, and the removal
// put the cursor on the row above, whose cells the next keys overwrote. The
// key that committed moves on from the refused cell, in the new row.
void ChartTypingTest::refusedValueInTheNewRowKeepsTheKeysInIt_data()
{
    QTest::addColumn<QString>("commit");
    QTest::newRow("tab") << "\t";
    QTest::newRow("return") << "\n";
}

void ChartTypingTest::refusedValueInTheNewRowKeepsTheKeysInIt()
{
    QFETCH(QString, commit);
    NewBook b;
    QVERIFY(b.create());
    KDTabDati* transactions = b.book->GetTabDati(Transactions);
    b.show(Transactions);
    const int dateNcd = transactions->GetColonnaNcdByXmlName(QStringLiteral("Date"));
    const QString valid = transactions->GetColonna(dateNcd).GetDefCampo().ConvertiPerInputDati(
        QStringLiteral("20260105"), LanguageDll::GetInstance()->GetActiveLanguageModule());
    BoxWatcher boxes(false);
    Typist typist;
    b.click(Transactions, 0, QStringLiteral("Date"));
    typist.type(valid + QStringLiteral("\t28\tRent\n"));
    QVERIFY(QTest::qWaitFor([&typist]() { return typist.done(); }, 20000));
    QCOMPARE(b.cell(Transactions, 0, QStringLiteral("Doc")), QStringLiteral("28"));
    const int fresh = bottomRow(transactions);
    QCOMPARE(fresh, 1);

    // A date that is none, the key, Return on the box; then the next cells.
    b.click(Transactions, fresh, QStringLiteral("Date"));
    typist.type(QStringLiteral("99999999") + commit + QStringLiteral("\n77") + commit
        + QStringLiteral("Fee") + commit);
    QVERIFY(QTest::qWaitFor([&typist]() { return typist.done(); }, 20000));
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(QLatin1String("Invalid date")),
        qPrintable(boxes.texts.first()));
    QCOMPARE(b.cell(Transactions, 0, QStringLiteral("Date")), QStringLiteral("20260105"));
    QCOMPARE(b.cell(Transactions, 0, QStringLiteral("Doc")), QStringLiteral("28"));
    QCOMPARE(b.cell(Transactions, 0, QStringLiteral("Description")), QStringLiteral("Rent"));
    QCOMPARE(b.cell(Transactions, fresh, QStringLiteral("Date")), QString());
    QCOMPARE(b.cell(Transactions, fresh, QStringLiteral("Doc")), QStringLiteral("77"));
    QCOMPARE(b.cell(Transactions, fresh, QStringLiteral("Description")), QStringLiteral("Fee"));
}

// Undo and redo check the rows they restore, and a row whose group is still
// missing keeps its mark; as typing does, each step shows its error in the
// message manager's own dialog.
void ChartTypingTest::undoAndRedoOfARowInErrorShowTheMessageDialog()
{
    NewBook b;
    QVERIFY(b.create());
    KDTabDati* accounts = b.book->GetTabDati(Accounts);
    TabDatiView* view = b.show(Accounts);
    BoxWatcher boxes(true);
    Typist typist;
    b.click(Accounts, 0, QStringLiteral("Account"));
    typist.type(QStringLiteral("1000\tCash\t1\t10\n"));
    QVERIFY(QTest::qWaitFor([&typist]() { return typist.done(); }, 20000));
    b.click(Accounts, 0, QStringLiteral("Description"));
    typist.type(QStringLiteral("Petty cash\n"));
    QVERIFY(QTest::qWaitFor([&typist]() { return typist.done(); }, 20000));
    QCOMPARE(b.cell(Accounts, 0, QStringLiteral("Description")), QStringLiteral("Petty cash"));
    QCOMPARE(b.cell(Accounts, 0, QStringLiteral("Gr")), QStringLiteral("10"));
    // Typing showed the row's error too; the steps below count their own.
    QVERIFY2(!boxes.texts.isEmpty() && !boxes.texts.join('\n').contains(QLatin1String("(left open)")),
        qPrintable(boxes.texts.join('\n')));
    boxes.texts.clear();

    // Each step shows the row's error in the modal dialog, and nothing else.
    const auto allNameTheGroup = [&boxes](int from) {
        if (boxes.texts.size() <= from)
            return false;
        for (int i = from; i < boxes.texts.size(); ++i) {
            if (!boxes.texts.at(i).contains(QLatin1String("Group not found")))
                return false;
        }
        return true;
    };
    view->Undo();
    QCOMPARE(b.cell(Accounts, 0, QStringLiteral("Description")), QStringLiteral("Cash"));
    QCOMPARE(accounts->GetTipoErroreRiga(0), TipoRiga::ErroreErrore);
    QVERIFY2(allNameTheGroup(0), qPrintable(boxes.texts.join('\n')));
    const int afterUndo = boxes.texts.size();
    view->Redo();
    QCOMPARE(b.cell(Accounts, 0, QStringLiteral("Description")), QStringLiteral("Petty cash"));
    QCOMPARE(accounts->GetTipoErroreRiga(0), TipoRiga::ErroreErrore);
    QVERIFY2(allNameTheGroup(afterUndo), qPrintable(boxes.texts.join('\n')));
    QVERIFY(view->GetTableView()->updatesEnabled());
}

// The getting-started chart typed as a new user types it, its openings and
// transactions after it, with every message dialog of the way: the Totals
// table and both differences are those of a recheck of the same book.
void ChartTypingTest::chartWithOpeningsAndTransactionsKeepsTheTotalsOfARecheck()
{
    NewBook b;
    QVERIFY(b.create());
    auto* engine = qobject_cast<ContDoppia*>(b.book->GetKivAction());
    QVERIFY(engine);
    KDTabDati* accounts = b.book->GetTabDati(Accounts);
    KDTabDati* transactions = b.book->GetTabDati(Transactions);
    BoxWatcher boxes(true);
    Typist typist;
    const auto typeCells = [&](int tableId, int row, const Cells& cells) {
        for (const auto& cell : cells) {
            b.click(tableId, row, cell.first);
            typist.type(cell.second + QLatin1Char('\n'));
            if (!QTest::qWaitFor([&typist]() { return typist.done(); }, 20000))
                return false;
        }
        return true;
    };
    const QList<Cells> chart {
        { { "Description", "ASSETS" } },
        { { "Account", "1000" }, { "Description", "Cash" }, { "BClass", "1" }, { "Gr", "1" } },
        { { "Account", "1020" }, { "Description", "Bank" }, { "BClass", "1" }, { "Gr", "1" } },
        { { "Group", "1" }, { "Description", "Total assets" }, { "Gr", "00" } },
        { { "Description", "LIABILITIES" } },
        { { "Account", "2000" }, { "Description", "Suppliers" }, { "BClass", "2" }, { "Gr", "2" } },
        { { "Account", "2800" }, { "Description", "Equity" }, { "BClass", "2" }, { "Gr", "2" } },
        { { "Group", "2" }, { "Description", "Total liabilities" }, { "Gr", "00" } },
        { { "Description", "EXPENSES" } },
        { { "Account", "3000" }, { "Description", "Purchases" }, { "BClass", "3" }, { "Gr", "3" } },
        { { "Group", "3" }, { "Description", "Total expenses" }, { "Gr", "02" } },
        { { "Description", "INCOME" } },
        { { "Account", "4000" }, { "Description", "Sales" }, { "BClass", "4" }, { "Gr", "4" } },
        { { "Group", "4" }, { "Description", "Total income" }, { "Gr", "02" } },
        { { "Group", "02" }, { "Description", "Profit or loss" }, { "Gr", "00" } },
        { { "Group", "00" }, { "Description", "Difference, zero" } },
    };
    for (const Cells& row : chart)
        QVERIFY(typeCells(Accounts, bottomRow(accounts), row));
    QVERIFY(typeCells(Accounts, 1, { { "Opening", "500.00" } }));
    QVERIFY(typeCells(Accounts, 2, { { "Opening", "10000.00" } }));
    QVERIFY(typeCells(Accounts, 6, { { "Opening", "-10500.00" } }));

    const int dateNcd = transactions->GetColonnaNcdByXmlName(QStringLiteral("Date"));
    const QString date = transactions->GetColonna(dateNcd).GetDefCampo().ConvertiPerInputDati(
        QStringLiteral("20260110"), LanguageDll::GetInstance()->GetActiveLanguageModule());
    const char* postings[][3] = { { "1000", "4000", "120.00" }, { "3000", "1020", "450.50" },
        { "1020", "4000", "800.00" }, { "3000", "1000", "300.00" }, { "3000", "2000", "250.00" },
        { "2000", "1020", "250.00" }, { "3000", "1020", "1075.50" }, { "1020", "4000", "303.20" } };
    for (const auto& p : postings) {
        QVERIFY(typeCells(Transactions, bottomRow(transactions),
            { { "Date", date }, { "Description", QStringLiteral("Entry") },
                { "AccountDebit", QLatin1String(p[0]) }, { "AccountCredit", QLatin1String(p[1]) },
                { "Amount", QLatin1String(p[2]) } }));
    }
    QVERIFY(!boxes.texts.join('\n').contains(QLatin1String("(left open)")));
    QCOMPARE(total(engine, QStringLiteral("1"), 1024), QStringLiteral("10500.00"));
    QVERIFY(!engine->datiBaseConta.DeveRicalcolareTutto);
    const QStringList typed = snapshot(engine);
    engine->RicalcolaTutto();
    QCOMPARE(typed, snapshot(engine));
}

KIVARA_REGISTER_XVFB_TEST(ChartTypingTest)

// A fast typist on the real window: the keys of a row wait in the window
// system's queue while the grid commits each cell, and the checks of a
// commit open a box in between. The keys typed before a box reach their
// cells once it is closed; the box takes the Return pressed while it is
// shown.
class TypeAheadTest : public QObject
{
    Q_OBJECT

private slots:
    void keysTypedBeforeACheckBoxReachTheirCells_data();
    void keysTypedBeforeACheckBoxReachTheirCells();
};

void TypeAheadTest::keysTypedBeforeACheckBoxReachTheirCells_data()
{
    QTest::addColumn<int>("tableId");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QString>("box");

    // "%1" is the date in the form the user types it.
    QTest::newRow("chart") << Accounts << "1000\tCash\t1\t10\t500.00\t"
                           << Cells { { "Account", "1000" }, { "Description", "Cash" },
                                  { "BClass", "1" }, { "Gr", "10" }, { "Opening", "500.00" } }
                           << "Group not found";
    QTest::newRow("transaction") << Transactions << "%1\t7\tRent\t1000\t2000\t120.00\t"
                                 << Cells { { "Date", "20260110" }, { "Doc", "7" },
                                        { "Description", "Rent" }, { "AccountDebit", "1000" },
                                        { "AccountCredit", "2000" }, { "Amount", "120.00" } }
                                 << "Debit account not found";
}

void TypeAheadTest::keysTypedBeforeACheckBoxReachTheirCells()
{
    QFETCH(int, tableId);
    QFETCH(QString, keys);
    QFETCH(Cells, cells);
    QFETCH(QString, box);
    NewBook b;
    QVERIFY(b.create());
    KDTabDati* table = b.book->GetTabDati(tableId);
    TabDatiView* view = b.show(tableId);
    const int dateNcd = table->GetColonnaNcdByXmlName(QStringLiteral("Date"));
    if (keys.contains(QLatin1String("%1")))
        keys = keys.arg(table->GetColonna(dateNcd).GetDefCampo().ConvertiPerInputDati(
            QStringLiteral("20260110"), LanguageDll::GetInstance()->GetActiveLanguageModule()));
    BoxAnswerer boxes;
    const int row = bottomRow(table);
    b.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(b.window.get()));
    b.click(tableId, row, cells.first().first);
    QVERIFY(QTest::qWaitFor([view]() { return view->GetTableView()->hasFocus(); }));
    queueKeys(b.window->windowHandle(), keys);
    const auto last = cells.last();
    QTest::qWaitFor(
        [&]() {
            return b.cell(tableId, row, last.first) == last.second
                && !QApplication::activeModalWidget();
        },
        10000);
    QVERIFY2(boxes.texts.join('\n').contains(box), qPrintable(boxes.texts.join('\n')));
    for (const auto& cell : cells)
        QCOMPARE(b.cell(tableId, row, cell.first), cell.second);
    QCOMPARE(bottomRow(table), row + 1);
}

KIVARA_REGISTER_TEST(TypeAheadTest)
#include "tst_charttyping.moc"
