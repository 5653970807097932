/*
 * Puts the invoices document through creation, saving, numbering, storing and typing, and checks
 * that the cells of a row and the invoice JSON kept in the same row agree. A test builds a fresh
 * document, takes the engine out of it, changes a row through Invoice_Set or through a typed cell,
 * and then reads both sides back. Changes run in both directions: stored JSON fills the cells, and
 * a typed cell is written into the JSON and the invoice is calculated again. The document has to
 * stay alive while its engine and table pointers are in use.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/invoices/invoices.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Column numbers of the invoices table. Cells are addressed by these numbers and not by the place
// of the column in the view, where for example 102 comes after 3603.
constexpr int ncdRowId = 100;
constexpr int ncdDescription = 102;
constexpr int ncdDate = 3601;
constexpr int ncdContactId = 3800;
constexpr int ncdTotal = 3609;
constexpr int ncdData = 3619;

// The fixed C locale keeps the document's language independent of the machine the tests run on.
// The caller owns the result.
std::unique_ptr<KivCartella> newInvoices()
{
    OpzioniCreaCartella opzioni(CartellaAppDes(400, 400, 100));
    opzioni.lingua = QLocale::c();
    return DocumentBuilder(opzioni).programEngine().build();
}

// Gives null for a null document and also when the document's action object is of another class,
// because qobject_cast fails softly. One QVERIFY on the result therefore covers both cases.
Invoices* engineOf(KivCartella* document)
{
    return document ? qobject_cast<Invoices*>(document->GetKivAction()) : nullptr;
}

// Keeps the order of the view, so comparing the result checks the positions of the columns as well
// as their presence.
QList<int> columnsOf(KDTabDati* table)
{
    QList<int> out;
    const ColonnaList& list = table->GetVisteList().GetListaCampi();
    for (int i = 0; i < list.length(); ++i)
        out.append(list.GetColonnaAtPosition(i).GetNrCampoDati());
    return out;
}

// If nothing is written to the value it stays a null QString, which compares equal to an empty
// text. A check against QString() thus accepts either form of an empty cell.
QString cell(KDTabDati* table, int row, int ncd)
{
    QString value;
    table->CampoDatiGet(row, ncd, value);
    return value;
}

// Text that does not parse, or that lacks the key, falls through to an empty object. A failure
// then shows as a differing value in the caller's comparison and not as a crash.
QJsonObject documentInfo(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8())
        .object()
        .value(QLatin1String("document_info"))
        .toObject();
}

// A small invoice: number, description, ISO date, one customer, one item.
QString invoiceJson(const QString& number, const QString& amount = QStringLiteral("100"))
{
    // Quantity 1 and a price with VAT included make the total equal to the amount: "100" with two
    // decimals becomes 100.00. The amount is passed as text, which lets a test hand in something
    // that is no number.
    const QJsonObject invoice {
        { "document_info",
            QJsonObject { { "number", number }, { "description", "Garden work" },
                { "date", "2024-03-31" }, { "currency", "CHF" }, { "decimals_amounts", 2 } } },
        { "customer_info",
            QJsonObject { { "number", "C1" }, { "first_name", "Ada" }, { "last_name", "Byron" } } },
        { "items",
            QJsonArray { QJsonObject { { "description", "Hours" }, { "quantity", "1" },
                { "unit_price", QJsonObject { { "amount_vat_inclusive", amount } } } } } },
        { "type", "invoice" },
        { "version", "1.0" },
    };
    return QString::fromUtf8(QJsonDocument(invoice).toJson(QJsonDocument::Compact));
}

// Types into a cell as a view does: the cell, then the notification.
void typeInto(KivCartella* document, KDTabDati* table, int row, int ncd, const QString& value)
{
    // The value goes straight into the row, so the engine learns of it through the notification
    // that follows. Notifying first would let it work with the old value.
    table->GetRigheMap(KDTabDati::ListaBase)->listaRighe.at(size_t(row))->CampoDatiSet(ncd, value);
    document->GetKivAction()->ChangeNotifyCampoAfter(
        TabDatiPosition(table->GetId(), 0, row, ncd, TabDatiPosition::SourceEdit));
}

} // namespace

// The invoices document: its tables, invoices kept as JSON with their cells
// in step, new numbers, and what scripts reach of it.
class InvoicesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots one by one in the order declared. None depends on an earlier one,
    // as each builds its own document.
    void newDocumentHasItsTables();
    void savedDocumentOpensAgain();
    // Qt Test finds this by name and runs newIds once for each data row added here. Renaming one
    // of the pair without the other breaks the link.
    void newIds_data();
    void newIds();
    void storingInvoices();
    void typedCellsReachTheJson();
    void brokenJsonKeepsTheRow();
    void unreadablePriceIsKeptAsTyped();
};

void InvoicesTest::newDocumentHasItsTables()
{
    std::unique_ptr<KivCartella> doc = newInvoices();
    QVERIFY(doc);
    Invoices* engine = engineOf(doc.get());
    QVERIFY(engine);
    QStringList names;
    // The key table is passed over so that the list holds the document's own tables. Their order
    // counts in the comparison that follows.
    for (KDTabDati* table : doc->GetTabDatiList(false, false))
        if (table->GetId() != KivCartella::IdTabellaSysKey)
            names << table->GetNameXML();
    QCOMPARE(names, (QStringList { "Contacts", "Products", "Invoices" }));
    QCOMPARE(doc->GetTabellaIniziale(), Invoices::IdInvoices);
    QCOMPARE(engine->tabInvoices, doc->GetTabDati(106));
    QCOMPARE(columnsOf(doc->GetTabDati(106)),
        (QList<int> { 100, 3601, 3603, 102, 3800, 3801, 3604, 3605, 3606, 3608, 3609, 3610, 3611,
            101, 3619, 3411, 103 }));
    QCOMPARE(columnsOf(doc->GetTabDati(100)).size(), 67);
    QCOMPARE(columnsOf(doc->GetTabDati(101)).size(), 35);
    QCOMPARE(
        doc->GetTabDati(106)->GetColonna(3619).GetNomeCampoXML(), QStringLiteral("InvoiceData"));
    QCOMPARE(doc->GetTabDati(106)->GetColonna(100).GetNomeCampoXML(), QStringLiteral("RowId"));
    QVERIFY(engine->VerifyLettoTuttoDaFile());
    // Removing one table is enough for the check to fail. It comes last because the document is
    // incomplete from here on.
    doc->DeleteKivDataUnit(101, false);
    QVERIFY(!engine->VerifyLettoTuttoDaFile());
}

void InvoicesTest::savedDocumentOpensAgain()
{
    std::unique_ptr<KivCartella> doc = newInvoices();
    QVERIFY(doc);
    // A new document already has one row, so this fills row 0 and appends nothing.
    engineOf(doc.get())->Invoice_Set(0, invoiceJson(QStringLiteral("5")));
    // The directory and the saved file are deleted when this object goes out of scope, so it has
    // to outlive the reading below.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("invoices.ac2"));
    QVERIFY(writeDocumentFile(*doc, path));
    KivCartMgr mgr;
    // The loaded document stays with the manager. It is handed back at the end of the test through
    // RilasciaKivCartella and not deleted here.
    KivCartella* read = mgr.LeggiDaFile(path, QString(), false);
    QVERIFY(read);
    Invoices* engine = engineOf(read);
    QVERIFY(engine);
    // The engine's table pointers have to be found again after loading, since they belong to the
    // new document object.
    QVERIFY(engine->tabInvoices && engine->tabContacts && engine->tabProducts);
    QCOMPARE(documentInfo(engine->Invoice_Get(0)).value("number").toString(), QStringLiteral("5"));
    // The search goes by invoice number and answers with the row index, so 0 is a hit and -1 means
    // no such invoice.
    QCOMPARE(engine->Invoice_FindRow(QStringLiteral("5")), 0);
    QCOMPARE(engine->Invoice_FindRow(QStringLiteral("6")), -1);
    mgr.RilasciaKivCartella(read, false);
}

void InvoicesTest::newIds_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("next");
    // An empty number counts for nothing, so numbering starts at 1.
    QTest::newRow("one empty row") << QStringList { "" } << "1";
    // Leading digits count: "12a" is taken as 12 and "x" gives no number, so the highest is 12 and
    // the next is 13.
    QTest::newRow("mixed") << QStringList { "7", "12a", "x" } << "13";
    // Gaps are not filled. After 1, 2 and 7 comes 8, not 3.
    QTest::newRow("plain") << QStringList { "1", "2", "7" } << "8";
}

void InvoicesTest::newIds()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, next);
    std::unique_ptr<KivCartella> doc = newInvoices();
    QVERIFY(doc);
    KDTabDati* table = doc->GetTabDati(106);
    RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
    // The row a new document starts with would otherwise take part in the numbering.
    rows->clear();
    for (const QString& id : ids) {
        TipoRiga row;
        // These rows get a number and no JSON, so the next number has to come from the column
        // alone.
        row.CampoDatiSet(ncdRowId, id);
        rows->AddRiga(row, true);
    }
    QCOMPARE(engineOf(doc.get())->Invoice_NuovoId(), next);
}

// Saving fills number, description, date and total from the JSON; a row
// past the end appends as "Add invoice".
void InvoicesTest::storingInvoices()
{
    std::unique_ptr<KivCartella> doc = newInvoices();
    QVERIFY(doc);
    // Leaves room in the undo history, so that each step below can be seen as a count one higher.
    doc->GetStoriaUndo().SetNrMaxUndo(100);
    Invoices* engine = engineOf(doc.get());
    KDTabDati* table = engine->tabInvoices;
    QCOMPARE(table->GetNrRighe(), 1);

    // Both values append. With one row present, -1 stores invoice 4 at index 1; with two rows
    // present, 2 lies just past the end and stores invoice 7 at index 2.
    for (int row : { -1, 2 }) {
        const int steps = doc->GetStoriaUndo().GetUndoCount();
        const int used = engine->Invoice_Set(row, invoiceJson(QString::number(5 + row)));
        QCOMPARE(used, table->GetNrRighe() - 1);
        // Filling several cells and the JSON counts as a single undo step, so one undo takes back
        // the whole invoice.
        QCOMPARE(doc->GetStoriaUndo().GetUndoCount(), steps + 1);
        QCOMPARE(doc->GetStoriaUndo().GetStringUndo(), QStringLiteral("Add invoice"));
    }
    QCOMPARE(table->GetNrRighe(), 3);
    QCOMPARE(cell(table, 1, ncdRowId), QStringLiteral("4"));
    QCOMPARE(cell(table, 1, ncdDescription), QStringLiteral("Garden work"));
    // The cell holds the date as eight digits, while the JSON keeps the ISO form 2024-03-31.
    QCOMPARE(cell(table, 1, ncdDate), QStringLiteral("20240331"));
    QCOMPARE(cell(table, 1, ncdContactId), QStringLiteral("C1"));
    QCOMPARE(cell(table, 1, ncdTotal), QStringLiteral("100.00"));
    // The stored JSON is the computed invoice.
    QCOMPARE(engine->Invoice_Get(1), Invoices::Invoice_Calcola(invoiceJson(QStringLiteral("4"))));
    // The input has no billing_info, so finding a total there shows that the invoice was
    // calculated before it was stored.
    QVERIFY(QJsonDocument::fromJson(engine->Invoice_Get(1).toUtf8())
                .object()
                .value("billing_info")
                .toObject()
                .contains("total_amount_vat_inclusive"));

    // An existing row takes the new invoice and its cells follow.
    QCOMPARE(engine->Invoice_Set(0, invoiceJson(QStringLiteral("9"), QStringLiteral("0"))), 0);
    QCOMPARE(cell(table, 0, ncdRowId), QStringLiteral("9"));
    // A total of zero leaves the cell empty and does not write 0.00.
    QCOMPARE(cell(table, 0, ncdTotal), QString());
    // Reading outside the rows gives an empty text. This differs from Invoice_Set, where -1 means
    // append.
    QCOMPARE(engine->Invoice_Get(-1), QString());
    QCOMPARE(engine->Invoice_Get(99), QString());
}

void InvoicesTest::typedCellsReachTheJson()
{
    std::unique_ptr<KivCartella> doc = newInvoices();
    QVERIFY(doc);
    Invoices* engine = engineOf(doc.get());
    KDTabDati* table = engine->tabInvoices;
    engine->Invoice_Set(0, invoiceJson(QStringLiteral("5")));
    // Taken after the store, so it is the calculated invoice and can be compared field by field
    // with the later one.
    const QString before = engine->Invoice_Get(0);

    typeInto(doc.get(), table, 0, ncdRowId, QStringLiteral("42"));
    QCOMPARE(documentInfo(engine->Invoice_Get(0)).value("number").toString(), QStringLiteral("42"));
    // The conversion runs the other way here: eight digits typed into the cell become an ISO date
    // in the JSON.
    typeInto(doc.get(), table, 0, ncdDate, QStringLiteral("20240415"));
    QCOMPARE(documentInfo(engine->Invoice_Get(0)).value("date").toString(),
        QStringLiteral("2024-04-15"));
    typeInto(doc.get(), table, 0, ncdDescription, QStringLiteral("Roof"));
    QCOMPARE(documentInfo(engine->Invoice_Get(0)).value("description").toString(),
        QStringLiteral("Roof"));
    // Nothing else of the invoice changed.
    QJsonObject a = QJsonDocument::fromJson(before.toUtf8()).object();
    QJsonObject b = QJsonDocument::fromJson(engine->Invoice_Get(0).toUtf8()).object();
    // The three typed fields live in document_info. With it removed from both sides, the customer,
    // the items and the totals have to be identical.
    a.remove("document_info");
    b.remove("document_info");
    QCOMPARE(a, b);

    // A row without JSON gets a new invoice with the number typed.
    const int row = table->GetNrRighe();
    // The row count was read before this append, so it is the index of the new last row.
    table->GetRigheMap(KDTabDati::ListaBase)->AddRiga(TipoRiga(), true);
    typeInto(doc.get(), table, row, ncdRowId, QStringLiteral("7"));
    const QJsonObject fresh = QJsonDocument::fromJson(engine->Invoice_Get(row).toUtf8()).object();
    QCOMPARE(fresh.value("version").toString(), QStringLiteral("1.0"));
    QCOMPARE(fresh.value("type").toString(), QStringLiteral("invoice"));
    QCOMPARE(
        documentInfo(engine->Invoice_Get(row)).value("number").toString(), QStringLiteral("7"));
}

// A row whose JSON does not read stays as it is; the error is the row's.
void InvoicesTest::brokenJsonKeepsTheRow()
{
    std::unique_ptr<KivCartella> doc = newInvoices();
    QVERIFY(doc);
    // Declared before the managers, which are given its address. Locals are destroyed in reverse
    // order, so the message list is still there when the managers go.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    Invoices* engine = engineOf(doc.get());
    KDTabDati* table = engine->tabInvoices;
    engine->Invoice_Set(0, invoiceJson(QStringLiteral("5")));

    // Holds the number the row is expected to show. It is "5" on the first pass and "6" on the
    // second, because the first pass types a new one.
    QString id = QStringLiteral("5");
    // The first text does not parse at all; the second is valid JSON but an array and not an
    // object. Both count as unreadable invoices.
    for (const QString& broken : { QStringLiteral("{ not json"), QStringLiteral("[1,2]") }) {
        typeInto(doc.get(), table, 0, ncdData, broken);
        QCOMPARE(cell(table, 0, ncdData), broken);
        QCOMPARE(cell(table, 0, ncdRowId), id);
        QCOMPARE(cell(table, 0, ncdDescription), QStringLiteral("Garden work"));
        id = QStringLiteral("6");
        typeInto(doc.get(), table, 0, ncdRowId, id);
        // Typing a number starts a new invoice in a row without JSON, but not here: the broken
        // text must survive so that the user does not lose it.
        QCOMPARE(cell(table, 0, ncdData), broken);
        QVERIFY(Invoices::Invoice_Calcola(broken).contains(QLatin1String("error")));
    }
    bool reported = false;
    // Looks for one fitting message instead of comparing the whole list, because the two broken
    // texts and the edits after them may report more than once.
    for (const TipoMessaggio& m : messages.GetListaMessaggi())
        reported = reported
            || (m.dataUnit == table && m.nrRiga == 0 && m.testo.contains(QLatin1String("json")));
    QVERIFY(reported);
}

// The stored invoice is the calculated one: a unit price that does not
// read stays as typed through every recalculation, for the user to mend,
// and the invoice has no total.
void InvoicesTest::unreadablePriceIsKeptAsTyped()
{
    std::unique_ptr<KivCartella> doc = newInvoices();
    QVERIFY(doc);
    Invoices* engine = engineOf(doc.get());
    KDTabDati* table = engine->tabInvoices;
    // Has to be registered before the call that logs the warning. One registration covers one
    // message, and the test fails if that message does not come, hence the second one further
    // down.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("CDecimal invalid syntax")));
    engine->Invoice_Set(0, invoiceJson(QStringLiteral("5"), QStringLiteral("12,50")));
    // Reads the stored JSON anew at each call, so the same lambda serves before and after the
    // recalculation.
    const auto price = [&]() {
        return QJsonDocument::fromJson(engine->Invoice_Get(0).toUtf8())
            .object()
            .value("items")
            .toArray()
            .at(0)
            .toObject()
            .value("unit_price")
            .toObject()
            .value("amount_vat_inclusive")
            .toString();
    };
    QCOMPARE(price(), QStringLiteral("12,50"));
    QCOMPARE(cell(table, 0, ncdTotal), QString());
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("CDecimal invalid syntax")));
    // Types the stored JSON back unchanged. The text is the same, but the notification makes the
    // engine calculate the invoice once more.
    typeInto(doc.get(), table, 0, ncdData, cell(table, 0, ncdData));
    QCOMPARE(price(), QStringLiteral("12,50"));
}

// The Q_OBJECT class is defined in a source file, so the moc output has to be included here, after
// the class.
KIVARA_REGISTER_TEST(InvoicesTest)
#include "tst_invoices.moc"
