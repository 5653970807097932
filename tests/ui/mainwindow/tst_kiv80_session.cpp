// A person's session with the main window, offscreen: books opened from the
// command line and by a drop, transactions typed, saved, saved under a new
// name and closed with the questions answered; the files must then hold
// exactly what was in memory.
#include "base/app/pr2app.h"
#include "base/models/kivtablemodel.h"
#include "base/prompt/imainwindow.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "system/cstart.h"
#include "system/languagedll.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/modalanswer.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// The table id handed to both ShowKivDataUnit and GetTabDati.
constexpr int Transactions = 103;

// Every table of the document, row by row, field by field; but the view
// state and window placement that closing and saving write on the way.
QStringList snapshot(KivCartella& doc)
{
    // A row is left out when either text occurs anywhere in its joined cells, whichever table it
    // belongs to. The comparison would otherwise fail on state that changes by the mere act of
    // closing or saving.
    const QStringList written { QStringLiteral("PARAMSHOWDATAUNIT"), KivDataWindow::SysKeyGroup };
    QStringList out;
    for (KDTabDati* table : doc.GetTabDatiList(false, true)) {
        const ColonnaList& campi = table->GetVisteList().GetListaCampi();
        for (int r = 0; r < table->GetNrRighe(); ++r) {
            QStringList cells;
            for (int c = 0; c < campi.length(); ++c) {
                QString value;
                table->CampoDatiGet(r, campi.GetColonnaAtPosition(c).GetNrCampoDati(), value);
                cells.append(value);
            }
            const QString line = cells.join(QLatin1Char('|'));
            if (std::any_of(written.cbegin(), written.cend(),
                    [&line](const QString& group) { return line.contains(group); }))
                continue;
            // A line reads table id, row, cells: "103/0: a|b|c" is the first row of table 103. The
            // row number is the one in the table, so a row left out leaves a gap in the numbers.
            out.append(QStringLiteral("%1/%2: %3").arg(table->GetId()).arg(r).arg(line));
        }
    }
    return out;
}

// The snapshot of a file read by a document manager of its own.
QStringList fileSnapshot(const QString& path)
{
    KivCartMgr manager;
    KivCartella* doc = manager.LeggiDaFile(path, QString(), false, false, false, false, false);
    // A failure comes back as a line of text and not as an empty list, so the comparison fails and
    // its output names the path.
    if (!doc)
        return { QStringLiteral("cannot read %1").arg(path) };
    const QStringList out = snapshot(*doc);
    // The lines were copied out before, so the document can be given back here without affecting
    // the result.
    manager.RilasciaKivCartella(doc, false);
    return out;
}

// False covers both a document that could not be built and one that could not be written.
bool writeBook(const QString& path)
{
    const auto doc = DocumentBuilder().programEngine().build();
    return doc && writeDocumentFile(*doc, path);
}

// The text must match in full, with the "&" of the shortcut letter. Gives nullptr if no action has
// it.
QAction* actionNamed(const QWidget& window, const QString& text)
{
    const QList<QAction*> actions = window.findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Types one transaction on the empty bottom line of the current window's
// transactions table, as a person would: a key starts the editor, Tab moves on.
void typeTransaction(KivDataWindow* window, const QString& description, const QString& amount)
{
    // QVERIFY leaves a function with a plain return, so this helper has to stay void; a failed
    // check ends the helper and marks the test as failed.
    TabDatiView* view = window->ShowKivDataUnit(Transactions);
    QVERIFY(view);
    KDTabDati* table = view->GetTabDati();
    KivTableView* grid = view->GetTableView();
    KivTableModel* model = view->GetKivTableModel();
    // Rows count from 0, so the number of rows is also the index of the empty line below them:
    // with 3 rows the entry goes to row 3, and afterwards there are 4.
    const int row = table->GetNrRighe();
    const LangModule* language = LanguageDll::GetInstance()->GetActiveLanguageModule();
    // The date is turned from its stored form into the one the active language expects at the
    // keyboard; the other values are typed as they stand.
    const QList<QPair<QString, QString>> entries {
        { QStringLiteral("Date"),
            table->GetColonna(table->GetColonnaNcdByXmlName(QStringLiteral("Date")))
                .GetDefCampo()
                .ConvertiPerInputDati(QStringLiteral("20240105"), language) },
        { QStringLiteral("Description"), description },
        { QStringLiteral("AccountDebit"), QStringLiteral("1000") },
        { QStringLiteral("AccountCredit"), QStringLiteral("3000") },
        { QStringLiteral("Amount"), amount },
    };
    for (const auto& entry : entries) {
        // This index is used only for its column, that is, where the field stands in the view; the
        // cell itself is then addressed by row and column.
        const QModelIndex cell = model->indexNcd(row, table->GetColonnaNcdByXmlName(entry.first));
        const QModelIndex target = model->index(row, cell.column());
        grid->setCurrentIndex(target);
        // The first character goes to the grid and opens the editor, the rest to the editor: for
        // "Rent", "R" and then "ent". An entry must therefore not be empty.
        QTest::keyClick(grid, entry.second.at(0).toLatin1());
        // Can be fetched only now, since the editor comes into being with the key press.
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(target));
        QVERIFY2(editor, qPrintable(entry.first));
        QTest::keyClicks(editor, entry.second.mid(1));
        // Ends the edit and hands the value over. Where Tab leads does not matter here, as the
        // next round sets its own cell.
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    QCOMPARE(table->GetNrRighe(), row + 1);
}

void dropFile(kiv80& window, const QString& path)
{
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(path) });
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // In Qt a widget that refuses the drag on entry is not offered the drop, so a drop sent after
    // a refusal would prove nothing.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

} // namespace

class Kiv80SessionTest : public QObject
{
    Q_OBJECT

private slots:
    void fileFromCommandLineOpensInItsWindow();
    void openTypeSaveSaveAsAndClose();
};

void Kiv80SessionTest::fileFromCommandLineOpensInItsWindow()
{
    const QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("ledger.ac2"));
    QVERIFY(writeBook(book));
    // Has to be set before the application runs, as that is when the main window is made.
    Pr2App::SetMainWindowFactory([]() { return std::unique_ptr<IMainWindow>(new kiv80); });
    // Stands for "not looked yet": the timer records the window only while the value is negative,
    // and a run that never found a window is caught by the check for 1 at the end.
    int windows = -1;
    QString caption;
    {
        Pr2App app;
        // The arguments are passed as writable char pointers into these two arrays, which
        // therefore have to live as long as the application uses them.
        QByteArray program("kivara");
        QByteArray file = book.toUtf8();
        char* argv[] = { program.data(), file.data() };
        int argc = 2;
        app.LeggiArgomenti(argc, argv);
        // Ticks until the event loop of the run ends: a tick that lands in an
        // event loop of the opening itself only looks.
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&windows, &caption]() {
            // While the wait tool runs, the file is still being opened, and the window count would
            // come too early.
            if (ToolMgr::waitTool && ToolMgr::waitTool->Running())
                return;
            auto* window = dynamic_cast<kiv80*>(Pr2App::MainWindow);
            if (window && windows < 0) {
                windows = window->windowManager()->listKivWindows().size();
                caption = window->windowTitle();
                window->close();
            }
            // Reached even when no window was found, so the run ends in that case too and the test
            // fails instead of hanging.
            QCoreApplication::quit();
        });
        tick.start(20);
        QCOMPARE(app.Esegui(), 0);
        QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 0);
    }
    // Undone once the application is gone, so that later tests in the same process do not inherit
    // this factory.
    Pr2App::SetMainWindowFactory(nullptr);
    QCOMPARE(windows, 1);
    QVERIFY2(caption.contains(QStringLiteral("ledger")), qPrintable(caption));
}

void Kiv80SessionTest::openTypeSaveSaveAsAndClose()
{
    // Books in the temporary folder open without a name, as downloads do:
    // these are kept beside it.
    const OutsideTempFolder base;
    QVERIFY(base.isValid());
    const QDir dir(base.path());
    const QString first = dir.filePath(QStringLiteral("first.ac2"));
    const QString second = dir.filePath(QStringLiteral("second.ac2"));
    const QString renamed = dir.filePath(QStringLiteral("renamed.ac2"));
    QVERIFY(writeBook(first));
    QVERIFY(writeBook(second));
    // Read before the window opens the file; the last comparison needs this state to show that
    // saving under another name did not touch it.
    const QStringList firstOnDisk = fileSnapshot(first);

    const CStart start;
    ToolMgr::Start();
    // Starts from an empty list, so that the entries read at the end can only come from this
    // session.
    ToolMgr::impostazioniBase->ListaFileUltimiUsati_Clear(0);
    ToolMgr::msgMgr->SetMsgDisplay(false);
    {
        kiv80 window;
        window.createUi();
        window.show();
        KDWindowMangager* windows = window.windowManager();

        window.open(first);
        dropFile(window, second);
        // Collects the program's messages so that, if a book does not open, the failure shows what
        // the program reported.
        QStringList said;
        for (const TipoMessaggio& m : ToolMgr::msgMgr->GetListaMessaggi())
            said << m.FormattaMessaggio(false, false);
        QVERIFY2(windows->listKivWindows().size() == 2, qPrintable(said.join(QLatin1Char('\n'))));
        KivDataWindow* secondWindow = windows->currentKivWindow();
        QVERIFY(secondWindow);
        KivCartella* secondDoc = secondWindow->GetKivCartella();
        QCOMPARE(QFileInfo(secondDoc->GetNomeFile()).fileName(), QStringLiteral("second.ac2"));

        typeTransaction(secondWindow, QStringLiteral("Rent"), QStringLiteral("1200"));
        QVERIFY(secondDoc->IsModified());
        // The action follows the document's state: enabled after typing, disabled once the save
        // has cleared the modified mark.
        QAction* save = actionNamed(window, QStringLiteral("&Save"));
        QVERIFY(save && save->isEnabled());
        save->trigger();
        QVERIFY(!secondDoc->IsModified());
        QVERIFY(!save->isEnabled());

        // Taken to be the window of the book opened first, as the list is expected in the order of
        // opening.
        KivDataWindow* firstWindow = windows->listKivWindows().first();
        windows->setCurrentKivWindow(firstWindow);
        QCOMPARE(windows->currentKivWindow(), firstWindow);
        KivCartella* firstDoc = firstWindow->GetKivCartella();
        typeTransaction(firstWindow, QStringLiteral("Sales"), QStringLiteral("500.50"));

        // The edit bar goes with the current window and shows its cell.
        auto* bar = window.findChild<KivLineEdit*>(QStringLiteral("cellEditor"));
        QVERIFY(bar);
        TabDatiView* firstView = firstWindow->CurrentTabDatiView();
        QCOMPARE(firstView->GetEditBar(), bar);
        QVERIFY(!secondWindow->CurrentTabDatiView()->GetEditBar());
        // The transaction typed last is in the last row, which is the row count less one.
        const QModelIndex typed = firstView->GetKivTableModel()->indexNcd(
            firstDoc->GetTabDati(Transactions)->GetNrRighe() - 1,
            firstDoc->GetTabDati(Transactions)
                ->GetColonnaNcdByXmlName(QStringLiteral("Description")));
        firstView->GetTableView()->setCurrentIndex(typed);
        QCOMPARE(bar->text(), QStringLiteral("Sales"));
        // Set up before the action is triggered, because the dialog holds up the trigger until it
        // is answered. Any modal window other than a file dialog is turned down with false.
        answerModal([&renamed](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return false;
            dialog->selectFile(renamed);
            // QFileDialog keeps accept protected, so it is called by name.
            QMetaObject::invokeMethod(dialog, "accept");
            return true;
        });
        actionNamed(window, QStringLiteral("Save &as..."))->trigger();
        QCOMPARE(firstDoc->GetNomeFile(), renamed);
        QVERIFY(!firstDoc->IsModified());

        // One more change left unsaved: closing asks, and the answer saves it.
        windows->setCurrentKivWindow(secondWindow);
        typeTransaction(secondWindow, QStringLiteral("Phone"), QStringLiteral("80"));
        // Both are taken after the last change and before closing, because the documents are gone
        // afterwards and their pointers must not be used again.
        const QStringList firstInMemory = snapshot(*firstDoc);
        const QStringList secondInMemory = snapshot(*secondDoc);
        int questions = 0;
        // One answer is enough: the first book was just saved under its new name, and only the
        // second has an unsaved change.
        answerModalRepeatedly(1, [&questions](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A message box without a Save button is a different question and is left alone.
            if (!box || !box->button(QMessageBox::Save))
                return false;
            ++questions;
            box->button(QMessageBox::Save)->click();
            return true;
        });
        actionNamed(window, QStringLiteral("Close &all"))->trigger();
        QCOMPARE(questions, 1);
        QVERIFY(windows->listKivWindows().isEmpty());
        // The windows hold their documents until they are deleted, so the pending deletions are
        // carried out before the documents are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 0);

        QCOMPARE(fileSnapshot(renamed), firstInMemory);
        // Holds both transactions of the second book: "Rent" from the Save action and "Phone" from
        // the answer given on closing.
        QCOMPARE(fileSnapshot(second), secondInMemory);
        // Saving under a new name leaves the first file as it was.
        QCOMPARE(fileSnapshot(first), firstOnDisk);
        QVERIFY(window.close());
    }
    const QStringList recent = ToolMgr::impostazioniBase->ListaFileUltimiUsati_Get(0);
    QVERIFY2(recent.size() >= 2, qPrintable(recent.join(QLatin1Char(','))));
    // Compared as sets, because which of the two comes first is not at issue. The first book must
    // appear under its new name; the size check above keeps at(1) within range.
    QCOMPARE(QSet<QString>({ recent.at(0), recent.at(1) }), QSet<QString>({ renamed, second }));
    // The block above has ended, so the window is already destroyed when the managers stop.
    ToolMgr::Stop();
}

KIVARA_REGISTER_TEST(Kiv80SessionTest)

#include "tst_kiv80_session.moc"
