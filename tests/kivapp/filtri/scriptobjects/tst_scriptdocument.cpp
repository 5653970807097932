/*
 * Runs small JavaScript snippets against the document, table and row objects that scripts reach
 * through Kivara, and compares what comes back with values planted in a document built in memory.
 * A test typically creates a LegacyDocument, evaluates code through its run or text helper, and
 * then checks the returned text, the document's tables or the list of collected messages. Two
 * tests move the script to a worker thread to show what is possible there and what is not. The
 * last test evaluates one add-on text in both QScriptEngine and QJSEngine and requires identical
 * output.
 */
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "kivapp/filtri/scriptobjects/table.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QJSEngine>
#include <QScriptEngine>
#include <QTest>
#include <QThread>

namespace {

// A document of a visible and a hidden table, with the system keys, bound
// to a legacy engine's root object.
struct LegacyDocument
{
    // The builder stores values for columns 10, 11 and 12, but only 10 and 11 get a definition
    // here. Scripts therefore see Description and Date, and the amounts under 12 stay out of
    // columnNames until a test appends a column for them.
    explicit LegacyDocument(const QString& scriptId = QStringLiteral("ch.test.script"))
    {
        messages.SetTestMode(true);
        managers.set(&messages);
        document = DocumentBuilder()
                       .systemKeys()
                       .table(100, QStringLiteral("Items"))
                       .row({ { 10, QStringLiteral("first") }, { 11, QStringLiteral("20240229") },
                           { 12, QStringLiteral("1234.5") } })
                       .row({ { 10, QStringLiteral("second") }, { 11, QStringLiteral("20240301") },
                           { 12, QStringLiteral("-0.25") } })
                       .table(101, QStringLiteral("Hidden"))
                       .row({ { 10, QStringLiteral("secret row") } })
                       .build();
        KDTabDati* items = document->GetTabDati(100);
        items->AppendColonna(
            TipoColonna(QStringLiteral("Description"), 10, TipoDefCampo(TVC_TESTO), 100));
        items->AppendColonna(TipoColonna(QStringLiteral("Date"), 11, TipoDefCampo(TVC_DATA), 100));
        KDTabDati* hidden = document->GetTabDati(101);
        hidden->AppendColonna(
            TipoColonna(QStringLiteral("Description"), 10, TipoDefCampo(TVC_TESTO), 100));
        // Both flags are set explicitly because tableNames depends on them: a table that is not
        // visible is left out of that list but can still be fetched by name.
        hidden->SetVisibile(false);
        items->SetVisibile(true);
        root = new ScriptObjects::Kivara(&engine);
        root->SetScriptId(scriptId, QString());
        // The returned object is the one scripts reach as Kivara.document, so a test can change
        // its cursor from C++ and read the change back from a script.
        object = root->SetKivCartella(document.get());
    }

    // Evaluates the code and returns its value. After an uncaught exception the value is the
    // thrown object, so a check for undefined fails instead of passing on a broken snippet; the
    // text is logged and the exception cleared, so that the next call starts without a pending
    // one.
    QScriptValue run(const QString& code)
    {
        const QScriptValue result = engine.evaluate(code);
        if (engine.hasUncaughtException()) {
            qWarning("%s", qPrintable(result.toString()));
            engine.clearExceptions();
        }
        return result;
    }

    // An undefined result becomes the text "undefined" here, so tests that expect a missing value
    // use run and isUndefined instead.
    QString text(const QString& code) { return run(code).toString(); }

    // Members are destroyed in reverse order: the engine first, then the document, then the
    // managers, and last the message manager whose address the managers were given. Moving a
    // member changes that order.
    MsgMgr messages;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> document;
    // Before the document goes: the engine's objects hold a reference on it.
    QScriptEngine engine;
    // Plain pointers that this struct does not delete; they are to be used only while the engine
    // member exists.
    ScriptObjects::Kivara* root = nullptr;
    ScriptObjects::Document* object = nullptr;
};

} // namespace

// The document, table and row objects of the legacy engine.
class LegacyDocumentObjectsTest : public QObject
{
    Q_OBJECT

private slots:
    void cursorAndSelection();
    void tablesAndValues();
    void attachmentsReadAsStored();
    void systemKeysKeepTheirSecret();
    void rounding_data();
    void rounding();
    void settingsAreKeptPerScript();
    void rowsByIndex();
    void findAndExtract();
    void rowListNames();
    void textFormsAndMessages();
    void messagesComeFromAnyThread();
    void extractsOnlyOnTheGuiThread();
    void oneAddonOneTextOnBothEngines();
};

// One read expression is evaluated after each change, which shows that a script gets the current
// cursor and not a copy from its first access.
void LegacyDocumentObjectsTest::cursorAndSelection()
{
    LegacyDocument d;
    const QString read
        = QStringLiteral("var c = Kivara.document.cursor; [c.tableName, c.rowNr, c.columnName,"
                         " c.selectionTop, c.selectionBottom].join('|')");
    // Before a cursor is set the names are empty and the three row numbers are -1.
    QCOMPARE(d.text(read), QStringLiteral("|-1||-1|-1"));
    // Setting the cursor also collapses the selection onto its row, hence 5 for both top and
    // bottom. Row 5 is reported as given although the table has just two rows.
    d.object->setCursor(QStringLiteral("Items"), 5, QStringLiteral("Date"));
    QCOMPARE(d.text(read), QStringLiteral("Items|5|Date|5|5"));
    d.object->setSelection(2, 7);
    // An assignment from a script has no effect: the row stays 5, and the selection set from C++
    // stays 2 to 7.
    d.run(QStringLiteral("Kivara.document.cursor.rowNr = 9;"));
    QCOMPARE(d.text(read), QStringLiteral("Items|5|Date|2|7"));
}

// Covers lookups by name, where a missing table, list, row, column or info entry is expected to
// come back as undefined and not as an exception or an empty string.
void LegacyDocumentObjectsTest::tablesAndValues()
{
    LegacyDocument d;
    // The hidden table is absent from the names, yet the next check reads a row of it by asking
    // for its name.
    QCOMPARE(
        d.text(QStringLiteral("Kivara.document.tableNames.join(',')")), QStringLiteral("Items"));
    QCOMPARE(d.text(QStringLiteral("Kivara.document.table('Hidden').row(0).value('Description')")),
        QStringLiteral("secret row"));
    // Table names are case sensitive, so 'items' does not find Items.
    QVERIFY(d.run(QStringLiteral("Kivara.document.table('items')")).isUndefined());
    // The optional second argument picks one of the table's row lists. Base is the list with the
    // two built rows.
    QCOMPARE(d.text(QStringLiteral("Kivara.document.table('Items', 'Base').rowCount")),
        QStringLiteral("2"));
    QVERIFY(d.run(QStringLiteral("Kivara.document.table('Items', 'Archive')")).isUndefined());
    // Dates are stored as 20240229 and handed to scripts with hyphens, as 2024-02-29.
    QCOMPARE(d.text(QStringLiteral("Kivara.document.value('Items', 0, 'Date')")),
        QStringLiteral("2024-02-29"));
    // Valid indexes are 0 and 1, so 2 is the first one past the end.
    QVERIFY(d.run(QStringLiteral("Kivara.document.value('Items', 2, 'Date')")).isUndefined());
    QVERIFY(d.run(QStringLiteral("Kivara.document.value('Items', 0, 'None')")).isUndefined());
    QVERIFY(d.run(QStringLiteral("Kivara.document.value('items', 0, 'Date')")).isUndefined());
    QVERIFY(!d.text(QStringLiteral("Kivara.document.info('Base', 'DecimalsAmounts')")).isEmpty());
    QVERIFY(d.run(QStringLiteral("Kivara.document.info('Base', 'NoSuchEntry')")).isUndefined());
}

// The legacy engine converts dates and times only: an attachment cell gives
// its stored JSON, also for a text attachment.
void LegacyDocumentObjectsTest::attachmentsReadAsStored()
{
    LegacyDocument d;
    KDTabDati* items = d.document->GetTabDati(100);
    items->AppendColonna(
        TipoColonna(QStringLiteral("Attachment"), 13, TipoDefCampo(TVC_MIME), 100));
    CampoMimeType mime;
    mime.SetAttachment(QStringLiteral("Plain note"), QString());
    mime.SetAttachmentType(CampoMimeType::ContentTypeText, QString());
    // The JSON is kept apart as the expected text, and the cell is written from a copy.
    const QString stored = mime.ToJson();
    QString value = stored;
    QVERIFY(items->CampoDatiSet(0, 13, value));
    // The same cell is read by three routes, through the table, the document and a row, which must
    // agree on the stored text.
    QCOMPARE(
        d.text(QStringLiteral("Kivara.document.table('Items').value(0, 'Attachment')")), stored);
    QCOMPARE(d.text(QStringLiteral("Kivara.document.value('Items', 0, 'Attachment')")), stored);
    QCOMPARE(d.text(QStringLiteral("Kivara.document.table('Items').row(0).value('Attachment')")),
        stored);
    // A date in the same row still gets converted, so returning stored text is limited to the
    // attachment column.
    QCOMPARE(d.text(QStringLiteral("Kivara.document.table('Items').row(0).value('Date')")),
        QStringLiteral("2024-02-29"));
}

// Plants a recognizable password in the document's base data, has the system keys table filled
// from the variable values, and checks that no script route gives the planted text back.
void LegacyDocumentObjectsTest::systemKeysKeepTheirSecret()
{
    LegacyDocument d;
    d.document->GetDatiBase().password = QStringLiteral("VERIFIER-0123");
    d.document->SysKey_SetSysKeyConValoriVariabili();
    KDTabDati* keys = d.document->SysKey_GetUnit();
    QVERIFY(keys);
    // The table's name goes in as a global variable, so the snippets work with whatever name the
    // keys table has.
    d.engine.globalObject().setProperty(QStringLiteral("keysName"), keys->GetNameXML());
    const int visible = d.run(QStringLiteral("Kivara.document.table(keysName).rowCount")).toInt32();
    QVERIFY(visible > 0);
    // Scripts are told of one row fewer than the table holds, so the row count itself shows that
    // one is withheld.
    QCOMPARE(visible, keys->GetNrRighe(1) - 1);
    // Collects both text forms and then each cell. The loop runs two indexes beyond rowCount: with
    // N stored rows the script counts N - 1, so indexes N - 1 and N are tried as well, where a
    // withheld last row would show up.
    const QString every = d.text(QStringLiteral(
        "var t = Kivara.document.table(keysName); var all = [t.toJSON(), t.toTsv()];"
        "for (var r = 0; r < t.rowCount + 2; ++r) for (var c = 0; c < t.columnNames.length; ++c)"
        " all.push(Kivara.document.value(keysName, r, t.columnNames[c])); all.join('|')"));
    // An empty result would satisfy the next check without proving anything.
    QVERIFY(!every.isEmpty());
    QVERIFY(!every.contains(QLatin1String("VERIFIER")));
}

// Pairs the rounding type stored in the document with the mode number a script should see. Of the
// four types, just 2 gives mode 1; the others give 0.
void LegacyDocumentObjectsTest::rounding_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("2 half even") << 2 << 1;
    QTest::newRow("3 half up") << 3 << 0;
}

// The decimals come through unchanged beside the mode: type 2 with three decimals reads as "3|1".
void LegacyDocumentObjectsTest::rounding()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    LegacyDocument d;
    d.document->GetDatiBase().SetArrotondaImporto(CArrotonda(3, type));
    QCOMPARE(d.text(QStringLiteral("var r = Kivara.document.rounding; r.decimals + '|' + r.mode")),
        QStringLiteral("3|%1").arg(mode));
}

// Settings are stored in the document under the script's id, so two engines with different ids can
// work on one document without seeing each other's text.
void LegacyDocumentObjectsTest::settingsAreKeptPerScript()
{
    std::unique_ptr<KivCartella> shared;
    {
        LegacyDocument first(QStringLiteral("ch.test.first"));
        first.run(QStringLiteral("Kivara.document.scriptSaveSettings('{\"a\":1}')"));
        QCOMPARE(first.text(QStringLiteral("Kivara.document.scriptReadSettings()")),
            QStringLiteral("{\"a\":1}"));
        // A second script on the same document reads its own, empty, then
        // writes without touching the first one's.
        QScriptEngine engine;
        // This engine is declared after the fixture that owns the document, so it is destroyed
        // before that document.
        auto* root = new ScriptObjects::Kivara(&engine);
        root->SetScriptId(QStringLiteral("ch.test.second"), QString());
        root->SetKivCartella(first.document.get());
        QCOMPARE(engine.evaluate(QStringLiteral("Kivara.document.scriptReadSettings()")).toString(),
            QString());
        // The saved text need not be JSON: a bare word is read back as it was written.
        engine.evaluate(QStringLiteral("Kivara.document.scriptSaveSettings('two')"));
        QCOMPARE(first.text(QStringLiteral("Kivara.document.scriptReadSettings()")),
            QStringLiteral("{\"a\":1}"));
        QCOMPARE(engine.evaluate(QStringLiteral("Kivara.document.scriptReadSettings()")).toString(),
            QStringLiteral("two"));
    }
    // Without a script id there is nothing to store under: the save is dropped silently and
    // reading gives an empty text.
    LegacyDocument noId { QString() };
    noId.run(QStringLiteral("Kivara.document.scriptSaveSettings('lost')"));
    QCOMPARE(noId.text(QStringLiteral("Kivara.document.scriptReadSettings()")), QString());
}

void LegacyDocumentObjectsTest::rowsByIndex()
{
    LegacyDocument d;
    const QString t = QStringLiteral("var t = Kivara.document.table('Items'); ");
    QCOMPARE(d.text(t
                 + "[t.name, t.rowCount, t.rows.length, t.columnNames.join('/'),"
                   " t.listName, t.isValid].join('|')"),
        QStringLiteral("Items|2|2|Description/Date|Base|true"));
    // List number 1 on the C++ side is the one scripts call Base. The row's own id is fetched here
    // because the builder assigns it.
    const int id = d.document->GetTabDati(100)->GetRigheMap(1)->at(1)->nrUnico;
    QCOMPARE(
        d.text(t + "var r = t.row(1); [r.rowNr, r.uniqueId, r.isEmpty, r.value('Date')].join('|')"),
        QStringLiteral("1|%1|false|2024-03-01").arg(id));
    // The two ends differ: an index equal to rowCount gives undefined, whereas a negative one
    // gives a row object.
    QVERIFY(d.run(t + "t.row(2)").isUndefined());
    // A negative index gives a row that reads nothing.
    QCOMPARE(d.text(t
                 + "var r = t.row(-1); [r.uniqueId, r.isEmpty, typeof r.value('Date'),"
                   " r.toJSON()].join('|')"),
        QStringLiteral("-1|true|undefined|"));
    QVERIFY(d.run(t + "t.value(0, 'Nothing')").isUndefined());
    QCOMPARE(d.text(t + "t.value(0, 'Description')"), QStringLiteral("first"));
}

void LegacyDocumentObjectsTest::findAndExtract()
{
    LegacyDocument d;
    const QString t = QStringLiteral("var t = Kivara.document.table('Items'); ");
    // The search compares with the converted value, so the date is given with hyphens and not in
    // its stored form.
    QCOMPARE(d.text(t + "t.findRowByValue('Date', '2024-03-01').value('Description')"),
        QStringLiteral("second"));
    // No match and an unknown column give the same answer, undefined.
    QVERIFY(d.run(t + "t.findRowByValue('Date', '2024-03-02')").isUndefined());
    QVERIFY(d.run(t + "t.findRowByValue('Nothing', 'x')").isUndefined());
    // The callback receives the row, its index and the table, in that order. The condition uses
    // the three of them, so a swapped argument would give a length of 0.
    QCOMPARE(d.text(t
                 + "t.findRows(function (row, i, table) {"
                   " return row.value('Description') == 'second' && table.name == 'Items'"
                   " && i == 1; }).length"),
        QStringLiteral("1"));
    // Only the boolean true selects; a throwing call selects nothing.
    QCOMPARE(d.text(t + "t.findRows(function () { return 1; }).length"), QStringLiteral("0"));
    // The exception thrown for row 0 does not end the search: row 1 is still visited and becomes
    // the first result.
    QCOMPARE(d.text(t
                 + "t.findRows(function (row, i) { if (i == 0) throw 'x'; return true; })"
                   "[0].rowNr"),
        QStringLiteral("1"));
    QCOMPARE(d.text(t + "t.findRows('no function').length"), QStringLiteral("0"));
    d.run(t
        + "t.extractRows(function (row) { return row.value('Description') == 'first'; },"
          " 'Extract')");
    // The extract joins the document as table 1000, with the second argument as its header.
    KDTabDati* extract = d.document->GetTabDati(1000);
    QVERIFY(extract);
    QCOMPARE(extract->GetHeader(), QStringLiteral("Extract"));
    QCOMPARE(extract->GetNrRighe(1), 1);
    QString value;
    // Values keep their column numbers in the extract, so Description is still column 10.
    extract->CampoDatiGet(0, 10, value);
    QCOMPARE(value, QStringLiteral("first"));
    // Rows are copied and not moved: Items still has both.
    QCOMPARE(d.document->GetTabDati(100)->GetNrRighe(1), 2);
}

void LegacyDocumentObjectsTest::rowListNames()
{
    LegacyDocument d;
    KDTabDati* items = d.document->GetTabDati(100);
    RigaList* further = items->GetRigheMap(5);
    // With its name cleared, list 5 can be addressed only by the name made from its number, "_5".
    further->nomeXml.clear();
    auto row = std::make_unique<TipoRiga>();
    row->contDati.CampoDatiSet(10, QStringLiteral("in list five"));
    row->nrUnico = 777;
    further->AddRiga(*row, false);
    const QString t = QStringLiteral("var t = Kivara.document.table('Items'); ");
    QCOMPARE(d.text(t + "t.listNames.join(',')"), QStringLiteral("Base,_5"));
    // The expected id is read back from the list instead of assuming that the 777 set above
    // survives the insertion.
    QCOMPARE(d.text(t
                 + "var l = t.list('_5'); l.listName + '|' + l.row(0).value('Description')"
                   " + '|' + l.row(0).uniqueId"),
        QStringLiteral("_5|in list five|%1").arg(further->at(0)->nrUnico));
    QCOMPARE(d.text(t + "t.list('Base').rowCount"), QStringLiteral("2"));
    // A list that does not appear in listNames is undefined, even under a plausible name.
    QVERIFY(d.run(t + "t.list('Templates')").isUndefined());
    QCOMPARE(d.text(QStringLiteral("Kivara.document.table('Items', '_5').rowCount")),
        QStringLiteral("1"));
}

void LegacyDocumentObjectsTest::textFormsAndMessages()
{
    LegacyDocument d;
    const QString t = QStringLiteral("var t = Kivara.document.table('Items'); ");
    // The text forms use converted dates as well; in the TSV a tab separates the cells.
    QVERIFY(d.text(t + "t.toTsv()").contains(QLatin1String("first\t2024-02-29")));
    // The array limits the output to the named columns, so the description must be missing from
    // it.
    QVERIFY(d.text(t + "t.toJSON(['Date'])").contains(QLatin1String("2024-03-01")));
    QVERIFY(!d.text(t + "t.toJSON(['Date'])").contains(QLatin1String("first")));
    QVERIFY(d.text(t + "t.toHtml()").contains(QLatin1String("second")));
    QVERIFY(d.text(t + "t.toLatex()").contains(QLatin1String("tabular")));
    QVERIFY(d.text(t + "t.row(0).toJSON()").contains(QLatin1String("first")));

    // Four entry points for messages. The row's message names a column that does not exist and
    // must still arrive.
    d.run(t
        + "t.addMessage('on a cell', 1, 'Date', 'table_msg');"
          " t.row(0).addMessage('on a row', 'Nothing', 'row_msg');"
          " Kivara.document.addMessage('on the document', 'doc_msg');"
          " Kivara.application.addMessage('for all');");
    QStringList helpIds;
    for (const TipoMessaggio& message : d.messages.GetListaMessaggi())
        helpIds.append(message.helpId);
    QVERIFY2(helpIds.contains(QStringLiteral("table_msg")), qPrintable(helpIds.join(',')));
    QVERIFY(helpIds.contains(QStringLiteral("row_msg")));
    // Document and application messages get the script id and "::" in front of their help id,
    // while table and row messages keep theirs bare. With no id given the prefix stands alone.
    QVERIFY(helpIds.contains(QStringLiteral("ch.test.script::doc_msg")));
    QVERIFY(helpIds.contains(QStringLiteral("ch.test.script::")));
}

namespace {

// Runs the code on a table object of the Items table in an engine of a
// thread of its own, as a budget formula does; the GUI thread waits.
QString runOffTheGuiThread(KDTabDati* table, const QString& code)
{
    // Written by the worker through a reference and read only after wait has returned, so it needs
    // no lock.
    QString result;
    QThread* worker = QThread::create([&]() {
        // The engine is created inside the thread function because a QScriptEngine and its objects
        // belong to the thread that makes them.
        QScriptEngine engine;
        engine.globalObject().setProperty(
            QStringLiteral("t"), engine.newQObject(new ScriptObjects::Table(table, &engine)));
        result = engine.evaluate(code).toString();
    });
    worker->start();
    // Blocks until the script ends, so this thread does not touch the table meanwhile; a QThread
    // must also have finished before it is deleted.
    worker->wait();
    delete worker;
    return result;
}

} // namespace

void LegacyDocumentObjectsTest::messagesComeFromAnyThread()
{
    LegacyDocument d;
    KDTabDati* items = d.document->GetTabDati(100);
    // Row -1 addresses the whole table. The column is then ignored: the expected entry has column
    // 0 although Date, number 11, was passed.
    runOffTheGuiThread(items,
        QStringLiteral("t.addMessage('on a cell', 1, 'Date', 'table_msg');"
                       " t.addMessage('on the table', -1, 'Date', 'whole_msg');"
                       " t.row(0).addMessage('on a row', 'Description', 'row_msg');"));
    QStringList seen;
    for (const TipoMessaggio& m : d.messages.GetListaMessaggi()) {
        // A message keeps a pointer to the table it is about, also when it was sent from the
        // worker.
        QVERIFY(m.dataUnit == items);
        seen.append(QStringLiteral("%1 %2:%3 %4")
                        .arg(m.helpId)
                        .arg(m.nrRiga)
                        .arg(m.nrColonna)
                        .arg(m.testo));
    }
    QCOMPARE(seen,
        (QStringList { QStringLiteral("table_msg 1:11 on a cell"),
            QStringLiteral("whole_msg -1:0 on the table"),
            QStringLiteral("row_msg 0:10 on a row") }));
}

// The extract table would join the document from another thread.
void LegacyDocumentObjectsTest::extractsOnlyOnTheGuiThread()
{
    LegacyDocument d;
    // The script returns its own call counter. A 0 shows that the extraction stops before the
    // callback is tried on even the first row.
    QCOMPARE(runOffTheGuiThread(d.document->GetTabDati(100),
                 QStringLiteral("var called = 0; t.extractRows(function () { ++called;"
                                " return true; }, 'Extract'); called")),
        QStringLiteral("0"));
    QVERIFY(!d.document->GetTabDati(1000));
    // The same call on the GUI thread makes it.
    d.run(QStringLiteral("Kivara.document.table('Items').extractRows(function () {"
                         " return true; })"));
    QVERIFY(d.document->GetTabDati(1000));
    // The callback accepts both rows, and the title may be left out.
    QCOMPARE(d.document->GetTabDati(1000)->GetNrRighe(1), 2);
}

// The add-on builds one text, a line per pushed value, from the calls that scripts of both engines
// are meant to share. A difference in a name, a conversion or a rounding shows up as a differing
// line.
void LegacyDocumentObjectsTest::oneAddonOneTextOnBothEngines()
{
    LegacyDocument d;
    KDTabDati* items = d.document->GetTabDati(100);
    // Defines column 12, whose amounts have been in the rows since the document was built.
    items->AppendColonna(TipoColonna(QStringLiteral("Amount"), 12, TipoDefCampo(TVC_IMPORTO), 100));
    // Two decimals with rounding type 2, which a script sees as "2:1".
    d.document->GetDatiBase().SetArrotondaImporto(CArrotonda(2, 2));
    const QString addon = QStringLiteral(
        "function exec(inData) {\n"
        "  var doc = Kivara.document, c = Kivara.Converter, t = doc.table('Items'), out = [];\n"
        "  out.push(doc.tableNames.join(','), t.name, t.rowCount, t.columnNames.join(','));\n"
        "  for (var i = 0; i < t.rowCount; i++)\n"
        "    out.push(t.value(i, 'Description') + '=' + t.value(i, 'Date') + '/'"
        "      + t.value(i, 'Amount') + '/' + c.toLocaleNumberFormat(t.value(i, 'Amount')));\n"
        "  out.push(doc.value('Items', 1, 'Date'), typeof doc.value('Items', 9, 'Date'));\n"
        "  out.push(doc.rounding.decimals + ':' + doc.rounding.mode);\n"
        "  out.push(doc.info('Base', 'DecimalsAmounts'));\n"
        "  out.push(c.toInternalDateFormat(c.toDate(t.value(1, 'Date'))));\n"
        "  out.push(c.toInternalNumberFormat('1,5', ','), c.toLocaleNumberFormat(0));\n"
        "  out.push(t.findRowByValue('Date', '2024-03-01').value('Description'));\n"
        "  out.push(t.findRows(function (r) { return r.value('Amount') < 0; }).length);\n"
        "  out.push(t.listNames.join(','), t.list('Base').rowCount, inData);\n"
        "  return out.join('\\n');\n"
        "}");

    // This only defines exec; the function is called by the next evaluation.
    d.engine.evaluate(addon);
    const QScriptValue legacy = d.engine.evaluate(QStringLiteral("exec('in')"));
    QVERIFY2(!d.engine.hasUncaughtException(), qPrintable(legacy.toString()));

    QJSEngine js;
    auto* root = new JsScripts::JsKivaraObject(&js);
    root->setScriptId(QStringLiteral("ch.test.script"), QString());
    root->setKivCartella(d.document.get());
    js.evaluate(addon);
    const QJSValue modern = js.evaluate(QStringLiteral("exec('in')"));
    QVERIFY2(!modern.isError(), qPrintable(modern.toString()));

    // Spells out the part with known values, down to the rounding line. 1234.5 appears raw and
    // then as 1'234.50 with grouping and two decimals. The lines after it are checked by requiring
    // that both engines agree.
    const QString expected = QStringLiteral(
        "Items\nItems\n2\nDescription,Date,Amount\nfirst=2024-02-29/1234.5/1'234.50\n"
        "second=2024-03-01/-0.25/-0.25\n2024-03-01\nundefined\n2:1\n");
    QVERIFY2(legacy.toString().startsWith(expected), qPrintable(legacy.toString()));
    QCOMPARE(legacy.toString(), modern.toString());
}

// The class is declared in a .cpp with Q_OBJECT, so its generated .moc has to be included after
// it.
KIVARA_REGISTER_TEST(LegacyDocumentObjectsTest)
#include "tst_scriptdocument.moc"
