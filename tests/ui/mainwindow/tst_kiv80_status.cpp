// What the main window's status bar says once an operation has ended: the
// name of its outermost step and whether it was done, failed or canceled,
// for the operations a person starts (opening a file, an add-on run with its
// question, undo and redo) and for the program's own untitled work.
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/services/waittooldisabler.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "system/cstart.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/addonfiles.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/filedialoganswer.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/tableview/tabdatiview.h"

#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

class Program
{
public:
    Program()
    {
        ToolMgr::Start();
        ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
    ~Program()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ToolMgr::Stop();
    }

private:
    CStart start;
};

// A status text stays its four seconds: each case gets a window of its own.
std::unique_ptr<kiv80> makeWindow()
{
    auto window = std::make_unique<kiv80>();
    window->createUi();
    return window;
}

QString status(kiv80& window)
{
    return window.statusBar()->currentMessage();
}

// A book of one text table with one row, open in the window on that table.
KivDataWindow* openBook(kiv80& window)
{
    DocumentBuilder builder;
    builder.systemKeys().table(100, QStringLiteral("Items"));
    builder.row({ { 10, QStringLiteral("first") } });
    KivCartella* doc = builder.build().release();
    KDTabDati* table = doc->GetTabDati(100);
    table->SetVisibile(true);
    if (!table->ExistColonna(10))
        table->AppendColonna(TipoColonna(QStringLiteral("F10"), 10, TipoDefCampo(TVC_TESTO), 300));
    ToolMgr::cartMgr->AddKivCartella(doc);
    KivDataWindow* shown = window.windowManager()->showKivWindow(doc, 100, 0, 10);
    return shown;
}

void closeAll(kiv80& window)
{
    for (KivCartella* doc : ToolMgr::cartMgr->GetListaCartelle())
        doc->SetModified(false);
    window.windowManager()->closeAllKivWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class Kiv80StatusTest : public QObject
{
    Q_OBJECT

private slots:
    void anUntitledEndShowsItsEmptyName();
    void anOperationIsNamedByItsOutermostStep();
    void theFirstEndKeepsItsFourSeconds();
    void undoAndRedoAreNamed();
    void anImportEndsAfterItsQuestion_data();
    void anImportEndsAfterItsQuestion();
    void aFileThatDoesNotOpenFailed();
};

// The journal a printout computes runs in untitled steps: its end reads
// "'' done.". So does the notice the progress service sends while idle, also
// after a failed run: the failure was that run's.
void Kiv80StatusTest::anUntitledEndShowsItsEmptyName()
{
    Program program;
    auto window = makeWindow();
    LibroContabile libro;
    QVERIFY(libro.valido());
    QVERIFY(libro.motore->GetJournalTransactions(
        JournalTransactionsParam::GetParamSchedaConto(), true));
    QCOMPARE(status(*window), QStringLiteral("'' done."));

    window = makeWindow();
    {
        WaitToolAccess failing(QStringLiteral("Import movements"), 1);
        failing->SetFailed();
    }
    QCOMPARE(status(*window), QStringLiteral("'Import movements' failed."));
    window = makeWindow();
    {
        // As a recalculation after a typed cell runs.
        const WaitToolDisabler quiet;
    }
    QCOMPARE(status(*window), QStringLiteral("'' done."));
}

// The end names the operation by the text of its outermost step; a nested
// step's text does not name it.
void Kiv80StatusTest::anOperationIsNamedByItsOutermostStep()
{
    Program program;
    auto window = makeWindow();
    WaitTool* wait = ToolMgr::waitTool;
    wait->Start(QString(), 3);
    wait->Start(QStringLiteral("Reading file: a.ac2"), 1);
    wait->Stop();
    QCOMPARE(status(*window), QString());
    wait->Stop();
    QCOMPARE(status(*window), QStringLiteral("'' done."));

    window = makeWindow();
    wait->Start(QString(), 2);
    wait->SetText(QStringLiteral("Counting"));
    wait->Stop();
    QCOMPARE(status(*window), QStringLiteral("'Counting' done."));
}

// Within the four seconds of a status text, the end of the next operation
// leaves it in place, whether that text is an end or a message.
void Kiv80StatusTest::theFirstEndKeepsItsFourSeconds()
{
    Program program;
    auto window = makeWindow();
    WaitTool* wait = ToolMgr::waitTool;
    QSignalSpy ends(wait, &WaitTool::finished);
    wait->Start(QStringLiteral("First"), 1);
    wait->Stop();
    QCOMPARE(status(*window), QStringLiteral("'First' done."));
    wait->Start(QStringLiteral("Second"), 1);
    wait->Cancel();
    wait->Stop();
    QCOMPARE(ends.size(), 2);
    QCOMPARE(ends.last().at(0).toString(), QStringLiteral("Second"));
    QCOMPARE(status(*window), QStringLiteral("'First' done."));

    window = makeWindow();
    ToolMgr::msgMgr->Aggiungi(QStringLiteral("A message"), nullptr);
    QVERIFY2(status(*window).contains(QLatin1String("A message")), qPrintable(status(*window)));
    wait->Start(QStringLiteral("Third"), 1);
    wait->Stop();
    QVERIFY2(status(*window).contains(QLatin1String("A message")), qPrintable(status(*window)));
}

// Undo and redo end under their own names; a redo within the four seconds
// of its undo leaves the undo's text.
void Kiv80StatusTest::undoAndRedoAreNamed()
{
    Program program;
    auto window = makeWindow();
    window->show();
    KivDataWindow* book = openBook(*window);
    QVERIFY(book);
    KDTabDati* table = book->GetKivCartella()->GetTabDati(100);
    TabDatiView* view = book->ShowKivDataUnit(table, 0, 10);
    QVERIFY(view);
    KivTableModel* model = view->GetKivTableModel();
    QVERIFY(model->setData(model->indexNcd(0, 10), QStringLiteral("changed"), Qt::EditRole));
    // The opening's own end first passes its four seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!status(*window).endsWith(QLatin1String(" done.")), 6000);
    QSignalSpy ends(ToolMgr::waitTool, &WaitTool::finished);
    book->Undo();
    QString cell;
    QVERIFY(table->CampoDatiGet(0, 10, cell));
    QCOMPARE(cell, QStringLiteral("first"));
    QVERIFY(!ends.isEmpty());
    QCOMPARE(ends.last().at(0).toString(), QStringLiteral("Undo"));
    QCOMPARE(status(*window), QStringLiteral("'Undo' done."));
    book->Redo();
    QVERIFY(table->CampoDatiGet(0, 10, cell));
    QCOMPARE(cell, QStringLiteral("changed"));
    QCOMPARE(ends.last().at(0).toString(), QStringLiteral("Redo"));
    QCOMPARE(status(*window), QStringLiteral("'Undo' done."));
    closeAll(*window);
}

void Kiv80StatusTest::anImportEndsAfterItsQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("rows");
    QTest::newRow("imported") << true << "'Import rows' done." << 2;
    QTest::newRow("declined") << false << "'Import rows' canceled." << 1;
}

// While the import add-on's question is open, nothing says done; its end
// follows the answer.
void Kiv80StatusTest::anImportEndsAfterItsQuestion()
{
    QFETCH(bool, yes);
    QFETCH(QString, end);
    QFETCH(int, rows);
    Program program;
    auto window = makeWindow();
    window->show();
    KivDataWindow* book = openBook(*window);
    QVERIFY(book);
    QTemporaryDir dir;
    const QString importer = dir.filePath(QStringLiteral("import.js"));
    QVERIFY(addonfiles::writeScript(importer, QStringLiteral("ch.test.importrows"),
        QStringLiteral("Import rows"),
        { { QStringLiteral("task"), QStringLiteral("import.rows") },
            { QStringLiteral("inputdatasource"), QStringLiteral("fixedfilepath") } },
        QStringLiteral("function exec(inData) {\n  return 'F10\\nimported\\n';\n}\n")));
    auto whileAsked = std::make_shared<QString>();
    auto asked = std::make_shared<QString>();
    kiv80* main = window.get();
    answerEachModal(main, 1, [=](QWidget* modal, int) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            confirmModal(modal);
            return;
        }
        *asked = box->text();
        *whileAsked = status(*main);
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    // The opening's own end first passes its four seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!status(*window).endsWith(QLatin1String(" done.")), 6000);
    ScriptFilter filter(importer);
    FilterTools::Esegui(&filter, book);
    QCOMPARE(*asked, QStringLiteral("Import rows in table Items?"));
    QVERIFY2(!whileAsked->contains(QLatin1String("done")), qPrintable(*whileAsked));
    QCOMPARE(status(*window), end);
    QCOMPARE(book->GetKivCartella()->GetTabDati(100)->GetNrRighe(), rows);
    closeAll(*window);
}

// A file the program cannot read is not opened, and the status bar says
// that the opening failed.
void Kiv80StatusTest::aFileThatDoesNotOpenFailed()
{
    Program program;
    auto window = makeWindow();
    const OutsideTempFolder dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("damaged.ac2"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x5a'));
    }
    answerEachModal(window.get(), 3, [](QWidget* modal, int) { confirmModal(modal); });
    window->open(path);
    QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 0);
    QCOMPARE(status(*window), QStringLiteral("'Opening file: %1' failed.").arg(path));
}

KIVARA_REGISTER_TEST(Kiv80StatusTest)
#include "tst_kiv80_status.moc"
