/*
 * Exports documents through ConverterToXml and reads the bytes back with Qt's XML reader, so that
 * the tests compare values instead of raw markup. parse() gathers trimmed texts and attributes by
 * element path, while readCells() keeps the exact cell texts table by table. lessForbidden() works
 * out what a stored text must look like after the round trip. Most tests alter a Book, export it
 * and look up paths; the last one fills the tables of a built document with awkward values and
 * compares them cell by cell.
 */
#include "base/export/convertertoxml.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "system/cstringconversione.h"
#include "tests/base/export/exportdocument.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/xmlcheck.h"

#include <QDomDocument>
#include <QTest>
#include <QXmlStreamReader>

using namespace exporttest;

namespace {

// The file read back: each element path ("AC2/Table/RowList/Row/Date")
// with its text, in document order, and the attributes of the elements.
struct Read
{
    // Empty when the bytes were well formed. On an error the other members hold what was read up
    // to that point, so a test has to look here before it relies on them.
    QString error;
    QStringList paths;
    // One entry per closed element, repeats included. An element that did not occur has no key,
    // and value() then gives an empty list.
    QMap<QString, QStringList> texts;
    // The key is the element path, "@" and the attribute name, as in "AC2/Table@ID".
    QMap<QString, QStringList> attributes;
};

// Keeps a stack of the open element names and files every text under the joined stack. atEnd()
// also turns true on an error, so broken input ends the loop.
Read parse(const QByteArray& bytes)
{
    Read read;
    QXmlStreamReader xml(bytes);
    QStringList path;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            const QString joined = path.join(QLatin1Char('/'));
            read.paths << joined;
            for (const QXmlStreamAttribute& a : xml.attributes())
                read.attributes[joined + QLatin1Char('@') + a.name().toString()]
                    << a.value().toString();
            // Dropping the text gathered so far keeps a parent's indentation out of its child's
            // value.
            text.clear();
        } else if (xml.isCharacters()) {
            // Character data may arrive in several pieces, for instance around a CDATA section, so
            // it is appended rather than assigned.
            text += xml.text().toString();
        } else if (xml.isEndElement()) {
            // Trimming removes the indentation left in container elements, but also white space at
            // the ends of a real value: a cell holding just a carriage return reads as empty here.
            // Exact comparisons go through readCells().
            read.texts[path.join(QLatin1Char('/'))] << text.trimmed();
            text.clear();
            path.removeLast();
        }
    }
    if (xml.hasError())
        read.error
            = xml.errorString() + QStringLiteral(" at line ") + QString::number(xml.lineNumber());
    return read;
}

// The path does not tell tables apart, so a lookup joins the rows of every exported table in file
// order.
const QString rowPath = QStringLiteral("AC2/Table/RowList/Row");

// What an XML reader gives back of a text: the characters XML 1.0 cannot
// hold are gone, a lone surrogate is U+FFFD.
QString lessForbidden(const QString& text)
{
    QString kept;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A valid pair has to be recognised before the lone surrogate test below, which would
        // otherwise turn each half into U+FFFD. The increment inside at() skips the low half.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += ch;
            kept += text.at(++i);
        } else if (ch.isSurrogate()) {
            // Unlike the control characters, which vanish, a lone surrogate leaves a mark: "a",
            // 0x01, "b" becomes "ab", while "a", 0xD800, "b" becomes "a", U+FFFD, "b".
            kept += QChar(0xFFFD);
        } else if (ch.unicode() >= 0x20 || ch == QLatin1Char('\t') || ch == QLatin1Char('\n')
            || ch == QLatin1Char('\r')) {
            if (ch.unicode() != 0xFFFE && ch.unicode() != 0xFFFF)
                kept += ch;
        }
    }
    return kept;
}

// Texts that break XML writers that trust their input.
const QString& hostileText()
{
    // The surrogate 0xD800 is followed by a space and therefore stays unpaired. The carriage
    // return matters too: an XML reader turns a raw one into a line feed, so it survives just when
    // written as a character reference. "]]>" may not stand unescaped in character data.
    static const QString text = QStringLiteral("a\x01&<b>\"q\" 'x'\r\nline\x1f") + QChar(0xD800)
        + QString::fromUtf8(" \xce\xa9\xd0\x96\xe2\x82\xac\xe6\x97\xa5 ") + QChar(0xFFFE)
        + QStringLiteral("]]>");
    return text;
}

// The cells of each table as the file holds them: rows in order, each the
// exact texts of its child elements by name.
using Cells = QList<QMultiMap<QString, QString>>;

// Leaves the texts untrimmed and groups them by the ID of the table, which parse() does not do.
// The error is set on failure and otherwise left as the caller passed it.
QMap<QString, Cells> readCells(const QByteArray& bytes, QString& error)
{
    QMap<QString, Cells> tables;
    QXmlStreamReader xml(bytes);
    QString table;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("Table")) {
            table = xml.attributes().value(QStringLiteral("ID")).toString();
            // The index operator creates the entry, so a table without rows is still found by
            // contains().
            tables[table];
        } else if (xml.name() == QLatin1String("Row")) {
            QMultiMap<QString, QString> cells;
            // Returns false at the end tag of the row. readElementText() leaves the reader at the
            // end tag of the cell, so the next call moves on to its sibling.
            while (xml.readNextStartElement()) {
                const QString cell = xml.name().toString();
                // The multimap keeps a repeated element as a second value instead of overwriting
                // the first. By default readElementText() raises an error on a child element, so
                // markup that leaked out of a cell does not pass as text.
                cells.insert(cell, xml.readElementText());
            }
            tables[table].append(cells);
        }
    }
    if (xml.hasError())
        error = xml.errorString() + QStringLiteral(" at line ") + QString::number(xml.lineNumber());
    return tables;
}

} // namespace

class ConverterToXmlTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeBookReadsBack();
    void definitionsOfColumnsAndViews();
    void asDataHoldsOnlyTheRows();
    void selectionKeepsTheRowNumbers();
    void rowAttributes();
    void cancelledExportWritesNothing();
    void nullTableAndOneColumn();
    void hostileTextsStayWellFormed();
    void columnWithoutXmlNameIsLeftOut();
    void everyTableOfABookReadsBack();
};

void ConverterToXmlTest::wholeBookReadsBack()
{
    Book book;
    const QByteArray bytes = book.exportAll(ConvertTo_Parametri::Xml);
    // The raw bytes are compared at both ends because the reader does not show the exact layout:
    // the declaration and root come on lines of their own, and nothing follows the closing tag.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\"?>\n<AC2 version=\"1.0\">\n"));
    QVERIFY(bytes.endsWith("</AC2>"));
    const Read read = parse(bytes);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error + QLatin1Char('\n') + bytes));
    QCOMPARE(read.texts.value(QStringLiteral("AC2/DocumentProperties/Version")).size(), 1);
    // Twenty row styles, the plain default first, size code 0 at 10 points.
    const QStringList ids = read.attributes.value(QStringLiteral("AC2/Styles/Style@ID"));
    // Each size comes in four variants, plain, b, i and bi, so twenty ids mean five sizes. The
    // plain one of the first size is called "Default" instead of "s0", and the fifth id opens the
    // next size.
    QCOMPARE(ids.size(), 20);
    QCOMPARE(ids.mid(0, 5), QStringList({ "Default", "s0b", "s0i", "s0bi", "s8" }));
    QCOMPARE(ids.last(), QStringLiteral("s14bi"));
    QCOMPARE(read.texts.value(QStringLiteral("AC2/Styles/Style/Size")).mid(0, 5),
        QStringList({ "10", "10", "10", "10", "8" }));

    QCOMPARE(read.attributes.value(QStringLiteral("AC2/Table@ID")),
        QStringList({ "Accounts", "Transactions" }));
    QCOMPARE(read.texts.value(QStringLiteral("AC2/Table/Name")),
        QStringList({ "Accounts", "Transactions" }));
    QCOMPARE(read.texts.value(QStringLiteral("AC2/Table/IDNumber")), QStringList({ "101", "103" }));
    // An empty header gives the table's name.
    QCOMPARE(read.texts.value(QStringLiteral("AC2/Table/Header")),
        QStringList({ "Accounts", "Journal & <Co>" }));

    // Values in the XML forms, every column including the hidden one;
    // the empty note gives no element.
    QCOMPARE(
        read.attributes.value(rowPath + QStringLiteral("@ID")), QStringList({ "1", "1", "2" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/Date")),
        QStringList({ "2024-01-31", "2024-02-01" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/Description")),
        QStringList({ trickyText(), "Rent" }));
    // Just the Accounts row has this element. A row without a value adds no entry, so these lists
    // can be shorter than the list of row IDs.
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/Account")), QStringList({ "1000" }));
    QCOMPARE(
        read.texts.value(rowPath + QStringLiteral("/Amount")), QStringList({ "-1234.50", "99" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/Note")),
        QStringList({ QString::fromUtf8("\xc3\x9f") }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/Hidden")), QStringList({ "secret" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/Balance")), QStringList({ "5" }));
    // The apostrophe stays as it is; the other markup characters do not.
    QVERIFY(bytes.contains("Caf\xc3\xa9 &amp; &lt;Bar&gt; &quot;Zur Post&quot; 'x'"));
    // The export names of the rows are gone from the table again.
    QVERIFY(book.transactions->GetRigheMap(KDTabDati::ListaBase)
                ->at(0)
                ->CampoDatiGetString(1)
                .isEmpty());
}

// Adds a column with a period to view 1 and checks it in three places: the field list of the
// table, the field list of the view and the cells of the rows.
void ConverterToXmlTest::definitionsOfColumnsAndViews()
{
    Book book;
    TipoColonna periodic = column(1016, QStringLiteral("Q1"), TVC_IMPORTO);
    // The two attributes come back as the Period attribute, on the field and on each cell, and as
    // the PeriodBegin element, where 20240101 is written as 2024-01-01.
    periodic.SetAttribute(101, QStringLiteral("2024Q1"));
    periodic.SetAttribute(103, QStringLiteral("20240101"));
    ColonnaList view = book.transactions->GetVisteList().GetVista(1);
    view.append(periodic);
    // The view was edited in a local object, so it has to be handed back before the export can see
    // the new column.
    book.transactions->GetVisteList().SetVista(view);
    Book::addRow(book.transactions, { { 1016, QStringLiteral("7") } });
    const QByteArray bytes
        = book.exportTable(book.transactions, ConvertTo_Parametri::Xml, [](ConvertTo_Parametri& p) {
              // InitValues() comes first so that it cannot overwrite the flags set after it.
              p.InitValues();
              p.includiViewList = true;
              p.ricalcolaTutto = false;
          });
    const Read read = parse(bytes);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error + QLatin1Char('\n') + bytes));
    const QString field = QStringLiteral("AC2/Table/FieldList/Field");
    QCOMPARE(read.attributes.value(field + QStringLiteral("@ID")),
        QStringList({ "Date", "Description", "Amount", "Note", "Hidden", "Q1" }));
    QCOMPARE(read.texts.value(field + QStringLiteral("/Datatype")),
        QStringList({ "Date", "String", "Amount", "String", "String", "Amount" }));
    // The five columns of the Book come first, so the added one is number 6.
    QCOMPARE(read.texts.value(field + QStringLiteral("/Sequence")).last(), QStringLiteral("6"));
    QCOMPARE(read.attributes.value(field + QStringLiteral("@Period")), QStringList({ "2024Q1" }));
    QCOMPARE(
        read.texts.value(field + QStringLiteral("/PeriodBegin")), QStringList({ "2024-01-01" }));
    // Hidden columns carry no "Visible".
    QCOMPARE(read.texts.value(field + QStringLiteral("/Visible")).size(), 5);
    // Each view with its own columns, display part only.
    QCOMPARE(
        read.texts.value(QStringLiteral("AC2/Table/ViewList/View/Number")), QStringList({ "1" }));
    QCOMPARE(
        read.attributes.value(QStringLiteral("AC2/Table/ViewList/View/FieldList/Field@ID")).size(),
        6);
    QVERIFY(read.texts.value(QStringLiteral("AC2/Table/ViewList/View/FieldList/Field/Datatype"))
                .isEmpty());
    QCOMPARE(
        read.attributes.value(rowPath + QStringLiteral("/Q1@Period")), QStringList({ "2024Q1" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/Q1")), QStringList({ "7" }));
}

void ConverterToXmlTest::asDataHoldsOnlyTheRows()
{
    Book book;
    const QByteArray bytes = book.exportAll(
        ConvertTo_Parametri::Xml, [](ConvertTo_Parametri& p) { p.esportaComeDati = true; });
    const Read read = parse(bytes);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    // The pattern is anchored and its last part admits no slash, so it picks the direct children
    // of the root. Getting just the two tables proves that properties and styles were left out.
    QCOMPARE(read.paths.filter(QRegularExpression(QStringLiteral("^AC2/[A-Za-z]+$"))),
        QStringList({ "AC2/Table", "AC2/Table" }));
    // The same one level down: no name, header or field list, just the rows.
    QCOMPARE(read.paths.filter(QRegularExpression(QStringLiteral("^AC2/Table/[A-Za-z]+$"))),
        QStringList({ "AC2/Table/RowList", "AC2/Table/RowList" }));
}

void ConverterToXmlTest::selectionKeepsTheRowNumbers()
{
    Book book;
    Book::addRow(book.transactions, { { ColDescription, QStringLiteral("third") } });
    const QByteArray bytes
        = book.exportTable(book.transactions, ConvertTo_Parametri::Xml, [](ConvertTo_Parametri& p) {
              p.selectionOnly = true;
              // The range counts from 0 and runs past the end. Of the rows 0 to 2 it takes 1 and
              // 2, whose IDs are 2 and 3: numbering follows the table and does not restart with
              // the selection.
              p.selFirstRow = 1;
              p.selLastRow = 9;
          });
    const Read read = parse(bytes);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.attributes.value(rowPath + QStringLiteral("@ID")), QStringList({ "2", "3" }));
}

void ConverterToXmlTest::rowAttributes()
{
    Book book;
    TipoRiga row;
    // The row is changed in a local object and goes back into the table with RigaSet().
    book.transactions->RigaGet(0, row);
    row.SetRigaOrigine(TabDatiPosition(104, 0, 0, 0, TabDatiPosition::SourceNone));
    row.stileNr = 120 | 0x400;
    row.nuovaPagina = true;
    // This text in field 3 is not exported as such but gives the element SectionHeader with the
    // value 1.
    row.CampoDatiSet(3, QStringLiteral("SECTION_HEADER"));
    book.transactions->RigaSet(0, row);
    const Read read = parse(book.exportTable(book.transactions, ConvertTo_Parametri::Xml));
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    // The second row has none of these settings, so the single entry in each list also shows that
    // a row without them gets no such elements.
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/BaseRow")), QStringList({ "0" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/Style")), QStringList({ "s12b" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/NewPage")), QStringList({ "1" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/SectionHeader")), QStringList({ "1" }));
}

void ConverterToXmlTest::cancelledExportWritesNothing()
{
    Book book;
    // Declared before the managers, the tool is destroyed after them and so exists for as long as
    // they may refer to it.
    WaitTool tool;
    ScopedManagers managers;
    managers.set(&tool);
    tool.Start(QStringLiteral("outer"), 1);
    // Cancelling before the export starts means it finds the request already there, which makes
    // the result independent of timing.
    tool.Cancel();
    QCOMPARE(book.exportAll(ConvertTo_Parametri::Xml), QByteArrayLiteral("<failed>"));
    // The row names used during an export must not stay in the table when it is cancelled either,
    // so field 1 has to be empty here too.
    QVERIFY(book.transactions->GetRigheMap(KDTabDati::ListaBase)
                ->at(0)
                ->CampoDatiGetString(1)
                .isEmpty());
}

void ConverterToXmlTest::nullTableAndOneColumn()
{
    Book book;
    ConvertTo_Parametri param(ConvertTo_Parametri::Xml, &book.cartella, nullptr);
    param.InitValues();
    param.includiViewList = true;
    ConverterToXml writer(param);
    QString text;
    QTextStream out(&text);
    // A null table counts as success with nothing written, whereas ConverterToTxt returns false
    // for it.
    QVERIFY(writer.Add_Tabella(out, nullptr, 0));
    QVERIFY(text.isEmpty());
    ColonnaList one;
    one.SetNrVista(1);
    one.append(column(ColDescription, QStringLiteral("Account"), TVC_TESTO));
    // This replaces view 1 by one with a single column. Field list and view list are then left
    // out, although the view list was asked for, while the cells are still written.
    book.accounts->GetVisteList().SetVista(one);
    QVERIFY(writer.Add_Tabella(out, book.accounts, 0));
    out.flush();
    QVERIFY2(!text.contains(QLatin1String("<FieldList>")), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("<ViewList>")));
    QVERIFY(text.contains(QLatin1String("<Account>1000</Account>")));
}

void ConverterToXmlTest::hostileTextsStayWellFormed()
{
    Book book;
    // The literal is split because a hex escape takes in all hex digits that follow, and the "a"
    // of "actions" is one.
    book.transactions->SetName(QStringLiteral("Trans\x02"
                                              "actions"));
    ColonnaList view = book.transactions->GetVisteList().GetVista(1);
    view.SetColonnaParametro(ColDate, TipoColonna::COL_INTESTAZIONE1, QStringLiteral("Da\x03te"));
    book.transactions->GetVisteList().SetVista(view);
    TipoRiga row;
    book.transactions->RigaGet(0, row);
    row.CampoDatiSet(ColDescription, QStringLiteral("one\x01two"));
    book.transactions->RigaSet(0, row);
    book.transactions->RigaGet(1, row);
    // A low surrogate without a high one before it. It must come back as U+FFFD, while the control
    // character in the other row simply disappears.
    row.CampoDatiSet(
        ColDescription, QStringLiteral("lone") + QChar(0xDC00) + QStringLiteral("low"));
    book.transactions->RigaSet(1, row);

    // The field list is switched on so that the altered column header gets into the file and can
    // be checked below.
    const QByteArray bytes = book.exportAll(
        ConvertTo_Parametri::Xml, [](ConvertTo_Parametri& p) { p.includiFieldList = true; });
    // This settles whether the file is well formed; parse() is then used for the values.
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const Read read = parse(bytes);
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/Description")),
        QStringList({ "onetwo", QStringLiteral("lone") + QChar(0xFFFD) + QStringLiteral("low") }));
    QVERIFY2(read.texts.value(QStringLiteral("AC2/Table/Name")).contains("Transactions"),
        qPrintable(read.texts.value(QStringLiteral("AC2/Table/Name")).join('|')));
    QVERIFY(read.texts.value(QStringLiteral("AC2/Table/FieldList/Field/Header1")).contains("Date"));
}

void ConverterToXmlTest::columnWithoutXmlNameIsLeftOut()
{
    Book book;
    MsgMgr messages;
    messages.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messages);
    // As a stored file may hold it: no XML name may begin with a digit.
    ColonnaList view = book.transactions->GetVisteList().GetVista(1);
    view.SetColonnaParametro(ColAmount, TipoColonna::COL_NOMECAMPOXML, QStringLiteral("1 Amount"));
    book.transactions->GetVisteList().SetVista(view);
    const TipoColonna amount = book.transactions->GetVisteList().GetColonna(ColAmount);
    // Makes sure the bad name really reached the table. If it had been dropped or corrected on the
    // way, the checks below would say nothing about the case.
    QVERIFY(!CStringConversione::IsXMLName(amount.GetNomeCampoXML()));

    const QByteArray bytes = book.exportTable(book.transactions, ConvertTo_Parametri::Xml);
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    // The amount of the first row must vanish together with its element, while the other columns
    // of the same row remain.
    QVERIFY(!bytes.contains("-1234.50"));
    QVERIFY(bytes.contains("<Description>"));
    // One warning for the column, not one per row.
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    // The text has to name the table, the column and the rejected XML name, so that a user can
    // find the column to correct.
    const QString warning = messages.GetListaMessaggi().first().testo;
    QVERIFY2(warning.contains(QLatin1String("Transactions")) && warning.contains("Amount")
            && warning.contains(amount.GetNomeCampoXML()),
        qPrintable(warning));
}

// Plants values in each included table, exports once through the driver, then walks the same
// tables, rows and columns again and compares them with the file. The tables must stay unchanged
// in between, as they supply the expected values.
void ConverterToXmlTest::everyTableOfABookReadsBack()
{
    std::unique_ptr<KivCartella> cartella = DocumentBuilder().programEngine().build();
    QVERIFY(cartella);
    ConvertToFileCompleto driver(cartella.get(), ConvertTo_Parametri::Xml);
    // A reference into the driver, so the settings below apply to the export it runs later.
    ConvertTo_Parametri& param = *driver.GetParametri();
    param.InitValues();
    // The comparison needs the planted cells to reach the file as they are, so no recalculation is
    // requested.
    param.ricalcolaTutto = false;
    param.includiStat = false;
    param.SetItemPrintAll(true);
    // Serves to ask for the column lists. Filling and comparing both go through it with the same
    // arguments and so see the same columns.
    ConverterToXml columns(param);

    // Each column of each table gets a value of its type; the texts are
    // hostile, the Index field is left to the writer.
    const QStringList texts = { hostileText(), QStringLiteral("&amp; <![CDATA[ x ]]>"),
        QStringLiteral("\r"), QStringLiteral("</Row></Table>") };
    QList<KDTabDati*> tables;
    for (KDTabDati* table : cartella->GetTabDatiList(false, false)) {
        if (!param.GetIncludeItem(table->GetId()))
            continue;
        tables << table;
        const ColonnaList list = columns.GetColonnaList(table, 0);
        RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
        // The table's own rows go, leaving one row for each of the four texts.
        rows->listaRighe.clear();
        for (int r = 0; r < texts.size(); ++r) {
            auto row = std::make_unique<TipoRiga>();
            for (int c = 0; c < list.length(); ++c) {
                const TipoColonna column = list.GetColonnaAtPosition(c);
                const int ncd = column.GetNrCampoDati();
                // The low field numbers are not ordinary cells: field 1 takes the row name during
                // an export and field 3 can mark a section header.
                if (ncd <= 3)
                    continue;
                QString value;
                switch (column.GetDefCampo().tipo) {
                case TVC_NUMERO:
                case TVC_IMPORTO:
                    value = r % 2 ? QStringLiteral("-1234.50") : QStringLiteral("0.0001");
                    break;
                case TVC_DATA:
                    value = QStringLiteral("20240131");
                    break;
                case TVC_ORA:
                    value = QStringLiteral("143005250");
                    break;
                case TVC_BOOL:
                    value = QStringLiteral("1");
                    break;
                default:
                    // Adding the column position shifts the texts from row to row, so each text
                    // column meets all four. At position 5 the rows 0 to 3 take the texts 1, 2, 3
                    // and 0.
                    value = texts.at((r + c) % texts.size());
                }
                row->CampoDatiSet(ncd, value);
            }
            rows->listaRighe.push_back(std::move(row));
        }
    }
    // Accounts, transactions, VAT codes and exchange rates at least.
    QVERIFY(tables.size() >= 4);

    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(driver.Archivia(&device));
    const QString errors = xmlcheck::errors(device.data());
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QString error;
    const QMap<QString, Cells> read = readCells(device.data(), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Child elements that describe the row rather than a column, as rowAttributes() shows for
    // BaseRow or Style. A column of the same name could not be told apart from them and is
    // skipped.
    const QStringList rowElements
        = { "Unique", "BaseRow", "NewPage", "Error", "Style", "SectionHeader" };
    int compared = 0;
    for (KDTabDati* table : qAsConst(tables)) {
        QVERIFY2(read.contains(table->GetNameXML()), qPrintable(table->GetNameXML()));
        // value() returns a temporary; binding it to a const reference keeps it alive to the end
        // of the loop body.
        const Cells& rows = read.value(table->GetNameXML());
        // Rows are paired by position below, so equal counts are needed before any cell is
        // compared.
        QCOMPARE(rows.size(), table->GetNrRighe());
        const ColonnaList list = columns.GetColonnaList(table, 0);
        for (int r = 0; r < rows.size(); ++r) {
            const TipoRiga* row = table->GetRigheMap(KDTabDati::ListaBase)->at(r);
            for (int c = 0; c < list.length(); ++c) {
                const TipoColonna column = list.GetColonnaAtPosition(c);
                const QString name = column.GetNomeCampoXML();
                if (column.GetNrCampoDati() == 1 || rowElements.contains(name)
                    || !CStringConversione::IsXMLName(name))
                    continue;
                const QString stored = row->CampoDatiGetString(column.GetNrCampoDati());
                // The expected text uses the column's own XML conversion, so what is tested is
                // that the converted value survives writing and reading, not the conversion
                // itself.
                const QString expected
                    = lessForbidden(column.GetDefCampo().ConvertiPerOutputXML(stored, nullptr));
                const QStringList got = rows.at(r).values(name);
                // This also covers a text that becomes empty once its forbidden characters are
                // gone: no element may be written for it, not even an empty one.
                if (expected.isEmpty()) {
                    QVERIFY2(got.isEmpty(), qPrintable(table->GetName() + QLatin1Char('/') + name));
                    continue;
                }
                // Exactly one element: none would mean a lost value, two a cell written twice.
                QVERIFY2(got.size() == 1, qPrintable(table->GetName() + QLatin1Char('/') + name));
                QCOMPARE(got.first(), expected);
                ++compared;
            }
        }
    }
    // The loop has several ways to skip a cell. The count makes sure that enough of them were
    // really compared.
    QVERIFY(compared > 100);
}

KIVARA_REGISTER_TEST(ConverterToXmlTest)
#include "tst_convertertoxml.moc"
