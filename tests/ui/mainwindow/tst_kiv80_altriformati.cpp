/*
 * Feeds a CSV, a JSON and a JCSV file to the main window, through the Open action or as a drop,
 * and checks what document comes out. A data row supplies the file name, its bytes, the way in and
 * the first column expected. The bytes go to disk first, then the window takes the path, and the
 * result is read back through the current document window and its table view. That document is
 * then saved and loaded into a second, separate document, and the two are compared by row count
 * and first column name. The managers must be started before the window is built and stopped after
 * it is gone.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "system/cstart.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The program's managers for one test.
class Program
{
public:
    Program()
    {
        ToolMgr::Start();
        ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
    ~Program() { ToolMgr::Stop(); }

private:
    // As a member it is built before the constructor body calls ToolMgr::Start and destroyed after
    // the destructor body has called ToolMgr::Stop, so it encloses the managers' whole life.
    CStart start;
};

// Searches all descendants and compares the whole text, so the "&" that marks the shortcut letter
// has to be given too. The first match wins; nullptr means none.
QAction* actionNamed(const QWidget& window, const QString& text)
{
    const QList<QAction*> actions = window.findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// A short or failed write gives a count other than the size and so false. The file is closed on
// return, so the program then finds the complete content.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void dropFile(kiv80& window, const QString& path)
{
    // Both events are sent, not posted: they are handled before this function returns, which is
    // why the mime data may live on the stack.
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(path) });
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

// The document of the window shown last, and the table its view shows.
KDTabDati* shownTable(kiv80& window)
{
    KivDataWindow* current = window.currentKivWindow();
    TabDatiView* view = current ? current->CurrentTabDatiView() : nullptr;
    return view ? view->GetTabDati() : nullptr;
}

} // namespace

// A user opens files that are no documents: each becomes a new unsaved
// document in a window of its own, which saves and reopens like any other.
class OtherFormatsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the test by its "_data" suffix and runs the test once for every
    // row it adds.
    void openMenuAndDropGiveNewDocumentWindows_data();
    void openMenuAndDropGiveNewDocumentWindows();
};

void OtherFormatsWindowTest::openMenuAndDropGiveNewDocumentWindows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("firstColumn");
    QTest::newRow("csv by the menu")
        << "people.csv" << QByteArray("Name;Amount\nAnna;12.50\n") << false << "Name";
    // The key "city" is expected back as the column "City", with a capital, unlike the other two
    // rows, whose names return unchanged.
    QTest::newRow("json by a drop")
        << "list.json" << QByteArray(R"([{"city":"Bern"}])") << true << "City";
    QTest::newRow("jcsv by the menu")
        << "table.jcsv" << QByteArray("{\"table\":\"T\"}\n{\"column-names\":[\"Col\"]}\n[\"v\"]\n")
        << false << "Col";
}

void OtherFormatsWindowTest::openMenuAndDropGiveNewDocumentWindows()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, drop);
    QFETCH(QString, firstColumn);
    // Declared first so that it is destroyed last: the window and the reopened document further
    // down still find the managers running when they go.
    Program program;
    OutsideTempFolder folder;
    const QString path = QDir(folder.path()).filePath(name);
    QVERIFY(writeFile(path, bytes));
    kiv80 window;
    window.createUi();

    if (drop) {
        dropFile(window, path);
    } else {
        QAction* open = actionNamed(window, QStringLiteral("&Open..."));
        QVERIFY(open);
        // The answer is arranged before the trigger, because the dialog appears while the trigger
        // is being handled.
        answerFileDialogs(&window, { path }, 1);
        open->trigger();
    }
    // Lets events run until a window is there, so the opening need not be finished when the
    // trigger or drop returns.
    QTRY_VERIFY(window.currentKivWindow());
    QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 1);
    KivCartella* document = window.currentKivWindow()->GetKivCartella();
    QVERIFY(document->GetKivAction()->inherits("FGeneral"));
    // New and unnamed: saving asks for a name.
    QVERIFY(document->GetTipoFile().GetNomeFileCompleto().isEmpty());
    KDTabDati* table = shownTable(window);
    QVERIFY(table);
    QCOMPARE(
        table->GetVisteList().GetVista(0).GetColonnaAtPosition(0).GetNomeCampoXML(), firstColumn);

    const QString saved = QDir(folder.path()).filePath(QStringLiteral("saved.ac2"));
    QVERIFY(document->SalvaInFile(saved, false, false));
    // Read back as a document of its type, apart from the open one.
    const std::unique_ptr<KivCartella> reopened
        = DocumentBuilder(CartellaAppDes(400, 100, 100)).programEngine(false).build();
    QString error;
    QVERIFY(reopened);
    QVERIFY2(readDocumentFile(*reopened, saved, &error), qPrintable(error));
    QVERIFY(reopened->GetKivAction()->inherits("FGeneral"));
    // Looked up by the id of the original table, so the id too has to survive saving and reading.
    KDTabDati* again = reopened->GetTabDati(table->GetId());
    QVERIFY(again);
    QCOMPARE(again->GetNrRighe(), table->GetNrRighe());
    QCOMPARE(
        again->GetVisteList().GetVista(0).GetColonnaAtPosition(0).GetNomeCampoXML(), firstColumn);
}

KIVARA_REGISTER_TEST(OtherFormatsWindowTest)
#include "tst_kiv80_altriformati.moc"
