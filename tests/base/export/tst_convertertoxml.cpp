#include "base/app/waittool.h"
#include "base/export/convertertoxml.h"
#include "devtools/testregistry.h"
#include "tests/base/export/exportdocument.h"
#include "tests/support/scopedmanagers.h"

#include <QDomDocument>
#include <QTest>
#include <QXmlStreamReader>

using namespace exporttest;

namespace {

// The file read back: each element path ("AC2/Table/RowList/Row/Date")
// with its text, in document order, and the attributes of the elements.
struct Read
{
    QString error;
    QStringList paths;
    QMap<QString, QStringList> texts;
    QMap<QString, QStringList> attributes;
};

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
            text.clear();
        } else if (xml.isCharacters()) {
            text += xml.text().toString();
        } else if (xml.isEndElement()) {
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

const QString rowPath = QStringLiteral("AC2/Table/RowList/Row");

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
};

void ConverterToXmlTest::wholeBookReadsBack()
{
    Book book;
    const QByteArray bytes = book.exportAll(ConvertTo_Parametri::Xml);
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\"?>\n<AC2 version=\"1.0\">\n"));
    QVERIFY(bytes.endsWith("</AC2>"));
    const Read read = parse(bytes);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error + QLatin1Char('\n') + bytes));
    QCOMPARE(read.texts.value(QStringLiteral("AC2/DocumentProperties/Version")).size(), 1);
    // Twenty row styles, the plain default first, size code 0 at 10 points.
    const QStringList ids = read.attributes.value(QStringLiteral("AC2/Styles/Style@ID"));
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

void ConverterToXmlTest::definitionsOfColumnsAndViews()
{
    Book book;
    TipoColonna periodic = column(1016, QStringLiteral("Q1"), TVC_IMPORTO);
    periodic.SetAttribute(101, QStringLiteral("2024Q1"));
    periodic.SetAttribute(103, QStringLiteral("20240101"));
    ColonnaList view = book.transactions->GetVisteList().GetVista(1);
    view.append(periodic);
    book.transactions->GetVisteList().SetVista(view);
    Book::addRow(book.transactions, { { 1016, QStringLiteral("7") } });
    const QByteArray bytes
        = book.exportTable(book.transactions, ConvertTo_Parametri::Xml, [](ConvertTo_Parametri& p) {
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
    QCOMPARE(read.paths.filter(QRegularExpression(QStringLiteral("^AC2/[A-Za-z]+$"))),
        QStringList({ "AC2/Table", "AC2/Table" }));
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
    book.transactions->RigaGet(0, row);
    row.SetRigaOrigine(TabDatiPosition(104, 0, 0, 0, TabDatiPosition::SourceNone));
    row.stileNr = 120 | 0x400;
    row.nuovaPagina = true;
    row.CampoDatiSet(3, QStringLiteral("SECTION_HEADER"));
    book.transactions->RigaSet(0, row);
    const Read read = parse(book.exportTable(book.transactions, ConvertTo_Parametri::Xml));
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/BaseRow")), QStringList({ "0" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/Style")), QStringList({ "s12b" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/NewPage")), QStringList({ "1" }));
    QCOMPARE(read.texts.value(rowPath + QStringLiteral("/SectionHeader")), QStringList({ "1" }));
}

void ConverterToXmlTest::cancelledExportWritesNothing()
{
    Book book;
    WaitTool tool;
    ScopedManagers managers;
    managers.set(&tool);
    tool.Start(QStringLiteral("outer"), 1);
    tool.Cancel();
    QCOMPARE(book.exportAll(ConvertTo_Parametri::Xml), QByteArrayLiteral("<failed>"));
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
    QVERIFY(writer.Add_Tabella(out, nullptr, 0));
    QVERIFY(text.isEmpty());
    ColonnaList one;
    one.SetNrVista(1);
    one.append(column(ColDescription, QStringLiteral("Account"), TVC_TESTO));
    book.accounts->GetVisteList().SetVista(one);
    QVERIFY(writer.Add_Tabella(out, book.accounts, 0));
    out.flush();
    QVERIFY2(!text.contains(QLatin1String("<FieldList>")), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("<ViewList>")));
    QVERIFY(text.contains(QLatin1String("<Account>1000</Account>")));
}

KIVARA_REGISTER_TEST(ConverterToXmlTest)
#include "tst_convertertoxml.moc"
