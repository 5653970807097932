/*
 * Runs scripts against a JsTableObject published to a QJSEngine as "table" and checks what they
 * read, search, export and add to the lists of a fixture table. The fixture owns the scene and is
 * declared before the ScriptTable, so it is destroyed after the engine and the wrapper. Several
 * tests change the table from C++ between two scripts and look again, which shows that the script
 * objects read the table as it is now. The last test ties the output forms together, cell by cell.
 */
#include "base/tables/kdtadapter.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jsrowobject.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"
#include "tests/base/tables/cellfixture.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using JsScripts::JsTableObject;
using JsScripts::KDTAdapter;

namespace {

// A real engine with the fixture's table published as "table", parented
// to the engine as the root object parents its sub-objects.
struct ScriptTable
{
    // Publishes one list of the table, the main one unless told otherwise; the table may be null,
    // which propertiesOfTheTable relies on.
    explicit ScriptTable(KDTabDati* table, int list = KDTabDati::ListaBase)
    {
        object = new JsTableObject(table, list, &engine);
        engine.globalObject().setProperty(QStringLiteral("table"), engine.newQObject(object));
    }

    // A script error is logged and returned as an error object. That object is not undefined, so a
    // check for undefined does not pass by mistake when the script throws.
    QJSValue run(const QString& code)
    {
        const QJSValue result = engine.evaluate(code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }

    // An undefined result becomes the text "undefined", so comparing with an empty text still
    // tells an empty cell from a missing one.
    QString text(const QString& code) { return run(code).toString(); }

    QJSEngine engine;
    // Kept for direct access from C++; its lifetime follows the engine, so it must not be deleted
    // here.
    JsTableObject* object = nullptr;
};

} // namespace

// The table and row objects through which scripts read a table.
class JsTableObjectTest : public QObject
{
    Q_OBJECT

private slots:
    void propertiesOfTheTable();
    void rowsAndValues();
    void rowObjectsOfOtherLists();
    void callbacksSelectOnlyOnTrue_data();
    void callbacksSelectOnlyOnTrue();
    void findRowByValue();
    void listsByName();
    void rowJsonForms();
    void textFormsOfTheList();
    void messagesForCellsAndTables();
    void extractRowsIntoTheExtractTable();
    void ownTableAndRowReplacement();
    void everyReaderGivesOneText();
};

void JsTableObjectTest::propertiesOfTheTable()
{
    CellFixture c;
    ScriptTable s(c.table);
    QCOMPARE(s.text(QStringLiteral("table.name")), QStringLiteral("Accounts"));
    QCOMPARE(s.text(QStringLiteral("table.columnNames.join(',')")),
        QStringLiteral("Text,Number,Date,Amount,Time,Flag,Attachment,Stamp"));
    // For this table the headers are the same as the column names.
    QCOMPARE(s.text(QStringLiteral("table.headers.join(',')")),
        s.text(QStringLiteral("table.columnNames.join(',')")));
    QCOMPARE(s.text(QStringLiteral("table.listName")), QStringLiteral("Base"));
    // Lists 1, 3 and 7: only the standard lists are named.
    QCOMPARE(s.text(QStringLiteral("table.listNames.join(',')")), QStringLiteral("Base,Archive"));
    QCOMPARE(s.run(QStringLiteral("table.rowCount")).toInt(), 3);
    QCOMPARE(s.run(QStringLiteral("table.rows.length")).toInt(), 3);

    // Without a table the counts are 0 and the name is empty, and no property throws. The five are
    // joined in one script, so an error in one of them would replace the whole text.
    ScriptTable none(nullptr);
    QCOMPARE(none.text(QStringLiteral("table.name + '|' + table.columnNames.length + '|' "
                                      "+ table.listNames.length + '|' + table.rowCount + '|' "
                                      "+ table.rows.length")),
        QStringLiteral("|0|0|0|0"));
    QVERIFY(none.run(QStringLiteral("table.row(0)")).isUndefined());
    QCOMPARE(none.text(QStringLiteral("table.toJSON()")), QString());

    // A list that no longer exists gives no rows.
    ScriptTable gone(c.table, 9);
    // Number 9 is not among the fixture's lists, and asking for it does not throw.
    QCOMPARE(gone.run(QStringLiteral("table.rows.length")).toInt(), 0);
    QCOMPARE(gone.run(QStringLiteral("table.rowCount")).toInt(), 0);
}

void JsTableObjectTest::rowsAndValues()
{
    CellFixture c;
    ScriptTable s(c.table);
    // Valid indexes run from 0 to rowCount - 1; the first index past the end and a negative one
    // both give undefined.
    QVERIFY(s.run(QStringLiteral("table.row(table.rowCount)")).isUndefined());
    QVERIFY(s.run(QStringLiteral("table.row(-1)")).isUndefined());
    QCOMPARE(s.text(QStringLiteral("table.row(0).value('Date')")), QStringLiteral("2024-01-31"));
    QCOMPARE(s.text(QStringLiteral("table.value(0, 'Time')")), QStringLiteral("10:15:00.250"));
    QCOMPARE(
        s.text(QStringLiteral("table.row(0).value('Attachment')")), QStringLiteral("Plain note"));
    // An empty cell is an empty text; a missing column or row is undefined.
    QCOMPARE(s.text(QStringLiteral("typeof table.row(2).value('Text')")), QStringLiteral("string"));
    // Column names are case sensitive: the column is 'Date'.
    QVERIFY(s.run(QStringLiteral("table.row(0).value('date')")).isUndefined());
    QVERIFY(s.run(QStringLiteral("table.value(3, 'Text')")).isUndefined());
    QCOMPARE(s.text(QStringLiteral("table.row(1).rowNr")), QStringLiteral("1"));
    QCOMPARE(s.run(QStringLiteral("table.row(2).isEmpty")).toBool(), true);
    QCOMPARE(s.run(QStringLiteral("table.row(0).isEmpty")).toBool(), false);
    QCOMPARE(s.run(QStringLiteral("table.row(0).uniqueId")).toInt(),
        c.table->GetRigheMap(1)->at(0)->nrUnico);

    // A row object is an address: removing the row before it shifts what it shows.
    s.run(QStringLiteral("var kept = table.row(1);"));
    // The top-level var made kept a global, so later scripts still see it. It stands for index 1:
    // after this removal that is the former row 2, which is empty, and after the second one only
    // index 0 is left, so the id becomes -1 and values undefined.
    c.table->GetRigheMap(1)->DeleteRiga(0);
    QCOMPARE(s.text(QStringLiteral("kept.value('Text')")), QString());
    QCOMPARE(s.run(QStringLiteral("kept.isEmpty")).toBool(), true);
    c.table->GetRigheMap(1)->DeleteRiga(0);
    QCOMPARE(s.run(QStringLiteral("kept.uniqueId")).toInt(), -1);
    QVERIFY(s.run(QStringLiteral("kept.value('Text')")).isUndefined());
}

void JsTableObjectTest::rowObjectsOfOtherLists()
{
    CellFixture c;
    ScriptTable s(c.table, CellFixture::Archivio);
    QCOMPARE(s.run(QStringLiteral("table.rowCount")).toInt(), 5);
    QCOMPARE(s.text(QStringLiteral("table.listName")), QStringLiteral("Archive"));
    // Beyond the last main row, read from the archive.
    QCOMPARE(s.text(QStringLiteral("table.row(4).value('Text')")), QStringLiteral("old 4"));
    // The id must come from the archive as well; the main list has just 3 rows and no index 4.
    QCOMPARE(s.run(QStringLiteral("table.row(4).uniqueId")).toInt(),
        c.table->GetRigheMap(3)->at(4)->nrUnico);
    QVERIFY(s.text(QStringLiteral("table.row(4).toJSON()")).contains(QLatin1String("old 4")));
}

// The second column holds the row numbers found, in list order and joined by commas. Callbacks
// receive the row object, its index and the table.
void JsTableObjectTest::callbacksSelectOnlyOnTrue_data()
{
    QTest::addColumn<QString>("callback");
    QTest::addColumn<QString>("selected");
    // Rows 0 and 1 have a text and row 2 is empty.
    QTest::newRow("true") << "function (row) { return row.value('Text') !== ''; }"
                          << "0,1";
    QTest::newRow("index and table") << "function (row, i, t) { return i === t.rowCount - 1; }"
                                     << "2";
    // The result must be the boolean true: 1 and 'yes' would pass a JavaScript if, but select
    // nothing here.
    QTest::newRow("one is not true") << "function () { return 1; }"
                                     << "";
    QTest::newRow("a text is not true") << "function () { return 'yes'; }"
                                        << "";
    QTest::newRow("throws") << "function () { throw new Error('no'); }"
                            << "";
    // QJSValue::call() returns the thrown value itself, so a thrown true looks like a returned one
    // unless the exception is told apart.
    QTest::newRow("throws true") << "function () { throw true; }"
                                 << "";
    // An exception drops just the row it was thrown for; the search goes on with the next one.
    QTest::newRow("throws for some rows")
        << "function (row, i) { if (i === 0) throw 'x'; return true; }"
        << "1,2";
    // With something that is no function findRows still returns an array, an empty one, so the
    // map() in the test script works.
    QTest::newRow("not callable") << "42"
                                  << "";
}

void JsTableObjectTest::callbacksSelectOnlyOnTrue()
{
    QFETCH(QString, callback);
    QFETCH(QString, selected);
    CellFixture c;
    ScriptTable s(c.table);
    // The callback's source is pasted into the script, and the rows found are reduced to their
    // numbers so that one text shows both selection and order.
    const QString found = s.text(QStringLiteral("table.findRows(%1).map(function (r) "
                                                "{ return r.rowNr; }).join(',')")
                                     .arg(callback));
    QCOMPARE(found, selected);
    // The engine is left without a pending error.
    QCOMPARE(s.run(QStringLiteral("1 + 1")).toInt(), 2);
}

void JsTableObjectTest::findRowByValue()
{
    CellFixture c;
    ScriptTable s(c.table);
    // The cell reads 2024-01-31, yet a text with a time part finds it: the searched text is taken
    // as a value of the column's type, not compared letter by letter. '08:00' is matched in the
    // Time column in the same way.
    QCOMPARE(s.text(QStringLiteral("table.findRowByValue('Date', '2024-01-31T10:00').rowNr")),
        QStringLiteral("0"));
    QCOMPARE(
        s.text(QStringLiteral("table.findRowByValue('Time', '08:00').rowNr")), QStringLiteral("1"));
    QCOMPARE(
        s.text(QStringLiteral("table.findRowByValue('Text', 'Image').rowNr")), QStringLiteral("1"));
    // Text is matched case-sensitively, and an unknown column gives undefined, not an error.
    QVERIFY(s.run(QStringLiteral("table.findRowByValue('Text', 'image')")).isUndefined());
    QVERIFY(s.run(QStringLiteral("table.findRowByValue('Nothing', 'Image')")).isUndefined());

    // On another list the first of equal rows is found.
    c.addRow(CellFixture::Archivio, { { TableFixture::Testo, QStringLiteral("old 1") } });
    // Two archive rows now hold 'old 1'; the search must stop at index 1 and not go on to the
    // added one.
    ScriptTable a(c.table, CellFixture::Archivio);
    QCOMPARE(
        a.text(QStringLiteral("table.findRowByValue('Text', 'old 1').rowNr")), QStringLiteral("1"));
}

void JsTableObjectTest::listsByName()
{
    CellFixture c;
    ScriptTable s(c.table);
    QCOMPARE(s.text(QStringLiteral("table.list('Archive').rowCount")), QStringLiteral("5"));
    // A list without a standard name, left out of listNames, is reached by an underscore and its
    // number.
    QCOMPARE(
        s.text(QStringLiteral("table.list('_7').row(0).value('Text')")), QStringLiteral("seven"));
    // List 2 does not exist yet, so neither its number nor its name finds it, and 'archive' fails
    // on its case alone.
    QVERIFY(s.run(QStringLiteral("table.list('_2')")).isUndefined());
    QVERIFY(s.run(QStringLiteral("table.list('Templates')")).isUndefined());
    QVERIFY(s.run(QStringLiteral("table.list('archive')")).isUndefined());
    // Adding a row creates the list, and the same script object finds it at the next call, so the
    // lists are looked up anew each time.
    c.addRow(KDTabDati::ListaTemplates, { { TableFixture::Testo, QStringLiteral("model") } });
    QCOMPARE(
        s.text(QStringLiteral("table.list('_2').row(0).value('Text')")), QStringLiteral("model"));

    // This fixture's table has no archive, so even a standard name gives undefined.
    TableFixture f(1);
    ScriptTable plain(f.table);
    QVERIFY(plain.run(QStringLiteral("table.list('Archive')")).isUndefined());
}

void JsTableObjectTest::rowJsonForms()
{
    CellFixture c;
    TipoRiga formula;
    formula.FormulaSet(TableFixture::Importo, QStringLiteral("1+1"));
    // Row 1 now holds a formula and no values. That is enough for it not to count as empty.
    c.table->GetRigheMap(1)->RigaSet(1, formula);
    ScriptTable s(c.table);
    const QJsonObject onlyFormula
        = QJsonDocument::fromJson(s.text(QStringLiteral("table.row(1).toJSON()")).toUtf8())
              .object();
    // All 8 columns are written, each with an empty text: the formula's cell shows neither its
    // source nor a result.
    QCOMPARE(onlyFormula.keys().size(), 8);
    for (const QString& key : onlyFormula.keys())
        QCOMPARE(onlyFormula.value(key).toString(), QString());
    // A row with nothing in it gives an empty text, not an object with empty fields.
    QCOMPARE(s.text(QStringLiteral("table.row(2).toJSON()")), QString());
    const QJsonObject chosen = QJsonDocument::fromJson(
        s.text(QStringLiteral("table.row(0).toJSON(['Date', 'Text'])")).toUtf8())
                                   .object();
    // QJsonObject keeps its keys sorted, so this list is alphabetical whatever order the script
    // asked for; what counts is that no other column appears.
    QCOMPARE(chosen.keys(), (QStringList { QStringLiteral("Date"), QStringLiteral("Text") }));
}

void JsTableObjectTest::textFormsOfTheList()
{
    CellFixture c;
    ScriptTable s(c.table, CellFixture::Archivio);
    const int list = CellFixture::Archivio;
    // The static functions serve as reference for the script methods, and the calls without
    // arguments pin the defaults. These are not alike: the last parameter is false for toHtml()
    // and toLatex(), but true for toJSON().
    QCOMPARE(s.text(QStringLiteral("table.toHtml()")),
        JsTableObject::tableToHtml(c.table, list, {}, false));
    QCOMPARE(s.text(QStringLiteral("table.toHtml(['Text'], true)")),
        JsTableObject::tableToHtml(c.table, list, { QStringLiteral("Text") }, true));
    QCOMPARE(s.text(QStringLiteral("table.toJSON()")),
        JsTableObject::tableToJSon(c.table, list, {}, true));
    QCOMPARE(s.text(QStringLiteral("table.toJSON(['Number'], false)")),
        JsTableObject::tableToJSon(c.table, list, { QStringLiteral("Number") }, false));
    QCOMPARE(s.text(QStringLiteral("table.toLatex()")),
        JsTableObject::tableToLatex(c.table, list, {}, false));
    QCOMPARE(s.text(QStringLiteral("table.toTsv(['Text', 'Date'])")),
        JsTableObject::tableToTsv(
            c.table, list, { QStringLiteral("Text"), QStringLiteral("Date") }));
    // Without a column list the header line starts with the table's first columns, in table order.
    QVERIFY(s.text(QStringLiteral("table.toTsv()")).startsWith(QLatin1String("Text\tNumber")));
}

void JsTableObjectTest::messagesForCellsAndTables()
{
    CellFixture c;
    ScriptTable s(c.table);
    // The arguments are text, row, column name and help id, the last ones optional. A row object
    // supplies its own index, so its addMessage takes no row.
    s.run(QStringLiteral("table.addMessage('cell', 1, 'Date', 'id1');"
                         "table.addMessage('table', -1);"
                         "table.addMessage('no column', 0, 'Nothing');"
                         "table.row(2).addMessage('row', 'Amount');"
                         "table.row(0).addMessage('plain');"));
    // The messages arrive in the document's list in the order of the calls, which the indexes
    // below depend on.
    const auto& list = c.f.messages.GetListaMessaggi();
    QCOMPARE(list.size(), 5);
    QCOMPARE(list.at(0).nrRiga, 1);
    QCOMPARE(list.at(0).nrColonna, TableFixture::Data);
    QCOMPARE(list.at(0).helpId, QStringLiteral("id1"));
    // Row -1 without a column is kept as it is, with column 0.
    QCOMPARE(list.at(1).nrRiga, -1);
    QCOMPARE(list.at(1).nrColonna, 0);
    // A column name that does not exist does not suppress the message; its column becomes -1.
    QCOMPARE(list.at(2).nrColonna, -1);
    QCOMPARE(list.at(3).nrRiga, 2);
    QCOMPARE(list.at(3).nrColonna, TableFixture::Importo);
    QCOMPARE(list.at(4).nrRiga, 0);
}

void JsTableObjectTest::extractRowsIntoTheExtractTable()
{
    CellFixture c;
    ScriptTable s(c.table, CellFixture::Archivio);
    // Of the five archive rows those at index 0, 2 and 4 are taken.
    s.run(QStringLiteral("table.extractRows(function (row, i) { return i % 2 === 0; }, '');"));
    // The extracted rows go into the document's table 1000, on its main list, even though they
    // come from the archive.
    KDTabDati* extract = c.f.document.GetTabDati(1000);
    QVERIFY(extract);
    QStringList texts;
    for (int i = 0; i < extract->GetNrRighe(1); ++i)
        texts.append(extract->GetRigheMap(1)->at(i)->CampoDatiGetString(TableFixture::Testo));
    QCOMPARE(texts,
        (QStringList {
            QStringLiteral("old 0"), QStringLiteral("old 2"), QStringLiteral("old 4") }));
    const QString ownHeader = extract->GetHeader();
    QVERIFY(!ownHeader.isEmpty());

    s.run(QStringLiteral("table.extractRows(function (row) { return row.value('Text') "
                         "=== 'old 3'; }, 'Third');"));
    // Looked up again, because the pointer from the first extraction may no longer be the current
    // table. A new extraction replaces the former rows: one row is left, not 3 + 1.
    extract = c.f.document.GetTabDati(1000);
    QCOMPARE(extract->GetNrRighe(1), 1);
    QCOMPARE(extract->GetHeader(), QStringLiteral("Third"));
}

void JsTableObjectTest::ownTableAndRowReplacement()
{
    CellFixture c;
    QJSEngine engine;
    RigaList rows;
    TipoRiga riga;
    riga.CampoDatiSet(TableFixture::Testo, QStringLiteral("copied"));
    rows.AddRiga(riga, true);
    // This constructor takes a name, columns and rows instead of an existing table, and the object
    // shows them as a table of its own.
    auto* own = new JsTableObject(&c.f.document, QStringLiteral("Card"),
        c.table->GetVisteList().GetListaCampi(), rows, &engine);
    engine.globalObject().setProperty(QStringLiteral("card"), engine.newQObject(own));
    QCOMPARE(
        engine.evaluate(QStringLiteral("card.name + ':' + card.row(0).value('Text')")).toString(),
        QStringLiteral("Card:copied"));
    // That table stays private to the object: the document does not list it.
    QVERIFY(!c.f.document.GetTabDati(0));

    auto* plain = new JsTableObject(c.table, &engine);
    TipoRiga nuova;
    nuova.CampoDatiSet(TableFixture::Testo, QStringLiteral("new"));
    // Replaces an existing row only. With 3 rows, index 3 is refused and not appended, and so is
    // -1.
    QVERIFY(plain->setRow(2, nuova));
    QVERIFY(!plain->setRow(3, nuova));
    QVERIFY(!plain->setRow(-1, nuova));
    QCOMPARE(c.table->GetRigheMap(1)->at(2)->CampoDatiGetString(TableFixture::Testo),
        QStringLiteral("new"));
    QCOMPARE(plain->getColumns({ QStringLiteral("Date") }).length(), 1);

    // Changes of the table reach the script as a signal.
    int changes = 0;
    // Connected after the setRow() calls, so that only the change below is counted; it must be
    // announced exactly once.
    connect(plain, &JsTableObject::dataChanged, this, [&] { ++changes; });
    c.table->SetModified(true);
    QCOMPARE(changes, 1);
}

// For every cell of every list, a script's row value, the adapter, the row's
// JSON, the TSV field and the HTML cell are one text.
void JsTableObjectTest::everyReaderGivesOneText()
{
    CellFixture c;
    // An empty name list gives all columns in table order, the order in which the HTML cells and
    // TSV fields are matched by position below.
    const ColonnaList colonne = KDTAdapter::getTableColumns(c.table, {});
    // Counts the cells compared, so that loops that run over nothing cannot pass unnoticed.
    int checked = 0;
    for (int list : c.table->GetRigheMapId()) {
        ScriptTable s(c.table, list);
        // An image attachment's JSON holds line feeds: the TSV text is
        // compared whole, rebuilt from the cells.
        QString tsv = s.text(QStringLiteral("table.columnNames.join('\\t')")) + QLatin1Char('\n');
        const QString page = s.text(QStringLiteral("table.toHtml()"));
        // 7 is the length of "<tbody>", so the slice starts right after the tag.
        const int start = page.indexOf(QLatin1String("<tbody>")) + 7;
        QStringList html = page.mid(start, page.indexOf(QLatin1String("</tbody>")) - start)
                               .split(QLatin1String("</tr>\n"));
        // The text ends with the separator, so the split leaves an empty last piece; it has to go
        // before rows are counted.
        QCOMPARE(html.takeLast(), QString());
        QCOMPARE(html.size(), c.table->GetNrRighe(list));
        for (int row = 0; row < c.table->GetNrRighe(list); ++row) {
            QString cells = html.at(row);
            // Strips the 8 characters of "<tr><td>" and the 5 of the last "</td>", leaving the
            // inner borders to split on: "<tr><td>A</td><td>B</td>" becomes "A</td><td>B".
            cells.remove(0, 8).chop(5);
            const QStringList htmlCells = cells.split(QLatin1String("</td><td>"));
            const bool empty = s.run(QStringLiteral("table.row(%1).isEmpty").arg(row)).toBool();
            const QJsonObject json = QJsonDocument::fromJson(
                s.text(QStringLiteral("table.row(%1).toJSON()").arg(row)).toUtf8())
                                         .object();
            // An empty row's JSON is an empty text, which parses to an empty object, so both must
            // agree.
            QCOMPARE(json.isEmpty(), empty);
            QStringList fields;
            for (int i = 0; i < colonne.length(); ++i) {
                const QString name = colonne.GetColonnaAtPosition(i).GetNomeCampoXML();
                QString cell;
                // The adapter's text is the reference for the other forms; the call returns false
                // if the cell cannot be reached.
                QVERIFY(KDTAdapter::CampoDatiGet(c.table, list, row, name, cell));
                QCOMPARE(
                    s.text(QStringLiteral("table.row(%1).value('%2')").arg(row).arg(name)), cell);
                if (!empty)
                    QCOMPARE(json.value(name).toString(), cell);
                // A tab inside a cell would split one TSV field in two.
                QVERIFY(!cell.contains(QLatin1Char('\t')));
                fields.append(cell);
                QString unescaped = htmlCells.at(i);
                // The ampersand must be restored last. A cell text "&lt;" is escaped as
                // "&amp;lt;"; undoing "&amp;" first would leave "&lt;", which the next step would
                // turn into "<".
                unescaped.replace(QLatin1String("&lt;"), QLatin1String("<"))
                    .replace(QLatin1String("&gt;"), QLatin1String(">"))
                    .replace(QLatin1String("&quot;"), QLatin1String("\""))
                    .replace(QLatin1String("&#39;"), QLatin1String("'"))
                    .replace(QLatin1String("&nbsp;"), QLatin1String(" "))
                    .replace(QLatin1String("&amp;"), QLatin1String("&"));
                QCOMPARE(unescaped, cell);
                ++checked;
            }
            tsv += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        // Header and rows are compared as one text, each line ending in a line feed, the last one
        // too.
        QCOMPARE(s.text(QStringLiteral("table.toTsv()")), tsv);
    }
    // 3 main rows, 5 archive rows and 1 row in list 7, each with 8 columns: 72 cells.
    QCOMPARE(checked, (3 + 5 + 1) * 8);
}

KIVARA_REGISTER_TEST(JsTableObjectTest)
#include "tst_jstableobject.moc"
