/*
 * Checks the bracketed place that TipoMessaggio puts in front of a message: document, table, row
 * and column, on its own, in the manager's log and in whole formatted messages. Each test opens a
 * real system document through a ManagerFixture and keeps it in an OpenDocument, whose pointers
 * feed the messages under test. Expected texts count rows from one while the messages hold them
 * from zero. The last tests take away the document, then the GUI thread, and expect the text to
 * shrink to what needs no lookup.
 */
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/managerfixture.h"

#include <QTest>
#include <QThread>

#include <memory>

using namespace cartmgrtest;

namespace {

// A system-information document held open by the fixture's manager: its
// table 100, "TabData", has a column "Value".
struct OpenDocument
{
    // The members are initialised in the order of their declaration below, and each builds on
    // those before it, so that order must stay. A failed step passes a null pointer or -1 along,
    // which lets the tests check table and valueColumn afterwards.
    explicit OpenDocument(ManagerFixture& f)
        : mgr(*f.mgr)
        , cartella(f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(systemType()), false))
        , table(cartella ? cartella->GetTabDati(100) : nullptr)
        , valueColumn(table ? table->GetColonnaNcdByName(QStringLiteral("Value"), true) : -1)
    {
    }
    ~OpenDocument()
    {
        // A test may have deleted the document through the manager already, so the manager is
        // asked first and the pointer is not released twice. Declare an OpenDocument after its
        // fixture: it is then destroyed while the manager still exists.
        if (cartella && mgr.isCartellaValid(cartella))
            mgr.RilasciaKivCartella(cartella, false);
    }
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;

    KivCartMgr& mgr;
    KivCartella* cartella;
    KDTabDati* table;
    int valueColumn;
};

} // namespace

class MessageLocationTest : public QObject
{
    Q_OBJECT

private slots:
    void location_data();
    void location();
    void logNamesTheCell();
    void closedDocumentNamesNothing();
    void otherThreadNamesOnlyTheRow();
};

void MessageLocationTest::location_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<bool>("onTable");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("conCartella");
    QTest::addColumn<QString>("expected");

    // "%doc" stands for the document's name for saving.
    QTest::newRow("cell") << true << true << 4 << "Value" << false
                          << "[TabData: Row 5, Column Value] ";
    QTest::newRow("cell with document")
        << true << true << 4 << "Value" << true << "[%doc, TabData: Row 5, Column Value] ";
    // The message gets no document here, yet the name is expected: it has to come from the table.
    QTest::newRow("cell of a table only")
        << false << true << 4 << "Value" << true << "[%doc, TabData: Row 5, Column Value] ";
    QTest::newRow("first row") << true << true << 0 << "" << false << "[TabData: Row 1] ";
    QTest::newRow("column without row")
        << true << true << -1 << "Value" << false << "[TabData: Column Value] ";
    QTest::newRow("unknown column, no row")
        << true << true << -1 << "9999" << false << "[TabData: ] ";
    // Column number 0 with no row puts no colon.
    QTest::newRow("column 0, no row") << true << true << -1 << "0" << false << "[TabData] ";
    QTest::newRow("unknown column") << true << true << 2 << "9999" << false << "[TabData: Row 3] ";
    QTest::newRow("document") << true << false << -1 << "" << true << "[%doc] ";
    QTest::newRow("document without its name") << true << false << -1 << "" << false << "";
    QTest::newRow("document row") << true << false << 2 << "" << true << "[%doc] Row 3 ";
    QTest::newRow("nothing but a row") << false << false << 2 << "" << true << "Row 3 ";
}

void MessageLocationTest::location()
{
    QFETCH(bool, withDocument);
    QFETCH(bool, onTable);
    QFETCH(int, row);
    QFETCH(QString, column);
    QFETCH(bool, conCartella);
    QFETCH(QString, expected);

    ManagerFixture f;
    OpenDocument doc(f);
    QVERIFY(doc.table);
    QVERIFY(doc.valueColumn >= 0);
    // Column texts map to a number in three ways: "Value" is looked up in the open table, an empty
    // text gives -1 for no column, and anything else is read as a number, so "9999" becomes 9999.
    const int ncd = column == QLatin1String("Value") ? doc.valueColumn
        : column.isEmpty()                           ? -1
                                                     : column.toInt();
    // The unknown-column rows mean something only while the table has no column 9999.
    QVERIFY(!doc.table->ExistColonna(9999));
    const TipoMessaggio m(QStringLiteral("text"), QString(), withDocument ? doc.cartella : nullptr,
        onTable ? doc.table : nullptr, row, ncd);
    expected.replace(QLatin1String("%doc"), doc.cartella->GetNomePerSalvataggio(false));
    QCOMPARE(m.FormattaRigaColonna(conCartella), expected);
}

// The document manager's messages name their place in the log and the
// message line; an unsaved system document is named by its type.
void MessageLocationTest::logNamesTheCell()
{
    ManagerFixture f;
    OpenDocument doc(f);
    QVERIFY(doc.table);
    QCOMPARE(doc.cartella->GetNomePerSalvataggio(false), QStringLiteral("App System"));
    // Row 4 is logged as Row 5. The log names the table but leaves out the document, even for the
    // message added to the document alone.
    f.messages.Aggiungi(QStringLiteral("text"), QStringLiteral("v"), doc.table, 4, doc.valueColumn);
    f.messages.Aggiungi(QStringLiteral("whole file"), doc.cartella);
    QCOMPARE(f.messages.GetLogMessaggi(),
        QStringLiteral("[TabData: Row 5, Column Value] \"v\" text\r\nwhole file\r\n"));
    const QList<TipoMessaggio> list = f.messages.GetListaMessaggi();
    QCOMPARE(list.at(1).FormattaMessaggio(true, false), QStringLiteral("[App System] whole file"));
    QCOMPARE(list.at(0).FormattaMessaggio(true, true),
        QStringLiteral("[App System, TabData: Row 5, Column Value] \"v\"\r\ntext"));
}

void MessageLocationTest::closedDocumentNamesNothing()
{
    ManagerFixture f;
    OpenDocument doc(f);
    QVERIFY(doc.table);
    // Records kept elsewhere, as the message window or a log would keep them.
    const TipoMessaggio cell(
        QStringLiteral("text"), QString(), doc.cartella, doc.table, 4, doc.valueColumn);
    const TipoMessaggio file(QStringLiteral("file"), QString(), doc.cartella, nullptr, -1, 0);
    // Formatted once while the document is open, to show that the name disappears because of the
    // deletion and not because the record never had one.
    QCOMPARE(file.FormattaRigaColonna(true), QStringLiteral("[App System] "));
    QVERIFY(f.mgr->DeleteKivCartella(doc.cartella, false));
    QVERIFY(!f.mgr->isCartellaValid(doc.cartella));
    // The pointers now point at freed memory: formatting must not touch them.
    QCOMPARE(cell.FormattaRigaColonna(true), QStringLiteral("Row 5 "));
    QCOMPARE(cell.FormattaMessaggio(false, false), QStringLiteral("Row 5 text"));
    QCOMPARE(file.FormattaRigaColonna(true), QString());
}

// Only the GUI thread may ask the document manager.
void MessageLocationTest::otherThreadNamesOnlyTheRow()
{
    ManagerFixture f;
    OpenDocument doc(f);
    QVERIFY(doc.table);
    const TipoMessaggio m(
        QStringLiteral("text"), QString(), doc.cartella, doc.table, 4, doc.valueColumn);
    QString formatted;
    std::unique_ptr<QThread> worker(
        QThread::create([&m, &formatted]() { formatted = m.FormattaRigaColonna(true); }));
    worker->start();
    QVERIFY(worker->wait(10000));
    // wait() has returned, so the worker's write to formatted is complete and may be read here.
    // The last check formats the same record on the GUI thread and gets the full place, so only
    // the thread made the difference.
    QCOMPARE(formatted, QStringLiteral("Row 5 "));
    QCOMPARE(
        m.FormattaRigaColonna(true), QStringLiteral("[App System, TabData: Row 5, Column Value] "));
}

KIVARA_REGISTER_TEST(MessageLocationTest)

#include "tst_messagelocation.moc"
